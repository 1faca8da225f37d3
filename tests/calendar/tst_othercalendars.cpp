// The grid, the year box and the month buttons in calendars other than the Gregorian one.

#include "calendar/MaskedEdit.h"
#include "calendar/MonthCalendar.h"
#include "calendar/RangeBand.h"
#include "calendar/UpDown.h"
#include "calendar/WeekColumn.h"
#include "calendar/frmHVCalendar.h"
#include "common/TestSupport.h"
#include "platform/CalendarSystem.h"
#include "platform/Clock.h"
#include "platform/Desktop.h"

#include "CalendarTestSupport.h"

#include <QAccessible>
#include <QApplication>
#include <QInputMethodEvent>
#include <QPushButton>
#include <QTest>

using namespace Kalendo;
using namespace CalendarTest;

namespace {
// Stands for today throughout: initTestCase() pins the clock to it, cleanup() shows it again, and
// spinnerAndToday() expects the Today button to land on it. Another date would change the years
// and months those tests name.
const QDate pinnedToday(2026, 3, 25); // 5 Farvardin 1405

// An empty name stands for the Gregorian calendar, which a default QCalendar is. A name Qt does
// not know would yield an invalid calendar here, so the data rows must spell names as Qt does.
QCalendar calendarNamed(const QString &name)
{
    return name.isEmpty() ? QCalendar() : QCalendar(name);
}

//! The grid at \a date under \a locale and \a calendar, shown so that cells have their places.
void showGrid(MonthCalendar &cal, const char *locale, const QString &calendar, QDate date)
{
    cal.setLocale(QLocale(QString::fromLatin1(locale)));
    cal.setCalendar(calendarNamed(calendar));
    cal.setValue(QVariant(date));
    // Cell positions follow from the widget's size, so it is set before a test asks for dayRect()
    // or dateAt().
    cal.resize(cal.sizeHint());
    cal.show();
}

//! The dialog showing \a state, with \a typed typed into its year box; null when the box took no focus.
frmHVCalendar *typeYear(const frmHVCalendar::State &state, const QString &typed)
{
    frmHVCalendar *dlg = frmHVCalendar::instance();
    dlg->showState(state);
    dlg->show();
    QApplication::setActiveWindow(dlg);
    // The typed characters have to replace the year shown, not join it: typedYear() compares the
    // box's whole text with what was typed.
    txtYear(dlg)->setFocus(Qt::TabFocusReason);
    // Focus arrives through the event loop, so it is waited for. Keys sent earlier would test a
    // box that is not being edited; callers check for null before going on.
    if (!QTest::qWaitFor([dlg] { return txtYear(dlg)->hasFocus(); }))
        return nullptr;
    // One key event per character: QTest::keyClicks() would take only Latin-1 ones.
    for (const QChar c : typed) {
        // Only ASCII digits carry a key code, as Key_0 plus their value. A Persian digit such as
        // U+06F1 is a digit too, but lies above 0x80, so it goes out with key 0 and the box can
        // know it by the event's text alone.
        QKeyEvent press(QEvent::KeyPress, c.isDigit() && c.unicode() < 0x80 ? Qt::Key_0 + c.digitValue() : 0,
                        Qt::NoModifier, QString(c));
        // sendEvent() delivers before it returns, so an event on the stack is enough and the box
        // has handled each character before the next is sent.
        QApplication::sendEvent(txtYear(dlg), &press);
        QKeyEvent release(QEvent::KeyRelease, press.key(), Qt::NoModifier, QString(c));
        QApplication::sendEvent(txtYear(dlg), &release);
    }
    // This is the shared instance, not a new dialog: the caller must not delete it, and cleanup()
    // hides and resets it.
    return dlg;
}
} // namespace

// Lets keys_data() keep a Qt::Key in a table column and keys() fetch it back by type. It has to
// stand at global scope, before the first use.
Q_DECLARE_METATYPE(Qt::Key)

class TstOtherCalendars : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    // The grid alone
    void pages_data();
    void pages();
    void paintsTheCalendarsDays_data();
    void paintsTheCalendarsDays();
    void keys_data();
    void keys();
    void weekNumbers_data();
    void weekNumbers();
    void gregorianByDefault();
    void invalidCalendarRefused();
    void cellNames_data();
    void cellNames();

    // The dialog
    void dialogShowsTheCalendar_data();
    void dialogShowsTheCalendar();
    void typedYear_data();
    void typedYear();
    void yearFromAnInputMethod();
    void yearBoxInLocaleDigits();
    void refusedYearNamesTheCalendarYears_data();
    void refusedYearNamesTheCalendarYears();
    void spinnerAndToday();
    void monthButtonsTurnCalendarMonths();
    void backToGregorian();
    void rangeSecondMonthFollows();
};

// Runs once, before the first test. The expected captions and messages are English, so the locale
// is fixed here and does not depend on the machine's own.
void TstOtherCalendars::initTestCase()
{
    KalendoTest::useLocale("en_US");
    Clock::pin(QDateTime(pinnedToday, QTime(10, 30)));
}

// Qt Test calls this after each test function, and after each data row of one, also when a check
// failed and returned early. That makes it the place to undo what a test did to the locale and to
// the shared dialog.
void TstOtherCalendars::cleanup()
{
    // Comes before the dialog is shown its plain state, so that state is not laid out in the fa_IR
    // left by yearBoxInLocaleDigits().
    KalendoTest::useLocale("en_US");
    // The grid tests build their own MonthCalendar and may run before a dialog was ever asked for;
    // there is nothing to reset then.
    if (frmHVCalendar::exists()) {
        frmHVCalendar *dlg = frmHVCalendar::instance();
        dlg->hide();
        // A default State has the Gregorian calendar, as gregorianByDefault() checks. Showing one
        // drops the calendar, bounds, range or locale digits of the test before, which the next
        // test would otherwise inherit.
        frmHVCalendar::State plain;
        plain.date = pinnedToday;
        dlg->showState(plain);
    }
}

