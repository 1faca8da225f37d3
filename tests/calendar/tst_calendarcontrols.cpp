/*
 * Checks the year box, the month grid and the year spinner without the dialog that joins them. A
 * function ending in _data fills a table, and Qt Test runs the function of the same name without
 * that ending once per row. The usual order is to bring a control to a known state, attach a
 * signal spy and then make the change under test, so that the count belongs to that change.
 * Refused writes surface as a PlatformError, after which the old value must still stand. The
 * spinner is judged by the text of the box handed to setBuddy().
 */
#include "calendar/MaskedEdit.h"
#include "calendar/MonthCalendar.h"
#include "calendar/UpDown.h"
#include "common/TestSupport.h"
#include "platform/PlatformError.h"
#include "platform/Value.h"

#include "CalendarTestSupport.h"

#include <QAbstractButton>
#include <QLocale>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace Kalendo;

// The tests build their own controls, so no state passes from one to the next and their order does
// not matter. What they share is the locale set in initTestCase().
class TstCalendarControls : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void maskedEditShowsPrompts();
    void maskedEditSetText_data();
    void maskedEditSetText();
    void maskedEditChangeIsSynchronous();
    void maskedEditHandlerMayRewriteTextWhileTyping();
    void maskedEditSelection();
    void maskedEditGotFocus();

    void calendarGridSettings();
    void calendarRange_data();
    void calendarRange();
    void calendarValueFromText_data();
    void calendarValueFromText();
    void calendarClampsDay_data();
    void calendarClampsDay();
    void calendarRejectsBadParts();
    void calendarDateChanged();
    void calendarDoubleClick();

    void upDownSteps_data();
    void upDownSteps();
    void upDownArrowsAndKeys();
    void upDownWithoutBuddy();
};

// Runs once before the first test. The locale has to be fixed here because the text dates below
// are read month first and use an English month name.
void TstCalendarControls::initTestCase()
{
    KalendoTest::useLocale("en_US");
}

// An accepted digit takes the place of one prompt and emits one Change; a refused key leaves both
// the text and the count alone. So "203" gives "203_" with three changes, "x" adds nothing, and
// "1" completes "2031" as the fourth.
void TstCalendarControls::maskedEditShowsPrompts()
{
    MaskedEdit box;
    QCOMPARE(box.Text(), QStringLiteral("____"));
    QSignalSpy change(&box, &MaskedEdit::Change);
    QTest::keyClicks(&box, QStringLiteral("203"));
    QCOMPARE(box.Text(), QStringLiteral("203_"));
    QCOMPARE(change.count(), 3);
    QTest::keyClicks(&box, QStringLiteral("x"));
    QCOMPARE(box.Text(), QStringLiteral("203_"));
    QCOMPARE(change.count(), 3);
    QTest::keyClicks(&box, QStringLiteral("1"));
    QCOMPARE(box.Text(), QStringLiteral("2031"));
    // Reading by name goes through Qt's property system, so this fails if Text is a plain getter
    // and not a declared property.
    QCOMPARE(box.property("Text").toString(), QStringLiteral("2031"));
    QCOMPARE(change.count(), 4);
}

// The last column counts the Change signals caused by the second write alone. It depends on
// whether the shown text differs from the one before, not on whether the written text was
// acceptable.
void TstCalendarControls::maskedEditSetText_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("changes");

    QTest::newRow("new year") << "1999" << "2031" << "2031" << 1;
    QTest::newRow("same text") << "1999" << "1999" << "1999" << 0;
    // The letters are dropped, which leaves four prompts, the text the box already had, hence no
    // signal. Over "1999" the same write empties the box and counts as one change.
    QTest::newRow("letters") << "____" << "abc" << "____" << 0;
    QTest::newRow("letters over a year") << "1999" << "abc" << "____" << 1;
    // Digits beyond the fourth are cut from the end, while a shorter text is filled up with
    // prompts on the right, as "20" becomes "20__".
    QTest::newRow("five digits") << "____" << "12345" << "1234" << 1;
    QTest::newRow("two digits") << "1999" << "20" << "20__" << 1;
    QTest::newRow("empty") << "1999" << "" << "____" << 1;
}

void TstCalendarControls::maskedEditSetText()
{
    QFETCH(QString, before);
    QFETCH(QString, written);
    QFETCH(QString, shown);
    QFETCH(int, changes);

    MaskedEdit box;
    // The starting text is written before the spy exists, so its own Change is not counted. The
    // comparison after it makes sure that the row really starts from the text it names.
    box.setTextValue(before);
    QCOMPARE(box.Text(), before);
    QSignalSpy change(&box, &MaskedEdit::Change);
    box.setTextValue(written);
    QCOMPARE(box.Text(), shown);
    QCOMPARE(change.count(), changes);
}

