// A picker's date range: the properties, their storing, and a pick that keeps the dialog inside them.
#include "PickerTestSupport.h"

#include "calendar/UpDown.h"
#include "common/TestSupport.h"
#include "platform/Automation.h"
#include "platform/Clock.h"
#include "platform/PlatformError.h"
#include "platform/PropertyBag.h"

#include <QSignalSpy>
#include <QtTest>

using namespace Kalendo;
using namespace PickerTest;
using KalendoTest::errorOf;

namespace {
// Tries a picker's two range ends on the picker alone, then through a property bag, then in the
// dialog that a pick opens. Lowest and Highest are what a fresh picker reports, so they are also
// what a refused write has to leave in place. The dialog tests narrow the range to From and To
// while the clock stands in 2001, so today lies outside it and has to be moved in.
const QDate Lowest(1900, 1, 1);
const QDate Highest(2100, 12, 31);
// Both ends lie inside a month, so a step to the first of a month can still fall outside: 1 March
// 2020 is before From, though its year and month fit.
const QDate From(2020, 3, 15);
const QDate To(2022, 10, 20);

//! Sets a picker's range, or one end of it, from the row's two dates.
using RangeSetter = std::function<void(hvDatePicker &, QDate, QDate)>;

// Declared as RangeSetter, not auto, because a QtTest row's << needs exactly the type its column
// was added with.
const RangeSetter bothEnds = [](hvDatePicker &p, QDate min, QDate max) { p.setDateRange(min, max); };
// The unnamed date is not passed on. A row that uses this setter gives Highest there, since the
// test compares both ends with the row's dates.
const RangeSetter minimumAlone = [](hvDatePicker &p, QDate min, QDate) { p.setMinimumDate(min); };
const RangeSetter maximumAlone = [](hvDatePicker &p, QDate, QDate max) { p.setMaximumDate(max); };

DialogAction typeYear(const QString &year)
{
    // The year is captured by value: the action runs later, inside pick, when this function's
    // parameter no longer exists.
    return [year](frmHVCalendar *d) { txtYear(d)->setTextValue(year); };
}

DialogAction clickMonth(int month)
{
    return [month](frmHVCalendar *d) { cmdMonth(d, month)->click(); };
}

DialogAction spinUp(int steps)
{
    return [steps](frmHVCalendar *d) {
        // Single steps, so that the spinner meets its limit on the way: from 2021, the first step
        // reaches 2022 and the next two have nowhere to go.
        for (int i = 0; i < steps; ++i)
            CSYear(d)->stepUp();
    };
}

} // namespace

class TstDateRange : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void setters_data();
    void setters();
    void refusedFromEveryRoad_data();
    void refusedFromEveryRoad();
    void storedOnlyWhenNarrowed();
    void badStoredRangeEndsTheReading();
    void pickOpensInsideTheRange();
    void dialogKeepsInsideTheRange_data();
    void dialogKeepsInsideTheRange();
    void nextPickerUsesItsOwnRange();
};

void TstDateRange::initTestCase()
{
    // Fixes month/day/year order for the texts below, such as 3/15/2020, whatever the machine's
    // own locale is.
    KalendoTest::useLocale("en_US");
}

void TstDateRange::init()
{
    // QtTest calls this before each data row. January 2001 lies before From, and the rows for a
    // refused year and for the Today button count on that.
    Clock::pin(QDateTime(QDate(2001, 1, 15), QTime(10, 0)));
}

void TstDateRange::setters_data()
{
    // min and max serve twice: they go to the setter, and in an accepted row they are the ends
    // expected afterwards.
    QTest::addColumn<RangeSetter>("set");
    QTest::addColumn<QDate>("min");
    QTest::addColumn<QDate>("max");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("narrow") << bothEnds << From << To << true;
    // Equal ends are a valid range of one day; only a minimum later than the maximum is refused.
    QTest::newRow("one day") << bothEnds << From << From << true;
    QTest::newRow("the widest") << bothEnds << Lowest << Highest << true;
    // Each date is allowed by itself, so this row fails on the order alone.
    QTest::newRow("minimum after maximum") << bothEnds << To << From << false;
    // One day before Lowest, just as 1 January 2101 below is one day after Highest. With the
    // widest row, these show that both limits are inclusive.
    QTest::newRow("before 1900") << bothEnds << QDate(1899, 12, 31) << To << false;
    QTest::newRow("after 2100") << bothEnds << From << QDate(2101, 1, 1) << false;
    QTest::newRow("no date") << bothEnds << QDate() << To << false;
    QTest::newRow("minimum alone") << minimumAlone << From << Highest << true;
    QTest::newRow("minimum alone, too early") << minimumAlone << QDate(1800, 1, 1) << Highest << false;
    QTest::newRow("maximum alone") << maximumAlone << Lowest << To << true;
    QTest::newRow("maximum alone, too late") << maximumAlone << Lowest << QDate(2200, 1, 1) << false;
}

