// Range picks: the clicks and keys of the dialog and the range they leave, the texts written, the
// signals, the one-control form, typed ranges, the settings stored, and what screen readers are told.

#include "PickerTestSupport.h"
#include "picker/hvDatePicker_p.h"

#include "calendar/MonthCalendarAccessible.h"
#include "calendar/RangeBand.h"
#include "common/TestSupport.h"
#include "platform/Clock.h"
#include "platform/PropertyBag.h"

#include <QAccessible>
#include <QSignalSpy>
#include <QtTest>

#include <cmath>

using namespace Kalendo;
using namespace PickerTest;

namespace {

// The next month falls in 2027, so ranges that cross a month here also cross a year. It is a
// Tuesday, with Sundays on the 13th and the 20th, which the closed-day rows rely on.
const QDate Today(2026, 12, 15);

// The year comes last so that dates in 2026 can leave it out; day(1, 3, 2027) is 3 January 2027.
QDate day(int m, int d, int y = 2026)
{
    return QDate(y, m, d);
}

//! A booking form: Start and End boxes and one picker for both.
struct RangeForm {
    // Declared as the parent of all the widgets below. They are deleted along with it, so the raw
    // pointers must not be used after the RangeForm has gone.
    QWidget form;
    QLineEdit *txtStart = nullptr;
    QLineEdit *txtEnd = nullptr;
    hvDatePicker *picker = nullptr;

    // With oneControl the picker is given txtStart for both ends. txtEnd is still created, so a
    // test can check that nothing is written there.
    explicit RangeForm(bool oneControl = false)
    {
        txtStart = new QLineEdit(&form);
        txtStart->setObjectName(QStringLiteral("txtStart"));
        txtStart->setGeometry(10, 10, 200, 24);
        txtEnd = new QLineEdit(&form);
        txtEnd->setObjectName(QStringLiteral("txtEnd"));
        txtEnd->setGeometry(10, 40, 200, 24);
        picker = new hvDatePicker(&form);
        picker->move(220, 10);
        picker->setCtlItem(QStringLiteral("txtStart"));
        // The name is spelled in another case than the box's object name on purpose: the picker
        // has to see that both names mean the same control and switch to the one-text form.
        picker->setCtlItemEnd(oneControl ? QStringLiteral("TXTSTART") : QStringLiteral("txtEnd"));
        picker->setParentForm(&form);
        form.resize(300, 100);
        // The form has to be on screen before a test acts, because the typing tests move the focus
        // into its boxes and send them keys.
        form.show();
        (void)QTest::qWaitForWindowExposed(&form);
    }
};

MonthCalendar *msCal2(const QWidget *d)
{
    return child<MonthCalendar>(d, QStringLiteral("msCal2"));
}

QLabel *lblNote(const QWidget *d)
{
    return child<QLabel>(d, QStringLiteral("lblNote"));
}

QLabel *lblRange(const QWidget *d)
{
    return child<QLabel>(d, QStringLiteral("lblRange"));
}

//! Clicks \a date where the dialog shows it: in its month on either grid, else as a grey day of msCal.
void clickDay(frmHVCalendar *d, QDate date, bool dbl = false)
{
    // msCal is the fallback when neither visible grid has the month of the date as its current
    // one. The click then lands on a grey day, if msCal shows one for that date.
    MonthCalendar *grid = msCal(d);
    for (MonthCalendar *g : {msCal(d), msCal2(d)}) {
        // A hidden msCal2 still has a date, so visibility is tested first; otherwise a single-grid
        // dialog could get its click on a grid nobody sees. Comparing the month alone would
        // confuse the same month of two years.
        if (g->isVisible() && g->date().month() == date.month() && g->date().year() == date.year())
            grid = g;
    }
    const QPoint at = grid->dayRect(date).center();
    // A date the grid doesn't show has an empty rectangle. The check then leaves this helper
    // before any click is sent; the calling test goes on, but is marked as failed.
    QVERIFY2(!grid->dayRect(date).isEmpty(), qPrintable(date.toString(Qt::ISODate)));
    if (dbl) {
        // Follows the order of a real double click: an ordinary click first, then the double-click
        // event and its release. The grid therefore handles the day as a single click before it
        // learns of the second one.
        QTest::mousePress(grid, Qt::LeftButton, {}, at);
        QTest::mouseRelease(grid, Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid, Qt::LeftButton, {}, at);
        QTest::mouseRelease(grid, Qt::LeftButton, {}, at);
    } else {
        QTest::mouseClick(grid, Qt::LeftButton, {}, at);
    }
}

//! Runs \a steps in the dialog: "c:YYYY-MM-DD" a click, "g:..." a click on msCal's grey day, "d:..." a
//! double click, "k:Right" an arrow key on msCal, "sp" Space, "ent" Enter, "p:N" preset N, "ok", "esc".
void run(frmHVCalendar *d, const QString &steps)
{
    // The steps are separated by blanks, so a step can't contain one. An empty string gives no
    // steps and leaves the dialog as it opened.
    for (const QString &step : steps.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // Everything after the first colon, such as "2026-12-18" in "c:2026-12-18". For steps
        // without a colon, like "sp", it is empty and not used.
        const QString arg = step.section(QLatin1Char(':'), 1);
        if (step.startsWith(QLatin1String("c:"))) {
            clickDay(d, QDate::fromString(arg, Qt::ISODate));
        } else if (step.startsWith(QLatin1String("g:"))) {
            // Goes straight to msCal. Through clickDay, 2 January 2027 would be clicked on msCal2,
            // which shows January as its own month, and the grey day in December's grid would
            // never be tried.
            QTest::mouseClick(msCal(d), Qt::LeftButton, {}, msCal(d)->dayRect(QDate::fromString(arg, Qt::ISODate)).center());
        } else if (step.startsWith(QLatin1String("d:"))) {
            clickDay(d, QDate::fromString(arg, Qt::ISODate), true);
        } else if (step == QLatin1String("k:Right")) {
            QTest::keyClick(msCal(d), Qt::Key_Right);
        } else if (step == QLatin1String("sp")) {
            QTest::keyClick(msCal(d), Qt::Key_Space);
        } else if (step == QLatin1String("ent")) {
            QTest::keyClick(msCal(d), Qt::Key_Return);
        } else if (step.startsWith(QLatin1String("p:"))) {
            child<QPushButton>(d, QStringLiteral("cmdPreset_%1").arg(arg))->click();
        } else if (step == QLatin1String("ok")) {
            clickOk(d);
        } else if (step == QLatin1String("esc")) {
            QTest::keyClick(d, Qt::Key_Escape);
        }
        // A step may have closed the dialog, as Enter does once both ends are set. The remaining
        // steps are dropped rather than sent to a hidden window.
        if (!d->isVisible())
            return;
    }
}

//! What the dialog showed once the steps were done (while it was still open).
struct RangeSeen {
    QDate start;
    QDate end;
    bool okEnabled = false;
    QString note;
    QString summary;
    int shownMonth = 0;
};

// Opens the dialog through pick, plays the steps and returns what was on show just before the
// closing step. The optional callback runs at that same moment, with the dialog still open, so it
// can read further widgets or change something, such as a time, that the final OK then takes up.
RangeSeen pickRange(hvDatePicker *picker, const QString &steps, const std::function<void(frmHVCalendar *)> &more = {})
{
    RangeSeen seen;
    pick(picker, [&](frmHVCalendar *d) {
        // Everything but the last confirming step, then what the dialog shows, then the rest.
        QStringList all = steps.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const QStringList confirm{QStringLiteral("ok"), QStringLiteral("esc")};
        // "ok" and "esc" are held back when they come last. For "c:2026-12-18 c:2026-12-22 ok" the
        // two clicks run first, the state is read, and then OK is clicked. A closing "ent" or "d:"
        // step isn't in the list and runs with the others.
        const QString last = !all.isEmpty() && confirm.contains(all.last()) ? all.takeLast() : QString();
        run(d, all.join(QLatin1Char(' ')));
        if (!d->isVisible())
            return;
        const RangeBand *band = d->rangeBand();
        // Inside the callback a failed check returns from the callback alone. The caller then gets
        // a partly filled RangeSeen, and the test is already marked as failed.
        QVERIFY(band);
        seen.start = band->start();
        seen.end = band->end();
        seen.okEnabled = cmdAction(d, 0)->isEnabled();
        seen.note = lblNote(d)->text();
        seen.summary = lblRange(d)->text();
        seen.shownMonth = msCal(d)->date().month();
        if (more)
            more(d);
        // Empty when the steps had no closing one, and then does nothing. That also lets a
        // callback click OK itself, as the narrow-screen test does.
        run(d, last);
    });
    return seen;
}

// WCAG 2 contrast of two pixels.
double contrast(QRgb a, QRgb b)
{
    // Relative luminance: each channel is scaled to 0..1, the sRGB curve is undone, and the three
    // are weighted by how bright the eye finds them. The weights add up to 1, so black gives 0 and
    // white 1.
    auto lum = [](QRgb c) {
        auto ch = [](int v) {
            const double s = v / 255.0;
            return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * ch(qRed(c)) + 0.7152 * ch(qGreen(c)) + 0.0722 * ch(qBlue(c));
    };
    const double la = lum(a), lb = lum(b);
    // The lighter one goes on top, so the order of the arguments doesn't matter. Equal colours
    // give 1, the lowest result; black on white gives 1.05 / 0.05 = 21, the highest.
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

//! The best contrast of any pixel of \a cell against its fill (taken inside its corner).
double cellContrast(const QImage &image, QRect cell)
{
    // Four pixels are cut off each side, which leaves out borders and rounded corners. The new top
    // left corner must lie on plain fill, clear of the digits, since the next line takes it as the
    // background.
    cell = cell.adjusted(4, 4, -4, -4);
    const QRgb fill = image.pixel(cell.topLeft());
    double best = 1.0;
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x)
            best = qMax(best, contrast(image.pixel(x, y), fill));
    return best;
}

} // namespace

// Qt Test calls each private slot as a test. A slot ending in _data fills the table for the slot
// of the same name, which then runs once per row. Many checks sit in callbacks run while the
// dialog is open; values are copied out there and compared after the pick, so that a failed
// comparison can end the test itself.
class TstRangePick : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void choosingLeavesTheRange_data();
    void choosingLeavesTheRange();
    void presetBrokenByTheRulesIsDisabledWithItsReason();
    void monthPresetsAreTheCalendarsMonths_data();
    void monthPresetsAreTheCalendarsMonths();
    void rangePickedOnceAfterBothTextsAreWritten();
    void opensOnTheEndsTheControlsHold();
    void opensOnTodayInsideANarrowedRange_data();
    void opensOnTodayInsideANarrowedRange();
    void oneControlHoldsBothEnds();
    void typedRangesInOneControl_data();
    void typedRangesInOneControl();
    void endBeforeTheStartIsRefusedWhileTyping();
    void typingRewritesAndRefuses();
    void eachEndKeepsItsTime();
    void limitsRefusedWithAWarning();
    void settingsStoredOnlyWhenSet();
    void pickerWithoutEndLooksAsBefore();
    void screenReadersAreToldTheEnds();
    void bandReadsOnLightAndDark_data();
    void bandReadsOnLightAndDark();
    void narrowScreenBandCrossesMonthsInOneGrid();
};