// Code that listens to Change reads the box inside its handler, so the new text must be in place
// when the signal goes out, and the signal must not wait for the event loop.
void TstCalendarControls::maskedEditChangeIsSynchronous()
{
    MaskedEdit box;
    QStringList seen;
    // The handler stores what Text() returns at the moment of the signal. A late or early emission
    // would therefore show up as a wrong or missing entry in the list.
    connect(&box, &MaskedEdit::Change, &box, [&] { seen << box.Text(); });
    box.setTextValue(QStringLiteral("2024"));
    QCOMPARE(seen, QStringList{QStringLiteral("2024")}); // before any event loop ran
    // Prompts in other places make a different text, though text() drops them alike.
    box.setTextValue(QStringLiteral("5___"));
    box.setTextValue(QStringLiteral("__5_"));
    QCOMPARE(box.text(), QStringLiteral("5"));
    QCOMPARE(seen, (QStringList{QStringLiteral("2024"), QStringLiteral("5___"), QStringLiteral("__5_")}));
}

void TstCalendarControls::maskedEditHandlerMayRewriteTextWhileTyping()
{
    // The dialog's year check rewrites the box and selects it from inside the
    // change of the fourth digit; the key's own processing must not undo that.
    MaskedEdit box;
    // The write inside the handler emits Change again, with "2024". That text fails the condition,
    // so the nested call does nothing and the recursion ends after one level.
    connect(&box, &MaskedEdit::Change, &box, [&] {
        if (box.Text() == QStringLiteral("1899")) {
            box.setTextValue(QStringLiteral("2024"));
            box.setSelStart(0);
            box.setSelLength(4);
        }
    });
    QTest::keyClicks(&box, QStringLiteral("1899"));
    QCOMPARE(box.Text(), QStringLiteral("2024"));
    QCOMPARE(box.SelStart(), 0);
    QCOMPARE(box.SelLength(), 4);
    // With all four characters selected, the next digit replaces them and leaves "1___". This
    // shows that typing honours the selection made in the handler.
    QTest::keyClicks(&box, QStringLiteral("1"));
    QCOMPARE(box.Text(), QStringLiteral("1___"));
}

// Setting the start drops the selection and places the cursor; setting the length then selects
// from there. The start therefore has to be written first.
void TstCalendarControls::maskedEditSelection()
{
    MaskedEdit box;
    box.setTextValue(QStringLiteral("2024"));
    box.setSelStart(1);
    QCOMPARE(box.SelStart(), 1);
    QCOMPARE(box.SelLength(), 0);
    box.setSelLength(2);
    QCOMPARE(box.selectedText(), QStringLiteral("02"));
    // The length is cut to what remains after the start: with four characters and a start of 1, a
    // request for 10 selects 3.
    box.setSelLength(10);
    QCOMPARE(box.SelLength(), 3);
    // The same pair must also be writable by property name, with the same effect as the setters.
    box.setProperty("SelStart", 0);
    box.setProperty("SelLength", 4);
    QCOMPARE(box.selectedText(), QStringLiteral("2024"));

    // A length that is too large is cut, but a negative start or length is an error. The text must
    // survive both refusals.
    for (const char *name : {"SelStart", "SelLength"}) {
        try {
            if (qstrcmp(name, "SelStart") == 0)
                box.setSelStart(-1);
            else
                box.setSelLength(-1);
            QFAIL("a negative selection was accepted");
        } catch (const PlatformError &e) {
            QCOMPARE(e.number(), ErrorNumber::InvalidPropertyValue);
        }
    }
    QCOMPARE(box.Text(), QStringLiteral("2024"));
}

// GotFocus has to be emitted once when the box receives the keyboard focus from another widget.
void TstCalendarControls::maskedEditGotFocus()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *other = new QLineEdit(&window);
    auto *box = new MaskedEdit(&window);
    layout->addWidget(other);
    layout->addWidget(box);
    window.show();
    window.activateWindow();
    // Qt gives a widget the keyboard focus only while its window is active, so setFocus() before
    // this wait could have no effect yet.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // The line edit takes the focus first. Otherwise the box might already hold it, and the later
    // setFocus() would be no change and raise no signal.
    other->setFocus();
    QSignalSpy gotFocus(box, &MaskedEdit::GotFocus);
    box->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(gotFocus.count(), 1);
    QVERIFY(box->hasFocus());
}

