#pragma once

// Helpers shared by the picker's test programs: a plain Qt host form and a
// driver that acts as the user inside the shared calendar dialog.

#include "calendar/CalendarTestSupport.h"
#include "picker/hvDatePicker.h"
#include "platform/PropertyBag.h"
#include "platform/Value.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QtTest>

#include <ctime>
#include <functional>

namespace PickerTest {

//! Switches the process's time zone for one scope; an empty \a zone keeps the current one.
class ZoneScope
{
public:
    explicit ZoneScope(const QByteArray &zone)
        : m_old(qgetenv("TZ"))
        , m_had(qEnvironmentVariableIsSet("TZ"))
    {
        if (zone.isEmpty())
            return;
        qputenv("TZ", zone);
        tzset();
    }
    ~ZoneScope()
    {
        if (m_had)
            qputenv("TZ", m_old);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    QByteArray m_old;
    bool m_had;
};

// The dialog's children by object name.
using namespace CalendarTest;

//! What the user does inside the shared dialog.
using DialogAction = std::function<void(Kalendo::frmHVCalendar *)>;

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

//! The keys a bag holds, in order.
inline QStringList keysOf(const Kalendo::PropertyBag &bag)
{
    QStringList keys;
    for (const Kalendo::PropertyBag::Entry &e : bag.entries())
        keys << e.first;
    return keys;
}

//! Types \a text into the focused box as a user does, then ends the edit with \a key.
inline void typeInto(QLineEdit *edit, const QString &text, Qt::Key key = Qt::Key_Return)
{
    // Offscreen, a window shown again after a modal dialog is not active by itself.
    QApplication::setActiveWindow(edit->window());
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    // Key events carrying each character, also those beyond ASCII ("févr.").
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
    if (key != Qt::Key_unknown)
        QTest::keyClick(edit, key);
}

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
        seen.date = msCal(d)->date();
        seen.list1Visible = List1(d)->isVisible();
        seen.list2Visible = List2(d)->isVisible();
        seen.list3Visible = List3(d)->isVisible();
        seen.label2Visible = Label2(d)->isVisible();
        seen.label3Visible = Label3(d)->isVisible();
        seen.list1 = items(List1(d));
        seen.list2 = items(List2(d));
        seen.list3 = items(List3(d));
        seen.hour = List1(d)->currentText();
        seen.minute = List2(d)->currentText();
        seen.period = List3(d)->currentText();
        if (m_act)
            m_act(d);
        if (d->isVisible()) {
            leftOpen = true;
            cmdAction(d, 1)->click();
        }
    }

    std::function<void(Kalendo::frmHVCalendar *)> m_act;
    QTimer m_timer;
    int m_tries = 0;
};

inline void select(QComboBox *box, const QString &text)
{
    box->setCurrentIndex(box->findText(text));
}

inline void clickOk(Kalendo::frmHVCalendar *d)
{
    QTest::mouseClick(cmdAction(d, 0), Qt::LeftButton);
}

//! Picks \a date and confirms with OK.
inline std::function<void(Kalendo::frmHVCalendar *)> okOn(const QDate &date)
{
    return [date](Kalendo::frmHVCalendar *d) {
        d->showDate(date);
        clickOk(d);
    };
}

//! Picks \a date and the time texts (empty \a period in the 24-hour form), then OK.
inline std::function<void(Kalendo::frmHVCalendar *)> okOnTime(const QDate &date, const QString &hour,
                                                             const QString &minute, const QString &period = {})
{
    return [=](Kalendo::frmHVCalendar *d) {
        d->showDate(date);
        select(List1(d), hour);
        select(List2(d), minute);
        if (!period.isEmpty())
            select(List3(d), period);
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
    const QDate shown = msCal(d)->date();
    return msCal(d)->dayRect(QDate(shown.year(), shown.month(), day)).center();
}

} // namespace PickerTest