void TstRangePick::initTestCase()
{
    // The expected texts are month first, with English notes and labels. This runs once for the
    // whole class, so a test that changes the locale has to put it back.
    KalendoTest::useLocale("en_US");
}

void TstRangePick::init()
{
    // Runs before every test and every data row. Presets, typed dates without a year and the month
    // the dialog opens on all depend on the current day, so without the pin the expected dates
    // would hold on one day alone.
    Clock::pin(QDateTime(Today, QTime(9, 0)));
}

// Each row plays its steps under its own limits. start to shownMonth describe the dialog just
// before a closing "ok" or "esc", while written describes the boxes after the pick. A limit of 0
// means no limit.
void TstRangePick::choosingLeavesTheRange_data()
{
    QTest::addColumn<QString>("steps");
    QTest::addColumn<int>("minDays");
    QTest::addColumn<int>("maxDays");
    QTest::addColumn<int>("closed"); // hvDatePicker::Weekdays
    QTest::addColumn<bool>("spans");
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<bool>("okEnabled");
    QTest::addColumn<QString>("note");
    QTest::addColumn<int>("shownMonth");
    QTest::addColumn<QString>("written"); // "start|end", empty when nothing is written

    const int sun = hvDatePicker::Sunday;
    QTest::newRow("click start, click end") << "c:2026-12-18 c:2026-12-22 ok" << 0 << 0 << 0 << true << day(12, 18)
                                            << day(12, 22) << true << "" << 12 << "12/18/2026|12/22/2026";
    // 3 January is clicked on the second grid. The first grid has to stay on December, hence 12 as
    // the month shown.
    QTest::newRow("end in the second month") << "c:2026-12-28 c:2027-01-03 ok" << 0 << 0 << 0 << true << day(12, 28)
                                             << day(1, 3, 2027) << true << "" << 12 << "12/28/2026|01/03/2027";
    // The same crossing, but by the grey 2 January in December's own grid. On a range pick such a
    // click must not turn the page, or the two months would shift under the pointer between the
    // clicks.
    QTest::newRow("grey day of the next year keeps the months") << "c:2026-12-30 g:2027-01-02 ok" << 0 << 0 << 0
                                                                << true << day(12, 30) << day(1, 2, 2027) << true
                                                                << "" << 12 << "12/30/2026|01/02/2027";
    // The earlier day replaces the start and the end is still open, so OK is disabled. The "ok"
    // step then changes nothing and both boxes stay empty.
    QTest::newRow("a day before the start is the new start") << "c:2026-12-18 c:2026-12-10 ok" << 0 << 0 << 0 << true
                                                             << day(12, 10) << QDate() << false << "" << 12 << "";
    QTest::newRow("a third click starts anew") << "c:2026-12-18 c:2026-12-22 c:2026-12-24 ok" << 0 << 0 << 0 << true
                                               << day(12, 24) << QDate() << false << "" << 12 << "";
    QTest::newRow("one day") << "c:2026-12-18 c:2026-12-18 ok" << 0 << 0 << 0 << true << day(12, 18) << day(12, 18)
                             << true << "" << 12 << "12/18/2026|12/18/2026";
    // The arrows move from today, the 15th, to the 16th, where Space sets the start, and on to the
    // 18th, where Enter sets the end. That Enter must not confirm yet, so the dialog is still open
    // when it is read.
    QTest::newRow("Space sets the start, Enter the end") << "k:Right sp k:Right k:Right ent" << 0 << 0 << 0 << true
                                                         << day(12, 16) << day(12, 18) << true << "" << 12 << "";
    // The first Enter sets the 17th as the end, the second one confirms. The dialog is closed
    // before it can be read, so the row expects the defaults of RangeSeen along with the written
    // texts.
    QTest::newRow("Enter once both are set confirms") << "k:Right sp k:Right ent ent" << 0 << 0 << 0 << true
                                                      << QDate() << QDate() << false << "" << 0
                                                      << "12/16/2026|12/17/2026";
    // The first click of the pair sets the 22nd as the end, and the double-click event confirms.
    // As above, nothing is read from the closed dialog.
    QTest::newRow("double click sets the end and confirms") << "c:2026-12-18 d:2026-12-22" << 0 << 0 << 0 << true
                                                            << QDate() << QDate() << false << "" << 0
                                                            << "12/18/2026|12/22/2026";
    QTest::newRow("Esc writes nothing") << "c:2026-12-18 c:2026-12-22 esc" << 0 << 0 << 0 << true << day(12, 18)
                                        << day(12, 22) << true << "" << 12 << "";
    // Both ends count: 1 to 20 December is 20 days, over the limit of 14. The range stays marked
    // while OK is disabled, so the user sees what the note is about.
    QTest::newRow("too long") << "c:2026-12-01 c:2026-12-20 ok" << 0 << 14 << 0 << true << day(12, 1) << day(12, 20)
                              << false << "At most 14 days" << 12 << "";
    // The edge of the limit: 1 to 14 December is exactly 14 days and is allowed.
    QTest::newRow("longest allowed") << "c:2026-12-01 c:2026-12-14 ok" << 0 << 14 << 0 << true << day(12, 1)
                                     << day(12, 14) << true << "" << 12 << "12/01/2026|12/14/2026";
    // The 18th and the 19th are two days, one short of the minimum.
    QTest::newRow("too short") << "c:2026-12-18 c:2026-12-19 ok" << 3 << 0 << 0 << true << day(12, 18) << day(12, 19)
                               << false << "At least 3 days" << 12 << "";
    // 20 December is a Sunday. Closed days may lie inside the range in this row, yet an end on one
    // is still refused.
    QTest::newRow("end on a closed day") << "c:2026-12-18 c:2026-12-20 ok" << 0 << 0 << sun << true << day(12, 18)
                                         << day(12, 20) << false << "December 20 is closed: Closed on Sundays" << 12
                                         << "";
    // The note comes as soon as the start is chosen; it doesn't wait for an end.
    QTest::newRow("start on a closed day") << "c:2026-12-13 ok" << 0 << 0 << sun << true << day(12, 13) << QDate()
                                           << false << "December 13 is closed: Closed on Sundays" << 12 << "";
    QTest::newRow("closed day inside, allowed") << "c:2026-12-18 c:2026-12-22 ok" << 0 << 0 << sun << true
                                                << day(12, 18) << day(12, 22) << true << "" << 12
                                                << "12/18/2026|12/22/2026";
    // The same days as in the row before, with the last switch off. The Sunday inside, 20
    // December, now blocks the range, and the note names that day.
    QTest::newRow("closed day inside, refused") << "c:2026-12-18 c:2026-12-22 ok" << 0 << 0 << sun << false
                                                << day(12, 18) << day(12, 22) << false
                                                << "December 20 is closed: Closed on Sundays" << 12 << "";
    // Today is the first of the seven days, so the end is 15 + 6 = 21 December.
    QTest::newRow("preset: next 7 days") << "p:2 ok" << 0 << 0 << 0 << true << day(12, 15) << day(12, 21) << true << ""
                                         << 12 << "12/15/2026|12/21/2026";
    // The start lies outside the month on show, so the first grid moves to January to make it
    // visible.
    QTest::newRow("preset: next month shows its start") << "p:4 ok" << 0 << 0 << 0 << true << day(1, 1, 2027)
                                                        << day(1, 31, 2027) << true << "" << 1
                                                        << "01/01/2027|01/31/2027";
}

