// The picker's typed value (date, dateChanged, the USER property) and typing help on its bound box:
// what people type, read on a fixed day (Wednesday, 16 December 2026) in several locales.
#include "PickerTestSupport.h"

#include "common/TestSupport.h"
#include "picker/TypingHelp.h"
#include "picker/hvDatePicker_p.h"
#include "platform/Clock.h"
#include "platform/LocalePattern.h"
#include "platform/PropertyBag.h"

#include <QAccessible>
#include <QAction>
#include <QDataWidgetMapper>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QtTest>

using namespace Kalendo;
using namespace PickerTest;

namespace {

// Relative words and dates without a year are counted from this Wednesday: "tomorrow" gives
// 12/17/2026, "fri" gives 12/18/2026. Moving the day means working out the expected texts in the
// data tables again.
const QDate Today(2026, 12, 16);

// Null as long as typing help is off, which offLeavesTheBoxAsTyped checks. The preview tests
// dereference the result directly, so they must call setTypingHelp(true) first.
TypingHelp *typingOf(hvDatePicker *picker)
{
    return picker->findChild<TypingHelp *>();
}

// The mark is looked up by object name among the box's children, and null means unmarked. If the
// action were renamed, the many checks that there is no mark would still pass, while only the
// checks for a mark would fail.
QAction *markOf(QLineEdit *edit)
{
    return edit->findChild<QAction *>(QStringLiteral("typingMark"));
}

} // namespace

// Qt Test runs the private slots in the order declared and feeds each function from the slot of
// the same name ending in _data, where there is one. The tests build their own form or picker, so
// no control state carries over; only the clock and the locale are shared by the process.
class TstTypedDate : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void dateFollowsTheBox();
    void setDateWrites_data();
    void setDateWrites();
    void setDateWithoutBoundControlWarns();
    void dateChangedOncePerChange();
    void isTheUserPropertyForMappers();
    void typedTextIsRewritten_data();
    void typedTextIsRewritten();
    void refusedTextIsKeptAndMarked_data();
    void refusedTextIsKeptAndMarked();
    void previewWhileTyping();
    void previewTellsAll();
    void previewTakesNoFocusAndFollowsTheWindow();
    void textWrittenReadsBackAsWritten();
    void yearLessDatesLandInTheRange();
    void tabAwayKeepsAMarkedText();
    void closingTheWindowWhileARefusedTextIsTyped();
    void textWrittenByCodeIsNotRewritten();
    void nextPickOpensOnTheLastGoodDate();
    void offLeavesTheBoxAsTyped();
    void storedOnlyWhenOn();
    void codeWrittenTextIsItsDate_data();
    void codeWrittenTextIsItsDate();
    void oneReadingOfTheTime_data();
    void oneReadingOfTheTime();
    void customPatternIsReadInItsOwnOrder();
    void dateReadsTheBoxAsItStands();
    void settingsChangeReadsAgain();
    void writtenBeforeTheFormIsShown();
    void cancelledPickKeepsTheLastPick();
    void previewTellsASkippedTime();
};

// Sets the locale for the first test. From then on cleanup puts it back, so a test that needs
// another locale has to set it itself.
void TstTypedDate::initTestCase()
{
    KalendoTest::useLocale("en_US");
}

// Runs before each test function and each data row, so relative dates give the same result on any
// real day. The hour is deliberately not midnight: a wrongly used clock time would show as 09:30
// where 00:00 is expected.
void TstTypedDate::init()
{
    Clock::pin(QDateTime(Today, QTime(9, 30)));
}

// Runs after a failed row as well, so a German or French row can't leave its locale to the next
// test.
void TstTypedDate::cleanup()
{
    KalendoTest::useLocale("en_US");
}

// Typing help is off here, so a text counts as a date only in the picker's current style. Anything
// else yields a null QDate, not the last good value.
void TstTypedDate::dateFollowsTheBox()
{
    HostForm host;
    QCOMPARE(host.picker->date(), QDate());
    host.txtDate->setText(QStringLiteral("12/31/2026"));
    QCOMPARE(host.picker->date(), QDate(2026, 12, 31));
    host.txtDate->setText(QStringLiteral("no date"));
    QCOMPARE(host.picker->date(), QDate());
    host.picker->setHvFormat(hvDatePicker::MedDate);
    host.txtDate->setText(QStringLiteral("Aug 03, 2000"));
    // Read through the property system instead of the getter, the way generic Qt code such as a
    // mapper would reach it.
    QCOMPARE(host.picker->property("date").toDate(), QDate(2000, 8, 3));
}

// The format column holds the style's number: 0 writes 12/31/2026, 2 writes December 31, 2026.
void TstTypedDate::setDateWrites_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<bool>("useTime");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("text");

    QTest::newRow("short") << 0 << false << QDate(2026, 12, 31) << "12/31/2026";
    QTest::newRow("long") << 2 << false << QDate(2026, 12, 31) << "December 31, 2026";
    // The test sets the range to 2020 through 2030. Writing 1950 from code neither clamps the date
    // nor refuses it.
    QTest::newRow("outside the range is still shown") << 0 << false << QDate(1950, 1, 2) << "01/02/1950";
    // No pick has been made on this fresh form, so the time falls back to midnight and not to the
    // pinned 09:30.
    QTest::newRow("with the last pick's time") << 0 << true << QDate(2026, 12, 31) << "12/31/2026 00:00";
    QTest::newRow("null empties") << 0 << false << QDate() << "";
}

// Checks both directions: the text setDate writes, and that date() reads the same day back from
// it. The time format is set in each row but shows only where useTime is true.
void TstTypedDate::setDateWrites()
{
    QFETCH(int, format);
    QFETCH(bool, useTime);
    QFETCH(QDate, date);
    QFETCH(QString, text);
    HostForm host;
    // Text already in the box shows that setDate replaces it. Without it the null row would pass
    // even if setDate did nothing.
    host.txtDate->setText(QStringLiteral("old"));
    host.picker->setHvFormat(format);
    host.picker->setUseTime(useTime);
    host.picker->setTimeFormat(QStringLiteral("1"));
    host.picker->setDateRange(QDate(2020, 1, 1), QDate(2030, 1, 1));
    host.picker->setDate(date);
    QCOMPARE(host.txtDate->text(), text);
    QCOMPARE(host.picker->date(), date);
}

