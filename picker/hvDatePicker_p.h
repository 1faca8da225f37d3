#pragma once

// The picker's data and its library-internal members; not installed.

#include "picker/DayRules.h"
#include "picker/hvDatePicker.h"

#include <QPointer>
#include <QTime>

class QComboBox;

namespace Kalendo {

//! Where a mouse press on the picker fell.
enum class PickerArea { None, Picture, Surface };

class hvDatePicker::Private
{
public:
    using Area = PickerArea;

    QPointer<QObject> parentForm;
    QString caption;
    QVariant ctlItem;
    int hvFormat = SmallDate;
    QString sCustom;
    bool useTime = false;
    QString timeFormat;
    QString startDate;
    // The last result, which the next time pick opens on; invalid before the first.
    QDate lastPickDate;
    QTime lastPickTime;
    QDateTime lastPick;
    QDate minimumDate;
    QDate maximumDate;
    bool leftButtonDown = false;
    // A click needs its press in the same area; a double click's release is no click.
    Area pressedOn = Area::None;
    bool afterDblClick = false;
    bool focusFrame = false;

    // Day rules: shared with the open dialog, which may outlive a picker deleted during its pick.
    std::shared_ptr<DayRules> dayRules = std::make_shared<DayRules>();
    bool showWeekNumbers = false;
};

/*!
 * What the library (the pick session, the accessibility, the tests) reaches
 * of a picker beyond its public members.
 */
class PickerAccess
{
public:
    //! True while the shared dialog's cancel flag is set: after creation, or a pick not confirmed with OK.
    static bool IsCancelled();
    /*!
     * The result text for \a date: the date in \a picker's style, then " " and \a timeText when UseTime.
     * A custom pattern's time tokens show midnight: the day and its time are apart, so a day whose
     * midnight the local clocks skip still has its text.
     */
    static QString FormatResult(const hvDatePicker &picker, QDate date, const QString &timeText);
    //! The position of the first entry of \a list equal to \a text (case-sensitive), or 0 when none is.
    static qint16 FindListIndex(const QComboBox *list, const QString &text);
    //! The last result text a pick wrote; empty before the first.
    static QString StartDate(const hvDatePicker &picker);
    static void setStartDate(hvDatePicker &picker, const QString &startDate);
    //! Where the picture box picCal lies: at 0, 0, 360 by 330 twips. The picker paints it itself.
    static QRect picCalRect();
    //! The bound control on the picker's ParentForm, or nullptr.
    static QWidget *boundControl(const hvDatePicker &picker);
    //! True when ctlItem names no control (empty, an empty text or 0).
    static bool namesNoControl(const hvDatePicker &picker);
    //! What a screen reader says the picker does, naming the bound control.
    static QString boundControlDescription(const hvDatePicker &picker);
    //! Whether the picker shows its focus frame: it has the focus, and not from the mouse.
    static bool showsFocusFrame(const hvDatePicker &picker);
    //! What \a picker's day rules say of \a date (closed weekdays, marked dates and the host's rule).
    static DayInfo dayInfo(const hvDatePicker &picker, QDate date);
    static hvDatePicker::Private &data(hvDatePicker &picker) { return *picker.d; }
    static const hvDatePicker::Private &data(const hvDatePicker &picker) { return *picker.d; }
};

} // namespace Kalendo