void TstRangePick::choosingLeavesTheRange()
{
    QFETCH(QString, steps);
    QFETCH(int, minDays);
    QFETCH(int, maxDays);
    QFETCH(int, closed);
    QFETCH(bool, spans);
    RangeForm f;
    // Set before the maximum, which is still 0 here, so a row's minimum has no upper limit to
    // clash with.
    f.picker->setMinimumRangeDays(minDays);
    f.picker->setMaximumRangeDays(maxDays);
    f.picker->setClosedWeekdays(hvDatePicker::Weekdays::fromInt(closed));
    f.picker->setRangeSpansClosedDays(spans);
    // The state is read before OK is clicked, and the boxes are read further down, after the
    // dialog has closed. One run therefore checks both what the user saw and what was stored.
    const RangeSeen seen = pickRange(f.picker, steps);
    QTEST(seen.start, "start");
    QTEST(seen.end, "end");
    QTEST(seen.okEnabled, "okEnabled");
    QTEST(seen.note, "note");
    QTEST(seen.shownMonth, "shownMonth");
    QFETCH(QString, written);
    // Both texts are compared at once. A row with nothing written expects a bare "|", meaning that
    // both boxes are empty, not just one.
    QCOMPARE(f.txtStart->text() + QLatin1Char('|') + f.txtEnd->text(), written.isEmpty() ? QStringLiteral("|") : written);
}

