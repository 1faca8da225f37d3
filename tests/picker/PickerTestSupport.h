#pragma once

// Helpers shared by the picker's test programs: a plain Qt host form and a
// driver that acts as the user inside the shared calendar dialog.

#include "calendar/MaskedEdit.h"
#include "calendar/MonthCalendar.h"
#include "calendar/frmHVCalendar.h"
#include "picker/hvDatePicker.h"
#include "platform/Value.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace PickerTest {

inline Kalendo::frmHVCalendar *dialog()
{
    return Kalendo::frmHVCalendar::instance();
}

//! A form made with plain Qt: a text box "txtDate", a label "lblDate" and a picker bound to the text box.
struct HostForm {
    QWidget form;
    QLineEdit *txtDate = nullptr;
    QLabel *lblDate = nullptr;
    Kalendo::hvDatePicker *picker = nullptr;
    QStringList changes; //!< the picker's PropertyChanged names, in order

    explicit HostForm(bool show = true)
    {
        txtDate = new QLineEdit(&form);
        txtDate->setObjectName(QStringLiteral("txtDate"));
        txtDate->setGeometry(10, 10, 120, 24);
        lblDate = new QLabel(QStringLiteral("label"), &form);
        lblDate->setObjectName(QStringLiteral("lblDate"));
        lblDate->setGeometry(10, 40, 120, 24);
        picker = new Kalendo::hvDatePicker(&form);
        picker->setObjectName(QStringLiteral("hvDatePicker1"));
        picker->move(140, 10);
        picker->setProperty("ctlItem", QStringLiteral("txtDate"));
        QObject::connect(picker, &Kalendo::hvDatePicker::PropertyChanged, &form,
                         [this](const QString &name) { changes.append(name); });
        form.resize(300, 100);
        if (show) {
            form.show();
            (void)QTest::qWaitForWindowExposed(&form);
        }
    }
};

//! What the user saw when the dialog came up.
struct Seen {
    bool shown = false;
    QString caption;
    QDate date;
    bool list1Visible = false, list2Visible = false, list3Visible = false;
    bool label2Visible = false, label3Visible = false;
    QStringList list1, list2, list3;
    QString hour, minute, period; //!< the selected texts
};

inline QStringList items(const QComboBox *box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out.append(box->itemText(i));
    return out;
}

/*!
 * Acts as the user in the next modal showing of the dialog: records what is
 * shown, runs \a act (which must end the dialog), and guards against a
 * dialog left open. Destroy it (leave the scope) right after the call that
 * may show the dialog, so it never acts on a later showing.
 */
class DialogDriver
{
public:
    explicit DialogDriver(std::function<void(Kalendo::frmHVCalendar *)> act)
        : m_act(std::move(act))
    {
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { run(); });
        m_timer.start(0);
    }

    Seen seen;
    bool leftOpen = false; //!< the action did not end the dialog; the guard cancelled it

private:
    void run()
    {
        Kalendo::frmHVCalendar *d = dialog();
        if (!d->isVisible()) {
            // Not in the modal loop yet: look again shortly.
            if (++m_tries < 200)
                m_timer.start(10);
            return;
        }
        seen.shown = true;
        seen.caption = d->windowTitle();
        seen.date = d->msCal()->date();
        seen.list1Visible = d->List1()->isVisible();
        seen.list2Visible = d->List2()->isVisible();
        seen.list3Visible = d->List3()->isVisible();
        seen.label2Visible = d->Label2()->isVisible();
        seen.label3Visible = d->Label3()->isVisible();
        seen.list1 = items(d->List1());
        seen.list2 = items(d->List2());
        seen.list3 = items(d->List3());
        seen.hour = d->List1()->currentText();
        seen.minute = d->List2()->currentText();
        seen.period = d->List3()->currentText();
        if (m_act)
            m_act(d);
        if (d->isVisible()) {
            leftOpen = true;
            d->cmdAction(1)->click();
        }
    }

    std::function<void(Kalendo::frmHVCalendar *)> m_act;
    QTimer m_timer;
    int m_tries = 0;
};

//! As the user does it: the year into the year box, then the day on the calendar.
inline void setDate(Kalendo::frmHVCalendar *d, const QDate &date)
{
    d->txtYear()->setTextValue(QString::number(date.year()));
    d->msCal()->setValue(Kalendo::Value::date(QDateTime(date, QTime(0, 0))));
}

inline void select(QComboBox *box, const QString &text)
{
    box->setCurrentIndex(box->findText(text));
}

inline void clickOk(Kalendo::frmHVCalendar *d)
{
    QTest::mouseClick(d->cmdAction(0), Qt::LeftButton);
}

//! Picks \a date and confirms with OK.
inline std::function<void(Kalendo::frmHVCalendar *)> okOn(const QDate &date)
{
    return [date](Kalendo::frmHVCalendar *d) {
        setDate(d, date);
        clickOk(d);
    };
}

//! Picks \a date and the time texts (empty \a period in the 24-hour form), then OK.
inline std::function<void(Kalendo::frmHVCalendar *)> okOnTime(const QDate &date, const QString &hour,
                                                             const QString &minute, const QString &period = {})
{
    return [=](Kalendo::frmHVCalendar *d) {
        setDate(d, date);
        select(d->List1(), hour);
        select(d->List2(), minute);
        if (!period.isEmpty())
            select(d->List3(), period);
        clickOk(d);
    };
}

//! Runs a pick through Show() with \a act as the user; returns what was seen.
inline Seen pick(Kalendo::hvDatePicker *picker, std::function<void(Kalendo::frmHVCalendar *)> act,
                 bool *leftOpen = nullptr)
{
    DialogDriver driver(std::move(act));
    picker->Show();
    if (leftOpen)
        *leftOpen = driver.leftOpen;
    return driver.seen;
}

//! The centre of the calendar cell of \a day in the shown month.
inline QPoint dayCell(Kalendo::frmHVCalendar *d, int day)
{
    const QDate shown = d->msCal()->date();
    return d->msCal()->dayRect(QDate(shown.year(), shown.month(), day)).center();
}

} // namespace PickerTest