// These are the settings of a freshly built grid. The week starts as the default locale says, and
// both ends of the date range are full years.
void TstCalendarControls::calendarGridSettings()
{
    MonthCalendar cal;
    QCOMPARE(cal.firstDayOfWeek(), QLocale().firstDayOfWeek());
    QCOMPARE(cal.minimumDate(), QDate(1900, 1, 1));
    QCOMPARE(cal.maximumDate(), QDate(2100, 12, 31));
    QCOMPARE(cal.focusPolicy(), Qt::StrongFocus);
}

// A zero in the error column means that the write is accepted; another number is the one the
// exception must carry. Both limits belong to the range, so the refused rows lie one day outside
// it.
void TstCalendarControls::calendarRange_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("error");

    QTest::newRow("first day") << QVariant(QDate(1900, 1, 1)) << 0;
    QTest::newRow("last day") << QVariant(QDate(2100, 12, 31)) << 0;
    // The time of day must not matter: 9 June 2030 at 13:45 has to select 9 June.
    QTest::newRow("date value") << Value::date(QDateTime(QDate(2030, 6, 9), QTime(13, 45))) << 0;
    QTest::newRow("day before") << QVariant(QDate(1899, 12, 31)) << 380;
    QTest::newRow("day after") << QVariant(QDate(2101, 1, 1)) << 380;
    QTest::newRow("date value after") << Value::date(QDateTime(QDate(2101, 1, 1), QTime(0, 0))) << 380;
}

// One body covers both outcomes. If a bad value is accepted, the comparison of the error with 0
// fails; if a good one is refused, the exception's number is compared with 0.
void TstCalendarControls::calendarRange()
{
    QFETCH(QVariant, value);
    QFETCH(int, error);

    MonthCalendar cal;
    // This date differs from all the accepted rows, so a successful write is a real change and
    // must emit DateChanged exactly once.
    cal.setValue(QVariant(QDate(2024, 5, 15)));
    QSignalSpy changed(&cal, &MonthCalendar::DateChanged);
    try {
        cal.setValue(value);
        QCOMPARE(error, 0);
        // The rows hold either a bare date or a date with a time, and the expected day is taken
        // out according to the type.
        const QDate expected = value.metaType().id() == QMetaType::QDate ? value.toDate() : value.toDateTime().date();
        QCOMPARE(cal.date(), expected);
        QCOMPARE(changed.count(), 1);
    } catch (const PlatformError &e) {
        QCOMPARE(e.number(), error);
        QCOMPARE(cal.date(), QDate(2024, 5, 15));
        QCOMPARE(changed.count(), 0);
    }
    // Whatever was written, Value reads back as a date at midnight.
    QCOMPARE(Value::kindOf(cal.Value()), Value::Kind::Date);
    QCOMPARE(cal.Value().toDateTime(), QDateTime(cal.date(), QTime(0, 0)));
}

// A two-digit year has to land in the right century: 24 is read as 2024 but 76 as 1976.
void TstCalendarControls::calendarValueFromText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("expected"); // null: refused with 13

    QTest::newRow("MM/DD/YY") << "03/15/24" << QDate(2024, 3, 15);
    QTest::newRow("MM/DD/YY old") << "07/04/76" << QDate(1976, 7, 4);
    QTest::newRow("four-digit year") << "12/31/1999" << QDate(1999, 12, 31);
    QTest::newRow("month name") << "March 1, 2031" << QDate(2031, 3, 1);
    QTest::newRow("no date") << "not a date" << QDate();
    QTest::newRow("empty") << "" << QDate();
}

// The validity of the expected date decides which branch may pass: a null date demands a
// TypeMismatch and an unchanged selection, a valid one demands that no exception comes.
void TstCalendarControls::calendarValueFromText()
{
    QFETCH(QString, text);
    QFETCH(QDate, expected);

    MonthCalendar cal;
    cal.setValue(QVariant(QDate(2024, 5, 15)));
    try {
        cal.setValue(QVariant(text));
        QVERIFY2(expected.isValid(), "an unreadable text was accepted");
        QCOMPARE(cal.date(), expected);
    } catch (const PlatformError &e) {
        QVERIFY2(!expected.isValid(), qPrintable(e.description()));
        QCOMPARE(e.number(), ErrorNumber::TypeMismatch);
        QCOMPARE(cal.date(), QDate(2024, 5, 15));
    }
}