void TstRangePick::presetBrokenByTheRulesIsDisabledWithItsReason()
{
    RangeForm f;
    // Seven days still allow the week presets but not a month: December has 31 days, so its button
    // must be disabled and carry the rule as its tip.
    f.picker->setMaximumRangeDays(7);
    QStringList labels;
    // Starts as true so that the check below fails if the callback never ran.
    bool monthEnabled = true;
    QString monthTip;
    pickRange(f.picker, QString(), [&](frmHVCalendar *d) {
        for (int i = 0; i < 5; ++i)
            labels << child<QPushButton>(d, QStringLiteral("cmdPreset_%1").arg(i))->text();
        monthEnabled = child<QPushButton>(d, QStringLiteral("cmdPreset_3"))->isEnabled();
        monthTip = child<QPushButton>(d, QStringLiteral("cmdPreset_3"))->toolTip();
    });
    QCOMPARE(labels, (QStringList{"Today", "This week", "Next 7 days", "This month", "Next month"}));
    QVERIFY(!monthEnabled);
    QCOMPARE(monthTip, QStringLiteral("At most 7 days"));

    // A host's own presets replace them; an empty list shows none.
    f.picker->setRangePresets({{QStringLiteral("Christmas"), [](QDate t) {
                                    return std::pair{QDate(t.year(), 12, 24), QDate(t.year(), 12, 26)};
                                }}});
    QString only;
    bool panelShown = false;
    const RangeSeen seen = pickRange(f.picker, QStringLiteral("p:0"), [&](frmHVCalendar *d) {
        only = child<QPushButton>(d, QStringLiteral("cmdPreset_0"))->text();
    });
    QCOMPARE(only, QStringLiteral("Christmas"));
    QCOMPARE(seen.start, day(12, 24));
    QCOMPARE(seen.end, day(12, 26));
    f.picker->setRangePresets({});
    pickRange(f.picker, QString(), [&](frmHVCalendar *d) {
        panelShown = child<QWidget>(d, QStringLiteral("fraPresets"))->isVisible();
    });
    QVERIFY(!panelShown);
}

void TstRangePick::monthPresetsAreTheCalendarsMonths_data()
{
    // The ends are given as QDate values, which don't depend on a calendar. A month of another
    // calendar therefore appears here as the Gregorian days it covers.
    QTest::addColumn<int>("calendar");
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");
    // Today is 15 December 2026: 24 Azar 1405, 5 Rajab 1448.
    QTest::newRow("Gregorian, this month") << int(hvDatePicker::Gregorian) << "p:3 ok" << day(12, 1) << day(12, 31);
    QTest::newRow("Gregorian, next month") << int(hvDatePicker::Gregorian) << "p:4 ok" << day(1, 1, 2027)
                                           << day(1, 31, 2027);
    // The 24th of Azar is 15 December, so the month began 23 days earlier, on 22 November. It has
    // 30 days and ends on 21 December; Dey follows the day after.
    QTest::newRow("Persian, Azar") << int(hvDatePicker::Jalali) << "p:3 ok" << day(11, 22) << day(12, 21);
    QTest::newRow("Persian, Dey") << int(hvDatePicker::Jalali) << "p:4 ok" << day(12, 22) << day(1, 20, 2027);
    // The 5th of Rajab is 15 December, so the month began on the 11th, and its 30 days run to 9
    // January. Shaban has 29 days, from 10 January to 7 February.
    QTest::newRow("Islamic civil, Rajab") << int(hvDatePicker::IslamicCivil) << "p:3 ok" << day(12, 11)
                                          << day(1, 9, 2027);
    QTest::newRow("Islamic civil, Shaban") << int(hvDatePicker::IslamicCivil) << "p:4 ok" << day(1, 10, 2027)
                                           << day(2, 7, 2027);
}

void TstRangePick::monthPresetsAreTheCalendarsMonths()
{
    QFETCH(int, calendar);
    QFETCH(QString, steps);
    RangeForm f;
    // Has to be set before the pick, because the month presets take their bounds from the calendar
    // the picker uses.
    f.picker->setCalendarSystem(calendar);
    const RangeSeen seen = pickRange(f.picker, steps);
    QTEST(seen.start, "start");
    QTEST(seen.end, "end");
}

void TstRangePick::rangePickedOnceAfterBothTextsAreWritten()
{
    RangeForm f;
    QSignalSpy picked(f.picker, &hvDatePicker::picked);
    QStringList seenTexts;
    QList<QList<QVariant>> ranges;
    // The boxes are read inside the handler, at the moment the signal comes. A signal sent between
    // the two writes would show here as an empty or old second text, which reading them after the
    // pick would miss.
    connect(f.picker, &hvDatePicker::rangePicked, f.picker, [&](const QDateTime &s, const QDateTime &e) {
        seenTexts << f.txtStart->text() << f.txtEnd->text();
        ranges.append({s, e});
    });
    QSignalSpy endChanged(f.picker, &hvDatePicker::endDateChanged);
    const RangeSeen seen = pickRange(f.picker, QStringLiteral("c:2026-12-18 c:2026-12-22 ok"));
    // The year appears once because both ends share it, and the count includes both ends: 18 to 22
    // December is 5 days.
    QCOMPARE(seen.summary, QStringLiteral("Dec 18 – Dec 22, 2026 · 5 days"));
    QCOMPARE(ranges.size(), 1);
    // A range pick is announced by rangePicked alone. A host connected to both signals would
    // otherwise handle one pick twice.
    QCOMPARE(picked.count(), 0);
    QCOMPARE(seenTexts, (QStringList{"12/18/2026", "12/22/2026"}));
    // Without a time in use, both ends carry midnight.
    QCOMPARE(ranges.first().at(0).toDateTime(), QDateTime(day(12, 18), QTime(0, 0)));
    QCOMPARE(ranges.first().at(1).toDateTime(), QDateTime(day(12, 22), QTime(0, 0)));
    QCOMPARE(f.picker->lastPick(), QDateTime(day(12, 18), QTime(0, 0)));
    QCOMPARE(f.picker->lastPickEnd(), QDateTime(day(12, 22), QTime(0, 0)));
    QCOMPARE(f.picker->date(), day(12, 18));
    QCOMPARE(f.picker->endDate(), day(12, 22));
    QVERIFY(endChanged.count() >= 1);

    // A cancelled pick changes nothing and tells nothing.
    pickRange(f.picker, QStringLiteral("c:2026-12-01 c:2026-12-02 esc"));
    QCOMPARE(ranges.size(), 1);
    QCOMPARE(f.txtEnd->text(), QStringLiteral("12/22/2026"));

    // Emptied controls: the next pick opens on the last range picked.
    f.txtStart->clear();
    f.txtEnd->clear();
    const RangeSeen again = pickRange(f.picker, QString());
    QCOMPARE(again.start, day(12, 18));
    QCOMPARE(again.end, day(12, 22));
}