void TstTypedDate::setDateWithoutBoundControlWarns()
{
    hvDatePicker picker;
    // Has to come before the call. Qt Test then swallows the expected message, and fails the test
    // if it never arrives.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^hvDatePicker::setDate: no bound control")));
    picker.setDate(Today);
    // The value lives in the bound box, so with no box to write to there is nothing to read back.
    QCOMPARE(picker.date(), QDate());
}

// The count goes up by one per change of value, whichever way it came: setDate, setText, a pick, a
// finished edit or emptying the box. Writing 2 January twice gives one signal, because the second
// write changes nothing.
void TstTypedDate::dateChangedOncePerChange()
{
    HostForm host;
    QSignalSpy changed(host.picker, &hvDatePicker::dateChanged);
    host.picker->setDate(QDate(2026, 1, 2));
    host.picker->setDate(QDate(2026, 1, 2));
    QCOMPARE(changed.count(), 1);
    host.txtDate->setText(QStringLiteral("03/04/2026"));
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed.last().first().toDate(), QDate(2026, 3, 4));
    pick(host.picker, okOn(QDate(2026, 5, 6)));
    QCOMPARE(changed.count(), 3);
    QCOMPARE(changed.last().first().toDate(), QDate(2026, 5, 6));
    // Typing: nothing per keystroke, one change when the edit finishes.
    typeInto(host.txtDate, QStringLiteral("07/08/2026"), Qt::Key_unknown);
    // The edit is still open after typing, so the count stays at 3 until Return finishes it.
    QCOMPARE(changed.count(), 3);
    QTest::keyClick(host.txtDate, Qt::Key_Return);
    QCOMPARE(changed.count(), 4);
    QCOMPARE(changed.last().first().toDate(), QDate(2026, 7, 8));
    // Emptying the box is a change too, and it is reported with a null date.
    host.txtDate->setText(QString());
    QCOMPARE(changed.count(), 5);
    QCOMPARE(changed.last().first().toDate(), QDate());
}

// addMapping names no property, so QDataWidgetMapper falls back on the widget's USER property. If
// date lost that flag, the mapper would have no value of the picker to fill or submit.
void TstTypedDate::isTheUserPropertyForMappers()
{
    HostForm host;
    QCOMPARE(QByteArray(host.picker->metaObject()->userProperty().name()), QByteArray("date"));
    QStandardItemModel model(2, 1);
    model.setData(model.index(0, 0), QDate(2026, 2, 3));
    QDataWidgetMapper mapper;
    mapper.setModel(&model);
    mapper.addMapping(host.picker, 0);
    mapper.toFirst();
    QCOMPARE(host.txtDate->text(), QStringLiteral("02/03/2026"));
    host.picker->setDate(QDate(2026, 4, 5));
    // Carries the date set on the picker back into row 0 of the model.
    mapper.submit();
    QCOMPARE(model.data(model.index(0, 0)).toDate(), QDate(2026, 4, 5));
    // Row 1 was never filled. Its empty value must clear the box, or the first record's date would
    // appear to belong to the second.
    mapper.toNext();
    QCOMPARE(host.txtDate->text(), QString());
}

