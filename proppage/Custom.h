#pragma once

#include <kalendo_export.h>

#include "platform/FixedLayout.h"
#include "platform/PropertyPage.h"

#include <QHash>
#include <QPointer>
#include <QRect>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace Kalendo {

/*!
 * The picker's design-time property page. It reaches the picker only by
 * property name (ParentForm, ctlItem, Caption, hvFormat, sCustom, UseTime,
 * TimeFormat) on the first selected control, so it serves any control that
 * publishes those names.
 *
 * Places and sizes are kept in twips, as designed; controlTop() reads them
 * back exactly.
 */
class KALENDO_EXPORT Custom : public PropertyPage
{
    Q_OBJECT
public:
    explicit Custom(QWidget *parent = nullptr);
    ~Custom() override;

    void SelectionChanged() override;
    void ApplyChanges() override;

    //! The list index of the first cboControls item equal to \a name (letter case counts), or -1.
    qint16 FindControlIndex(const QString &name) const;

    //! A control's Top in twips, as the page placed it.
    int controlTop(const QWidget *control) const;
    //! A control's place and size in twips, as the page placed it.
    QRect controlRect(const QWidget *control) const;

    //! The form the last loading took from the picker's ParentForm, or nullptr.
    QWidget *hostForm() const { return m_hostForm; }

    //! True for the calendar grid control (a Kalendo::MonthCalendar or a QCalendarWidget).
    static bool isMonthCalendar(const QObject *control);

    QLabel *lblCaption() const { return m_lblCaption; }
    QLineEdit *txtCaption() const { return m_txtCaption; }
    QLabel *lblctlItem() const { return m_lblctlItem; }
    QComboBox *cboControls() const { return m_cboControls; }
    QLabel *lblFormat() const { return m_lblFormat; }
    QComboBox *cboFormat() const { return m_cboFormat; }
    QLabel *lblCustom() const { return m_lblCustom; }
    QLineEdit *txtCustom() const { return m_txtCustom; }
    QCheckBox *chkTime() const { return m_chkTime; }
    QGroupBox *fraTime() const { return m_fraTime; }
    //! 0 the 12-hour form, 1 the 24-hour form; nullptr otherwise.
    QRadioButton *optTime(int index) const;

protected:
    void changeEvent(QEvent *e) override;

private Q_SLOTS:
    void cboControls_Click();
    void cboFormat_Click();
    void chkTime_Click();
    void optTime_Click(int Index);
    void txtCaption_Change();
    void txtCustom_Change();

private:
    void place(QWidget *control, int left, int top, int width, int height);
    void setTop(QWidget *control, int top);
    void customRowLayout(int format);
    //! The places as designed, grown where a text needs more room, mirrored right-to-left.
    void relayout();
    void load();
    //! The selected control's property \a name.
    QVariant readSelected(const char *name) const;
    //! The host form's controls that have a Text, by name.
    void listControls();
    //! The time check box and, when it is on, the stored time form.
    void loadTime();

    QLabel *m_lblCaption = nullptr;
    QLineEdit *m_txtCaption = nullptr;
    QLabel *m_lblctlItem = nullptr;
    QComboBox *m_cboControls = nullptr;
    QLabel *m_lblFormat = nullptr;
    QComboBox *m_cboFormat = nullptr;
    QLabel *m_lblCustom = nullptr;
    QLineEdit *m_txtCustom = nullptr;
    QCheckBox *m_chkTime = nullptr;
    QGroupBox *m_fraTime = nullptr;
    QRadioButton *m_optTime[2] = {nullptr, nullptr};

    QPointer<QWidget> m_hostForm;
    QHash<const QWidget *, QRect> m_twips;
    FixedLayout m_layout;
};

} // namespace Kalendo