void TstRangePick::opensOnTheEndsTheControlsHold()
{
    RangeForm f;
    f.txtStart->setText(QStringLiteral("02/03/2027"));
    f.txtEnd->setText(QStringLiteral("02/09/2027"));
    const RangeSeen seen = pickRange(f.picker, QString());
    QCOMPARE(seen.start, day(2, 3, 2027));
    QCOMPARE(seen.end, day(2, 9, 2027));
    // The dialog opens on the month of the start found in the box, not on today's December.
    QCOMPARE(seen.shownMonth, 2);
    QCOMPARE(seen.summary, QStringLiteral("Feb 3 – Feb 9, 2027 · 7 days"));

    // An end before the start is no end: the pick opens choosing it.
    f.txtEnd->setText(QStringLiteral("01/09/2027"));
    const RangeSeen reversed = pickRange(f.picker, QString());
    QCOMPARE(reversed.start, day(2, 3, 2027));
    QCOMPARE(reversed.end, QDate());
}

void TstRangePick::opensOnTodayInsideANarrowedRange_data()
{
    QTest::addColumn<int>("system");
    QTest::addColumn<QString>("year");
    QTest::addColumn<QDate>("secondMonth");
    // The second grid must show the month after today's in the picker's own calendar, so each row
    // names the first day of that month.
    QTest::newRow("Gregorian") << int(hvDatePicker::Gregorian) << "2026" << QDate(2027, 1, 1);
    // 24 Azar 1405; Dey 1405 begins on 22 December.
    QTest::newRow("Jalali") << int(hvDatePicker::Jalali) << "1405" << QDate(2026, 12, 22);
}

void TstRangePick::opensOnTodayInsideANarrowedRange()
{
    QFETCH(int, system);
    QFETCH(QString, year);
    QFETCH(QDate, secondMonth);
    // The second grid's stale date, pulled into the narrowed range, must not drag the first grid along.
    RangeForm f;
    f.picker->setCalendarSystem(system);
    // Today lies inside the narrowed range, so nothing should move the first grid away from it.
    f.picker->setMinimumDate(QDate(2026, 1, 1));
    QDate shown, second;
    QString yearShown;
    pick(f.picker, [&](frmHVCalendar *d) {
        shown = msCal(d)->date();
        second = msCal2(d)->monthStart();
        yearShown = d->findChild<QLineEdit *>(QStringLiteral("txtYear"))->text();
        // This test uses pick directly and so closes the dialog itself, after the values have been
        // copied out.
        QTest::mouseClick(cmdAction(d, 1), Qt::LeftButton);
    });
    // All three have to agree: the first grid on today, the year box in the calendar's own count,
    // and the second grid one month on.
    QCOMPARE(shown, Today);
    QCOMPARE(yearShown, year);
    QCOMPARE(second, secondMonth);
}

void TstRangePick::oneControlHoldsBothEnds()
{
    RangeForm f(true);
    pickRange(f.picker, QStringLiteral("c:2026-12-28 c:2027-01-03 ok"));
    QCOMPARE(f.txtStart->text(), QStringLiteral("12/28/2026 – 01/03/2027"));
    // txtEnd is on the form but not tied to the picker, so it must stay empty.
    QCOMPARE(f.txtEnd->text(), QString());
    QCOMPARE(f.picker->date(), day(12, 28));
    QCOMPARE(f.picker->endDate(), day(1, 3, 2027));
    // Opening again with no steps shows that the picker can read back the joined text it wrote,
    // with both ends intact.
    const RangeSeen again = pickRange(f.picker, QString());
    QCOMPARE(again.start, day(12, 28));
    QCOMPARE(again.end, day(1, 3, 2027));

    // Changing one end from code rewrites the whole text: the start is kept and the part after the
    // dash is replaced.
    f.picker->setEndDate(day(1, 5, 2027));
    QCOMPARE(f.txtStart->text(), QStringLiteral("12/28/2026 – 01/05/2027"));
}

void TstRangePick::typedRangesInOneControl_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");

    QTest::newRow("en dash") << "en_US" << "12/18/2026 – 12/22/2026" << day(12, 18) << day(12, 22);
    // Dates without a year take it from the pinned clock, so both ends fall in 2026.
    QTest::newRow("hyphen, short forms") << "en_US" << "12/18 - 12/22" << day(12, 18) << day(12, 22);
    // A bare day number as the end borrows its month from the start: "22" after "dec 18" is 22
    // December.
    QTest::newRow("lone day") << "en_US" << "dec 18 - 22" << day(12, 18) << day(12, 22);
    QTest::newRow("to") << "en_US" << "12/18 to 12/22" << day(12, 18) << day(12, 22);
    // With no blanks around it, the hyphen still has to be told apart from the slashes inside each
    // date.
    QTest::newRow("no blanks") << "en_US" << "12/18-12/22" << day(12, 18) << day(12, 22);
    QTest::newRow("German bis") << "de_DE" << "18.12.2026 bis 22.12.2026" << day(12, 18) << day(12, 22);
    QTest::newRow("French au") << "fr_FR" << "18/12/2026 au 22/12/2026" << day(12, 18) << day(12, 22);
    QTest::newRow("Spanish al") << "es_ES" << "18/12/2026 al 22/12/2026" << day(12, 18) << day(12, 22);
    QTest::newRow("German month words") << "de_DE" << "18. Dezember bis 22. Dez." << day(12, 18) << day(12, 22);
    QTest::newRow("French month words") << "fr_FR" << "18 déc. au 22 décembre" << day(12, 18) << day(12, 22);
    QTest::newRow("Spanish hasta") << "es_ES" << "18 dic hasta 22 dic" << day(12, 18) << day(12, 22);
    // Builds the date text with QLocale itself, because the digits, order and marks of the Persian
    // and Arabic short forms come from Qt's locale data and can differ between Qt versions. The
    // joining word is the part under test.
    const auto shortForm = [](const char *locale, QDate date) {
        return QLocale(QString::fromLatin1(locale)).toString(date, QLocale::ShortFormat);
    };
    QTest::newRow("Persian ta") << "fa_IR" << shortForm("fa_IR", day(12, 18)) + QStringLiteral(" تا ") + shortForm("fa_IR", day(12, 22))
                                << day(12, 18) << day(12, 22);
    QTest::newRow("Arabic ila") << "ar_EG" << shortForm("ar_EG", day(12, 18)) + QStringLiteral(" إلى ") + shortForm("ar_EG", day(12, 22))
                                << day(12, 18) << day(12, 22);
    QTest::newRow("Arabic hatta") << "ar_EG" << shortForm("ar_EG", day(12, 18)) + QStringLiteral(" حتى ") + shortForm("ar_EG", day(12, 22))
                                  << day(12, 18) << day(12, 22);
}