// Style 0 is month first in each of these locales and takes only its separator from the locale.
// That is why 31.12.2026 typed in German is written as 12.31.2026, and why the Swedish row ends as
// 12-05-2026.
void TstTypedDate::typedTextIsRewritten_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("timeFormat"); // empty: no time
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");

    QTest::newRow("en_US own style") << "en_US" << 0 << "" << "12/31/2026" << "12/31/2026";
    QTest::newRow("en_US one digit") << "en_US" << 0 << "" << "2/9/2026" << "02/09/2026";
    QTest::newRow("en_US ISO") << "en_US" << 0 << "" << "2026-12-31" << "12/31/2026";
    QTest::newRow("en_US name") << "en_US" << 0 << "" << "31 dec 2026" << "12/31/2026";
    QTest::newRow("en_US Dec 31") << "en_US" << 1 << "" << "Dec 31" << "Dec 31, 2026";
    QTest::newRow("en_US tomorrow") << "en_US" << 0 << "" << "tomorrow" << "12/17/2026";
    // Two weeks are 14 days: 16 + 14 gives 30 December.
    QTest::newRow("en_US +2w") << "en_US" << 0 << "" << "+2w" << "12/30/2026";
    QTest::newRow("en_US friday") << "en_US" << 2 << "" << "fri" << "December 18, 2026";
    // The 15th of December was yesterday, so a lone 15 moves on to the next month that has it
    // ahead, January 2027.
    QTest::newRow("en_US lone day lands ahead") << "en_US" << 0 << "" << "15" << "01/15/2027";
    QTest::newRow("en_US day and month land ahead") << "en_US" << 0 << "" << "1/1" << "01/01/2027";
    // Means the coming Friday, two days ahead, the same day as plain "fri", and not the Friday a
    // week later.
    QTest::newRow("en_US next friday") << "en_US" << 0 << "" << "next friday" << "12/18/2026";
    QTest::newRow("en_US in 2 weeks") << "en_US" << 0 << "" << "in 2 weeks" << "12/30/2026";
    QTest::newRow("en_US December 31st") << "en_US" << 2 << "" << "December 31st" << "December 31, 2026";
    QTest::newRow("en_US weekday agrees") << "en_US" << 0 << "" << "Thu, Dec 31, 2026" << "12/31/2026";
    // British order is day first, but 31 can't be a month. Only one reading is left, so nothing
    // needs to be asked.
    QTest::newRow("en_GB one way, month first") << "en_GB" << 0 << "" << "12/31/2026" << "12/31/2026";
    // Both orders give 5 May, so the text is accepted although each number could be the month.
    QTest::newRow("en_GB same both ways") << "en_GB" << 0 << "" << "05/05/2027" << "05/05/2027";
    QTest::newRow("en_GB month's name") << "en_GB" << 0 << "" << "5 Jan 2027" << "01/05/2027";
    QTest::newRow("en_GB d/m/y") << "en_GB" << 0 << "" << "31/12/2026" << "12/31/2026";
    // A two-digit year is taken as 2026, and 31 can only be the day.
    QTest::newRow("de d.m.yy") << "de_DE" << 0 << "" << "31.12.26" << "12.31.2026";
    QTest::newRow("de one way") << "de_DE" << 0 << "" << "31.12.2026" << "12.31.2026";
    QTest::newRow("de übermorgen") << "de_DE" << 0 << "" << "übermorgen" << "12.18.2026";
    QTest::newRow("de +2 Tage") << "de_DE" << 0 << "" << "+2 Tage" << "12.18.2026";
    QTest::newRow("fr après-demain") << "fr_FR" << 0 << "" << "après-demain" << "12/18/2026";
    QTest::newRow("fr 1er janvier") << "fr_FR" << 0 << "" << "1er janvier" << "01/01/2027";
    // The abbreviation could suggest mars as well as mardi. The weekday wins, and the first
    // Tuesday after Wednesday the 16th is the 22nd.
    QTest::newRow("fr mar. is Tuesday") << "fr_FR" << 0 << "" << "mar." << "12/22/2026";
    QTest::newRow("fr +3 jours") << "fr_FR" << 0 << "" << "+3 jours" << "12/19/2026";
    QTest::newRow("es pasado mañana") << "es_ES" << 0 << "" << "pasado mañana" << "12/18/2026";
    // Typed without its accent, sábado is still recognised.
    QTest::newRow("es sabado") << "es_ES" << 0 << "" << "sabado" << "12/19/2026";
    QTest::newRow("es +2 días") << "es_ES" << 0 << "" << "+2 días" << "12/18/2026";
    // With the month named, the first number is the day and the second the year: 5 December 2026,
    // not 26 December 2005.
    QTest::newRow("en_CA Dec 5 26") << "en_CA" << 1 << "" << "Dec 5 26" << "Dec 05, 2026";
    QTest::newRow("sv_SE Dec 5 26") << "sv_SE" << 0 << "" << "Dec 5 26" << "12-05-2026";
    QTest::newRow("C small date") << "C" << 0 << "" << "5 Dec 2026" << "12/05/2026";
    // The text is accepted, without mark or signal, but this style doesn't replace it with a
    // written date.
    QTest::newRow("style 7 keeps what was typed") << "en_US" << 7 << "" << "tomorrow" << "tomorrow";
    QTest::newRow("de heute") << "de_DE" << 0 << "" << "heute" << "12.16.2026";
    QTest::newRow("fr nom") << "fr_FR" << 0 << "" << "3 févr. 2026" << "02/03/2026";
    QTest::newRow("es de") << "es_ES" << 0 << "" << "31 de diciembre de 2026" << "12/31/2026";
    QTest::newRow("ja y/m/d") << "ja_JP" << 0 << "" << "2026/12/31" << "12/31/2026";
    // Time format "1" is the 24-hour form and "0" the 12-hour form. An empty value makes the test
    // switch the time off.
    QTest::newRow("24-hour time kept") << "en_US" << 0 << "1" << "dec 31 2026 14:05" << "12/31/2026 14:05";
    QTest::newRow("12-hour time kept") << "en_US" << 0 << "0" << "2026-12-31 2:05 pm" << "12/31/2026 2:05 PM";
    // Reading takes either clock form whichever is set; only writing follows the setting, so 2:05
    // PM becomes 14:05.
    QTest::newRow("24-hour time typed as 12-hour") << "en_US" << 0 << "1" << "12/31/2026 2:05 PM" << "12/31/2026 14:05";
    QTest::newRow("an hour after a word") << "en_US" << 0 << "0" << "tomorrow 3pm" << "12/17/2026 3:00 PM";
    QTest::newRow("fr 15h") << "fr_FR" << 0 << "1" << "demain 15h" << "12/17/2026 15:00";
}

// Each row must end with the rewritten text, no rejection and no mark. The final check asks only
// for a valid date; it is the text comparison that pins down the day.
void TstTypedDate::typedTextIsRewritten()
{
    QFETCH(QString, locale);
    QFETCH(int, format);
    QFETCH(QString, timeFormat);
    QFETCH(QString, typed);
    QFETCH(QString, written);
    // Set before the form is built, so that the picker works in the row's locale from the start.
    KalendoTest::useLocale(locale.toLatin1().constData());
    HostForm host;
    host.picker->setHvFormat(format);
    host.picker->setUseTime(!timeFormat.isEmpty());
    host.picker->setTimeFormat(timeFormat);
    host.picker->setTypingHelp(true);
    host.picker->setDate(QDate(2026, 12, 1));
    QSignalSpy rejected(host.picker, &hvDatePicker::typedTextRejected);
    typeInto(host.txtDate, typed);
    QCOMPARE(host.txtDate->text(), written);
    QVERIFY(rejected.isEmpty());
    QVERIFY(!markOf(host.txtDate));
    QVERIFY(host.picker->date().isValid());
}

