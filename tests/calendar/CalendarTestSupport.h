#pragma once

// Helpers shared by the calendar dialog's tests.

#include "calendar/MaskedEdit.h"
#include "calendar/MonthCalendar.h"
#include "calendar/frmHVCalendar.h"

#include <QPointer>
#include <QTest>
#include <QTimer>

#include <functional>

namespace CalendarTest {

//! Why the three views disagree (year box, bold month, calendar), or an empty text when they agree.
inline QString viewsMismatch(const Kalendo::frmHVCalendar *dlg)
{
    const QDate date = dlg->msCal()->date();
    QString why;
    if (dlg->txtYear()->Text() != Kalendo::frmHVCalendar::yearText(date.year()))
        why += QStringLiteral("year box shows %1, calendar %2; ").arg(dlg->txtYear()->Text(), date.toString(Qt::ISODate));
    for (int i = 1; i <= 12; ++i) {
        if (dlg->isMonthBold(i) != (i == date.month()))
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

//! Puts the dialog on \a date with its views in agreement, as a picker's initialization does.
inline void setViews(Kalendo::frmHVCalendar *dlg, QDate date)
{
    dlg->txtYear()->setTextValue(Kalendo::frmHVCalendar::yearText(date.year()));
    dlg->msCal()->setValue(QVariant(date));
    for (int i = 1; i <= 12; ++i)
        dlg->setMonthBold(i, i == date.month());
}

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