// Changing the month or year keeps the day where it exists and otherwise falls back to the last
// day of the new month, so 31 January moved to April becomes 30 April.
void TstCalendarControls::calendarClampsDay_data()
{
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QString>("part");
    QTest::addColumn<int>("value");
    QTest::addColumn<QDate>("expected");

    QTest::newRow("31 Jan to April") << QDate(2024, 1, 31) << "Month" << 4 << QDate(2024, 4, 30);
    QTest::newRow("31 Jan to February") << QDate(2023, 1, 31) << "Month" << 2 << QDate(2023, 2, 28);
    QTest::newRow("31 Jan to March") << QDate(2024, 1, 31) << "Month" << 3 << QDate(2024, 3, 31);
    QTest::newRow("29 Feb to common year") << QDate(2024, 2, 29) << "Year" << 2023 << QDate(2023, 2, 28);
    QTest::newRow("29 Feb to leap year") << QDate(2024, 2, 29) << "Year" << 2028 << QDate(2028, 2, 29);
    // 1900 is divisible by 100 but not by 400, so it is no leap year and 29 February becomes the
    // 28th.
    QTest::newRow("to 1900") << QDate(2024, 2, 29) << "Year" << 1900 << QDate(1900, 2, 28);
    QTest::newRow("day") << QDate(2024, 2, 10) << "Day" << 29 << QDate(2024, 2, 29);
}

void TstCalendarControls::calendarClampsDay()
{
    QFETCH(QDate, start);
    QFETCH(QString, part);
    QFETCH(int, value);
    QFETCH(QDate, expected);

    MonthCalendar cal;
    cal.setValue(QVariant(start));
    // The part is written by property name, so one body serves Year, Month and Day. setProperty()
    // returns false for a name that is not declared, which would expose a misspelt row.
    QVERIFY(cal.setProperty(part.toLatin1().constData(), value));
    QCOMPARE(cal.date(), expected);
    QCOMPARE(cal.Year(), expected.year());
    QCOMPARE(cal.Month(), expected.month());
    QCOMPARE(cal.Day(), expected.day());
}

// Parts written directly are refused when out of range, not adjusted. Day 31 is bad here because
// April has 30 days, although a month change would have shortened the same day.
void TstCalendarControls::calendarRejectsBadParts()
{
    MonthCalendar cal;
    cal.setValue(QVariant(QDate(2024, 4, 10)));
    const std::function<void()> bad[] = {
        [&] { cal.setMonth(0); },   [&] { cal.setMonth(13); }, [&] { cal.setYear(1899); },
        [&] { cal.setYear(2101); }, [&] { cal.setDay(31); },   [&] { cal.setDay(0); },
    };
    for (const auto &write : bad) {
        try {
            write();
            QFAIL("a bad part was accepted");
        } catch (const PlatformError &e) {
            QCOMPARE(e.number(), ErrorNumber::InvalidPropertyValue);
        }
        // Checked after each write, which also guarantees that the next one starts from 10 April
        // again.
        QCOMPARE(cal.date(), QDate(2024, 4, 10));
    }
}

// The counts run on through the test: writing the date already shown leaves 0, setDay(20) makes 1,
// and the click on the 9th makes 2.
void TstCalendarControls::calendarDateChanged()
{
    MonthCalendar cal;
    cal.resize(320, 200);
    cal.setValue(QVariant(QDate(2024, 5, 15)));
    QSignalSpy changed(&cal, &MonthCalendar::DateChanged);
    QSignalSpy dbl(&cal, &MonthCalendar::DblClick);

    cal.setValue(QVariant(QDate(2024, 5, 15)));
    QCOMPARE(changed.count(), 0);
    cal.setDay(20);
    QCOMPARE(changed.count(), 1);

    // The cells are clicked at their position on screen, so the grid needs its size and must be
    // exposed before the mouse event is sent.
    cal.show();
    QVERIFY(QTest::qWaitForWindowExposed(&cal));
    QTest::mouseClick(&cal, Qt::LeftButton, {}, CalendarTest::dayCell(&cal, 9));
    QCOMPARE(cal.date(), QDate(2024, 5, 9));
    QCOMPARE(changed.count(), 2);
    QCOMPARE(dbl.count(), 0);
}