void TstRangePick::typedRangesInOneControl()
{
    QFETCH(QString, locale);
    QFETCH(QString, typed);
    // Set before the form is made, so that the picker is created and reads the text under the
    // row's locale.
    KalendoTest::useLocale(locale.toLatin1());
    RangeForm f(true);
    f.picker->setTypingHelp(true);
    f.txtStart->setText(typed);
    // The range is read from the open dialog, so the row tests how the typed text was understood,
    // not how it is written back.
    pickRange(f.picker, QStringLiteral("ok"), [&](frmHVCalendar *d) {
        QTEST(d->rangeBand()->start(), "start");
        QTEST(d->rangeBand()->end(), "end");
    });
    // Puts back the locale set once in initTestCase. A failed check in the callback above leaves
    // the callback alone, so this line is still reached and later tests aren't affected.
    KalendoTest::useLocale("en_US");
}

void TstRangePick::endBeforeTheStartIsRefusedWhileTyping()
{
    RangeForm f;
    f.picker->setTypingHelp(true);
    f.txtStart->setText(QStringLiteral("12/18/2026"));
    f.txtEnd->setText(QStringLiteral("12/22/2026"));
    QCOMPARE(f.picker->endDate(), day(12, 22));
    f.txtEnd->setFocus();
    // With everything selected, the first key replaces the old text instead of adding to it.
    f.txtEnd->selectAll();
    QTest::keyClicks(f.txtEnd, QStringLiteral("12/10/2026"));
    // No Return has been pressed: the 10th is before the start on the 18th, so the end keeps its
    // last good day while the user is still typing.
    QCOMPARE(f.picker->endDate(), day(12, 22));
    // Written by code (a mapper's next record), an end reads as what it is, as the start does.
    f.txtEnd->setText(QStringLiteral("12/11/2026"));
    QCOMPARE(f.picker->endDate(), day(12, 11));
    f.txtEnd->setText(QStringLiteral("later"));
    // Text that is no date leaves no end at all; the earlier one isn't kept when the text comes
    // from code.
    QCOMPARE(f.picker->endDate(), QDate());
}

void TstRangePick::typingRewritesAndRefuses()
{
    // The one-control box: a typed range is rewritten in the picker's style when editing ends.
    RangeForm one(true);
    one.picker->setTypingHelp(true);
    one.txtStart->setFocus();
    QTest::keyClicks(one.txtStart, QStringLiteral("dec 18 - 22"));
    // Return ends the edit, which is when the text is rewritten. The second date comes out in full
    // although only "22" was typed.
    QTest::keyClick(one.txtStart, Qt::Key_Return);
    QCOMPARE(one.txtStart->text(), QStringLiteral("12/18/2026 – 12/22/2026"));
    QCOMPARE(one.picker->endDate(), day(12, 22));

    // The end box: an end before the start stays as typed, marked with the reason.
    RangeForm two;
    two.picker->setTypingHelp(true);
    two.picker->setMaximumRangeDays(10);
    two.txtStart->setText(QStringLiteral("12/18/2026"));
    // Created after the start has been filled in, so it counts nothing but the refusals of the
    // typing below.
    QSignalSpy rejected(two.picker, &hvDatePicker::typedTextRejected);
    two.txtEnd->setFocus();
    QTest::keyClicks(two.txtEnd, QStringLiteral("12/10/2026"));
    QTest::keyClick(two.txtEnd, Qt::Key_Return);
    QCOMPARE(two.txtEnd->text(), QStringLiteral("12/10/2026"));
    QCOMPARE(rejected.count(), 1);
    // The second argument of the signal is the reason; it names the other end in the picker's date
    // style.
    QCOMPARE(rejected.first().at(1).toString(), QStringLiteral("Before the start, 12/18/2026"));
    // No valid end was ever set here, so there is none to fall back on and the result is null. In
    // the test before this one an earlier end existed and was kept.
    QCOMPARE(two.picker->endDate(), QDate());
    two.txtEnd->selectAll();
    // 18 December to 5 January is 14 + 5 = 19 days. The order is right this time, so the reason is
    // the length.
    QTest::keyClicks(two.txtEnd, QStringLiteral("jan 5 2027"));
    QTest::keyClick(two.txtEnd, Qt::Key_Return);
    QCOMPARE(rejected.count(), 2);
    QCOMPARE(rejected.last().at(1).toString(), QStringLiteral("At most 10 days"));
    two.txtEnd->selectAll();
    // 18 to 24 December is 7 days, within the limit. The text is accepted, rewritten in full and
    // not reported.
    QTest::keyClicks(two.txtEnd, QStringLiteral("dec 24"));
    QTest::keyClick(two.txtEnd, Qt::Key_Return);
    QCOMPARE(two.txtEnd->text(), QStringLiteral("12/24/2026"));
    QCOMPARE(two.picker->endDate(), day(12, 24));

    // The start box: a start after the end is refused the same way, and the start keeps its last good day.
    QSignalSpy startChanges(two.picker, &hvDatePicker::dateChanged);
    two.txtStart->setFocus();
    two.txtStart->selectAll();
    QTest::keyClicks(two.txtStart, QStringLiteral("12/27/2026"));
    QTest::keyClick(two.txtStart, Qt::Key_Return);
    QCOMPARE(two.txtStart->text(), QStringLiteral("12/27/2026"));
    // The reason mirrors the one for the end box: it names the end that the new start would pass.
    QCOMPARE(rejected.last().at(1).toString(), QStringLiteral("After the end, 12/24/2026"));
    QCOMPARE(two.picker->date(), day(12, 18));
    two.txtStart->selectAll();
    // Counts over the whole typing of the refused date, so the host wasn't told of a start that
    // was then taken back.
    QCOMPARE(startChanges.count(), 0);
    // A range that breaks a rule is marked; the start is taken, as an end is: the order is what it keeps.
    QTest::keyClicks(two.txtStart, QStringLiteral("12/1/2026"));
    QTest::keyClick(two.txtStart, Qt::Key_Return);
    QCOMPARE(rejected.last().at(1).toString(), QStringLiteral("At most 10 days"));
    QCOMPARE(two.picker->date(), day(12, 1));
    two.txtStart->selectAll();
    // 20 to 24 December is 5 days and breaks no rule, so the box is rewritten in the picker's
    // style again.
    QTest::keyClicks(two.txtStart, QStringLiteral("dec 20"));
    QTest::keyClick(two.txtStart, Qt::Key_Return);
    QCOMPARE(two.txtStart->text(), QStringLiteral("12/20/2026"));
    QCOMPARE(two.picker->date(), day(12, 20));
    // Text a host writes is its own affair: a pick writes the start before the end.
    two.txtStart->setText(QStringLiteral("12/30/2026"));
    QCOMPARE(two.picker->date(), day(12, 30));
}

