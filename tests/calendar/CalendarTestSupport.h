#pragma once

// Helpers shared by the calendar dialog's tests.

#include "calendar/MaskedEdit.h"
#include "calendar/MonthCalendar.h"
#include "calendar/UpDown.h"
#include "calendar/frmHVCalendar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace CalendarTest {

//! The dialog's child named \a name, found as a script finds it; a missing one ends the test program.
template <typename T = QWidget>
T *child(const QWidget *dlg, const QString &name)
{
    T *found = dlg->findChild<T *>(name);
    if (!found)
        qFatal("%s has no %s named %s", qPrintable(dlg->objectName()), T::staticMetaObject.className(),
               qPrintable(name));
    return found;
}

inline QWidget *Picture1(const QWidget *dlg) { return child(dlg, QStringLiteral("Picture1")); }
//! \a index 1..12
inline QPushButton *cmdMonth(const QWidget *dlg, int index)
{
    return child<QPushButton>(dlg, QStringLiteral("cmdMonth_%1").arg(index));
}
//! \a index 0 OK, 1 Cancel, 2 Today
inline QPushButton *cmdAction(const QWidget *dlg, int index)
{
    return child<QPushButton>(dlg, QStringLiteral("cmdAction_%1").arg(index));
}
inline QLabel *Label1(const QWidget *dlg) { return child<QLabel>(dlg, QStringLiteral("Label1")); }
inline QLabel *Label2(const QWidget *dlg) { return child<QLabel>(dlg, QStringLiteral("Label2")); }
inline QLabel *Label3(const QWidget *dlg) { return child<QLabel>(dlg, QStringLiteral("Label3")); }
inline Kalendo::MaskedEdit *txtYear(const QWidget *dlg)
{
    return child<Kalendo::MaskedEdit>(dlg, QStringLiteral("txtYear"));
}
inline Kalendo::UpDown *CSYear(const QWidget *dlg) { return child<Kalendo::UpDown>(dlg, QStringLiteral("CSYear")); }
inline Kalendo::MonthCalendar *msCal(const QWidget *dlg)
{
    return child<Kalendo::MonthCalendar>(dlg, QStringLiteral("msCal"));
}
inline QComboBox *List1(const QWidget *dlg) { return child<QComboBox>(dlg, QStringLiteral("List1")); }
inline QComboBox *List2(const QWidget *dlg) { return child<QComboBox>(dlg, QStringLiteral("List2")); }
inline QComboBox *List3(const QWidget *dlg) { return child<QComboBox>(dlg, QStringLiteral("List3")); }
inline QCheckBox *chkCancel(const QWidget *dlg) { return child<QCheckBox>(dlg, QStringLiteral("chkCancel")); }

//! Why the three views disagree (year box, bold month, calendar), or an empty text when they agree.
inline QString viewsMismatch(const Kalendo::frmHVCalendar *dlg)
{
    const QDate date = msCal(dlg)->date();
    // In the calendar shown: the year and month of the grid's page.
    const int year = msCal(dlg)->calendarYear();
    const int month = msCal(dlg)->calendarMonth();
    QString why;
    if (txtYear(dlg)->Text() != txtYear(dlg)->inShownDigits(Kalendo::frmHVCalendar::yearText(year)))
        why += QStringLiteral("year box shows %1, calendar %2; ").arg(txtYear(dlg)->Text(), date.toString(Qt::ISODate));
    for (int i = 1; i <= 12; ++i) {
        if (dlg->isMonthBold(i) != (i == month))
            why += QStringLiteral("month %1 is%2 bold, calendar %3; ")
                       .arg(i)
                       .arg(dlg->isMonthBold(i) ? QString() : QStringLiteral(" not"))
                       .arg(date.toString(Qt::ISODate));
    }
    return why;
}

#define VERIFY_VIEWS_AGREE(dlg)                                                                                        \
    do {                                                                                                               \
        const QString why_ = CalendarTest::viewsMismatch(dlg);                                                         \
        QVERIFY2(why_.isEmpty(), qPrintable(why_));                                                                    \
    } while (false)

//! The centre of the grid cell that shows \a day of the shown month.
inline QPoint dayCell(const Kalendo::MonthCalendar *cal, int day)
{
    const QDate shown = cal->date();
    return cal->dayRect(QDate(shown.year(), shown.month(), day)).center();
}

//! A real double click as the platform delivers it: press, release, double click, release.
inline void doubleClickAt(Kalendo::MonthCalendar *cal, QPoint pos)
{
    QTest::mousePress(cal, Qt::LeftButton, {}, pos);
    QTest::mouseRelease(cal, Qt::LeftButton, {}, pos);
    QTest::mouseDClick(cal, Qt::LeftButton, {}, pos);
    QTest::mouseRelease(cal, Qt::LeftButton, {}, pos);
}

inline void doubleClickDay(Kalendo::MonthCalendar *cal, int day)
{
    doubleClickAt(cal, dayCell(cal, day));
}

/*!
 * Shows the dialog modally with \a action scheduled inside the modal loop.
 * A watchdog hides a dialog that the action left open, so that a failing
 * test fails instead of hanging; returns false when the watchdog had to.
 */
inline bool runModal(Kalendo::frmHVCalendar *dlg, std::function<void()> action)
{
    bool rescued = false;
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, dlg, [&] {
        rescued = true;
        dlg->hide();
    });
    QObject scope; // ends the scheduled action with this call
    QTimer::singleShot(0, &scope, [&] {
        watchdog.start(5000);
        action();
    });
    dlg->showModal();
    return !rescued;
}

} // namespace CalendarTest