void TstDateRange::setters()
{
    QFETCH(RangeSetter, set);
    QFETCH(QDate, min);
    QFETCH(QDate, max);
    QFETCH(bool, accepted);
    hvDatePicker picker;
    // The expectations for refused rows rest on these defaults, so they are checked before
    // anything is set.
    QCOMPARE(picker.minimumDate(), Lowest);
    QCOMPARE(picker.maximumDate(), Highest);
    QSignalSpy changed(&picker, &hvDatePicker::PropertyChanged);
    QSignalSpy minimumChanged(&picker, &hvDatePicker::minimumDateChanged);
    QSignalSpy maximumChanged(&picker, &hvDatePicker::maximumDateChanged);
    // Refused with the invalid-property-value text, never thrown: uic's code and queued calls cannot take one.
    if (!accepted)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^hvDatePicker::setDateRange: Invalid property value")));
    // A refused row also fails if its warning does not come, because QtTest counts an expected
    // message that never arrives as a failure.
    const int error = errorOf([&] { set(picker, min, max); });
    QCOMPARE(error, 0);
    // A refusal is whole: in the row before 1900 the maximum is valid, yet it must not be taken
    // over either.
    QCOMPARE(picker.minimumDate(), accepted ? min : Lowest);
    QCOMPARE(picker.maximumDate(), accepted ? max : Highest);
    QStringList names;
    for (const QList<QVariant> &args : changed)
        names << args.at(0).toString();
    // Names are expected only for ends that really move, the minimum first. The widest range is
    // accepted but equals the defaults, so it announces nothing.
    QStringList expected;
    if (accepted && min != Lowest)
        expected << QStringLiteral("minimumDate");
    if (accepted && max != Highest)
        expected << QStringLiteral("maximumDate");
    QCOMPARE(names, expected);
    QCOMPARE(minimumChanged.count(), expected.contains(QStringLiteral("minimumDate")) ? 1 : 0);
    QCOMPARE(maximumChanged.count(), expected.contains(QStringLiteral("maximumDate")) ? 1 : 0);
    // The guard is needed because first() must not be called on an empty spy.
    if (!minimumChanged.isEmpty())
        QCOMPARE(minimumChanged.first().first().toDate(), min);
    if (!maximumChanged.isEmpty())
        QCOMPARE(maximumChanged.first().first().toDate(), max);
    // Setting the range the picker already has counts as success, not as a refusal.
    QCOMPARE(picker.setDateRange(picker.minimumDate(), picker.maximumDate()), true);
}

void TstDateRange::refusedFromEveryRoad_data()
{
    QTest::addColumn<std::function<void(hvDatePicker &)>>("write");
    using Write = std::function<void(hvDatePicker &)>;
    // 2200 is past Highest, and also past the current maximum, so the minimum cannot move there.
    QTest::newRow("setProperty") << Write([](hvDatePicker &p) { p.setProperty("minimumDate", QDate(2200, 1, 1)); });
    QTest::newRow("queued call") << Write([](hvDatePicker &p) {
        // The zero timer fires only once the event loop runs. The wait below runs it while the
        // picker is still alive and errorOf is still watching.
        QTimer::singleShot(0, &p, [&p] { p.setMaximumDate(QDate(1800, 1, 1)); });
        QTest::qWait(20);
    });
    QTest::newRow("by name") << Write([](hvDatePicker &p) {
        Automation::setProperty(&p, QStringLiteral("maximumDate"), Value::text(QStringLiteral("1/1/2200")));
    });
}

void TstDateRange::refusedFromEveryRoad()
{
    QFETCH(std::function<void(hvDatePicker &)>, write);
    hvDatePicker picker;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^hvDatePicker::setDateRange: Invalid property value")));
    // Zero means that no error left the write. Reading a stored range differs: there the same
    // refusal ends in an error.
    QCOMPARE(errorOf([&] { write(picker); }), 0);
    QCOMPARE(picker.minimumDate(), Lowest);
    QCOMPARE(picker.maximumDate(), Highest);
}