void TstRangePick::eachEndKeepsItsTime()
{
    RangeForm f;
    f.picker->setUseTime(true);
    f.picker->setTimeFormat(QStringLiteral("1"));
    // The start box already holds a day and a time, and the end box is empty. The dialog therefore
    // opens waiting for the end, and one click is enough.
    f.txtStart->setText(QStringLiteral("12/18/2026 08:15"));
    // The lists are set after the end has been clicked and before OK, so the new time belongs to
    // the end. The start must keep its 08:15.
    pickRange(f.picker, QStringLiteral("c:2026-12-22 ok"), [](frmHVCalendar *d) {
        select(List1(d), QStringLiteral("17"));
        select(List2(d), QStringLiteral("45"));
    });
    QCOMPARE(f.txtStart->text(), QStringLiteral("12/18/2026 08:15"));
    QCOMPARE(f.txtEnd->text(), QStringLiteral("12/22/2026 17:45"));
    QCOMPARE(f.picker->lastPickEnd(), QDateTime(day(12, 22), QTime(17, 45)));

    // Both texts in the form the lists showed, also when the host switches it while the dialog is open.
    pickRange(f.picker, QStringLiteral("c:2026-12-20 c:2026-12-23 ok"), [&f](frmHVCalendar *d) {
        f.picker->setTimeFormat(QStringLiteral("0"));
        select(List1(d), QStringLiteral("09"));
        select(List2(d), QStringLiteral("30"));
    });
    QCOMPARE(f.txtStart->text(), QStringLiteral("12/20/2026 08:15"));
    QCOMPARE(f.txtEnd->text(), QStringLiteral("12/23/2026 09:30"));
}

void TstRangePick::limitsRefusedWithAWarning()
{
    hvDatePicker picker;
    QSignalSpy changed(&picker, &hvDatePicker::PropertyChanged);
    // Must come before the call that warns. Qt Test also fails the test if the expected warning
    // doesn't appear, so each of these lines is a check in its own right.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("setMinimumRangeDays"));
    picker.setMinimumRangeDays(-1);
    picker.setMaximumRangeDays(10);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("setMinimumRangeDays"));
    // Above the maximum of 10, so it is refused and the old value stays. The next call shows that
    // a minimum equal to the maximum is allowed.
    picker.setMinimumRangeDays(11);
    picker.setMinimumRangeDays(10);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("setMaximumRangeDays"));
    // The same rule from the other side: a maximum below the minimum of 10 is refused.
    picker.setMaximumRangeDays(9);
    QCOMPARE(picker.minimumRangeDays(), 10);
    QCOMPARE(picker.maximumRangeDays(), 10);
    // One change for the maximum and one for the minimum, both to 10. The three refused calls must
    // not announce anything.
    QCOMPARE(changed.count(), 2);
    // No end control: a warning and no text anywhere.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("setEndDate"));
    picker.setEndDate(day(12, 1));
    QCOMPARE(picker.endDate(), QDate());
}

void TstRangePick::settingsStoredOnlyWhenSet()
{
    // A picker with nothing set shows what is stored by default. The range keys must be missing
    // from its bag.
    hvDatePicker plain;
    PropertyBag before;
    plain.WriteProperties(before);

    hvDatePicker picker;
    picker.setCtlItemEnd(QStringLiteral("txtEnd"));
    picker.setMinimumRangeDays(2);
    picker.setMaximumRangeDays(14);
    picker.setRangeSpansClosedDays(false);
    PropertyBag bag;
    picker.WriteProperties(bag);
    QCOMPARE(Value::toText(bag.ReadProperty(QStringLiteral("octlitemend"))), QStringLiteral("txtEnd"));
    // Each key is checked in both bags: absent where nothing was set, present where it was. The
    // key is also the failure message, so a failed run names the setting.
    for (const char *key : {"octlitemend", "iminrangedays", "imaxrangedays", "brangespanscloseddays"})
        QVERIFY2(!before.contains(QString::fromLatin1(key)) && bag.contains(QString::fromLatin1(key)), key);

    hvDatePicker loaded;
    loaded.ReadProperties(bag);
    QCOMPARE(loaded.ctlItemEnd().toString(), QStringLiteral("txtEnd"));
    QCOMPARE(loaded.minimumRangeDays(), 2);
    QCOMPARE(loaded.maximumRangeDays(), 14);
    QCOMPARE(loaded.rangeSpansClosedDays(), false);

    // Loading a bag without the range keys has to give the defaults: no end control, no maximum,
    // and closed days allowed inside a range.
    hvDatePicker again;
    again.ReadProperties(before);
    QCOMPARE(again.ctlItemEnd(), QVariant());
    QCOMPARE(again.maximumRangeDays(), 0);
    QCOMPARE(again.rangeSpansClosedDays(), true);
}

void TstRangePick::pickerWithoutEndLooksAsBefore()
{
    HostForm single;
    QSize sizeBefore;
    // Measured before the range pick, as the same picker is opened again afterwards and must get
    // the same size.
    pick(single.picker, [&](frmHVCalendar *d) { sizeBefore = d->size(); });
    RangeForm f;
    QSize rangeSize;
    pickRange(f.picker, QString(), [&](frmHVCalendar *d) {
        rangeSize = d->size();
        QVERIFY(msCal2(d)->isVisible());
        // Side by side, without clipping: both grids whole inside the dialog.
        QVERIFY(d->rect().contains(msCal2(d)->geometry().translated(msCal2(d)->parentWidget()->mapTo(d, QPoint()))));
    });
    // Half a grid's width is a loose lower bound: it proves that room was made for a second grid
    // without fixing the exact margins.
    QVERIFY(rangeSize.width() > sizeBefore.width() + msCal(dialog())->width() / 2);
    QSize sizeAfter;
    bool secondShown = true;
    // The plain picker again, after the range pick. The second grid, the extra width and the band
    // must all be gone, or a range pick would change how later single picks look.
    pick(single.picker, [&](frmHVCalendar *d) {
        sizeAfter = d->size();
        secondShown = msCal2(d)->isVisible();
        QVERIFY(!d->rangeBand());
    });
    QCOMPARE(sizeAfter, sizeBefore);
    QVERIFY(!secondShown);
}

void TstRangePick::screenReadersAreToldTheEnds()
{
    RangeForm f;
    // Switched on before the dialog opens, so that the accessible objects asked for below exist
    // and are kept up to date.
    QAccessible::setActive(true);
    QStringList grid;
    QString startCell, insideCell, endCell;
    pickRange(f.picker, QStringLiteral("c:2026-12-18"), [&](frmHVCalendar *d) {
        MonthCalendar *cal = msCal(d);
        // Fetched once and asked twice. Its description has to follow the pick, from choosing the
        // end after the first click to choosing a new start after the second.
        QAccessibleInterface *table = QAccessible::queryAccessibleInterface(cal);
        grid << table->text(QAccessible::Description);
        clickDay(d, day(12, 22));
        grid << table->text(QAccessible::Description);
        startCell = MonthCalendarAccessible::cellFor(cal, day(12, 18))->text(QAccessible::Description);
        // The 20th was never clicked. It lies between the ends, so it must be described as part of
        // the range.
        insideCell = MonthCalendarAccessible::cellFor(cal, day(12, 20))->text(QAccessible::Description);
        endCell = MonthCalendarAccessible::cellFor(cal, day(12, 22))->text(QAccessible::Description);
    });
    QCOMPARE(grid, (QStringList{"Choose the end", "Choose the start"}));
    QCOMPARE(startCell, QStringLiteral("range start"));
    QCOMPARE(insideCell, QStringLiteral("in range"));
    QCOMPARE(endCell, QStringLiteral("range end"));
}