void TstOtherCalendars::pages_data()
{
    // Dates in the table are Gregorian QDates, while year and month count in the calendar under
    // test. An empty calendar name means Gregorian.
    QTest::addColumn<QString>("calendar");
    QTest::addColumn<QByteArray>("locale");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<QDate>("monthStart");
    QTest::addColumn<int>("length");
    QTest::addColumn<QDate>("firstShown");

    // Nowruz 1405 is a Saturday, fa_IR's first weekday: a whole week of Esfand shows above it.
    QTest::newRow("Jalali Farvardin 1405") << "Jalali" << QByteArray("fa_IR") << QDate(2026, 3, 25) << 1405 << 1
                                           << QDate(2026, 3, 21) << 31 << QDate(2026, 3, 14);
    // 1 Esfand 1403 is Wednesday 19 February 2025, four days after the Saturday that opens the
    // page. The chosen date is the 30th and last day, which a common year would not have.
    QTest::newRow("Jalali Esfand 1403, leap") << "Jalali" << QByteArray("fa_IR") << QDate(2025, 3, 20) << 1403 << 12
                                              << QDate(2025, 2, 19) << 30 << QDate(2025, 2, 15);
    // The same month a year later has 29 days: from 20 February, 28 days on is 20 March 2026, the
    // eve of Nowruz.
    QTest::newRow("Jalali Esfand 1404, common") << "Jalali" << QByteArray("fa_IR") << QDate(2026, 3, 1) << 1404 << 12
                                                << QDate(2026, 2, 20) << 29 << QDate(2026, 2, 14);
    QTest::newRow("Jalali Mehr 1405, 30 days") << "Jalali" << QByteArray("fa_IR") << QDate(2026, 10, 1) << 1405 << 7
                                               << QDate(2026, 9, 23) << 30 << QDate(2026, 9, 19);
    // 1 January 1900 is 11 Dey 1278, so the page starts on 22 December 1899. A month may begin
    // before 1900 and must still be laid out whole.
    QTest::newRow("Jalali first year of the range") << "Jalali" << QByteArray("fa_IR") << QDate(1900, 1, 1) << 1278
                                                    << 10 << QDate(1899, 12, 22) << 30 << QDate(1899, 12, 16);
    // 1 Rajab 1448 is a Friday; ar_SA's weeks start on Sunday.
    QTest::newRow("Islamic Rajab 1448") << "Islamic Civil" << QByteArray("ar_SA") << QDate(2026, 12, 11) << 1448
                                        << 7 << QDate(2026, 12, 11) << 30 << QDate(2026, 12, 6);
    // From 18 May 2026, 29 days on is 16 June, the chosen date: the 30th day that this month has
    // in a leap year.
    QTest::newRow("Islamic Dhu al-Hijjah 1447, leap") << "Islamic Civil" << QByteArray("ar_SA") << QDate(2026, 6, 16)
                                                      << 1447 << 12 << QDate(2026, 5, 18) << 30 << QDate(2026, 5, 17);
    QTest::newRow("Islamic Sha'ban 1448, 29 days") << "Islamic Civil" << QByteArray("en_US") << QDate(2027, 1, 10)
                                                   << 1448 << 8 << QDate(2027, 1, 10) << 29 << QDate(2027, 1, 3);
    // 1900 is a Julian leap year: its February 29 is the Gregorian March 13.
    QTest::newRow("Julian February 1900") << "Julian" << QByteArray("en_US") << QDate(1900, 3, 13) << 1900 << 2
                                          << QDate(1900, 2, 13) << 29 << QDate(1900, 2, 11);
    // The Gregorian calendar goes through the same checks: 1 February 2024 is a Thursday, four
    // days after the Sunday that opens the page.
    QTest::newRow("Gregorian February 2024") << QString() << QByteArray("en_US") << QDate(2024, 2, 29) << 2024 << 2
                                             << QDate(2024, 2, 1) << 29 << QDate(2024, 1, 28);
}

// Checks a page in three ways: the numbers the grid reports, the month's membership at both edges,
// and the way from a date to its cell and back.
void TstOtherCalendars::pages()
{
    QFETCH(QString, calendar);
    QFETCH(QByteArray, locale);
    QFETCH(QDate, date);
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(QDate, monthStart);
    QFETCH(int, length);
    QFETCH(QDate, firstShown);

    MonthCalendar cal;
    showGrid(cal, locale.constData(), calendar, date);
    QCOMPARE(cal.calendarYear(), year);
    QCOMPARE(cal.calendarMonth(), month);
    QCOMPARE(cal.monthStart(), monthStart);
    QCOMPARE(cal.monthLength(), length);
    QCOMPARE(cal.firstShownDate(), firstShown);
    // The value stays the calendar-free date.
    QCOMPARE(cal.date(), date);
    // Value() hands out a QVariant, read here as a date and time; its date part must be the same
    // Gregorian day that was put in, whatever calendar is shown.
    QCOMPARE(cal.Value().toDateTime().date(), date);

    // The month's first and last days are in it, the days beside them neighbours' grey days.
    const QDate last = monthStart.addDays(length - 1);
    QVERIFY(cal.isShownMonth(monthStart));
    QVERIFY(cal.isShownMonth(last));
    // Both sides of each edge are asked, so a month one day too long or too short is caught. For
    // Farvardin 1405 the days outside are 20 March and 21 April.
    QVERIFY(!cal.isShownMonth(monthStart.addDays(-1)));
    QVERIFY(!cal.isShownMonth(last.addDays(1)));
    // The first cell is the locale's first weekday; the month's first day is in the first or second row.
    QCOMPARE(firstShown.dayOfWeek(), int(QLocale(QString::fromLatin1(locale)).firstDayOfWeek()));
    // The distance is never 0: a month that starts on the locale's first weekday gets a full week
    // of the previous month above it. Farvardin 1405 has 7 such days, Dhu al-Hijjah 1447 has 1.
    QVERIFY(firstShown.daysTo(monthStart) >= 1 && firstShown.daysTo(monthStart) <= 7);
    // dayRect() and dateAt() must be inverses: the centre of a date's cell has to lead back to
    // that date, for the first and the last day of the month.
    QCOMPARE(cal.dateAt(cal.dayRect(monthStart).center()), monthStart);
    QCOMPARE(cal.dateAt(cal.dayRect(last).center()), last);
}