void TstDateRange::storedOnlyWhenNarrowed()
{
    hvDatePicker picker;
    PropertyBag plain;
    picker.WriteProperties(plain);
    // keysOf gives the names in lower case and in a set order, so this comparison also fixes the
    // order in which they are listed.
    QCOMPARE(keysOf(plain), QStringList({"scaption", "octlitem", "scust", "tformat"}));

    // By name, as a host's script or the form loader reaches it.
    Automation::setProperty(&picker, QStringLiteral("MinimumDate"), Value::text(QStringLiteral("3/15/2020")));
    // The ends are narrowed one at a time by two different roads, and both must reach the bag.
    picker.setMaximumDate(To);
    PropertyBag narrowed;
    picker.WriteProperties(narrowed);
    QCOMPARE(keysOf(narrowed), QStringList({"scaption", "octlitem", "scust", "tformat", "dmindate", "dmaxdate"}));
    QCOMPARE(Value::toDate(narrowed.ReadProperty(QStringLiteral("dMinDate"))).date(), From);

    hvDatePicker loaded;
    QSignalSpy changed(&loaded, &hvDatePicker::PropertyChanged);
    loaded.ReadProperties(narrowed);
    QCOMPARE(loaded.minimumDate(), From);
    QCOMPARE(loaded.maximumDate(), To);
    // Two more than the plain bag gives below, one for each stored end.
    QCOMPARE(changed.count(), 8);
    // A bag without them: the six notifications of old, the range left at its defaults.
    hvDatePicker fresh;
    QSignalSpy freshChanged(&fresh, &hvDatePicker::PropertyChanged);
    fresh.ReadProperties(plain);
    QCOMPARE(freshChanged.count(), 6);
    QCOMPARE(fresh.minimumDate(), Lowest);

    // Widened again and saved over the same bag: the old ends go, or the form would load them.
    picker.setDateRange(Lowest, Highest);
    picker.WriteProperties(narrowed);
    QCOMPARE(keysOf(narrowed), keysOf(plain));
}

void TstDateRange::badStoredRangeEndsTheReading()
{
    QWidget form;
    // Declared after its parent form, so it is destroyed first; otherwise the form would try to
    // delete a picker that lives on the stack.
    hvDatePicker picker(&form);
    PropertyBag bag;
    // Both dates lie between Lowest and Highest but are swapped, 2022 as the minimum and 2020 as
    // the maximum, so only checking them as a pair can refuse them.
    bag.WriteProperty(QStringLiteral("dMinDate"), Value::date(QDateTime(To, QTime(0, 0))));
    bag.WriteProperty(QStringLiteral("dMaxDate"), Value::date(QDateTime(From, QTime(0, 0))));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^hvDatePicker::setDateRange: Invalid property value")));
    QCOMPARE(errorOf([&] { picker.ReadProperties(bag); }), int(ErrorNumber::InvalidPropertyValue));
    QCOMPARE(picker.minimumDate(), Lowest);
    QCOMPARE(picker.maximumDate(), Highest);
    // Still null although the picker is a child of form: the error ended the reading before a
    // parent form was set.
    QCOMPARE(picker.ParentForm(), nullptr);
}

void TstDateRange::pickOpensInsideTheRange()
{
    KalendoTest::MessageBoxRecorder boxes;
    HostForm host;
    host.picker->setDateRange(From, To);
    QDate gridMin, gridMax;
    int spinMin = 0, spinMax = 0;
    // The limits are read inside the action, while the dialog is open, because after a pick the
    // dialog goes back to the whole range.
    const Seen seen = pick(host.picker, [&](frmHVCalendar *d) {
        gridMin = msCal(d)->minimumDate();
        gridMax = msCal(d)->maximumDate();
        spinMin = CSYear(d)->Min();
        spinMax = CSYear(d)->Max();
        clickOk(d);
    });
    // Today (2001) lies before the range: the nearest date inside.
    QCOMPARE(seen.date, From);
    QCOMPARE(gridMin, From);
    QCOMPARE(gridMax, To);
    QCOMPARE(spinMin, 2020);
    QCOMPARE(spinMax, 2022);
    // OK was clicked without choosing a day, so the moved opening date is what gets written to the
    // box.
    QCOMPARE(host.txtDate->text(), QStringLiteral("03/15/2020"));

    // A typed date outside the range: its nearest date inside.
    host.txtDate->setText(QStringLiteral("12/24/2030"));
    QCOMPARE(pick(host.picker, [](frmHVCalendar *d) { cmdAction(d, 1)->click(); }).date, To);
    QVERIFY(boxes.calls.isEmpty());
}