// The expected reasons depend on the settings in the test function: a range from 1 January 2020 to
// 31 December 2030, with Sundays closed. Changing either there means changing the rows here.
void TstTypedDate::refusedTextIsKeptAndMarked_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("timeFormat"); // empty: no time
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("reason");
    // The defaults, short style and no time, keep the rows down to name, locale, typed text and
    // reason. Only the rows about a wrong time pass more.
    auto row = [](const char *name, const char *locale, const QString &typed, const QString &reason, int format = 0,
                  const QString &timeFormat = QString()) {
        QTest::newRow(name) << QString::fromLatin1(locale) << format << timeFormat << typed << reason;
    };
    row("no date", "en_US", "soon", "Not a date");
    row("31 February", "en_US", "2/31/2026", "Not a date");
    row("before the range", "en_US", "12/31/2019", "Before January 1, 2020");
    row("after the range", "en_US", "2031-01-01", "After December 31, 2030");
    // The year is far outside the range, yet the user is told the picker's own limit and not that
    // the text is no date.
    row("before 1900: the range's reason", "en_US", "12/31/1850", "Before January 1, 2020");
    row("after 2100: the range's reason", "en_US", "2150-01-01", "After December 31, 2030");
    // 20 December 2026 is a Sunday and lies inside the range, so only the closed weekday can
    // refuse it.
    row("a closed day", "en_US", "12/20/2026", "Closed on Sundays");
    row("one-digit year", "en_US", "1/2/3", "Write the year with four digits");
    // The date itself is readable, but 31 December 2026 is a Thursday. The contradiction is
    // reported instead of one half being ignored.
    row("weekday disagrees", "en_US", "Fri, Dec 31, 2026", "December 31, 2026 is a Thursday");
    row("a time that is none", "en_US", "12/31/2026 25:00", "Not a time", 0, "1");
    row("an hour that is none", "en_US", "tomorrow 13pm", "Not a time", 0, "0");
    // A month-first style where the locale is day first: both readings named.
    row("en_GB both ways", "en_GB", "05/01/2027", "5 January or 1 May? Write the month's name, or 2027-01-05");
    // The missing year is filled in before the question is put: 5 January 2026 is past, so the
    // suggested ISO date is in 2027.
    row("en_GB both ways, no year", "en_GB", "5/1", "5 January or 1 May? Write the month's name, or 2027-01-05");
    // The ISO date offered is the locale's own reading, day first: 05.12.26 suggests 2026-12-05,
    // not 2026-05-12.
    row("de both ways, yy", "de_DE", "05.12.26", "5. Dezember oder 12. Mai? Den Monatsnamen schreiben oder 2026-12-05");
    row("de both ways, yyyy", "de_DE", "05.12.2026", "5. Dezember oder 12. Mai? Den Monatsnamen schreiben oder 2026-12-05");
    row("fr both ways", "fr_FR", "05/01/2027", "5 janvier ou 1 mai ? Écrivez le nom du mois, ou 2027-01-05");
    row("es both ways", "es_ES", "5/1/27", "¿5 de enero o 1 de mayo? Escriba el nombre del mes, o 2027-01-05");
    row("fr weekday disagrees", "fr_FR", "ven. 31 décembre 2026", "Le 31 décembre 2026 est un jeudi");
}

// A refused text stays in the box while date() keeps the last good value, here 1 June 2026, and
// dateChanged stays silent. The reason goes to the signal, the tooltip and the accessible
// description alike.
void TstTypedDate::refusedTextIsKeptAndMarked()
{
    QFETCH(QString, locale);
    QFETCH(int, format);
    QFETCH(QString, timeFormat);
    QFETCH(QString, typed);
    QFETCH(QString, reason);
    KalendoTest::useLocale(locale.toLatin1().constData());
    HostForm host;
    host.picker->setHvFormat(format);
    host.picker->setUseTime(!timeFormat.isEmpty());
    host.picker->setTimeFormat(timeFormat);
    // The host's texts are set before typing help is turned on and must survive the refusal. With
    // empty ones the test couldn't tell restoring from clearing.
    host.txtDate->setToolTip(QStringLiteral("host tip"));
    host.txtDate->setAccessibleDescription(QStringLiteral("host description"));
    host.picker->setTypingHelp(true);
    host.picker->setDateRange(QDate(2020, 1, 1), QDate(2030, 12, 31));
    host.picker->setClosedWeekdays(hvDatePicker::Sunday);
    host.picker->setDate(QDate(2026, 6, 1));
    QSignalSpy changed(host.picker, &hvDatePicker::dateChanged);
    QSignalSpy rejected(host.picker, &hvDatePicker::typedTextRejected);
    typeInto(host.txtDate, typed);
    QCOMPARE(host.txtDate->text(), typed);
    // One finished edit gives one rejection, carrying the typed text first and the reason second.
    QCOMPARE(rejected.count(), 1);
    QCOMPARE(rejected.first().at(0).toString(), typed);
    QCOMPARE(rejected.first().at(1).toString(), reason);
    QVERIFY(markOf(host.txtDate));
    // Being a child of the box isn't enough: an action shows in a QLineEdit only once it has been
    // added to its actions.
    QVERIFY(host.txtDate->actions().contains(markOf(host.txtDate)));
    QCOMPARE(host.txtDate->toolTip(), reason);
    QCOMPARE(QAccessible::queryAccessibleInterface(host.txtDate)->text(QAccessible::Description), reason);
    QCOMPARE(host.picker->date(), QDate(2026, 6, 1));
    QVERIFY(changed.isEmpty());

    // Corrected: the mark goes, the host's own texts come back.
    typeInto(host.txtDate, QStringLiteral("2026-07-04"));
    // Only the start is compared, because the rows with a time format have a time written after
    // the date.
    QVERIFY(host.txtDate->text().startsWith(PickerAccess::FormatResult(*host.picker, QDate(2026, 7, 4), QString(), false)));
    QVERIFY(!markOf(host.txtDate));
    QCOMPARE(host.txtDate->toolTip(), QStringLiteral("host tip"));
    QCOMPARE(host.txtDate->accessibleDescription(), QStringLiteral("host description"));
    // The refusal before it sent nothing, so this single signal belongs to the correction.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(host.picker->date(), QDate(2026, 7, 4));
}