void TstOtherCalendars::paintsTheCalendarsDays_data()
{
    QTest::addColumn<QString>("calendar");
    QTest::addColumn<QDate>("date");
    // The Gregorian day whose page should look the same. It needs the same day number as well,
    // since the selection is painted.
    QTest::addColumn<QDate>("gregorian");

    // Pages of the same shape: the same first weekday, length and length of the month before. Painted
    // alike only when every number, grey day and the selection follow the calendar.
    QTest::newRow("Farvardin 1405 as March 2008") << "Jalali" << QDate(2026, 3, 25) << QDate(2008, 3, 5);
    // The Julian calendar runs 13 days behind here, so 31 March 2026 is its 18 March. Its March
    // starts on Saturday 14 March 2026, as March 2025 starts on a Saturday, and February has 28
    // days in both years.
    QTest::newRow("Julian March 2026 as March 2025") << "Julian" << QDate(2026, 3, 31) << QDate(2025, 3, 18);
}

// Compares two grids pixel by pixel, one in the calendar under test and one Gregorian, so that
// numbers are checked as they are drawn and not as the grid reports them.
void TstOtherCalendars::paintsTheCalendarsDays()
{
    QFETCH(QString, calendar);
    QFETCH(QDate, date);
    QFETCH(QDate, gregorian);

    // Today outlined on neither page.
    Clock::pin(QDateTime(QDate(2000, 1, 1), QTime(10, 30)));
    MonthCalendar other;
    showGrid(other, "fa_IR", calendar, date);
    MonthCalendar plain;
    showGrid(plain, "fa_IR", QString(), gregorian);
    // Images of different sizes are never equal, so the second grid takes the first one's size,
    // whatever its own hint was.
    plain.resize(other.size());
    const QImage a = other.grab().toImage();
    const QImage b = plain.grab().toImage();
    // The clock goes back before the checks: a failing QCOMPARE leaves the function at once, and
    // cleanup() does not pin the clock again.
    Clock::pin(QDateTime(pinnedToday, QTime(10, 30)));
    // The layouts are compared first. If the months no longer start on the same weekday, the
    // failure says so, where the image check could only tell that pixels differ.
    QCOMPARE(other.monthStart().dayOfWeek(), plain.monthStart().dayOfWeek());
    QCOMPARE(a, b);
}

void TstOtherCalendars::keys_data()
{
    // Both dates are Gregorian; year and month tell where the move ends in the calendar under
    // test.
    QTest::addColumn<QString>("calendar");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<QDate>("expected");
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");

    const QString jalali = QStringLiteral("Jalali");
    const QString islamic = QStringLiteral("Islamic Civil");
    // Across the Persian year's edge: 29 Esfand 1404 to Nowruz 1405.
    QTest::newRow("Jalali right into the new year") << jalali << QDate(2026, 3, 20) << Qt::Key_Right << QDate(2026, 3, 21)
                                                    << 1405 << 1;
    QTest::newRow("Jalali left out of the year") << jalali << QDate(2026, 3, 21) << Qt::Key_Left << QDate(2026, 3, 20)
                                                 << 1404 << 12;
    // 1 Farvardin 1405 goes to 1 Esfand 1404, which is 20 February 2026. The step is one Jalali
    // month, here 29 days back, and lowers the year too.
    QTest::newRow("Jalali page up from Farvardin") << jalali << QDate(2026, 3, 21) << Qt::Key_PageUp
                                                   << QDate(2026, 2, 20) << 1404 << 12;
    // 31 Shahrivar to Mehr, which has 30 days: the day is clamped.
    QTest::newRow("Jalali page down clamps") << jalali << QDate(2026, 9, 22) << Qt::Key_PageDown << QDate(2026, 10, 22)
                                             << 1405 << 7;
    // 30 Esfand 1403 exists, 30 Esfand 1404 does not.
    QTest::newRow("Jalali end of leap Esfand") << jalali << QDate(2025, 2, 25) << Qt::Key_End << QDate(2025, 3, 20)
                                               << 1403 << 12;
    // With 29 days in this Esfand, End stops at 20 March 2026; one day more would be Nowruz.
    QTest::newRow("Jalali end of common Esfand") << jalali << QDate(2026, 2, 25) << Qt::Key_End << QDate(2026, 3, 20)
                                                 << 1404 << 12;
    QTest::newRow("Jalali home") << jalali << QDate(2026, 4, 30) << Qt::Key_Home << QDate(2026, 4, 21) << 1405 << 2;
    // 29 Farvardin plus seven days is 5 Ordibehesht, as Farvardin has 31 days. Down counts days
    // and needs no clamping.
    QTest::newRow("Jalali down a week into the next month") << jalali << QDate(2026, 4, 18) << Qt::Key_Down
                                                            << QDate(2026, 4, 25) << 1405 << 2;
    // 1 Rajab goes to 1 Jumada II, 29 days earlier.
    QTest::newRow("Islamic page up to Jumada II") << islamic << QDate(2026, 12, 11) << Qt::Key_PageUp
                                                  << QDate(2026, 11, 12) << 1448 << 6;
    // 30 Rajab to Sha'ban's 29th.
    QTest::newRow("Islamic page down clamps") << islamic << QDate(2027, 1, 9) << Qt::Key_PageDown << QDate(2027, 2, 7)
                                              << 1448 << 8;
    QTest::newRow("Islamic end of leap Dhu al-Hijjah") << islamic << QDate(2026, 5, 18) << Qt::Key_End
                                                       << QDate(2026, 6, 16) << 1447 << 12;
    QTest::newRow("Islamic into the new year") << islamic << QDate(2026, 6, 16) << Qt::Key_Right << QDate(2026, 6, 17)
                                               << 1448 << 1;
    // 19 Esfand 1404 goes to 19 Farvardin 1405: the day number stays, while month and year change.
    QTest::newRow("Jalali page down into the new year") << jalali << QDate(2026, 3, 10) << Qt::Key_PageDown
                                                        << QDate(2026, 4, 8) << 1405 << 1;
    // 31 Farvardin back to a common Esfand of 29 days.
    QTest::newRow("Jalali page up out of the year clamps") << jalali << QDate(2026, 4, 20) << Qt::Key_PageUp
                                                           << QDate(2026, 3, 20) << 1404 << 12;
    // 10 Dhu al-Hijjah 1447 goes to 10 Muharram 1448, 30 days later because 1447 is a leap year.
    QTest::newRow("Islamic page down into the new year") << islamic << QDate(2026, 5, 27) << Qt::Key_PageDown
                                                         << QDate(2026, 6, 26) << 1448 << 1;
    // 20 February 1900 is 8 February in the Julian calendar, and End goes to its 29th, a day the
    // Gregorian February of 1900 does not have.
    QTest::newRow("Julian end of February 1900") << "Julian" << QDate(1900, 2, 20) << Qt::Key_End << QDate(1900, 3, 13)
                                                 << 1900 << 2;
}