void TstDateRange::dialogKeepsInsideTheRange_data()
{
    QTest::addColumn<QDate>("start");
    QTest::addColumn<DialogAction>("action");
    QTest::addColumn<QDate>("expected");
    QTest::addColumn<QString>("message"); // empty: none

    // The years in the text are those of From and To, and it is compared letter by letter,
    // including the two spaces.
    const QString refused = QStringLiteral("Invalid year!  Year must be between 2020 and 2022.");
    const DialogAction today = [](frmHVCalendar *d) { cmdAction(d, 2)->click(); };
    // A refused year puts today's year back, moved into the range: 2020.
    QTest::newRow("year before") << QDate(2021, 1, 10) << typeYear("2019") << From << refused;
    // A year that is too late also ends at From, not To: the year goes back to 2020, and January
    // 2020 lies before 15 March.
    QTest::newRow("year after") << QDate(2021, 1, 10) << typeYear("2023") << From << refused;
    // 2020 itself is allowed, so no message comes, but January 2020 is over before From and the
    // date moves to 15 March.
    QTest::newRow("year inside, its month before the range") << QDate(2021, 1, 10) << typeYear("2020") << From << "";
    QTest::newRow("year inside, its month after the range") << QDate(2021, 11, 10) << typeYear("2022") << To << "";
    QTest::newRow("month before the range") << QDate(2020, 6, 10) << clickMonth(1) << From << "";
    QTest::newRow("month after the range") << QDate(2022, 6, 10) << clickMonth(12) << To << "";
    // A month change lands on the first of the month: 10 June becomes 1 April, not 10 April.
    QTest::newRow("month inside") << QDate(2020, 6, 10) << clickMonth(4) << QDate(2020, 4, 1) << "";
    QTest::newRow("Today before the range") << QDate(2021, 6, 10) << today << From << "";
    QTest::newRow("spinner stops at the end") << QDate(2021, 6, 10) << spinUp(3) << QDate(2022, 6, 1) << "";
}

void TstDateRange::dialogKeepsInsideTheRange()
{
    QFETCH(QDate, start);
    QFETCH(DialogAction, action);
    QFETCH(QDate, expected);
    QFETCH(QString, message);
    KalendoTest::MessageBoxRecorder boxes;
    HostForm host;
    host.picker->setDateRange(From, To);
    host.txtDate->setText(start.toString(QStringLiteral("MM/dd/yyyy")));
    // Starts false, so the test also fails if the action never runs.
    bool boldFollows = false;
    pick(host.picker, [&](frmHVCalendar *d) {
        action(d);
        // Taken after the action and before OK: a date moved into the range must take the bold
        // month and the year box with it.
        boldFollows = d->isMonthBold(msCal(d)->Month()) && txtYear(d)->Text() == QString::number(msCal(d)->Year());
        clickOk(d);
    });
    QCOMPARE(host.picker->lastPick().date(), expected);
    QVERIFY(boldFollows);
    QCOMPARE(boxes.calls.size(), message.isEmpty() ? 0 : 1);
    if (!message.isEmpty())
        QCOMPARE(boxes.calls.first().text, message);
}

void TstDateRange::nextPickerUsesItsOwnRange()
{
    KalendoTest::MessageBoxRecorder boxes;
    HostForm host;
    host.picker->setDateRange(From, To);
    pick(host.picker, okOn(From));
    // Declared after host, so it is destroyed before the form that is its parent.
    hvDatePicker other(&host.form);
    other.setCtlItem(QStringLiteral("txtDate"));
    QDate gridMin;
    pick(&other, [&](frmHVCalendar *d) {
        gridMin = msCal(d)->minimumDate();
        // 1950 is outside the first picker's range. It passes without a message only if nothing of
        // that range is left in the dialog.
        txtYear(d)->setTextValue(QStringLiteral("1950"));
        clickOk(d);
    });
    QCOMPARE(gridMin, Lowest);
    QCOMPARE(other.lastPick().date().year(), 1950);
    // Between picks the dialog offers the whole range again.
    QCOMPARE(dialog()->minimumDate(), Lowest);
    QCOMPARE(dialog()->maximumDate(), Highest);
    QVERIFY(boxes.calls.isEmpty());
}

QTEST_MAIN(TstDateRange)
#include "tst_DateRange.moc"