// Follows one text through the states of the preview: shown while typing, hidden by Esc, shown
// again by the next key, and gone once Return has rewritten the box.
void TstTypedDate::previewWhileTyping()
{
    HostForm host;
    host.picker->setTypingHelp(true);
    typeInto(host.txtDate, QStringLiteral("fri"), Qt::Key_unknown);
    QLabel *preview = typingOf(host.picker)->preview();
    QVERIFY(preview);
    QVERIFY(preview->isVisible());
    QCOMPARE(preview->text(), QStringLiteral("Friday, December 18, 2026"));
    QVERIFY(host.txtDate->hasFocus());
    QCOMPARE(host.txtDate->text(), QStringLiteral("fri"));
    QCOMPARE(QAccessible::queryAccessibleInterface(host.txtDate)->text(QAccessible::Description),
             QStringLiteral("Friday, December 18, 2026"));
    // Compared in screen coordinates, since the preview is a window of its own: its top must not
    // lie above the box's lower edge, or it would cover what is being typed.
    QVERIFY(preview->geometry().top() >= host.txtDate->mapToGlobal(QPoint(0, host.txtDate->height())).y());
    // Esc takes the preview away and keeps the text; so does emptying the box.
    QTest::keyClick(host.txtDate, Qt::Key_Escape);
    QVERIFY(!preview->isVisible());
    QCOMPARE(host.txtDate->text(), QStringLiteral("fri"));
    // The description was the preview's and goes with it. The host had set none, so it is empty
    // again.
    QCOMPARE(host.txtDate->accessibleDescription(), QString());
    QTest::keyClick(host.txtDate, Qt::Key_D);
    QVERIFY(preview->isVisible()); // "frid" is no date: the preview says so
    QCOMPARE(preview->text(), QStringLiteral("Not a date"));
    QTest::keyClick(host.txtDate, Qt::Key_Backspace);
    QCOMPARE(preview->text(), QStringLiteral("Friday, December 18, 2026"));
    QTest::keyClick(host.txtDate, Qt::Key_Return);
    QVERIFY(!preview->isVisible());
    QCOMPARE(host.txtDate->text(), QStringLiteral("12/18/2026"));
}

void TstTypedDate::previewTellsAll()
{
    // The date, the time it will be written with, a marked day's note, or why the text is refused.
    HostForm host;
    host.picker->setTypingHelp(true);
    host.picker->setUseTime(true);
    host.picker->setTimeFormat(QStringLiteral("0"));
    host.picker->setMarkedDates({{QDate(2026, 12, 24), QStringLiteral("Christmas Eve")}});
    host.picker->setDateRange(QDate(2026, 1, 1), QDate(2027, 12, 31));
    typeInto(host.txtDate, QStringLiteral("tomorrow 3pm"), Qt::Key_unknown);
    QLabel *preview = typingOf(host.picker)->preview();
    QCOMPARE(preview->text(), QStringLiteral("Thursday, December 17, 2026 3:00 PM"));
    typeInto(host.txtDate, QStringLiteral("12/24/2026"), Qt::Key_unknown);
    // No time was typed and no pick was made, so the preview announces the midnight that would be
    // written. The note of the marked day follows in brackets.
    QCOMPARE(preview->text(), QStringLiteral("Thursday, December 24, 2026 12:00 AM (Christmas Eve)"));
    typeInto(host.txtDate, QStringLiteral("2028-01-01"), Qt::Key_unknown);
    // A readable date outside the range is still spelled out, with the reason after it. A text
    // that can't be read shows the reason alone, as "tomorrow 13pm" does below.
    QCOMPARE(preview->text(), QStringLiteral("Saturday, January 1, 2028 12:00 AM (After December 31, 2027)"));
    typeInto(host.txtDate, QStringLiteral("tomorrow 13pm"), Qt::Key_unknown);
    QCOMPARE(preview->text(), QStringLiteral("Not a time"));
    QVERIFY(preview->isVisible());
    QCOMPARE(host.txtDate->accessibleDescription(), QStringLiteral("Not a time"));
}