// Each row starts with a new grid and one key press. The locale is a left-to-right one, so Right
// means the next day.
void TstOtherCalendars::keys()
{
    QFETCH(QString, calendar);
    QFETCH(QDate, from);
    QFETCH(Qt::Key, key);
    QFETCH(QDate, expected);
    QFETCH(int, year);
    QFETCH(int, month);

    MonthCalendar cal;
    showGrid(cal, "en_US", calendar, from);
    QTest::keyClick(&cal, key);
    QCOMPARE(cal.date(), expected);
    QCOMPARE(cal.calendarYear(), year);
    QCOMPARE(cal.calendarMonth(), month);
}

void TstOtherCalendars::weekNumbers_data()
{
    QTest::addColumn<QString>("calendar");
    QTest::addColumn<QByteArray>("locale");
    QTest::addColumn<QDate>("date");
    // The numbers of the six rows from top to bottom. In the Gregorian row, 1 January 2021 is a
    // Friday, so ISO counts its week as the 53rd of 2020.
    QTest::addColumn<QList<int>>("weeks");

    // Nowruz 1405 starts the second row; 1404 began on a Friday, so its last week is its 53rd.
    QTest::newRow("Jalali Farvardin 1405") << "Jalali" << QByteArray("fa_IR") << QDate(2026, 3, 21)
                                           << QList<int>{53, 1, 2, 3, 4, 5};
    // 1 Ordibehesht is a Tuesday, so its row starts on Saturday 18 April, still in Farvardin.
    // Counted from Nowruz that is week 5, the number that also ends Farvardin's page: the shared
    // week is numbered alike on both.
    QTest::newRow("Jalali Ordibehesht 1405") << "Jalali" << QByteArray("fa_IR") << QDate(2026, 4, 21)
                                             << QList<int>{5, 6, 7, 8, 9, 10};
    // 1 Muharram 1448 is a Wednesday: its week, Sunday to Saturday, is week 1.
    QTest::newRow("Islamic Muharram 1448") << "Islamic Civil" << QByteArray("ar_SA") << QDate(2026, 6, 17)
                                           << QList<int>{1, 2, 3, 4, 5, 6};
    // The Gregorian grid keeps its weeks: ISO for Monday weeks.
    QTest::newRow("Gregorian ISO") << QString() << QByteArray("de_DE") << QDate(2021, 1, 15)
                                   << QList<int>{53, 1, 2, 3, 4, 5};
}

void TstOtherCalendars::weekNumbers()
{
    QFETCH(QString, calendar);
    QFETCH(QByteArray, locale);
    QFETCH(QDate, date);
    QFETCH(QList<int>, weeks);

    MonthCalendar cal;
    showGrid(cal, locale.constData(), calendar, date);
    QList<int> shown;
    for (int row = 0; row < 6; ++row)
        shown << cal.weekNumber(row);
    // The rows are gathered first and compared as one list, so a failure points to the first row
    // that differs.
    QCOMPARE(shown, weeks);
}

// Covers a new grid, the dialog and a default State. The dialog may have shown other calendars
// before; it is Gregorian again because cleanup() showed it a plain state.
void TstOtherCalendars::gregorianByDefault()
{
    MonthCalendar cal;
    QVERIFY(cal.calendar().isGregorian());
    frmHVCalendar *dlg = frmHVCalendar::instance();
    QVERIFY(dlg->state().calendar.isGregorian());
    QVERIFY(frmHVCalendar::State().calendar.isGregorian());
    QCOMPARE(cmdMonth(dlg, 1)->text(), QStringLiteral("Jan"));
}

void TstOtherCalendars::invalidCalendarRefused()
{
    MonthCalendar cal;
    showGrid(cal, "en_US", QStringLiteral("Jalali"), QDate(2026, 3, 25));
    // Has to be announced before the call that logs it. The test also fails if the warning does
    // not come, so this line checks the message as well as hiding it.
    QTest::ignoreMessage(QtWarningMsg, "MonthCalendar::setCalendar: invalid calendar");
    cal.setCalendar(QCalendar(QStringLiteral("no such calendar")));
    // The refused calendar leaves the grid as it was, with its calendar and its page, and does not
    // fall back to Gregorian.
    QCOMPARE(cal.calendar().name(), QStringLiteral("Jalali"));
    QCOMPARE(cal.calendarYear(), 1405);
}