// A double click both selects the day and reports itself once, though it starts with an ordinary
// click.
void TstCalendarControls::calendarDoubleClick()
{
    MonthCalendar cal;
    cal.resize(320, 200);
    cal.setValue(QVariant(QDate(2024, 5, 15)));
    cal.show();
    QVERIFY(QTest::qWaitForWindowExposed(&cal));
    QSignalSpy dbl(&cal, &MonthCalendar::DblClick);
    CalendarTest::doubleClickDay(&cal, 22);
    QCOMPARE(dbl.count(), 1);
    QCOMPARE(cal.date(), QDate(2024, 5, 22));
}

// The steps stay within 1900 to 2100. A text that still contains prompts is no year and is left as
// it is, in either direction.
void TstCalendarControls::upDownSteps_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<bool>("up");
    QTest::addColumn<QString>("after");

    QTest::newRow("up") << "2024" << true << "2025";
    QTest::newRow("down") << "2024" << false << "2023";
    QTest::newRow("up at 2100") << "2100" << true << "2100";
    QTest::newRow("down at 1900") << "1900" << false << "1900";
    QTest::newRow("up to 2100") << "2099" << true << "2100";
    QTest::newRow("down to 1900") << "1901" << false << "1900";
    QTest::newRow("partly typed up") << "20__" << true << "20__";
    QTest::newRow("partly typed down") << "20__" << false << "20__";
    QTest::newRow("empty") << "____" << true << "____";
    // From outside the range, a step towards it lands on the nearest limit, so 2150 goes down to
    // 2100 and not to 2149, and "0000" goes up to 1900. A step further away does nothing.
    QTest::newRow("above the range, down") << "2150" << false << "2100";
    QTest::newRow("above the range, up") << "2150" << true << "2150";
    QTest::newRow("below the range, up") << "0000" << true << "1900";
}

void TstCalendarControls::upDownSteps()
{
    QFETCH(QString, before);
    QFETCH(bool, up);
    QFETCH(QString, after);

    MaskedEdit box;
    UpDown spinner;
    spinner.setBuddy(&box);
    QCOMPARE(spinner.Min(), 1900);
    QCOMPARE(spinner.Max(), 2100);
    box.setTextValue(before);
    QSignalSpy change(&box, &MaskedEdit::Change);
    up ? spinner.stepUp() : spinner.stepDown();
    QCOMPARE(box.Text(), after);
    // A step that changes nothing must not emit Change either, so the expected count follows from
    // the two texts.
    QCOMPARE(change.count(), before == after ? 0 : 1);
}

// The year moves 2024, 2025, 2024, 2023 by mouse, then 2024 and 2023 by keyboard. The keys are
// sent to the box, not to the spinner, so they work through the link made by setBuddy().
void TstCalendarControls::upDownArrowsAndKeys()
{
    QWidget window;
    auto *box = new MaskedEdit(&window);
    auto *spinner = new UpDown(&window);
    box->setGeometry(0, 0, 40, 17);
    spinner->setGeometry(40, 0, 13, 17);
    spinner->setBuddy(box);
    box->setTextValue(QStringLiteral("2024"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QCOMPARE(spinner->upButton()->accessibleName(), QStringLiteral("Next year"));
    QCOMPARE(spinner->downButton()->accessibleName(), QStringLiteral("Previous year"));
    QTest::mouseClick(spinner->upButton(), Qt::LeftButton);
    QCOMPARE(box->Text(), QStringLiteral("2025"));
    QTest::mouseClick(spinner->downButton(), Qt::LeftButton);
    QTest::mouseClick(spinner->downButton(), Qt::LeftButton);
    QCOMPARE(box->Text(), QStringLiteral("2023"));
    QTest::keyClick(box, Qt::Key_Up);
    QCOMPARE(box->Text(), QStringLiteral("2024"));
    QTest::keyClick(box, Qt::Key_Down);
    QCOMPARE(box->Text(), QStringLiteral("2023"));
}

// Both misuses end in a warning. The expected message has to be announced before the call, and Qt
// Test fails the test if it never arrives.
void TstCalendarControls::upDownWithoutBuddy()
{
    UpDown spinner;
    QTest::ignoreMessage(QtWarningMsg, "UpDown::step: no buddy");
    spinner.stepUp();
    QTest::ignoreMessage(QtWarningMsg, "UpDown::setRange: minimum 5 above maximum 1");
    // A reversed range is refused as a whole, so the old minimum stays.
    spinner.setRange(5, 1);
    QCOMPARE(spinner.Min(), 1900);
}

// Supplies main() with a QApplication. The moc output is included below because the Q_OBJECT class
// is declared in this source file and not in a header.
QTEST_MAIN(TstCalendarControls)
#include "tst_calendarcontrols.moc"