void TstTypedDate::previewTakesNoFocusAndFollowsTheWindow()
{
    HostForm host;
    host.picker->setTypingHelp(true);
    typeInto(host.txtDate, QStringLiteral("fri"), Qt::Key_unknown);
    QLabel *preview = typingOf(host.picker)->preview();
    QVERIFY(preview->isVisible());
    // Mouse, input and focus must all pass the preview by. If it took the focus, the box would
    // lose it in mid-typing and the edit would end.
    QVERIFY(preview->testAttribute(Qt::WA_TransparentForMouseEvents));
    QVERIFY(preview->windowFlags().testFlag(Qt::WindowTransparentForInput));
    QVERIFY(preview->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
    QVERIFY(host.txtDate->hasFocus());
    host.form.move(host.form.pos() + QPoint(40, 30));
    // A window move arrives through the event loop, so the position is polled. The preview must
    // end up exactly at the box's lower left corner.
    QTRY_COMPARE(preview->pos(), host.txtDate->mapToGlobal(QPoint(0, host.txtDate->height())));
    QVERIFY(preview->isVisible());
}

void TstTypedDate::textWrittenReadsBackAsWritten()
{
    // In en_GB the short style is month first: what it writes reads back, what a user types both ways is refused.
    KalendoTest::useLocale("en_GB");
    HostForm host;
    host.picker->setTypingHelp(true);
    host.picker->setDate(QDate(2027, 1, 5));
    QCOMPARE(host.txtDate->text(), QStringLiteral("01/05/2027"));
    QCOMPARE(host.picker->date(), QDate(2027, 1, 5));
    // Written by code, 05/01/2027 is read in the month-first style as 1 May. The same characters
    // typed by a user are refused below, because a British reader may mean 5 January.
    host.txtDate->setText(QStringLiteral("05/01/2027"));
    QCOMPARE(host.picker->date(), QDate(2027, 5, 1));
    QVERIFY(!markOf(host.txtDate));
    typeInto(host.txtDate, QStringLiteral("05/01/2027"));
    QVERIFY(markOf(host.txtDate));
    QCOMPARE(host.picker->date(), QDate(2027, 5, 1));
    // The locale's own order as the style: no question.
    host.picker->setHvFormat(hvDatePicker::Custom);
    // Now style and locale agree on day first, so the text that was just refused is accepted as 5
    // January.
    host.picker->setSCustom(localeDatePattern(QLocale()));
    typeInto(host.txtDate, QStringLiteral("05/01/2027"));
    QVERIFY(!markOf(host.txtDate));
    QCOMPARE(host.picker->date(), QDate(2027, 1, 5));
    QCOMPARE(host.txtDate->text(), QStringLiteral("05/01/2027"));
}

// A date without a year normally lands ahead of today, but the range comes first. With 2026 alone
// allowed, 1/1 becomes 1 January 2026 although it is past, and a lone 5 becomes 5 December instead
// of 5 January 2027.
void TstTypedDate::yearLessDatesLandInTheRange()
{
    HostForm host;
    host.picker->setTypingHelp(true);
    host.picker->setDateRange(QDate(2026, 1, 1), QDate(2026, 12, 31));
    typeInto(host.txtDate, QStringLiteral("1/1"));
    QCOMPARE(host.txtDate->text(), QStringLiteral("01/01/2026"));
    typeInto(host.txtDate, QStringLiteral("5"));
    QCOMPARE(host.txtDate->text(), QStringLiteral("12/05/2026"));
    // From February 2027 on, no 1 January lies inside the range, so 1/1 is refused, while 3/1
    // finds its place in March 2027.
    host.picker->setDateRange(QDate(2027, 2, 1), QDate(2027, 12, 31));
    QSignalSpy rejected(host.picker, &hvDatePicker::typedTextRejected);
    typeInto(host.txtDate, QStringLiteral("1/1"));
    QCOMPARE(rejected.count(), 1);
    QCOMPARE(rejected.first().at(1).toString(), QStringLiteral("Before February 1, 2027"));
    typeInto(host.txtDate, QStringLiteral("3/1"));
    QCOMPARE(host.txtDate->text(), QStringLiteral("03/01/2027"));
}

// A refusal must not trap the user: the focus moves on, and the text stays with its mark.
void TstTypedDate::tabAwayKeepsAMarkedText()
{
    HostForm host;
    host.picker->setTypingHelp(true);
    typeInto(host.txtDate, QStringLiteral("13/13/13"), Qt::Key_Tab);
    QTRY_VERIFY(!host.txtDate->hasFocus());
    QCOMPARE(host.txtDate->text(), QStringLiteral("13/13/13"));
    QVERIFY(markOf(host.txtDate));
}

void TstTypedDate::closingTheWindowWhileARefusedTextIsTyped()
{
    // The editing ends as the window goes: the box is left as typed, and nothing is added to it.
    auto host = std::make_unique<HostForm>();
    host->picker->setTypingHelp(true);
    QSignalSpy rejected(host->picker, &hvDatePicker::typedTextRejected);
    typeInto(host->txtDate, QStringLiteral("soon"), Qt::Key_unknown);
    host->form.close();
    QCOMPARE(host->txtDate->text(), QStringLiteral("soon"));
    QVERIFY(!markOf(host->txtDate));
    host->form.show();
    typeInto(host->txtDate, QStringLiteral("no date either"), Qt::Key_unknown);
    // Destroys the form while the second text is still unfinished. Nothing is compared afterwards;
    // getting through the destruction is the check.
    host.reset();
}

void TstTypedDate::textWrittenByCodeIsNotRewritten()
{
    // Only typing is rewritten: a host's (or a pick's) text stays as written when the focus leaves.
    HostForm host;
    host.picker->setTypingHelp(true);
    // A widget gets the keyboard focus only in the active window, so the form is activated before
    // setFocus.
    QApplication::setActiveWindow(&host.form);
    host.txtDate->setFocus();
    QTRY_VERIFY(host.txtDate->hasFocus());
    host.txtDate->setText(QStringLiteral("31 dec 2026"));
    QTest::keyClick(host.txtDate, Qt::Key_Tab);
    QTRY_VERIFY(!host.txtDate->hasFocus());
    QCOMPARE(host.txtDate->text(), QStringLiteral("31 dec 2026"));
    QVERIFY(!markOf(host.txtDate));
}

void TstTypedDate::nextPickOpensOnTheLastGoodDate()
{
    HostForm host;
    host.picker->setTypingHelp(true);
    typeInto(host.txtDate, QStringLiteral("3/9/2025"));
    typeInto(host.txtDate, QStringLiteral("nonsense"));
    QVERIFY(markOf(host.txtDate));
    // The dialog is opened without an action on it. It must start on 9 March 2025, the last text
    // that could be read, and leave the refused text alone.
    const Seen seen = pick(host.picker, {});
    QCOMPARE(seen.date, QDate(2025, 3, 9));
    QCOMPARE(host.txtDate->text(), QStringLiteral("nonsense"));
}

// Without typing help there is no helper object at all, and the text is read strictly in the short
// style, so "31 dec 2026" gives a null date.
void TstTypedDate::offLeavesTheBoxAsTyped()
{
    HostForm host;
    QSignalSpy rejected(host.picker, &hvDatePicker::typedTextRejected);
    typeInto(host.txtDate, QStringLiteral("31 dec 2026"));
    QCOMPARE(host.txtDate->text(), QStringLiteral("31 dec 2026"));
    QVERIFY(!typingOf(host.picker));
    QVERIFY(!markOf(host.txtDate));
    QVERIFY(rejected.isEmpty());
    QCOMPARE(host.picker->date(), QDate());
}

// The setting is left out of the bag while it is off, so a stored form gains an entry only by
// using it. Loading it must also announce the change, once.
void TstTypedDate::storedOnlyWhenOn()
{
    hvDatePicker picker;
    PropertyBag off;
    picker.WriteProperties(off);
    QVERIFY(!off.contains(QStringLiteral("bTypingHelp")));
    picker.setTypingHelp(true);
    PropertyBag on;
    picker.WriteProperties(on);
    QCOMPARE(on.ReadProperty(QStringLiteral("bTypingHelp")), Value::boolean(true));
    hvDatePicker loaded;
    QSignalSpy changed(&loaded, &hvDatePicker::typingHelpChanged);
    loaded.ReadProperties(on);
    QVERIFY(loaded.typingHelp());
    QCOMPARE(changed.count(), 1);
}

void TstTypedDate::codeWrittenTextIsItsDate_data()
{
    QTest::addColumn<bool>("help");
    QTest::addColumn<bool>("bySetDate");
    QTest::addColumn<QDate>("date");

    // The range is 2026 and Sundays are closed; code may show anything.
    QTest::newRow("before the range, setDate") << true << true << QDate(2025, 5, 1);
    QTest::newRow("after the range, setText") << true << false << QDate(2027, 2, 1);
    QTest::newRow("closed day, setDate") << true << true << QDate(2026, 6, 7);
    // 7 June 2026 is a Sunday inside the range, so only the closed weekday is at stake.
    QTest::newRow("closed day, setText") << true << false << QDate(2026, 6, 7);
    QTest::newRow("outside, no typing help") << false << true << QDate(2025, 5, 1);
}

// Range and closed days bind what a user types, not what code writes. Each row changes the value
// from 3 March once and expects one signal and no mark, with typing help on or off.
void TstTypedDate::codeWrittenTextIsItsDate()
{
    QFETCH(bool, help);
    QFETCH(bool, bySetDate);
    QFETCH(QDate, date);
    HostForm host;
    host.picker->setDateRange(QDate(2026, 1, 1), QDate(2026, 12, 31));
    host.picker->setClosedWeekdays(hvDatePicker::Sunday);
    host.picker->setTypingHelp(help);
    host.picker->setDate(QDate(2026, 3, 3));
    QSignalSpy changed(host.picker, &hvDatePicker::dateChanged);
    if (bySetDate)
        host.picker->setDate(date);
    else
        host.txtDate->setText(date.toString(QStringLiteral("MM/dd/yyyy")));
    QCOMPARE(host.picker->date(), date);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toDate(), date);
    QVERIFY(!markOf(host.txtDate));

    // A text the user typed and typing help refused keeps the last good value.
    if (help) {
        typeInto(host.txtDate, QStringLiteral("01/02/2030"));
        QVERIFY(markOf(host.txtDate));
        // The date written by code counts as the last good value even when it is itself outside
        // the range or on a closed day.
        QCOMPARE(host.picker->date(), date);
    }
}