void TstOtherCalendars::cellNames_data()
{
    QTest::addColumn<QString>("calendar");
    QTest::addColumn<QByteArray>("locale");
    QTest::addColumn<QDate>("date");
    // What a screen reader is given: a cell's name is the whole date with its weekday, the table's
    // name just the month and year, in the locale's words and digits.
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("table");

    QTest::newRow("Jalali in English") << "Jalali" << QByteArray("en_GB") << QDate(2026, 3, 21)
                                       << "Saturday, 1 Farvardin 1405" << "Farvardin 1405";
    QTest::newRow("Jalali in Persian") << "Jalali" << QByteArray("fa_IR") << QDate(2026, 3, 21)
                                       << QString::fromUtf8("شنبه ۱ فروردین ۱۴۰۵") << QString::fromUtf8("فروردین ۱۴۰۵");
    QTest::newRow("Islamic in English") << "Islamic Civil" << QByteArray("en_GB") << QDate(2026, 12, 11)
                                        << "Friday, 1 Rajab 1448" << "Rajab 1448";
    QTest::newRow("Islamic in Arabic") << "Islamic Civil" << QByteArray("ar_SA") << QDate(2026, 12, 11)
                                       << QString::fromUtf8("الجمعة، ١ رجب ١٤٤٨") << QString::fromUtf8("رجب ١٤٤٨");
}

void TstOtherCalendars::cellNames()
{
    QFETCH(QString, calendar);
    QFETCH(QByteArray, locale);
    QFETCH(QDate, date);
    QFETCH(QString, cell);
    QFETCH(QString, table);

    MonthCalendar cal;
    showGrid(cal, locale.constData(), calendar, date);
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&cal);
    QVERIFY(iface);
    QCOMPARE(iface->text(QAccessible::Name), table);
    // Days since the first cell give the place: row by dividing by 7, column by the remainder. For
    // 21 March 2026, en_GB starts its page on Monday 16 March, so 5 is row 0, column 5; fa_IR
    // starts on 14 March, so 7 is row 1, column 0.
    const qint64 index = cal.firstShownDate().daysTo(date);
    QAccessibleInterface *c = iface->tableInterface()->cellAt(int(index / 7), int(index % 7));
    QVERIFY(c);
    QCOMPARE(c->text(QAccessible::Name), cell);
}

void TstOtherCalendars::dialogShowsTheCalendar_data()
{
    QTest::addColumn<QString>("calendar");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("year");
    QTest::addColumn<int>("boldMonth");
    QTest::addColumn<QStringList>("captions");
    // The calendar years that hold 1 January 1900 and 31 December 2100, the bounds when a state
    // sets none.
    QTest::addColumn<int>("minYear");
    QTest::addColumn<int>("maxYear");

    QTest::newRow("Jalali") << "Jalali" << QDate(2026, 3, 21) << "1405" << 1
                            << QStringList{"Farvardin", "Ordibehesht", "Khordad", "Tir", "Mordad", "Shahrivar", "Mehr",
                                           "Aban", "Azar", "Dey", "Bahman", "Esfand"}
                            << 1278 << 1479;
    QTest::newRow("Islamic civil") << "Islamic Civil" << QDate(2026, 12, 11) << "1448" << 7
                                   << QStringList{"Muh.", "Saf.", "Rab. I", "Rab. II", "Jum. I", "Jum. II", "Raj.",
                                                  "Sha.", "Ram.", "Shaw.", QString::fromUtf8("Dhuʻl-Q."),
                                                  QString::fromUtf8("Dhuʻl-H.")}
                                   << 1317 << 1524;
    // 5 January 2026 is 23 December 2025 in the Julian calendar, so year and month both differ
    // from the Gregorian ones. Likewise 1 January 1900 is 20 December 1899, which makes 1899 the
    // lowest year.
    QTest::newRow("Julian") << "Julian" << QDate(2026, 1, 5) << "2025" << 12
                            << QStringList{"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov",
                                           "Dec"}
                            << 1899 << 2100;
}

void TstOtherCalendars::dialogShowsTheCalendar()
{
    QFETCH(QString, calendar);
    QFETCH(QDate, date);
    QFETCH(QString, year);
    QFETCH(int, boldMonth);
    QFETCH(QStringList, captions);
    QFETCH(int, minYear);
    QFETCH(int, maxYear);

    frmHVCalendar *dlg = frmHVCalendar::instance();
    frmHVCalendar::State state;
    state.date = date;
    state.calendar = QCalendar(calendar);
    dlg->showState(state);
    QCOMPARE(txtYear(dlg)->Text(), year);
    for (int m = 1; m <= 12; ++m) {
        QCOMPARE(cmdMonth(dlg, m)->text(), captions.at(m - 1));
        // Checked for each of the twelve buttons, so a second bold month left over from an earlier
        // page fails as well.
        QCOMPARE(dlg->isMonthBold(m), m == boldMonth);
    }
    QCOMPARE(CSYear(dlg)->Min(), minYear);
    QCOMPARE(CSYear(dlg)->Max(), maxYear);
    // The spinner's limits and the dialog's own must name the same years, or the spinner could
    // offer a year that the dialog refuses.
    QCOMPARE(dlg->minimumYear(), minYear);
    QCOMPARE(dlg->maximumYear(), maxYear);
    QCOMPARE(msCal(dlg)->calendar().name(), QCalendar(calendar).name());
    QCOMPARE(dlg->state().calendar.name(), QCalendar(calendar).name());
    QCOMPARE(dlg->date(), date);
    // A nothing-clipped check of the grown buttons: each caption fits its button.
    for (int m = 1; m <= 12; ++m) {
        QPushButton *b = cmdMonth(dlg, m);
        QVERIFY2(QFontMetrics(b->font()).horizontalAdvance(b->text()) < b->width(), qPrintable(b->text()));
    }
}

