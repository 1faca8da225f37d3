// The month calendar as a user, a keyboard user and a screen reader meet it,
// and what it paints on light, dark and right-to-left desktops.
#include "calendar/MonthCalendar.h"
#include "calendar/WeekColumn.h"
#include "common/TestSupport.h"
#include "platform/Clock.h"
#include "platform/PlatformError.h"

#include "CalendarTestSupport.h"

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QPalette>
#include <QProxyStyle>
#include <QSignalSpy>
#include <QStyleFactory>
#include <QTest>
#include <QToolTip>

#include <cmath>
#include <memory>

using namespace Kalendo;

namespace {

// Relative luminance of an opaque colour, from 0 for black to 1 for white. The alpha channel is
// not read.
double luminance(QRgb c)
{
    // Undoes the sRGB gamma curve, since the channels may only be weighted and summed as linear
    // light.
    auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}

// WCAG 2 contrast ratio.
double contrast(QRgb a, QRgb b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    // Taking the larger luminance as numerator makes the order of the arguments irrelevant. The
    // 0.05 keeps the divisor above zero for black: white on black gives 1.05 / 0.05 = 21, and a
    // colour on itself gives 1.
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

// What inkOf() measures in one cell. A cell with nothing painted on it keeps the defaults: ratio
// 1.0, which is the contrast of a colour with itself, and an empty inkBox.
struct CellInk
{
    QRgb background = 0;
    QRgb ink = 0; // the painted pixel that stands out most from the background
    double ratio = 1.0;
    // The origin is the corner of the cell after inkOf() has shrunk it by 3 pixels, so mapping the
    // box back to the image needs that offset added again.
    QRect inkBox; // where the text is, relative to the cell
};

// Reads a cell of a grabbed image: its background at a corner, and its text.
CellInk inkOf(const QImage &image, QRect cell)
{
    // Keep off the grid lines and the focus frame.
    cell = cell.adjusted(3, 3, -3, -3);
    CellInk c;
    // The corner pixel stands for the whole background, so this holds only where no text reaches
    // the corner of the shrunk cell. A selected cell is thereby measured against its own fill, not
    // against the face of the calendar.
    c.background = image.pixel(cell.topLeft());
    for (int y = cell.top(); y <= cell.bottom(); ++y) {
        for (int x = cell.left(); x <= cell.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (p == c.background)
                continue;
            // Each differing pixel widens the box, however faint it is, so the box also takes in
            // antialiased fringes that never become the ink colour.
            c.inkBox |= QRect(x - cell.left(), y - cell.top(), 1, 1);
            const double r = contrast(p, c.background);
            // The strongest pixel is the one closest to the full pen colour. Edge pixels are
            // blends with the background and would understate the contrast of the text.
            if (r > c.ratio) {
                c.ratio = r;
                c.ink = p;
            }
        }
    }
    return c;
}

// Whether \a ink is \a pen laid over \a background at some coverage of at least a half (antialiased text).
bool isBlendOf(QRgb ink, QRgb pen, QRgb background)
{
    // Each row holds one channel as ink, pen, background; the loops below index them as 0, 1 and
    // 2.
    const int channels[3][3] = {{qRed(ink), qRed(pen), qRed(background)},
                                {qGreen(ink), qGreen(pen), qGreen(background)},
                                {qBlue(ink), qBlue(pen), qBlue(background)}};
    // A negative value means that no channel has given a coverage yet.
    double coverage = -1;
    for (const auto &ch : channels) {
        // A channel in which pen and background agree says nothing about coverage, and would
        // divide by zero.
        if (ch[1] != ch[2]) {
            const double a = double(ch[0] - ch[2]) / (ch[1] - ch[2]);
            // The first usable channel sets the coverage, and a later one replaces it only if pen
            // and background differ by more than 100 there, where rounding weighs less. With pen
            // (0, 0, 160) on a grey of 239, red and green differ by 239 and decide; blue differs
            // by 79 and is left out.
            if (coverage < 0 || std::abs(ch[1] - ch[2]) > 100)
                coverage = a;
        }
    }
    // This also rejects a pen equal to the background, for which the coverage is still -1, and an
    // ink that lies beyond the pen colour.
    if (coverage < 0.5 || coverage > 1.0)
        return false;
    for (const auto &ch : channels) {
        // One coverage has to explain all three channels, within 3 levels for rounding. With pen
        // (0, 0, 160) on a grey of 239, a coverage of 0.75 asks for about 60 in red and green and
        // about 180 in blue.
        if (std::abs(ch[2] + coverage * (ch[1] - ch[2]) - ch[0]) > 3)
            return false;
    }
    return true;
}

QPalette fusionPalette()
{
    // The factory hands ownership to the caller, hence the unique_ptr. The palette is returned by
    // value and outlives the style.
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    return fusion->standardPalette();
}

// A dark desktop built from three colours. It starts from the Fusion palette, so roles not set
// here keep Fusion's values.
QPalette darkPalette(QColor button, QColor text, QColor disabledText)
{
    QPalette p = fusionPalette();
    // darker() divides the brightness by the factor in percent: 110 gives a window slightly darker
    // than the buttons, while the 200 used for Dark below halves it, for instance from 56 to 28.
    p.setColor(QPalette::Window, button.darker(110));
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, button.darker(150));
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, button);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::Dark, button.darker(200));
    p.setColor(QPalette::Highlight, QColor(42, 130, 218));
    p.setColor(QPalette::HighlightedText, Qt::white);
    // setColor() without a group writes all colour groups, so the disabled colours have to be set
    // after the plain ones or they would be overwritten.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, disabledText);
    return p;
}