// Only the exact values "0" and "1" add a time. With anything else, even a "0" after a blank, the
// date is written alone although useTime is on.
void TstTypedDate::oneReadingOfTheTime_data()
{
    QTest::addColumn<QString>("timeFormat");
    QTest::addColumn<QString>("written");

    QTest::newRow("12-hour") << "0" << "05/04/2026 12:00 AM";
    QTest::newRow("24-hour") << "1" << "05/04/2026 00:00";
    QTest::newRow("empty: no time form") << "" << "05/04/2026";
    QTest::newRow("2: no time form") << "2" << "05/04/2026";
    QTest::newRow("0 with a blank: no time form") << " 0" << "05/04/2026";
}

// Writing and reading must agree on the time form, or the picker couldn't read back its own text.
// With "1", setDate writes 05/04/2026 00:00 and date() has to return 4 May from it.
void TstTypedDate::oneReadingOfTheTime()
{
    QFETCH(QString, timeFormat);
    QFETCH(QString, written);
    const QDate day(2026, 5, 4);
    HostForm host;
    host.picker->setUseTime(true);
    host.picker->setTimeFormat(timeFormat);
    host.picker->setDate(day);
    QCOMPARE(host.txtDate->text(), written);
    QCOMPARE(host.picker->date(), day);

    // Typing help reads and writes the same form.
    host.picker->setTypingHelp(true);
    typeInto(host.txtDate, QStringLiteral("5/4/2026"));
    QCOMPARE(host.txtDate->text(), written);
    QCOMPARE(host.picker->date(), day);
    QVERIFY(!markOf(host.txtDate));
}

// The pattern is day first while the locale, en_US, is month first, so the two disagree about any
// pair of numbers up to 12.
void TstTypedDate::customPatternIsReadInItsOwnOrder()
{
    HostForm host;
    host.picker->setHvFormat(hvDatePicker::Custom);
    host.picker->setSCustom(QStringLiteral("dd/mm/yy"));
    host.picker->setTypingHelp(true);
    const QDate may4(2026, 5, 4);
    host.picker->setDate(may4);
    QCOMPARE(host.txtDate->text(), QStringLiteral("04/05/26"));
    QCOMPARE(host.picker->date(), may4);
    // What the pattern writes is read in its own order, never in the locale's.
    typeInto(host.txtDate, QStringLiteral("04/05/26"));
    QCOMPARE(host.txtDate->text(), QStringLiteral("04/05/26"));
    QCOMPARE(host.picker->date(), may4);
    // Typed numbers that fit both orders, in a locale whose order is not the pattern's, are asked about.
    typeInto(host.txtDate, QStringLiteral("5/4/26"));
    // The pattern reads 5 April, the locale May 4. Unlike 04/05/26, this text lacks the zeros the
    // pattern writes, so it isn't taken for the pattern's own and the user is asked.
    QCOMPARE(host.txtDate->text(), QStringLiteral("5/4/26"));
    QVERIFY(markOf(host.txtDate));
    QCOMPARE(host.picker->date(), may4);
    // 25 can't be a month, so only the pattern's order fits and the text is completed to 25/04/26.
    typeInto(host.txtDate, QStringLiteral("25/4/26"));
    QCOMPARE(host.txtDate->text(), QStringLiteral("25/04/26"));
    QCOMPARE(host.picker->date(), QDate(2026, 4, 25));
    typeInto(host.txtDate, QStringLiteral("May 4, 2026"));
    QCOMPARE(host.txtDate->text(), QStringLiteral("04/05/26"));
}