void TstOtherCalendars::typedYear_data()
{
    QTest::addColumn<QString>("calendar");
    QTest::addColumn<QDate>("shown");
    QTest::addColumn<QString>("typed");
    // A typed year keeps the month but goes to its first day: 10 Esfand 1404 with 1403 typed
    // becomes 1 Esfand 1403, 19 February 2025.
    QTest::addColumn<QDate>("expected");

    // 1 Esfand of the typed year: its month stays.
    QTest::newRow("Jalali 1403") << "Jalali" << QDate(2026, 3, 1) << "1403" << QDate(2025, 2, 19);
    QTest::newRow("Jalali last year") << "Jalali" << QDate(2026, 3, 25) << "1479" << QDate(2100, 3, 21);
    // 1 Dey 1278 would be 22 December 1899, before the lowest date, so the result is moved up to 1
    // January 1900, which is 11 Dey.
    QTest::newRow("Jalali first year") << "Jalali" << QDate(1900, 1, 10) << "1278" << QDate(1900, 1, 1);
    QTest::newRow("Islamic 1447 Rajab") << "Islamic Civil" << QDate(2026, 12, 11) << "1447" << QDate(2025, 12, 21);
    // A Persian or Arabic keyboard's digits.
    QTest::newRow("Jalali in Persian digits") << "Jalali" << QDate(2026, 3, 1) << QString::fromUtf8("۱۴۰۳")
                                              << QDate(2025, 2, 19);
    QTest::newRow("Islamic in Arabic-Indic digits") << "Islamic Civil" << QDate(2026, 12, 11)
                                                    << QString::fromUtf8("١٤٤٧") << QDate(2025, 12, 21);
}

void TstOtherCalendars::typedYear()
{
    QFETCH(QString, calendar);
    QFETCH(QDate, shown);
    QFETCH(QString, typed);
    QFETCH(QDate, expected);

    // Made before the typing, so that a message raised by any of the characters is counted.
    KalendoTest::MessageBoxRecorder boxes;
    frmHVCalendar::State state;
    state.date = shown;
    state.calendar = QCalendar(calendar);
    frmHVCalendar *dlg = typeYear(state, typed);
    QVERIFY(dlg);
    QVERIFY(boxes.calls.isEmpty());
    QCOMPARE(dlg->date(), expected);
    // The state does not ask for locale digits, so the box turns Persian or Arabic-Indic input
    // into ASCII; for ASCII input the expected text is what was typed.
    QCOMPARE(txtYear(dlg)->Text(), withAsciiDigits(typed));
    VERIFY_VIEWS_AGREE(dlg);
}

void TstOtherCalendars::yearFromAnInputMethod()
{
    KalendoTest::MessageBoxRecorder boxes;
    frmHVCalendar::State state;
    state.date = QDate(2026, 3, 1);
    state.calendar = QCalendar(QCalendar::System::Jalali);
    // With no text to type, this just shows the state and gives the box the focus.
    frmHVCalendar *dlg = typeYear(state, QString());
    QVERIFY(dlg);
    QInputMethodEvent commit;
    commit.setCommitString(QString::fromUtf8("۱۴۰۳"));
    // An input method commits the four digits in one event, with no key presses, so this takes
    // another way into the box than typedYear() does.
    QApplication::sendEvent(txtYear(dlg), &commit);
    QCOMPARE(txtYear(dlg)->Text(), QStringLiteral("1403"));
    QCOMPARE(dlg->date(), QDate(2025, 2, 19));
    QVERIFY(boxes.calls.isEmpty());
    // Set by a script in the locale's digits.
    txtYear(dlg)->setTextValue(QString::fromUtf8("۱۴۰۵"));
    QCOMPARE(txtYear(dlg)->Text(), QStringLiteral("1405"));
    // 1 Esfand 1405: the month is still the one the committed year left, and text set by code
    // moves the date as typed text does.
    QCOMPARE(dlg->date(), QDate(2027, 2, 20));
}

void TstOtherCalendars::yearBoxInLocaleDigits()
{
    // Set before the dialog is shown, as the box takes its digits from the locale. cleanup() puts
    // en_US back.
    KalendoTest::useLocale("fa_IR");
    KalendoTest::MessageBoxRecorder boxes;
    frmHVCalendar::State state;
    state.date = QDate(2026, 3, 1); // 10 Esfand 1404
    state.calendar = QCalendar(QCalendar::System::Jalali);
    state.localeDigits = true;
    // Typed on a Latin keyboard, shown as the grid's digits.
    frmHVCalendar *dlg = typeYear(state, QStringLiteral("1403"));
    QVERIFY(dlg);
    QCOMPARE(txtYear(dlg)->Text(), QString::fromUtf8("۱۴۰۳"));
    QCOMPARE(dlg->date(), QDate(2025, 2, 19));
    QVERIFY(dlg->state().localeDigits);
    QVERIFY(boxes.calls.isEmpty());
    VERIFY_VIEWS_AGREE(dlg);
    QTest::mouseClick(CSYear(dlg)->upButton(), Qt::LeftButton);
    QCOMPARE(txtYear(dlg)->Text(), QString::fromUtf8("۱۴۰۴"));
    // 1 Esfand 1404. The step up works on a year shown as Persian digits, so the box's text must
    // be read back as a number and written again in the same digits.
    QCOMPARE(dlg->date(), QDate(2026, 2, 20));
    // A refused year is named in those digits too.
    txtYear(dlg)->setTextValue(QStringLiteral("1500"));
    QCOMPARE(boxes.calls.size(), 1);
    // These digits are 1278, the lowest Jalali year. Looking for the number alone keeps the check
    // free of the message's wording in this locale.
    QVERIFY2(boxes.calls.first().text.contains(QString::fromUtf8("۱۲۷۸")), qPrintable(boxes.calls.first().text));
    // The next pick without them: ASCII again.
    state.localeDigits = false;
    dlg->showState(state);
    // The locale is still fa_IR here, so the ASCII digits come from the state's flag and not from
    // a change of language. 1404 is the year of the state's own date.
    QCOMPARE(txtYear(dlg)->Text(), QStringLiteral("1404"));
}

