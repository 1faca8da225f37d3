#pragma once

#include <Kalendo/UserControl.h>
#include <Kalendo/kalendo_export.h>

#include <QDate>
#include <QDateTime>
#include <QPointer>
#include <QString>
#include <QVariant>

class QComboBox;

namespace Kalendo {

class PropertyBag;

/*!
 * The date picker control: a small calendar picture that, on a left click
 * (or a call of Show()), opens the shared calendar dialog and writes the
 * chosen date, and optionally a time of day, into the bound control's Text.
 *
 * The bound control is the control on ParentForm whose Name equals ctlItem
 * without regard to letter case. A host form made with plain Qt needs no
 * ceremony: name a QLineEdit, put its name into ctlItem and show the form.
 *
 * Every property setter stores the value as given, without any check, and
 * then emits PropertyChanged() with the property's name.
 */
class KALENDO_EXPORT hvDatePicker : public UserControl
{
    Q_OBJECT
    Q_PROPERTY(QObject *ParentForm READ ParentForm WRITE setParentForm DESIGNABLE false STORED false)
    Q_PROPERTY(bool UseTime READ UseTime WRITE setUseTime)
    Q_PROPERTY(QString TimeFormat READ TimeFormat WRITE setTimeFormat)
    Q_PROPERTY(QString sCustom READ sCustom WRITE setSCustom)
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(QVariant ctlItem READ ctlItem WRITE setCtlItem)
    // Any 32-bit value is kept, also one outside hvDateType; a value outside 0..3 gives an empty date.
    Q_PROPERTY(hvDateType hvFormat READ hvFormat WRITE setHvFormat)
    Q_PROPERTY(QDate minimumDate READ minimumDate WRITE setMinimumDate)
    Q_PROPERTY(QDate maximumDate READ maximumDate WRITE setMaximumDate)
    Q_PROPERTY(QDateTime lastPick READ lastPick NOTIFY picked DESIGNABLE false STORED false)
public:
    //! The date style of the result text.
    enum hvDateType : qint32 { SmallDate = 0, MedDate = 1, LongDate = 2, Custom = 3 };
    Q_ENUM(hvDateType)

    explicit hvDatePicker(QWidget *parent = nullptr);
    ~hvDatePicker() override;

    //! The form whose controls are searched for the bound control; set when the control is sited.
    QObject *ParentForm() const;
    void setParentForm(QObject *form);

    //! True: the pick also asks for a time of day and appends it. Default false.
    bool UseTime() const { return m_useTime; }
    void setUseTime(bool useTime);

    //! "0" the 12-hour form with AM/PM, "1" the 24-hour form. Default empty.
    QString TimeFormat() const { return m_timeFormat; }
    void setTimeFormat(const QString &timeFormat);

    //! The date pattern used when hvFormat is Custom; empty gives the general date text.
    QString sCustom() const { return m_sCustom; }
    void setSCustom(const QString &pattern);

    //! The calendar dialog's caption; a blank one becomes "Halvane Software" at the next pick.
    QString Caption() const { return m_caption; }
    void setCaption(const QString &caption);

    //! The bound control's name (any value is kept; empty by default).
    QVariant ctlItem() const { return m_ctlItem; }
    void setCtlItem(const QVariant &item);

    //! An hvDateType value, or any other number (empty date part). Default SmallDate.
    hvDateType hvFormat() const { return hvDateType(m_hvFormat); }
    void setHvFormat(int format);

    //! The earliest date a pick offers. Default 1 January 1900.
    QDate minimumDate() const { return m_minimumDate; }
    //! PlatformError 380, changing nothing, for a date outside 1900..2100 or after maximumDate().
    void setMinimumDate(QDate date);
    //! The latest date a pick offers. Default 31 December 2100.
    QDate maximumDate() const { return m_maximumDate; }
    //! PlatformError 380, changing nothing, for a date outside 1900..2100 or before minimumDate().
    void setMaximumDate(QDate date);
    //! Both ends at once; PlatformError 380, changing nothing, when \a min is after \a max or either is outside 1900..2100.
    void setDateRange(QDate min, QDate max);