// A style under which item views act on a single click.
class SingleClickStyle : public QProxyStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *ret) const override
    {
        // Only this hint is forced; the others go to the proxied style, so the calendar otherwise
        // behaves and paints as usual.
        if (hint == SH_ItemView_ActivateItemOnSingleClick)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, ret);
    }
};

} // namespace

// Qt Test runs the private slots in the order of declaration, and calls a slot once for each row
// of the _data slot that bears its name. The tests build their own calendars, so what they share
// is the locale set in initTestCase() and the clock while it is pinned.
class TstMonthCalendar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void layoutFollowsLocale();
    void clickSelects_data();
    void clickSelects();
    void doubleClick_data();
    void doubleClick();
    void singleClickNeverConfirms();
    void keys_data();
    void keys();
    void enterAndEscapeAreTheWindows();
    void dateRange();
    void dateRangeRefusesInvalid();

    void accessibleTable();
    void accessibleFocusFollowsSelection();

    void lightPaletteKeepsStoredColours();
    void darkPaletteContrast_data();
    void darkPaletteContrast();
    void rightToLeftMirrorsColumns();

    void weekNumbers_data();
    void weekNumbers();
    void dayRulesReadOnEveryPalette_data();
    void dayRulesReadOnEveryPalette();
    void todayOutlined_data();
    void todayOutlined();
    void dayRulesForScreenReaders();
    void weekColumnIsRowHeaders();

private:
    // Sizes the calendar, selects the date and waits until the window is exposed. Tests attach
    // their signal spies after this call, so that the initial selection is not counted.
    static void showAt(MonthCalendar &cal, QDate date);
    //! Shown on \a palette on the pinned 16 December 2026, and grabbed.
    static QImage grabOn(MonthCalendar &cal, const QPalette &palette, QDate date);
};

void TstMonthCalendar::initTestCase()
{
    // The Sunday-first weeks and the English day and month names expected below rest on this
    // locale.
    KalendoTest::useLocale("en_US");
}