void TstOtherCalendars::refusedYearNamesTheCalendarYears_data()
{
    QTest::addColumn<QString>("calendar");
    QTest::addColumn<QDate>("minimum");
    QTest::addColumn<QDate>("maximum");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("yearAfter");

    // 1900 would be a valid Gregorian year; it is refused because the limits are compared in
    // Jalali years.
    QTest::newRow("Jalali 1900") << "Jalali" << QDate(1900, 1, 1) << QDate(2100, 12, 31) << "1900"
                                 << "Invalid year!  Year must be between 1278 and 1479."
                                 << "1405";
    QTest::newRow("Jalali 1277") << "Jalali" << QDate(1900, 1, 1) << QDate(2100, 12, 31) << "1277"
                                 << "Invalid year!  Year must be between 1278 and 1479."
                                 << "1405";
    // The year 2026 runs from 11 Dey 1404 to 10 Dey 1405, so it touches two Jalali years and 1406
    // is the first one outside.
    QTest::newRow("Jalali narrowed range") << "Jalali" << QDate(2026, 1, 1) << QDate(2026, 12, 31) << "1406"
                                           << "Invalid year!  Year must be between 1404 and 1405."
                                           << "1405";
    QTest::newRow("Islamic 1525") << "Islamic Civil" << QDate(1900, 1, 1) << QDate(2100, 12, 31) << "1525"
                                  << "Invalid year!  Year must be between 1317 and 1524."
                                  << "1447";
}

void TstOtherCalendars::refusedYearNamesTheCalendarYears()
{
    QFETCH(QString, calendar);
    QFETCH(QDate, minimum);
    QFETCH(QDate, maximum);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, yearAfter);

    KalendoTest::MessageBoxRecorder boxes;
    KalendoTest::BeepCounter beeps;
    frmHVCalendar::State state;
    state.date = QDate(2026, 3, 25);
    state.minimum = minimum;
    state.maximum = maximum;
    state.calendar = QCalendar(calendar);
    frmHVCalendar *dlg = typeYear(state, typed);
    QVERIFY(dlg);
    // One message for four characters: the unfinished years 1, 12 and 127 on the way to 1277 must
    // not be refused one by one.
    QCOMPARE(boxes.calls.size(), 1);
    QCOMPARE(boxes.calls.first().text, message);
    QCOMPARE(beeps.count, 1);
    // Back to today's year in that calendar.
    QCOMPARE(txtYear(dlg)->Text(), yearAfter);
    // Box and grid must go back together; a restored text over another page would leave the two
    // views apart.
    QCOMPARE(msCal(dlg)->calendarYear(), yearAfter.toInt());
}

void TstOtherCalendars::spinnerAndToday()
{
    KalendoTest::MessageBoxRecorder boxes;
    frmHVCalendar *dlg = frmHVCalendar::instance();
    frmHVCalendar::State state;
    state.date = QDate(2026, 3, 1); // 10 Esfand 1404
    state.calendar = QCalendar(QCalendar::System::Jalali);
    dlg->showState(state);
    dlg->show();
    QTest::mouseClick(CSYear(dlg)->upButton(), Qt::LeftButton);
    QCOMPARE(txtYear(dlg)->Text(), QStringLiteral("1405"));
    // The spinner changes the year as typing does: the month stays Esfand and the day goes to the
    // first.
    QCOMPARE(dlg->date(), QDate(2027, 2, 20)); // 1 Esfand 1405
    QVERIFY(dlg->isMonthBold(12));
    // Two steps from 1405 pass 1404 and end at 1403, so the way down is tried over more than one
    // year.
    QTest::mouseClick(CSYear(dlg)->downButton(), Qt::LeftButton);
    QTest::mouseClick(CSYear(dlg)->downButton(), Qt::LeftButton);
    QCOMPARE(txtYear(dlg)->Text(), QStringLiteral("1403"));
    QCOMPARE(dlg->date(), QDate(2025, 2, 19));
    VERIFY_VIEWS_AGREE(dlg);

    // Index 2 is Today. It has to bring back year, month and day at once, from 1 Esfand 1403 to 5
    // Farvardin 1405.
    cmdAction(dlg, 2)->click();
    QCOMPARE(dlg->date(), pinnedToday);
    QCOMPARE(txtYear(dlg)->Text(), QStringLiteral("1405"));
    VERIFY_VIEWS_AGREE(dlg);
    QVERIFY(dlg->isMonthBold(1));
    QVERIFY(boxes.calls.isEmpty());
}

void TstOtherCalendars::monthButtonsTurnCalendarMonths()
{
    frmHVCalendar *dlg = frmHVCalendar::instance();
    frmHVCalendar::State state;
    state.date = QDate(2026, 3, 25); // 5 Farvardin 1405
    // The limits are Gregorian dates that cut through Jalali years: 1405 is open until its 10 Dey,
    // and the months after that lie outside.
    state.minimum = QDate(2026, 1, 1);
    state.maximum = QDate(2026, 12, 31);
    state.calendar = QCalendar(QCalendar::System::Jalali);
    dlg->showState(state);
    dlg->show();
    QTest::mouseClick(cmdMonth(dlg, 7), Qt::LeftButton);
    QCOMPARE(dlg->date(), QDate(2026, 9, 23)); // 1 Mehr 1405
    QVERIFY(dlg->isMonthBold(7));
    QCOMPARE(txtYear(dlg)->Text(), QStringLiteral("1405"));
    // Dey 1405 begins in 2026, Bahman 1405 after the range: its nearest day.
    QTest::mouseClick(cmdMonth(dlg, 10), Qt::LeftButton);
    QCOMPARE(dlg->date(), QDate(2026, 12, 22));
    QTest::mouseClick(cmdMonth(dlg, 11), Qt::LeftButton);
    // 1 Bahman 1405 would be 21 January 2027, so the date stops at the limit, 10 Dey. The bold
    // button follows the date reached, not the button clicked, which is why month 10 stays bold.
    QCOMPARE(dlg->date(), QDate(2026, 12, 31));
    QVERIFY(dlg->isMonthBold(10));
    QVERIFY(!dlg->isMonthBold(11));
    // A grid move across the year's edge moves the year box.
    msCal(dlg)->setValue(QVariant(QDate(2026, 3, 21)));
    // From 1 Farvardin 1405, Left gives 29 Esfand 1404, still within the limits, so nothing stops
    // the move.
    QTest::keyClick(msCal(dlg), Qt::Key_Left);
    QCOMPARE(txtYear(dlg)->Text(), QStringLiteral("1404"));
    QVERIFY(dlg->isMonthBold(12));
    VERIFY_VIEWS_AGREE(dlg);
}