void TstRangePick::bandReadsOnLightAndDark_data()
{
    QTest::addColumn<bool>("dark");
    QTest::newRow("light") << false;
    QTest::newRow("dark") << true;
}

void TstRangePick::bandReadsOnLightAndDark()
{
    QFETCH(bool, dark);
    RangeForm f;
    QPalette pal = QApplication::palette();
    if (dark) {
        pal.setColor(QPalette::Window, QColor(45, 45, 45));
        pal.setColor(QPalette::WindowText, Qt::white);
        pal.setColor(QPalette::Button, QColor(53, 53, 53));
        pal.setColor(QPalette::ButtonText, Qt::white);
        pal.setColor(QPalette::Text, Qt::white);
        pal.setColor(QPalette::Highlight, QColor(42, 130, 218));
        pal.setColor(QPalette::HighlightedText, Qt::white);
    }
    // Contrast is never below 1, so a value left at 0 means that the callback didn't get as far as
    // measuring.
    double start = 0, inside = 0, end = 0;
    pickRange(f.picker, QStringLiteral("c:2026-12-16 c:2026-12-24"), [&](frmHVCalendar *d) {
        MonthCalendar *cal = msCal(d);
        const QPalette old = cal->palette();
        // The palette goes on the grid alone, after the range has been chosen. It is put back
        // below because later picks may show the same grid.
        cal->setPalette(pal);
        const QImage image = cal->grab().toImage();
        // The two ends and a day between them are measured separately, since each can be painted
        // with its own fill and text colour.
        start = cellContrast(image, cal->dayRect(day(12, 16)));
        inside = cellContrast(image, cal->dayRect(day(12, 20)));
        end = cellContrast(image, cal->dayRect(day(12, 24)));
        cal->setPalette(old);
    });
    // 4.5 to 1 is the WCAG AA minimum for text of normal size.
    QVERIFY2(start >= 4.5, qPrintable(QString::number(start)));
    QVERIFY2(inside >= 4.5, qPrintable(QString::number(inside)));
    QVERIFY2(end >= 4.5, qPrintable(QString::number(end)));
}

// Run by ctest picker/tst_RangePick_narrow on an offscreen screen too narrow for two grids.
void TstRangePick::narrowScreenBandCrossesMonthsInOneGrid()
{
    const int screenWidth = QGuiApplication::primaryScreen()->availableGeometry().width();
    const bool narrowRun = qEnvironmentVariableIsSet("KALENDO_NARROW_SCREEN");
    // On a wide screen both grids would be visible and the test would prove nothing, so it is
    // skipped unless the environment variable marks the narrow run.
    if (!narrowRun)
        QSKIP("needs a narrow screen: ctest -R tst_RangePick_narrow");
    // The variable alone doesn't make the screen narrow, so the real width is checked as well.
    QVERIFY2(screenWidth < 600, qPrintable(QString::number(screenWidth)));
    RangeForm f;
    bool secondShown = true;
    QSize dialogSize;
    QString summary;
    QColor inside, outside, beforeHover;
    pickRange(f.picker, QStringLiteral("c:2026-12-28"), [&](frmHVCalendar *d) {
        secondShown = msCal2(d)->isVisible();
        dialogSize = d->frameGeometry().size();
        MonthCalendar *cal = msCal(d);
        // On to January in msCal alone; the start stays.
        QTest::keyClick(cal, Qt::Key_PageDown);
        QCOMPARE(cal->date().month(), 1);
        // Grabs the grid anew on each call, so the colour is that of the moment. The point lies
        // four pixels inside the corner, where cellContrast also takes its fill.
        const auto fill = [cal](QDate date) { return cal->grab().toImage().pixelColor(cal->dayRect(date).topLeft() + QPoint(4, 4)); };
        // Taken with the pointer not yet on the page, to show that 2 January is plain before the
        // preview reaches it.
        beforeHover = fill(day(1, 2, 2027));
        // The preview runs from the page's first day up to the day under the pointer.
        QTest::mouseMove(cal, cal->dayRect(day(1, 5, 2027)).center());
        // The start is on 28 December, before this page, so with the pointer on the 5th the
        // preview covers 1 to 5 January. The 2nd is inside it and the 20th is not.
        inside = fill(day(1, 2, 2027));
        outside = fill(day(1, 20, 2027));
        // January is now msCal's own month and msCal2 is hidden, so clickDay picks msCal.
        clickDay(d, day(1, 3, 2027));
        QCOMPARE(d->rangeBand()->start(), day(12, 28));
        QCOMPARE(d->rangeBand()->end(), day(1, 3, 2027));
        QCOMPARE(cal->date().month(), 1);
        QVERIFY(cmdAction(d, 0)->isEnabled());
        summary = lblRange(d)->text();
        QCOMPARE(MonthCalendarAccessible::cellFor(cal, day(1, 2, 2027))->text(QAccessible::Description),
                 QStringLiteral("in range"));
        // Clicked here and not as a step, because the page has to be turned between the two clicks
        // and there is no step for that.
        clickOk(d);
    });
    QVERIFY(!secondShown);
    QVERIFY2(dialogSize.width() <= screenWidth, qPrintable(QStringLiteral("%1 on %2").arg(dialogSize.width()).arg(screenWidth)));
    // Before the pointer moved, a day that would join the preview looked like any day outside it.
    // Together with the next check this shows that the tint comes from the preview.
    QCOMPARE(beforeHover, outside);
    QVERIFY(inside != outside);
    // The ends lie in different years, so each shows its own. The count is 4 days in December and
    // 3 in January.
    QCOMPARE(summary, QStringLiteral("Dec 28, 2026 – Jan 3, 2027 · 7 days"));
    QCOMPARE(f.txtStart->text(), QStringLiteral("12/28/2026"));
    QCOMPARE(f.txtEnd->text(), QStringLiteral("01/03/2027"));
}

// Supplies main() with an application object and runs the class. The .moc include after it is
// needed because a class with Q_OBJECT is defined in a .cpp file and its generated code has to be
// compiled here.
QTEST_MAIN(TstRangePick)
#include "tst_RangePick.moc"