QImage TstMonthCalendar::grabOn(MonthCalendar &cal, const QPalette &palette, QDate date)
{
    // Pinned before the calendar is shown, so that the day painted as today does not depend on
    // when the test runs. The clock stays pinned on return, which is why the tests that call this
    // end with Clock::unpin().
    Clock::pin(QDateTime(QDate(2026, 12, 16), QTime(10, 0)));
    cal.setPalette(palette);
    showAt(cal, date);
    // RGB32 makes every pixel opaque, so pixels can be compared directly with the values of qRgb()
    // and QColor::rgb().
    return cal.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

void TstMonthCalendar::showAt(MonthCalendar &cal, QDate date)
{
    // Seven columns of 44 pixels and seven rows of 28: the row of day names and six weeks.
    cal.resize(7 * 44, 7 * 28);
    cal.setValue(QVariant(date));
    cal.show();
    QVERIFY(QTest::qWaitForWindowExposed(&cal));
}

void TstMonthCalendar::layoutFollowsLocale()
{
    MonthCalendar cal;
    showAt(cal, QDate(2026, 12, 16));
    // en_US weeks start on Sunday; December 2026 starts on a Tuesday.
    QCOMPARE(cal.firstDayOfWeek(), Qt::Sunday);
    // 1 December is a Tuesday, so the Sunday that opens its week is two days earlier, 29 November.
    QCOMPARE(cal.firstShownDate(), QDate(2026, 11, 29));
    QCOMPARE(cal.dateAt(cal.dayRect(QDate(2026, 12, 16)).center()), QDate(2026, 12, 16));
    // The row of day names belongs to the widget but holds no date.
    QVERIFY(cal.dateAt(cal.headerRect(3).center()).isNull());

    // A month that starts on the first column still shows a week before it.
    cal.setValue(QVariant(QDate(2026, 11, 10)));
    QCOMPARE(cal.firstShownDate(), QDate(2026, 10, 25));

    // Changing the locale must lay out the page again without a new value. 1 November 2026 is a
    // Sunday, the last day of a Monday-first week, so six October days already precede it and no
    // extra week is added.
    cal.setLocale(QLocale(QLocale::German, QLocale::Germany));
    QCOMPARE(cal.firstDayOfWeek(), Qt::Monday);
    QCOMPARE(cal.firstShownDate(), QDate(2026, 10, 26));
}

void TstMonthCalendar::clickSelects_data()
{
    QTest::addColumn<QDate>("shown");
    QTest::addColumn<QDate>("clicked");

    QTest::newRow("day of the month") << QDate(2024, 5, 15) << QDate(2024, 5, 9);
    // The page for May 2024 runs from 28 April to 8 June, so this day is visible although it
    // belongs to June.
    QTest::newRow("grey day of the next month") << QDate(2024, 5, 15) << QDate(2024, 6, 1);
    // 1 January 2024 is a Monday, so a single December day leads the page and clicking it has to
    // change the year as well.
    QTest::newRow("grey day of the previous year") << QDate(2024, 1, 15) << QDate(2023, 12, 31);
}

void TstMonthCalendar::clickSelects()
{
    QFETCH(QDate, shown);
    QFETCH(QDate, clicked);

    MonthCalendar cal;
    showAt(cal, shown);
    // Attached after showAt(), so the count below covers the click alone.
    QSignalSpy changed(&cal, &MonthCalendar::DateChanged);
    QSignalSpy dbl(&cal, &MonthCalendar::DblClick);
    // The rectangle is taken before the click, because a click on a grey day turns the page and
    // moves the day to another cell.
    QTest::mouseClick(&cal, Qt::LeftButton, {}, cal.dayRect(clicked).center());
    QCOMPARE(cal.date(), clicked);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(dbl.count(), 0);
    // The page follows the selection: the clicked day is now a day of the shown month.
    QCOMPARE(cal.dateAt(cal.dayRect(clicked).center()), clicked);
}

void TstMonthCalendar::doubleClick_data()
{
    QTest::addColumn<QDate>("shown");
    QTest::addColumn<QDate>("clicked");

    QTest::newRow("day of the month") << QDate(2024, 5, 15) << QDate(2024, 5, 22);
    // The day is already selected, so no change is expected, only the double click.
    QTest::newRow("the selected day") << QDate(2024, 5, 15) << QDate(2024, 5, 15);
    // On the May page 3 June is the 37th cell. Once the first click has turned the page to June,
    // that same cell holds 1 July, which is what a second look under the pointer would report.
    QTest::newRow("grey day of the next month") << QDate(2024, 5, 15) << QDate(2024, 6, 3);
    QTest::newRow("grey day of the previous month") << QDate(2024, 5, 15) << QDate(2024, 4, 29);
}

void TstMonthCalendar::doubleClick()
{
    QFETCH(QDate, shown);
    QFETCH(QDate, clicked);

    MonthCalendar cal;
    showAt(cal, shown);
    // Both signals write to one list, since separate spies would count them but not show which
    // came first. The date is read inside the handlers, so the list also proves that it is already
    // right when the signal arrives.
    QStringList order;
    connect(&cal, &MonthCalendar::DateChanged, &cal, [&] { order << QStringLiteral("changed ") + cal.date().toString(Qt::ISODate); });
    connect(&cal, &MonthCalendar::DblClick, &cal, [&] { order << QStringLiteral("double ") + cal.date().toString(Qt::ISODate); });
    // The first click of a grey day turns the page; the double click still means the day first under the pointer.
    CalendarTest::doubleClickAt(&cal, cal.dayRect(clicked).center());
    QStringList expected;
    // For 3 June the list should read "changed 2024-06-03", "double 2024-06-03"; for the selected
    // day it should hold the double entry alone.
    if (clicked != shown)
        expected << QStringLiteral("changed ") + clicked.toString(Qt::ISODate);
    expected << QStringLiteral("double ") + clicked.toString(Qt::ISODate);
    QCOMPARE(order, expected);
}

void TstMonthCalendar::singleClickNeverConfirms()
{
    // setStyle() does not take ownership, so the style is declared before the calendar and is
    // destroyed after it.
    SingleClickStyle style;
    MonthCalendar cal;
    cal.setStyle(&style);
    showAt(cal, QDate(2024, 5, 15));
    QSignalSpy dbl(&cal, &MonthCalendar::DblClick);
    QTest::mouseClick(&cal, Qt::LeftButton, {}, CalendarTest::dayCell(&cal, 20));
    // A grey day is tried too, because there the single click also turns the page.
    QTest::mouseClick(&cal, Qt::LeftButton, {}, cal.dayRect(QDate(2024, 6, 2)).center());
    QCOMPARE(cal.date(), QDate(2024, 6, 2));
    QCOMPARE(dbl.count(), 0);
    // Nor does a right click select.
    QTest::mouseClick(&cal, Qt::RightButton, {}, CalendarTest::dayCell(&cal, 20));
    QCOMPARE(cal.date(), QDate(2024, 6, 2));
}

void TstMonthCalendar::keys_data()
{
    QTest::addColumn<QDate>("shown");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("rightToLeft");
    QTest::addColumn<QDate>("expected");

    const QDate d(2024, 5, 15);
    QTest::newRow("left") << d << int(Qt::Key_Left) << false << QDate(2024, 5, 14);
    QTest::newRow("right") << d << int(Qt::Key_Right) << false << QDate(2024, 5, 16);
    QTest::newRow("up") << d << int(Qt::Key_Up) << false << QDate(2024, 5, 8);
    QTest::newRow("down") << d << int(Qt::Key_Down) << false << QDate(2024, 5, 22);
    QTest::newRow("page up") << d << int(Qt::Key_PageUp) << false << QDate(2024, 4, 15);
    QTest::newRow("page down") << d << int(Qt::Key_PageDown) << false << QDate(2024, 6, 15);
    // February has no 31st, so the day falls back to the last of the month, the 29th in a leap
    // year.
    QTest::newRow("page down from 31 Jan") << QDate(2024, 1, 31) << int(Qt::Key_PageDown) << false << QDate(2024, 2, 29);
    QTest::newRow("home") << d << int(Qt::Key_Home) << false << QDate(2024, 5, 1);
    QTest::newRow("end") << d << int(Qt::Key_End) << false << QDate(2024, 5, 31);
    // Left and right follow the screen: with mirrored columns the later day lies to the left.
    QTest::newRow("left, right to left") << d << int(Qt::Key_Left) << true << QDate(2024, 5, 16);
    QTest::newRow("right, right to left") << d << int(Qt::Key_Right) << true << QDate(2024, 5, 14);
    // 1 January 1900 is the first date the calendar accepts, so the key leaves the selection alone
    // and no change is signalled.
    QTest::newRow("left at the first day") << QDate(1900, 1, 1) << int(Qt::Key_Left) << false << QDate(1900, 1, 1);
    // The same day a month later would be in 2101, beyond the last date, so the selection stops at
    // 31 December 2100 rather than staying on the 20th.
    QTest::newRow("page down in the last month") << QDate(2100, 12, 20) << int(Qt::Key_PageDown) << false
                                                 << QDate(2100, 12, 31);
}

void TstMonthCalendar::keys()
{
    QFETCH(QDate, shown);
    QFETCH(int, key);
    QFETCH(bool, rightToLeft);
    QFETCH(QDate, expected);

    MonthCalendar cal;
    cal.setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    showAt(cal, shown);
    QSignalSpy changed(&cal, &MonthCalendar::DateChanged);
    QTest::keyClick(&cal, Qt::Key(key));
    QCOMPARE(cal.date(), expected);
    // A key that leaves the date where it was must not announce a change, as at the lower limit.
    QCOMPARE(changed.count(), expected == shown ? 0 : 1);
}

// The calendar has to leave these keys unaccepted, so that Qt passes them on to the window around
// it, which may confirm or cancel with them.
void TstMonthCalendar::enterAndEscapeAreTheWindows()
{
    MonthCalendar cal;
    showAt(cal, QDate(2024, 5, 15));
    QSignalSpy dbl(&cal, &MonthCalendar::DblClick);
    for (int key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        // The event is built by hand because keyClick() gives no access to it afterwards, and its
        // accepted flag is what is tested.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(&cal, &press);
        QVERIFY2(!press.isAccepted(), qPrintable(QString::number(key, 16)));
    }
    QCOMPARE(dbl.count(), 0);
    QCOMPARE(cal.date(), QDate(2024, 5, 15));
}

void TstMonthCalendar::dateRange()
{
    MonthCalendar cal;
    showAt(cal, QDate(2024, 5, 15));
    QSignalSpy changed(&cal, &MonthCalendar::DateChanged);

    // The selected 15 May lies before the new minimum, so setting the range moves the selection
    // and signals that once.
    cal.setDateRange(QDate(2024, 5, 18), QDate(2024, 6, 10));
    QCOMPARE(cal.minimumDate(), QDate(2024, 5, 18));
    QCOMPARE(cal.maximumDate(), QDate(2024, 6, 10));
    QCOMPARE(cal.date(), QDate(2024, 5, 18)); // clamped into the range
    QCOMPARE(changed.count(), 1);

    // Outside the range nothing is selectable, by mouse, keys or code.
    QTest::mouseClick(&cal, Qt::LeftButton, {}, CalendarTest::dayCell(&cal, 17));
    QCOMPARE(cal.date(), QDate(2024, 5, 18));
    CalendarTest::doubleClickAt(&cal, CalendarTest::dayCell(&cal, 10));
    QCOMPARE(cal.date(), QDate(2024, 5, 18));
    // A week up from the 18th would be the 11th, before the minimum, so the selection stays.
    QTest::keyClick(&cal, Qt::Key_Up);
    QCOMPARE(cal.date(), QDate(2024, 5, 18));
    // A month on from 18 May would be 18 June, past the maximum, so the selection stops at 10
    // June.
    QTest::keyClick(&cal, Qt::Key_PageDown);
    QCOMPARE(cal.date(), QDate(2024, 6, 10));
    cal.setValue(QVariant(QDate(2030, 1, 1)));
    QCOMPARE(cal.date(), QDate(2024, 6, 10));
    // 10 June moved to May is 10 May, which the range lifts to the 18th. This is the clamp at the
    // lower end, reached through code.
    cal.setMonth(5);
    QCOMPARE(cal.date(), QDate(2024, 5, 18));
    // Dates the calendar never accepts are still refused, not clamped.
    QVERIFY_THROWS_EXCEPTION(PlatformError, cal.setValue(QVariant(QDate(2101, 1, 1))));

    // The range stays within 1900..2100; a maximum before the minimum becomes the minimum.
    cal.setDateRange(QDate(1800, 1, 1), QDate(2200, 1, 1));
    QCOMPARE(cal.minimumDate(), QDate(1900, 1, 1));
    QCOMPARE(cal.maximumDate(), QDate(2100, 12, 31));
    // The range shrinks to the single day 1 March, and the selection is pulled back to it from 18
    // May.
    cal.setDateRange(QDate(2024, 3, 1), QDate(2024, 2, 1));
    QCOMPARE(cal.maximumDate(), QDate(2024, 3, 1));
    QCOMPARE(cal.date(), QDate(2024, 3, 1));
}

void TstMonthCalendar::dateRangeRefusesInvalid()
{
    MonthCalendar cal;
    // A range other than the default is set first, so that a refused call can be told from one
    // that resets the limits.
    cal.setDateRange(QDate(2024, 1, 1), QDate(2024, 12, 31));
    // Has to come before the call that warns; the test also fails if the expected message never
    // arrives.
    QTest::ignoreMessage(QtWarningMsg, "MonthCalendar::setDateRange: invalid date");
    // One invalid end refuses the whole call: the valid maximum in 2025 is not applied either.
    cal.setDateRange(QDate(), QDate(2025, 1, 1));
    QCOMPARE(cal.minimumDate(), QDate(2024, 1, 1));
    QCOMPARE(cal.maximumDate(), QDate(2024, 12, 31));
}

void TstMonthCalendar::accessibleTable()
{
    MonthCalendar cal;
    cal.setAccessibleName(QStringLiteral("Calendar"));
    showAt(cal, QDate(2026, 12, 16));
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(&cal);
    QVERIFY(table);
    QCOMPARE(table->role(), QAccessible::Table);
    // The month shown takes the place of the name, so that a reader hears which page is open; the
    // name given to the widget moves to the description.
    QCOMPARE(table->text(QAccessible::Name), QStringLiteral("December 2026"));
    QCOMPARE(table->text(QAccessible::Description), QStringLiteral("Calendar"));
    QAccessibleTableInterface *grid = table->tableInterface();
    QVERIFY(grid);
    QCOMPARE(grid->rowCount(), 6);
    QCOMPARE(grid->columnCount(), 7);
    // The children are the seven column headers followed by six rows of seven days, so a day's
    // index is 7 + 7 * row + column.
    QCOMPARE(table->childCount(), 7 + 42);

    const QStringList weekdays{"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    for (int c = 0; c < 7; ++c) {
        QCOMPARE(grid->columnDescription(c), weekdays.at(c));
        QAccessibleInterface *header = table->child(c);
        QCOMPARE(header->role(), QAccessible::ColumnHeader);
        QCOMPARE(header->text(QAccessible::Name), weekdays.at(c));
        // The cell must return the very interface that the table lists as its child, not an equal
        // copy.
        QCOMPARE(grid->cellAt(0, c)->tableCellInterface()->columnHeaderCells(), QList{header});
    }

    QAccessibleInterface *first = grid->cellAt(0, 0);
    QCOMPARE(first->role(), QAccessible::Cell);
    QCOMPARE(first->text(QAccessible::Name), QStringLiteral("Sunday, November 29, 2026"));
    // 16 December is 17 days after 29 November, the first cell: 2 * 7 + 3.
    QAccessibleInterface *selected = grid->cellAt(2, 3);
    QCOMPARE(selected->text(QAccessible::Name), QStringLiteral("Wednesday, December 16, 2026"));
    QVERIFY(selected->state().selected);
    QVERIFY(selected->tableCellInterface()->isSelected());
    QCOMPARE(grid->selectedCells(), QList{selected});
    QCOMPARE(selected->parent(), table);
    QCOMPARE(table->indexOfChild(selected), 7 + 2 * 7 + 3);
    // Accessible rectangles are in screen coordinates, hence the mapping; childAt() below takes
    // the same kind of position.
    QCOMPARE(selected->rect(), QRect(cal.mapToGlobal(cal.dayRect(QDate(2026, 12, 16)).topLeft()),
                                     cal.dayRect(QDate(2026, 12, 16)).size()));
    QCOMPARE(table->childAt(selected->rect().center().x(), selected->rect().center().y()), selected);
    QVERIFY(!grid->cellAt(2, 4)->state().selected);

    // Cells follow the page; a cell's press action selects its day.
    cal.setValue(QVariant(QDate(2027, 1, 5)));
    QCOMPARE(table->text(QAccessible::Name), QStringLiteral("January 2027"));
    // The interface obtained before the page turned is still valid: it stands for a position in
    // the grid, and its date is worked out from the page shown.
    QCOMPARE(first->text(QAccessible::Name), QStringLiteral("Sunday, December 27, 2026"));
    QAccessibleInterface *cell = grid->cellAt(1, 2);
    QCOMPARE(cell->text(QAccessible::Name), QStringLiteral("Tuesday, January 5, 2027"));
    QVERIFY(cell->state().selected);
    // The January page starts on 27 December, so row 3, column 4 is 25 days later, 21 January.
    grid->cellAt(3, 4)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(cal.date(), QDate(2027, 1, 21));

    // Days outside the range are unavailable.
    cal.setDateRange(QDate(2027, 1, 10), QDate(2027, 1, 31));
    QVERIFY(grid->cellAt(1, 2)->state().disabled);
    QVERIFY(!grid->cellAt(3, 4)->state().disabled);
}

void TstMonthCalendar::accessibleFocusFollowsSelection()
{
    // The focus events themselves need a live bridge (offscreen has none): the AT-SPI test hears them.
    MonthCalendar cal;
    showAt(cal, QDate(2026, 12, 16));
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(&cal);
    // Without keyboard focus the table has no focused child, although a day is still selected.
    cal.clearFocus();
    QVERIFY(!table->focusChild());
    cal.activateWindow();
    cal.setFocus();
    // A widget gets focus only in an active window, and activation arrives through the event loop,
    // so this waits for it.
    QTRY_VERIFY(cal.hasFocus());

    // The steps build on each other: 16 December, then the 17th, then 17 January on a new page,
    // then the first of that month.
    const QList<std::pair<int, QString>> steps{
        {Qt::Key_Right, QStringLiteral("Thursday, December 17, 2026")},
        {Qt::Key_PageDown, QStringLiteral("Sunday, January 17, 2027")},
        {Qt::Key_Home, QStringLiteral("Friday, January 1, 2027")},
    };
    for (const auto &[key, name] : steps) {
        QTest::keyClick(&cal, Qt::Key(key));
        // Asked for again after each key, as the focused cell changes with the selection and the
        // page may have turned.
        QAccessibleInterface *focused = table->focusChild();
        QVERIFY(focused);
        QCOMPARE(focused->text(QAccessible::Name), name);
        QVERIFY(focused->state().focused);
        QVERIFY(focused->state().selected);
    }
    QCOMPARE(table->text(QAccessible::Name), QStringLiteral("January 2027"));
}

// On a light palette the day names are painted in black and the days in (0, 0, 160), both on the
// palette's button face.
void TstMonthCalendar::lightPaletteKeepsStoredColours()
{
    MonthCalendar cal;
    cal.setPalette(fusionPalette());
    showAt(cal, QDate(2024, 5, 15));
    const QImage image = cal.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb face = cal.palette().color(QPalette::Button).rgb();

    const CellInk name = inkOf(image, cal.headerRect(2));
    QCOMPARE(name.background, face);
    // Antialiasing may leave no pixel in the pure pen colour, so the strongest one only has to be
    // a blend that is at least half pen.
    QVERIFY2(isBlendOf(name.ink, qRgb(0, 0, 0), face), qPrintable(QColor(name.ink).name()));
    const CellInk day = inkOf(image, cal.dayRect(QDate(2024, 5, 9)));
    QCOMPARE(day.background, face);
    QVERIFY2(isBlendOf(day.ink, qRgb(0, 0, 160), face), qPrintable(QColor(day.ink).name()));
    // The grid line on the cell's trailing edge is the button shadow.
    const QRect r = cal.dayRect(QDate(2024, 5, 9));
    QCOMPARE(image.pixel(r.right(), r.center().y()), cal.palette().color(QPalette::Dark).rgb());
    QVERIFY(inkOf(image, cal.dayRect(QDate(2024, 6, 1))).ratio >= 3.0);
}

void TstMonthCalendar::darkPaletteContrast_data()
{
    QTest::addColumn<QPalette>("palette");
    QTest::newRow("dark grey") << darkPalette(QColor(53, 53, 56), QColor(230, 230, 230), QColor(128, 128, 128));
    // The disabled text reaches a contrast of only about 1.7 on this button colour, well below the
    // 3.0 asked of grey days, so using that palette colour unchanged for them would fail.
    QTest::newRow("near black, dim text") << darkPalette(QColor(20, 20, 24), QColor(150, 150, 150), QColor(60, 60, 60));
    QTest::newRow("dark blue") << darkPalette(QColor(20, 30, 70), QColor(220, 220, 255), QColor(70, 80, 120));
}

void TstMonthCalendar::darkPaletteContrast()
{
    QFETCH(QPalette, palette);
    MonthCalendar cal;
    cal.setPalette(palette);
    showAt(cal, QDate(2024, 5, 15));
    cal.setFocus();
    const QImage image = cal.grab().toImage().convertToFormat(QImage::Format_RGB32);

    // Failures are collected, so that one run names every unreadable text with its ratio instead
    // of stopping at the first.
    QStringList poor;
    for (int c = 0; c < 7; ++c) {
        const CellInk ink = inkOf(image, cal.headerRect(c));
        if (ink.ratio < 4.5)
            poor << QStringLiteral("day name %1: %2").arg(c).arg(ink.ratio);
    }
    for (QDate d = cal.firstShownDate(); d < cal.firstShownDate().addDays(42); d = d.addDays(1)) {
        const CellInk ink = inkOf(image, cal.dayRect(d));
        // Days of the month shown need the 4.5 that WCAG asks of normal text; the greyed days of
        // April and June may be fainter but must still reach 3.0.
        const double needed = d.month() == 5 ? 4.5 : 3.0;
        if (ink.inkBox.isEmpty() || ink.ratio < needed)
            poor << QStringLiteral("%1: %2").arg(d.toString(Qt::ISODate)).arg(ink.ratio);
    }
    QVERIFY2(poor.isEmpty(), qPrintable(poor.join(QStringLiteral("; "))));
    // The cells take the palette's face, not the stored light one.
    QCOMPARE(inkOf(image, cal.dayRect(QDate(2024, 5, 9))).background, palette.color(QPalette::Button).rgb());
}

void TstMonthCalendar::rightToLeftMirrorsColumns()
{
    MonthCalendar ltr;
    showAt(ltr, QDate(2024, 5, 15));
    MonthCalendar rtl;
    rtl.setLayoutDirection(Qt::RightToLeft);
    showAt(rtl, QDate(2024, 5, 15));

    // headerRect() counts columns in reading order, so column 0 is the rightmost one here and
    // matches column 6 of the other calendar.
    for (int c = 0; c < 7; ++c)
        QCOMPARE(rtl.headerRect(c), ltr.headerRect(6 - c));
    // Five pixels in from the right edge, in the first week, lies the first date of the page.
    QCOMPARE(rtl.dateAt(QPoint(rtl.width() - 5, rtl.dayRect(rtl.firstShownDate()).center().y())), rtl.firstShownDate());
    QTest::mouseClick(&rtl, Qt::LeftButton, {}, QPoint(8, rtl.dayRect(QDate(2024, 5, 15)).center().y()));
    QCOMPARE(rtl.date(), QDate(2024, 5, 18)); // the Saturday, on the left

    // The same texts are painted, in mirrored columns (the click's focus frame aside).
    rtl.setValue(QVariant(QDate(2024, 5, 15)));
    rtl.clearFocus();
    const QImage a = ltr.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage b = rtl.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Cuts out the text alone, so that grid lines and the position within the cell do not enter
    // the comparison. The 3 pixels make up for the margin inkOf() took off before measuring the
    // box.
    auto glyphs = [](const QImage &image, QRect cell) {
        const CellInk ink = inkOf(image, cell);
        return image.copy(ink.inkBox.translated(cell.topLeft() + QPoint(3, 3)));
    };
    for (int c = 0; c < 7; ++c)
        QCOMPARE(glyphs(b, rtl.headerRect(c)), glyphs(a, ltr.headerRect(c)));
    for (int day : {1, 15, 31})
        QCOMPARE(glyphs(b, rtl.dayRect(QDate(2024, 5, day))), glyphs(a, ltr.dayRect(QDate(2024, 5, day))));
}

void TstMonthCalendar::weekNumbers_data()
{
    QTest::addColumn<QDate>("weekStart");
    QTest::addColumn<Qt::DayOfWeek>("firstDay");
    QTest::addColumn<int>("week");
    // ISO 8601 where weeks start on Monday: the week's Thursday decides the year.
    QTest::newRow("ISO, mid-December") << QDate(2026, 12, 14) << Qt::Monday << 51;
    QTest::newRow("ISO, a 53rd week") << QDate(2026, 12, 28) << Qt::Monday << 53;
    QTest::newRow("ISO, first week") << QDate(2027, 1, 4) << Qt::Monday << 1;
    // The Thursday of this week is 2 January 2025, so the whole week counts for 2025.
    QTest::newRow("ISO, December days in week 1") << QDate(2024, 12, 30) << Qt::Monday << 1;
    // Elsewhere the week holding 1 January is week 1.
    QTest::newRow("Sunday first, week of 1 January") << QDate(2026, 12, 27) << Qt::Sunday << 1;
    // Week 1 of 2026 starts on Sunday 28 December 2025; 20 December 2026 is 357 days or 51 weeks
    // later, hence 52.
    QTest::newRow("Sunday first, December") << QDate(2026, 12, 20) << Qt::Sunday << 52;
    QTest::newRow("Sunday first, November") << QDate(2026, 11, 29) << Qt::Sunday << 49;
    // 1 January 2026 is a Thursday, so its Saturday-first week ends on the 2nd and the 3rd already
    // opens week 2.
    QTest::newRow("Saturday first, second week") << QDate(2026, 1, 3) << Qt::Saturday << 2;
}

void TstMonthCalendar::weekNumbers()
{
    QFETCH(QDate, weekStart);
    QFETCH(Qt::DayOfWeek, firstDay);
    QFETCH(int, week);
    QCOMPARE(MonthCalendar::weekNumber(weekStart, firstDay), week);
}

namespace {
// Sundays closed, the 24th and 25th marked, the 27th (a Sunday) both.
DayInfo sampleRule(QDate d)
{
    DayInfo info;
    if (d.dayOfWeek() == Qt::Sunday)
        info = {false, false, QStringLiteral("Closed on Sundays")};
    // This comes after the Sunday branch because that one replaces the whole struct; in the other
    // order 27 December would lose its mark.
    if (d.month() == 12 && (d.day() == 24 || d.day() == 25 || d.day() == 27))
        info.marked = true;
    return info;
}
} // namespace

void TstMonthCalendar::dayRulesReadOnEveryPalette_data()
{
    QTest::addColumn<QPalette>("palette");
    QTest::newRow("light (Fusion)") << fusionPalette();
    QTest::newRow("dark grey") << darkPalette(QColor(53, 53, 56), QColor(230, 230, 230), QColor(128, 128, 128));
    QTest::newRow("near black, dim text") << darkPalette(QColor(20, 20, 24), QColor(150, 150, 150), QColor(60, 60, 60));
}

// Grabs two calendars that differ only in having a rule, so a difference between the same cells of
// the two images comes from the rule.
void TstMonthCalendar::dayRulesReadOnEveryPalette()
{
    QFETCH(QPalette, palette);
    MonthCalendar plain;
    const QImage a = grabOn(plain, palette, QDate(2026, 12, 16));
    MonthCalendar ruled;
    ruled.setDayInfoSource(sampleRule);
    const QImage b = grabOn(ruled, palette, QDate(2026, 12, 16));

    const auto cellOf = [](const QImage &image, const MonthCalendar &cal, QDate d) { return inkOf(image, cal.dayRect(d)); };
    QStringList poor;
    // Closed (the 20th), closed in the next month (3 January), marked (the 24th), both (the 27th).
    for (const QDate d : {QDate(2026, 12, 20), QDate(2027, 1, 3), QDate(2026, 12, 24), QDate(2026, 12, 27)}) {
        const CellInk ink = cellOf(b, ruled, d);
        if (ink.ratio < 3.0)
            poor << QStringLiteral("%1: %2").arg(d.toString(Qt::ISODate)).arg(ink.ratio);
    }
    QVERIFY2(poor.isEmpty(), qPrintable(poor.join(QStringLiteral("; "))));

    // A closed day is struck through: wider than its number alone, and in the day colour, not the grey of
    // a neighbouring month's day.
    const CellInk closedDay = cellOf(b, ruled, QDate(2026, 12, 20));
    const CellInk openDay = cellOf(a, plain, QDate(2026, 12, 20));
    // 2 January is a Saturday, a grey day that the rule does not touch.
    const CellInk greyDay = cellOf(a, plain, QDate(2027, 1, 2));
    // The box spans all ink in the cell, so a line through the number shows as extra width, at
    // least 4 pixels here.
    QVERIFY(closedDay.inkBox.width() >= openDay.inkBox.width() + 4);
    // The line must not weaken the text; the 0.01 only absorbs rounding.
    QVERIFY(closedDay.ratio >= openDay.ratio - 0.01);
    QVERIFY(closedDay.ratio > greyDay.ratio);
    // A marked day carries a mark below its number.
    const CellInk markedDay = cellOf(b, ruled, QDate(2026, 12, 24));
    const CellInk unmarked = cellOf(a, plain, QDate(2026, 12, 24));
    QVERIFY(markedDay.inkBox.bottom() >= unmarked.inkBox.bottom() + 2);
    // Days without a rule look as they did.
    const QRect ordinary = plain.dayRect(QDate(2026, 12, 22));
    // The full cells are compared, grid lines included, so even a one-pixel side effect of the
    // rule would show.
    QCOMPARE(b.copy(ordinary), a.copy(ordinary));
    Clock::unpin();
}

void TstMonthCalendar::todayOutlined_data()
{
    // Borrows the rows of the other test, so both run on the same palettes.
    dayRulesReadOnEveryPalette_data();
}

void TstMonthCalendar::todayOutlined()
{
    QFETCH(QPalette, palette);
    MonthCalendar cal;
    // No rule: the outline is there all the same, once the selection has moved off today.
    const QImage image = grabOn(cal, palette, QDate(2026, 12, 9));
    const QRgb face = palette.color(QPalette::Button).rgb();
    const QRect today = cal.dayRect(QDate(2026, 12, 16));
    const QRect other = cal.dayRect(QDate(2026, 12, 17));
    // The outline runs along the outermost pixels of the cell, which inkOf() skips, so single
    // pixels are read here.
    const QPoint leftEdge(today.left(), today.center().y());
    const QPoint topEdge(today.center().x(), today.top());
    QVERIFY2(contrast(image.pixel(leftEdge), face) >= 3.0, qPrintable(QColor(image.pixel(leftEdge)).name()));
    QVERIFY(contrast(image.pixel(topEdge), face) >= 3.0);
    // The counter-check: the next day has plain face at the same spot, so what was found at
    // today's left edge is the outline and not a grid line.
    QCOMPARE(image.pixel(other.left(), other.center().y()), face);
    Clock::unpin();
}

void TstMonthCalendar::dayRulesForScreenReaders()
{
    Clock::pin(QDateTime(QDate(2026, 12, 16), QTime(10, 0)));
    MonthCalendar cal;
    cal.setDayInfoSource(sampleRule);
    showAt(cal, QDate(2026, 12, 16));
    QAccessibleTableInterface *grid = QAccessible::queryAccessibleInterface(&cal)->tableInterface();
    struct Row {
        int row, column;
        const char *description;
        bool disabled;
    };
    // The page starts on 29 November, so 20 December is 21 days on, at row 3, column 0. The rows
    // cover a note alone, today, a mark alone, note and mark joined by a comma, and a day with
    // nothing to say.
    const Row rows[] = {
        {3, 0, "Closed on Sundays", true},          // 20 December
        {2, 3, "today", false},                      // 16 December
        {3, 4, "marked", false},                     // 24 December
        {4, 0, "Closed on Sundays, marked", true},   // 27 December
        {3, 1, "", false},                           // 21 December
    };
    for (const Row &r : rows) {
        QAccessibleInterface *cell = grid->cellAt(r.row, r.column);
        QCOMPARE(cell->text(QAccessible::Description), QString::fromUtf8(r.description));
        // The state flags are bit-fields, to which QCOMPARE cannot bind a reference, so the value
        // is converted to bool first.
        QCOMPARE(bool(cell->state().disabled), r.disabled);
        // A closed day can still be reached, so that a reader hears why it is closed.
        QVERIFY(cell->state().selectable);
    }
    // The press action works on a closed day even though its state is disabled.
    grid->cellAt(3, 0)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(cal.date(), QDate(2026, 12, 20));

    // The mouse meets the same note as the day's tooltip.
    const QPoint over = cal.dayRect(QDate(2026, 12, 27)).center();
    // Sent directly, so the test need not hover and wait for the tooltip delay. The event carries
    // the position in the widget, which picks the day, and on the screen. The 27th is marked too,
    // but the tooltip shows the note alone.
    QHelpEvent help(QEvent::ToolTip, over, cal.mapToGlobal(over));
    QApplication::sendEvent(&cal, &help);
    QCOMPARE(QToolTip::text(), QStringLiteral("Closed on Sundays"));

    // Without a rule only today speaks.
    cal.setDayInfoSource(nullptr);
    QCOMPARE(grid->cellAt(3, 0)->text(QAccessible::Description), QString());
    QVERIFY(!grid->cellAt(3, 0)->state().disabled);
    QCOMPARE(grid->cellAt(2, 3)->text(QAccessible::Description), QStringLiteral("today"));
    Clock::unpin();
}

// The week column is a separate widget beside the calendar, yet the calendar's accessible table
// presents it as its row headers. The panel owns both widgets and deletes them.
void TstMonthCalendar::weekColumnIsRowHeaders()
{
    QWidget panel;
    auto *cal = new MonthCalendar(&panel);
    auto *weeks = new WeekColumn(cal, &panel);
    cal->setValue(QVariant(QDate(2026, 12, 16)));
    // Both widgets get the same top and height, so their rows line up; the header geometry checked
    // below depends on it.
    weeks->setGeometry(0, 0, weeks->neededWidth(), 7 * 28);
    cal->setGeometry(weeks->width(), 0, 7 * 44, 7 * 28);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(cal);
    QAccessibleTableInterface *grid = table->tableInterface();
    // The 42 day cells keep their places; the row headers come after them.
    QCOMPARE(table->childCount(), 7 + 42 + 6);
    QCOMPARE(grid->rowCount(), 6);
    QCOMPARE(grid->columnCount(), 7);
    QCOMPARE(grid->cellAt(2, 3)->text(QAccessible::Name), QStringLiteral("Wednesday, December 16, 2026"));
    const QList<QAccessibleInterface *> headers = grid->cellAt(2, 3)->tableCellInterface()->rowHeaderCells();
    QCOMPARE(headers.size(), 1);
    QCOMPARE(headers.first()->role(), QAccessible::RowHeader);
    QCOMPARE(headers.first()->text(QAccessible::Name), QStringLiteral("Week 51"));
    // en_US: Sunday first, so the week holding 1 January is week 1.
    QCOMPARE(grid->rowDescription(4), QStringLiteral("Week 1"));
    // Row 5 starts on 3 January 2027, a week after the one that holds the 1st.
    QCOMPARE(grid->rowDescription(5), QStringLiteral("Week 2"));
    // The header lies on the week column, beside its row.
    const QRect header = headers.first()->rect();
    QCOMPARE(header.left(), weeks->mapToGlobal(QPoint(0, 0)).x());
    QCOMPARE(header.center().y(), grid->cellAt(2, 3)->rect().center().y());

    // The headers exist only while the column is visible. Hiding it takes the six of them out of
    // the table, and since they come last the day cells keep their indexes.
    weeks->hide();
    QCOMPARE(table->childCount(), 7 + 42);
    QVERIFY(grid->cellAt(2, 3)->tableCellInterface()->rowHeaderCells().isEmpty());
}

// Supplies a main() that creates the QApplication the widgets need and runs the slots. The moc
// file is included below because the Q_OBJECT class is declared in a source file rather than a
// header.
QTEST_MAIN(TstMonthCalendar)
#include "tst_monthcalendar.moc"