void TstOtherCalendars::backToGregorian()
{
    frmHVCalendar *dlg = frmHVCalendar::instance();
    frmHVCalendar::State state;
    state.date = QDate(2026, 3, 25);
    state.calendar = QCalendar(QCalendar::System::Jalali);
    // The other calendar is shown first, so that the second showState() has captions, limits and a
    // page to change back.
    dlg->showState(state);
    state.calendar = QCalendar();
    dlg->showState(state);
    QCOMPARE(txtYear(dlg)->Text(), QStringLiteral("2026"));
    QCOMPARE(cmdMonth(dlg, 3)->text(), QStringLiteral("Mar"));
    QCOMPARE(cmdMonth(dlg, 3)->accessibleName(), QStringLiteral("March"));
    QVERIFY(dlg->isMonthBold(3));
    QCOMPARE(CSYear(dlg)->Min(), 1900);
    QCOMPARE(CSYear(dlg)->Max(), 2100);
    QCOMPARE(msCal(dlg)->monthStart(), QDate(2026, 3, 1));
    VERIFY_VIEWS_AGREE(dlg);

    // A calendar Qt does not know is the Gregorian one.
    state.calendar = QCalendar(QCalendar::System::Jalali);
    // Jalali is shown again in between; without it the Gregorian year could simply be left over
    // from the checks above.
    dlg->showState(state);
    state.calendar = QCalendar(QStringLiteral("no such calendar"));
    dlg->showState(state);
    // The dialog replaces an unknown calendar with the Gregorian one, where
    // MonthCalendar::setCalendar() keeps the one it had, as invalidCalendarRefused() shows.
    QVERIFY(dlg->state().calendar.isGregorian());
    QCOMPARE(txtYear(dlg)->Text(), QStringLiteral("2026"));
    VERIFY_VIEWS_AGREE(dlg);
}

void TstOtherCalendars::rangeSecondMonthFollows()
{
    frmHVCalendar *dlg = frmHVCalendar::instance();
    frmHVCalendar::State state;
    state.date = QDate(2026, 3, 25);
    state.calendar = QCalendar(QCalendar::System::Jalali);
    // Giving the state a range, even a default one, is what brings in the second grid, msCal2.
    state.range = RangeState{};
    dlg->showState(state);
    dlg->show();
    MonthCalendar *second = child<MonthCalendar>(dlg, QStringLiteral("msCal2"));
    QCOMPARE(second->calendar().name(), QStringLiteral("Jalali"));
    // The second grid shows the month after the first in the same calendar, so it starts on 21
    // April and not on 1 April.
    QCOMPARE(second->monthStart(), QDate(2026, 4, 21)); // 1 Ordibehesht 1405
    // The summary names the ends in the calendar.
    QTest::mouseClick(msCal(dlg), Qt::LeftButton, {}, msCal(dlg)->dayRect(QDate(2026, 3, 25)).center());
    QCOMPARE(dlg->rangeBand()->summary(), QStringLiteral("Farvardin 5, 1405 – choose the end"));
    QTest::mouseClick(second, Qt::LeftButton, {}, second->dayRect(QDate(2026, 4, 25)).center());
    // Both ends count: 25 March to 25 April is 31 days apart, so 32 days. The year is written
    // once, as both ends are in 1405.
    QCOMPARE(dlg->rangeBand()->summary(), QStringLiteral("Farvardin 5 – Ordibehesht 5, 1405 · 32 days"));
    // A refusal names the range's ends in the calendar, in the locale's short form.
    QCOMPARE(RangeBand::refusalOf(QDate(2026, 3, 25), QDate(2026, 4, 25),
                                  RangeRules{QDate(2026, 3, 21), QDate(2026, 3, 30), 0, 0, true,
                                             QCalendar(QCalendar::System::Jalali)},
                                  {}),
             QStringLiteral("Outside 1/1/05 – 1/10/05"));
    // Leaving the second month by a key moves the pair: Khordad beside Ordibehesht.
    second->setValue(QVariant(QDate(2026, 5, 21))); // 31 Ordibehesht
    QTest::keyClick(second, Qt::Key_Right);
    // Right leads from 31 Ordibehesht to 1 Khordad, outside the second page. That grid turns to
    // Khordad and the first follows to Ordibehesht, so the two stay one month apart.
    QCOMPARE(second->calendarMonth(), 3);
    QCOMPARE(msCal(dlg)->calendarMonth(), 2);
    QCOMPARE(txtYear(dlg)->Text(), QStringLiteral("1405"));
    // Across the year's edge from the first grid.
    msCal(dlg)->setValue(QVariant(QDate(2027, 3, 1))); // Esfand 1405
    // The month after Esfand 1405 is Farvardin 1406: the second grid has to raise the year and
    // start again at month 1.
    QCOMPARE(second->calendarYear(), 1406);
    QCOMPARE(second->calendarMonth(), 1);
    QCOMPARE(second->monthStart(), QDate(2027, 3, 21));
}

// Supplies main() with an application object, which widgets need, and runs the private slots in
// the order they are declared, each fed by the slot of the same name ending in _data if there is
// one.
QTEST_MAIN(TstOtherCalendars)
#include "tst_othercalendars.moc"