// Value and signal part ways during typing: date() reads the box at once, while dateChanged waits
// for Return. Code that reacts to the signal therefore doesn't see half-typed dates.
void TstTypedDate::dateReadsTheBoxAsItStands()
{
    HostForm host;
    host.picker->setTypingHelp(true);
    host.picker->setDate(QDate(2026, 3, 3));
    QSignalSpy changed(host.picker, &hvDatePicker::dateChanged);
    typeInto(host.txtDate, QStringLiteral("12/24/2026"), Qt::Key_unknown);
    // Still typing: the value is what the box shows, the signal waits for the edit to finish.
    QCOMPARE(host.picker->date(), QDate(2026, 12, 24));
    QCOMPARE(changed.count(), 0);
    QTest::keyClick(host.txtDate, Qt::Key_Return);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(host.picker->date(), QDate(2026, 12, 24));
}

// A new style, time setting or bound control can change what the same text means, so the box is
// read again and dateChanged follows if the value differs.
void TstTypedDate::settingsChangeReadsAgain()
{
    HostForm host;
    host.txtDate->setText(QStringLiteral("Aug 03, 2000"));
    QCOMPARE(host.picker->date(), QDate());
    QSignalSpy changed(host.picker, &hvDatePicker::dateChanged);
    host.picker->setHvFormat(hvDatePicker::MedDate);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toDate(), QDate(2000, 8, 3));
    host.txtDate->setText(QStringLiteral("Aug 03, 2000 14:05"));
    QCOMPARE(host.picker->date(), QDate());
    host.picker->setUseTime(true);
    // Turning the time on isn't enough to read 14:05 here; the 24-hour form has to be chosen as
    // well.
    QCOMPARE(host.picker->date(), QDate());
    host.picker->setTimeFormat(QStringLiteral("1"));
    QCOMPARE(host.picker->date(), QDate(2000, 8, 3));
    // The three changes are the new style, the text with a time that made the value null, and the
    // time format that made it readable. Turning the time on left it null and sent nothing.
    QCOMPARE(changed.count(), 3);
    // Another bound control is read too.
    auto *other = new QLineEdit(&host.form);
    other->setObjectName(QStringLiteral("txtOther"));
    host.picker->setCtlItem(QStringLiteral("txtOther"));
    // The new box is empty, so the value drops from 3 August 2000 to null, which is the fourth
    // change.
    QCOMPARE(host.picker->date(), QDate());
    QCOMPARE(changed.count(), 4);
}

void TstTypedDate::writtenBeforeTheFormIsShown()
{
    // The usual order for a mapped form: build, write, show later.
    QWidget form;
    auto *box = new QLineEdit(&form);
    box->setObjectName(QStringLiteral("txtDate"));
    auto *picker = new hvDatePicker(&form);
    picker->setCtlItem(QStringLiteral("txtDate"));
    // From here on any warning fails the test, among them the one setDate gives when it finds no
    // bound control. It shows that the box is found by name before the form is visible.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    picker->setDate(QDate(2026, 5, 4));
    QCOMPARE(box->text(), QStringLiteral("05/04/2026"));
    QCOMPARE(picker->date(), QDate(2026, 5, 4));
    form.show();
    QCOMPARE(picker->ParentForm(), &form);
    QCOMPARE(picker->date(), QDate(2026, 5, 4));
}

void TstTypedDate::cancelledPickKeepsTheLastPick()
{
    HostForm host;
    host.picker->setUseTime(true);
    host.picker->setTimeFormat(QStringLiteral("1"));
    QSignalSpy lastPick(host.picker, &hvDatePicker::lastPickChanged);
    // Closes the dialog with its button at index 1, which cancels: the box stays empty and no last
    // pick is recorded.
    pick(host.picker, [](frmHVCalendar *d) { QTest::mouseClick(cmdAction(d, 1), Qt::LeftButton); });
    QCOMPARE(host.txtDate->text(), QString());
    QCOMPARE(lastPick.count(), 0);
    // The clock's time the cancelled dialog opened on is no pick's.
    host.picker->setDate(QDate(2026, 5, 4));
    QCOMPARE(host.txtDate->text(), QStringLiteral("05/04/2026 00:00"));
    pick(host.picker, okOnTime(QDate(2026, 5, 6), QStringLiteral("14"), QStringLiteral("20")));
    host.picker->setDate(QDate(2026, 5, 7));
    // setDate carries no time of its own, so it takes 14:20 from the pick that was confirmed with
    // OK.
    QCOMPARE(host.txtDate->text(), QStringLiteral("05/07/2026 14:20"));
}

void TstTypedDate::previewTellsASkippedTime()
{
    // A POSIX zone rule: summer time starts on the last Sunday in March at 02:00, when clocks jump
    // to 03:00. In 2026 that is 29 March, so 02:30 is missing that day and the preview names 03:30
    // instead.
    ZoneScope zone("CET-1CEST,M3.5.0,M10.5.0/3");
    HostForm host;
    host.picker->setUseTime(true);
    host.picker->setTimeFormat(QStringLiteral("1"));
    host.picker->setTypingHelp(true);
    typeInto(host.txtDate, QStringLiteral("03/29/2026 02:30"), Qt::Key_unknown);
    QLabel *preview = typingOf(host.picker)->preview();
    QVERIFY(preview && preview->isVisible());
    QVERIFY2(preview->text().contains(QStringLiteral("02:30 does not exist on March 29; 03:30")),
             qPrintable(preview->text()));
    // The same time a day later exists, so the hint must go.
    typeInto(host.txtDate, QStringLiteral("03/30/2026 02:30"), Qt::Key_unknown);
    QVERIFY(!preview->text().contains(QStringLiteral("does not exist")));
}

// Provides main with the application object that widgets need. The moc file is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TstTypedDate)
#include "tst_TypedDate.moc"