    //! The pick. Never fails to its caller: a failure is shown to the user in a message box.
    Q_INVOKABLE void Show();
    //! Shows the About box modally.
    Q_INVOKABLE void ShowAboutbox();

    // The container's calls.
    void Initialize() override;
    void InitProperties() override;
    //! Reads the six settings through the setters; the first failure ends the reading and propagates.
    void ReadProperties(PropertyBag &bag) override;
    //! Writes the six settings; a step that fails is skipped.
    void WriteProperties(PropertyBag &bag) override;
    void Resize() override;

    QSize sizeHint() const override;

    // Library-internal members (not published to hosts through automation).

    //! True while the shared dialog's cancel flag is set: after creation, or a pick not confirmed with OK.
    bool IsCancelled() const;
    //! The result text for \a date: the date in the picker's style, then " " and \a timeText when UseTime.
    QString FormatResult(const QDateTime &date, const QString &timeText) const;
    //! The position of the first entry of \a list equal to \a text (case-sensitive), or 0 when none is.
    static qint16 FindListIndex(const QComboBox *list, const QString &text);
    //! The last result text a pick wrote; empty before the first.
    QString StartDate() const { return m_startDate; }
    //! The date and time the last confirmed pick wrote (00:00 without UseTime); invalid before the first.
    QDateTime lastPick() const { return m_lastPick; }
    //! Where the picture box picCal lies: at 0, 0, 360 by 330 twips. The picker paints it itself.
    QRect picCalRect() const;
    //! What a screen reader says the picker does, naming the bound control.
    QString boundControlDescription() const;
    //! Whether the picker shows its focus frame: it has the focus, and not from the mouse.
    bool showsFocusFrame() const { return m_focusFrame && hasFocus(); }

Q_SIGNALS:
    void Click();
    void DblClick();
    // Button: 1 left, 2 right, 4 middle; Shift: 1 Shift, 2 Ctrl, 4 Alt; x, y in twips of the raising control.
    // Connect directly: a handler may change the arguments.
    void MouseDown(short &Button, short &Shift, float &x, float &y);
    void MouseUp(short &Button, short &Shift, float &x, float &y);
    void MouseMove(short &Button, short &Shift, float &x, float &y);
    //! After a confirmed pick has written its text: the date, and with UseTime the time written (else 00:00).
    void picked(const QDateTime &dateTime);

protected:
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    enum class Area { None, Picture, Surface };
    //! A date read back from the bound control; the time only when the text carries one.
    struct Typed {
        QDate date;
        QTime time;
    };

    void setStartDate(const QString &startDate);
    void pick();
    //! The bound control on ParentForm, or nullptr.
    QWidget *boundControl() const;
    //! Shows the typed date, else the last pick, with its time in the lists of the 12- or 24-hour form.
    void prepareTimeLists(const Typed &typed, bool twelveHour);
    //! \a text read back as a date in this picker's style, an invalid date when it is none; with \a withTime
    //! also a time after it, as the lists of the 12- or 24-hour form write it.
    Typed typedDate(const QString &text, bool withTime, bool twelveHour) const;
    //! Raises the mouse event for \a event; returns the Button as the host's handler left it.
    short raiseMouse(QMouseEvent *event);
    Area areaAt(const QPointF &pos) const;

    QPointer<QObject> m_parentForm;
    QString m_caption;
    QVariant m_ctlItem;
    int m_hvFormat = SmallDate;
    QString m_sCustom;
    bool m_useTime = false;
    QString m_timeFormat;
    QString m_startDate;
    // The last result, which the next time pick opens on; invalid before the first.
    QDate m_lastPickDate;
    QTime m_lastPickTime;
    QDateTime m_lastPick;
    QDate m_minimumDate;
    QDate m_maximumDate;
    bool m_leftButtonDown = false;
    // A click needs its press in the same area; a double click's release is no click.
    Area m_pressedOn = Area::None;
    bool m_afterDblClick = false;
    bool m_focusFrame = false;
};

} // namespace Kalendo
