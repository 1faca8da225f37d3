// A picker in another calendar: the property and its storage, the texts it writes and reads, typing help,
// the pick opening on the box's date and the delegate's cells; on Wednesday, 16 December 2026 (25 Azar 1405).
#include "PickerTestSupport.h"

#include "common/TestSupport.h"
#include "picker/DateDelegate.h"
#include "picker/TypingHelp.h"
#include "picker/hvDatePicker_p.h"
#include "platform/Automation.h"
#include "platform/CalendarSystem.h"
#include "platform/Clock.h"
#include "platform/PlatformError.h"
#include "platform/PropertyBag.h"

#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>

using namespace Kalendo;
using namespace PickerTest;

namespace {

// Sets a picker, and the delegate built on one, to another calendar and checks the texts they
// write and read. The dates themselves are plain QDates that belong to no calendar; only the texts
// differ. Nowruz1405 is written as 1 Farvardin 1405 in the Jalali calendar and Rajab1448 as 1
// Rajab 1448 in the Islamic one. The property and its storage come first, then the box's text,
// typing help, the pick and at last the delegate.
const QDate Today(2026, 12, 16);
const QDate Nowruz1405(2026, 3, 21);
const QDate Rajab1448(2026, 12, 11);

} // namespace

class TstPickerCalendars : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { KalendoTest::useLocale("en_US"); }
    void init() { Clock::pin(QDateTime(Today, QTime(9, 30))); }
    // Runs after each row, even one that failed halfway, so a test that switches to fa_IR or ar_SA
    // does not pass its locale on to the next.
    void cleanup() { KalendoTest::useLocale("en_US"); }

    void propertyTakesNamesAndRefusesOthers();
    void storedOnlyWhenNotAtDefault();
    void badStoredCalendarEndsTheReading_data();
    void badStoredCalendarEndsTheReading();
    void stylesWriteAndReadInTheCalendar_data();
    void stylesWriteAndReadInTheCalendar();
    void localeDigitsWrittenBothRead();
    void changingTheCalendarReadsTheBoxAgain();
    void typingHelpReadsInTheCalendar_data();
    void typingHelpReadsInTheCalendar();
    void reasonsInTheTextsDigits_data();
    void reasonsInTheTextsDigits();
    void typedTextIsRewrittenWithPreview();
    void pickOpensOnTheBoxsDate();
    void yearBoxTakesTheTextsDigits();
    void delegateShowsInTheTemplatesCalendar();
    void delegateEditsInTheTemplatesCalendar();
};

void TstPickerCalendars::propertyTakesNamesAndRefusesOthers()
{
    hvDatePicker picker;
    QCOMPARE(picker.calendarSystem(), hvDatePicker::Gregorian);
    QCOMPARE(picker.localeDigits(), false);
    QSignalSpy changed(&picker, &hvDatePicker::calendarSystemChanged);
    // The property takes the enumerator's name as text, the way a form file or a script would give
    // it.
    QVERIFY(picker.setProperty("calendarSystem", QStringLiteral("Jalali")));
    QCOMPARE(picker.calendarSystem(), hvDatePicker::Jalali);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).value<hvDatePicker::CalendarSystem>(), hvDatePicker::Jalali);
    picker.setProperty("calendarSystem", QStringLiteral("Jalali"));
    QCOMPARE(changed.count(), 1); // no change, no signal
    // The calendars used in this file are numbered 0 to 3, so 4 is the first number past the end.
    for (int bad : {4, -1, 99}) {
        // Set up inside the loop because one call covers a single message, and each refused number
        // gives its own.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^hvDatePicker::setCalendarSystem: ")));
        picker.setCalendarSystem(bad);
        QCOMPARE(picker.calendarSystem(), hvDatePicker::Jalali);
    }
    // Three refusals later the count is still 1, so a refused number sends no signal.
    QCOMPARE(changed.count(), 1);
    QVERIFY(picker.setProperty("calendarSystem", QStringLiteral("IslamicCivil")));
    QCOMPARE(picker.calendarSystem(), hvDatePicker::IslamicCivil);
    QVERIFY(picker.setProperty("localeDigits", true));
    QCOMPARE(picker.localeDigits(), true);
}

void TstPickerCalendars::storedOnlyWhenNotAtDefault()
{
    hvDatePicker plain;
    PropertyBag plainBag;
    plain.WriteProperties(plainBag);
    QVERIFY(!plainBag.contains(QStringLiteral("icalendar")) && !plainBag.contains(QStringLiteral("blocaledigits")));

    hvDatePicker picker;
    picker.setCalendarSystem(hvDatePicker::Jalali);
    picker.setLocaleDigits(true);
    PropertyBag bag;
    picker.WriteProperties(bag);
    // The lists are compared in order, so the two new entries must also come after the ones a
    // plain picker writes.
    QCOMPARE(keysOf(bag), keysOf(plainBag) + QStringList({"icalendar", "blocaledigits"}));
    // The kind is checked as well as the value: the bag holds the number 1, not the name Jalali,
    // and a stored name would be refused on reading.
    QCOMPARE(Value::kindOf(bag.ReadProperty(QStringLiteral("iCalendar"))), Value::Kind::Long);
    QCOMPARE(Value::toLong(bag.ReadProperty(QStringLiteral("iCalendar"))), 1);

    QWidget form;
    hvDatePicker loaded(&form);
    QSignalSpy changed(&loaded, &hvDatePicker::calendarSystemChanged);
    loaded.ReadProperties(bag);
    QCOMPARE(loaded.calendarSystem(), hvDatePicker::Jalali);
    QCOMPARE(loaded.localeDigits(), true);
    QCOMPARE(changed.count(), 1);

    // Back at Gregorian and saved over the same bag: the entries go.
    loaded.setCalendarSystem(hvDatePicker::Gregorian);
    loaded.setLocaleDigits(false);
    loaded.WriteProperties(bag);
    QCOMPARE(keysOf(bag), keysOf(plainBag));
}

void TstPickerCalendars::badStoredCalendarEndsTheReading_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<int>("error");
    // One past Julian's 3. Numbers out of range and values of the wrong type end in different
    // errors.
    QTest::newRow("4") << Value::longValue(4) << int(ErrorNumber::InvalidPropertyValue);
    QTest::newRow("-1") << Value::longValue(-1) << int(ErrorNumber::InvalidPropertyValue);
    // setProperty accepts this name, but the bag's entry must be a number, so here it is a type
    // mismatch.
    QTest::newRow("text") << Value::text(QStringLiteral("Jalali")) << int(ErrorNumber::TypeMismatch);
}

void TstPickerCalendars::badStoredCalendarEndsTheReading()
{
    QFETCH(QVariant, stored);
    QFETCH(int, error);
    QWidget form;
    hvDatePicker picker(&form);
    PropertyBag bag;
    bag.WriteProperty(QStringLiteral("iCalendar"), stored);
    // A valid entry beside the bad one. It must stay unread: localeDigits is still false
    // afterwards, which shows that the error stopped the rest of the reading.
    bag.WriteProperty(QStringLiteral("bLocaleDigits"), Value::boolean(true));
    QCOMPARE(KalendoTest::errorOf([&] { picker.ReadProperties(bag); }), error);
    QCOMPARE(picker.calendarSystem(), hvDatePicker::Gregorian);
    QCOMPARE(picker.localeDigits(), false);
    QCOMPARE(picker.ParentForm(), nullptr);
}

void TstPickerCalendars::stylesWriteAndReadInTheCalendar_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("system");
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("custom");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("expected");
    // Turns plain literals into the exact column types. The expected text stays a QString because
    // Persian and Arabic letters do not fit Latin-1.
    auto row = [](const char *name, const char *locale, int system, int format, const char *custom, QDate date,
                  const QString &expected) {
        QTest::newRow(name) << QString::fromLatin1(locale) << system << format << QString::fromLatin1(custom) << date
                            << expected;
    };
    row("jalali SmallDate", "en_US", 1, 0, "", Nowruz1405, "01/01/1405");
    row("jalali MedDate", "en_US", 1, 1, "", Nowruz1405, "Farvardin 01, 1405");
    row("jalali LongDate", "en_US", 1, 2, "", Nowruz1405, "Farvardin 01, 1405");
    // Format 3 with an empty custom text falls back to the locale's own short form: year first and
    // without leading zeros in fa_IR. The digits stay ASCII because localeDigits is off.
    row("jalali general", "fa_IR", 1, 3, "", Nowruz1405, "1405/1/1");
    row("jalali custom", "en_US", 1, 3, "dddd d mmmm yyyy", Nowruz1405, "Saturday 1 Farvardin 1405");
    // 1403 is a leap year, so Esfand has a 30th day. It is 20 March 2025, the day before the next
    // year begins.
    row("jalali custom fa_IR", "fa_IR", 1, 3, "d mmmm yyyy", QDate(2025, 3, 20), QStringLiteral("30 اسفند 1403"));
    row("islamic SmallDate", "en_US", 2, 0, "", Rajab1448, "07/01/1448");
    // The Islamic medium style shortens the month to Raj., while the Jalali one above writes it in
    // full, the same as its long style.
    row("islamic MedDate", "en_US", 2, 1, "", Rajab1448, "Raj. 01, 1448");
    row("islamic LongDate", "en_US", 2, 2, "", Rajab1448, "Rajab 01, 1448");
    row("islamic custom ar_SA", "ar_SA", 2, 3, "d mmmm yyyy", Rajab1448, QStringLiteral("1 رجب 1448"));
    // The Julian calendar runs 13 days behind in this century, so 14 January is written as 1
    // January.
    row("julian SmallDate", "en_US", 3, 0, "", QDate(2026, 1, 14), "01/01/2026");
    row("gregorian unchanged", "en_US", 0, 0, "", Nowruz1405, "03/21/2026");
}

void TstPickerCalendars::stylesWriteAndReadInTheCalendar()
{
    QFETCH(QString, locale);
    QFETCH(int, system);
    QFETCH(int, format);
    QFETCH(QString, custom);
    QFETCH(QDate, date);
    QFETCH(QString, expected);
    // The temporary byte array lives until the end of the statement, so the pointer stays valid
    // during the call.
    KalendoTest::useLocale(locale.toLatin1().constData());
    HostForm host;
    host.picker->setCalendarSystem(system);
    host.picker->setHvFormat(format);
    host.picker->setSCustom(custom);
    // Set last, so that the text is written with the calendar and format chosen above.
    host.picker->setDate(date);
    QCOMPARE(host.txtDate->text(), expected);
    // Read back in the calendar, as the picker's value and as the pick's opening date.
    QCOMPARE(host.picker->date(), date);
}

void TstPickerCalendars::localeDigitsWrittenBothRead()
{
    KalendoTest::useLocale("fa_IR");
    HostForm host;
    host.picker->setCalendarSystem(hvDatePicker::Jalali);
    host.picker->setLocaleDigits(true);
    // Time is switched on so that its digits are tested too. setDate gives only a day, so the time
    // written is midnight.
    host.picker->setUseTime(true);
    host.picker->setTimeFormat(QStringLiteral("1"));
    host.picker->setDate(Nowruz1405);
    QCOMPARE(host.txtDate->text(), QStringLiteral("۰۱/۰۱/۱۴۰۵ ۰۰:۰۰"));
    QCOMPARE(host.picker->date(), Nowruz1405);
    // ASCII digits are put in while localeDigits is on: the setting governs writing, and reading
    // takes both kinds. The order is month first, so this is 2 Farvardin, one day after Nowruz.
    host.txtDate->setText(QStringLiteral("01/02/1405 10:30"));
    QCOMPARE(host.picker->date(), Nowruz1405.addDays(1));
    // Off, the digits are ASCII again; Persian ones are still read.
    host.picker->setLocaleDigits(false);
    host.picker->setDate(Nowruz1405);
    QCOMPARE(host.txtDate->text(), QStringLiteral("01/01/1405 00:00"));
    host.txtDate->setText(QStringLiteral("۰۱/۰۳/۱۴۰۵ ۱۰:۳۰"));
    QCOMPARE(host.picker->date(), Nowruz1405.addDays(2));
}

void TstPickerCalendars::changingTheCalendarReadsTheBoxAgain()
{
    HostForm host;
    host.txtDate->setText(QStringLiteral("01/01/1405"));
    QCOMPARE(host.picker->date(), QDate()); // no Gregorian day
    QSignalSpy changed(host.picker, &hvDatePicker::dateChanged);
    // The text in the box stays the same; only its reading changes, from no date to 21 March 2026,
    // and that is one change of value.
    host.picker->setProperty("calendarSystem", QStringLiteral("Jalali"));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(host.picker->date(), Nowruz1405);
}

void TstPickerCalendars::typingHelpReadsInTheCalendar_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("system");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("expected");
    QTest::addColumn<QString>("reason");
    // A row without a reason is one that must be read. An empty date stands for a refused text and
    // comes with the reason expected.
    auto row = [](const char *name, const char *locale, int system, const QString &text, QDate expected,
                  const QString &reason = {}) {
        QTest::newRow(name) << QString::fromLatin1(locale) << system << text << expected << reason;
    };
    row("Persian digits", "fa_IR", 1, QStringLiteral("۱۴۰۵/۱/۱"), Nowruz1405);
    row("English name", "en_US", 1, "Farvardin 1, 1405", Nowruz1405);
    // 1404 is a common year, so Esfand ends on the 29th. The same day in 1403 exists and is used
    // in other tests here.
    row("Esfand 30 in a common year", "en_US", 1, "Esfand 30, 1404", {}, "Esfand 1404 has 29 days");
    row("month 13", "en_US", 1, "13/1/1405", {}, "There is no month 13; a year has 12");
    // The limits are the default range put into Jalali years: 1 January 1900 falls in 1278 and 31
    // December 2100 in 1479.
    row("year outside the range's", "en_US", 1, "1/1/1500", {}, "Invalid year!  Year must be between 1278 and 1479.");
    row("Rajab", "en_US", 2, "Rajab 1, 1448", Rajab1448);
    // Day first in ar_SA: 1/7 is the first day of month 7, Rajab. Read month first, it would be
    // the seventh of Muharram.
    row("Arabic-Indic digits", "ar_SA", 2, QStringLiteral("١/٧/١٤٤٨"), Rajab1448);
}

void TstPickerCalendars::typingHelpReadsInTheCalendar()
{
    QFETCH(QString, locale);
    QFETCH(int, system);
    QFETCH(QString, text);
    QFETCH(QDate, expected);
    QFETCH(QString, reason);
    KalendoTest::useLocale(locale.toLatin1().constData());
    HostForm host;
    host.picker->setCalendarSystem(system);
    host.picker->setTypingHelp(true);
    // The text is handed straight to the reading, so the result does not depend on focus or key
    // events.
    const BoxReading reading = PickerAccess::readText(*host.picker, text, false, false, true);
    QCOMPARE(reading.date, expected);
    QCOMPARE(reading.kind, expected.isValid() ? BoxReading::Date : BoxReading::NotADate);
    QCOMPARE(reading.reason, reason);
}

void TstPickerCalendars::reasonsInTheTextsDigits_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("Esfand 30 in a common year") << "1404/12/30";
    QTest::newRow("month 13") << "1405/13/1";
    QTest::newRow("year outside the range's") << "1500/1/1";
}

void TstPickerCalendars::reasonsInTheTextsDigits()
{
    QFETCH(QString, text);
    KalendoTest::useLocale("fa_IR");
    HostForm host;
    host.picker->setCalendarSystem(hvDatePicker::Jalali);
    host.picker->setTypingHelp(true);
    // 1 January 2026 falls in the Jalali year 1404. The years 1404 and 1405 therefore stay within
    // the range, and only 1500 is refused for its year.
    host.picker->setMinimumDate(QDate(2026, 1, 1));
    const QString ascii = PickerAccess::readText(*host.picker, text, false, false, true).reason;
    QVERIFY(!ascii.isEmpty());
    // Converting to ASCII changes nothing, so the reason had no Persian digits although the locale
    // is fa_IR.
    QCOMPARE(withAsciiDigits(ascii), ascii);
    host.picker->setLocaleDigits(true);
    const QString reason = PickerAccess::readText(*host.picker, text, false, false, true).reason;
    // The expected text is built from the first reason, so the two may differ in their digits and
    // nothing else.
    QCOMPARE(reason, withLocaleDigits(ascii, QLocale()));
    // Without this the comparison above would also pass if the reason had no digits to convert.
    QVERIFY(reason != ascii);
}

void TstPickerCalendars::typedTextIsRewrittenWithPreview()
{
    HostForm host;
    host.picker->setCalendarSystem(hvDatePicker::Jalali);
    host.picker->setHvFormat(hvDatePicker::LongDate);
    host.picker->setTypingHelp(true);
    // Qt::Key_unknown replaces the key that typeInto would send by default, so the edit is still
    // open and its preview can be checked. Return is pressed separately below.
    typeInto(host.txtDate, QStringLiteral("1 far 1405"), Qt::Key_unknown);
    QLabel *preview = host.picker->findChild<TypingHelp *>()->preview();
    QVERIFY(preview && preview->isVisible());
    QCOMPARE(preview->text(), QStringLiteral("Saturday, Farvardin 1, 1405"));
    QTest::keyClick(host.txtDate, Qt::Key_Return);
    // The preview adds the weekday and writes a plain 1, while the box gets the picker's own long
    // format with 01.
    QCOMPARE(host.txtDate->text(), QStringLiteral("Farvardin 01, 1405"));
    QCOMPARE(host.picker->date(), Nowruz1405);
    // A day the calendar lacks stays as typed, marked with the reason; the value keeps the last good date.
    QSignalSpy refused(host.picker, &hvDatePicker::typedTextRejected);
    typeInto(host.txtDate, QStringLiteral("Esfand 30 1404"));
    QCOMPARE(host.txtDate->text(), QStringLiteral("Esfand 30 1404"));
    QCOMPARE(refused.count(), 1);
    QCOMPARE(refused.at(0).at(1).toString(), QStringLiteral("Esfand 1404 has 29 days"));
    QCOMPARE(host.picker->date(), Nowruz1405);
}

void TstPickerCalendars::pickOpensOnTheBoxsDate()
{
    KalendoTest::MessageBoxRecorder boxes;
    HostForm host;
    host.picker->setCalendarSystem(hvDatePicker::Jalali);
    // The last day of leap year 1403. If it were read in the wrong calendar or taken as a common
    // year, the dialog could not open on 20 March 2025.
    host.txtDate->setText(QStringLiteral("12/30/1403"));
    // OK is pressed on a different day than the one the dialog opens on, so the opening date and
    // the picked date can be told apart.
    const Seen seen = pick(host.picker, okOn(Nowruz1405));
    QCOMPARE(seen.date, QDate(2025, 3, 20));
    QCOMPARE(host.txtDate->text(), QStringLiteral("01/01/1405"));
    QCOMPARE(host.picker->lastPick(), QDateTime(Nowruz1405, QTime(0, 0)));
    QVERIFY(boxes.calls.isEmpty());
}

void TstPickerCalendars::yearBoxTakesTheTextsDigits()
{
    KalendoTest::useLocale("fa_IR");
    HostForm host;
    host.picker->setCalendarSystem(hvDatePicker::Jalali);
    QString year;
    pick(host.picker, [&year](frmHVCalendar *d) {
        year = d->findChild<QLineEdit *>(QStringLiteral("txtYear"))->text();
        QTest::mouseClick(cmdAction(d, 1), Qt::LeftButton);
    });
    // This test puts no date in the box, so the year is that of the pinned today, 25 Azar 1405.
    // Its digits are ASCII although the locale is fa_IR.
    QCOMPARE(year, QStringLiteral("1405"));
    host.picker->setLocaleDigits(true);
    pick(host.picker, [&year](frmHVCalendar *d) {
        year = d->findChild<QLineEdit *>(QStringLiteral("txtYear"))->text();
        QTest::mouseClick(cmdAction(d, 1), Qt::LeftButton);
    });
    // The same dialog is asked again after only localeDigits has changed, so the digits must
    // follow the picker at each pick.
    QCOMPARE(year, QString::fromUtf8("۱۴۰۵"));
}

void TstPickerCalendars::delegateShowsInTheTemplatesCalendar()
{
    DateDelegate delegate;
    delegate.templatePicker().setCalendarSystem(hvDatePicker::IslamicCivil);
    delegate.templatePicker().setHvFormat(hvDatePicker::LongDate);
    QCOMPARE(delegate.displayText(QVariant(Rajab1448), QLocale()), QStringLiteral("Rajab 01, 1448"));
    // An empty cell shows empty text, not today's date or an error.
    QCOMPARE(delegate.displayText(QVariant(), QLocale()), QString());
    // Copied from another picker with the rest of its settings.
    hvDatePicker source;
    source.setCalendarSystem(hvDatePicker::Jalali);
    source.setLocaleDigits(true);
    KalendoTest::useLocale("fa_IR");
    delegate.setTemplatePicker(source);
    // The long format set earlier is gone as well: the numeric text comes from the source picker's
    // own format.
    QCOMPARE(delegate.displayText(QVariant(Nowruz1405), QLocale()), QStringLiteral("۰۱/۰۱/۱۴۰۵"));
}

void TstPickerCalendars::delegateEditsInTheTemplatesCalendar()
{
    QStandardItemModel model(1, 1);
    model.setData(model.index(0, 0), Nowruz1405);
    // The model is the delegate's parent because setItemDelegate takes no ownership. The view is
    // declared later and so is destroyed first, while the delegate still exists.
    auto *delegate = new DateDelegate(&model);
    delegate->templatePicker().setCalendarSystem(hvDatePicker::Jalali);
    delegate->templatePicker().setHvFormat(hvDatePicker::SmallDate);
    QTableView view;
    view.setModel(&model);
    view.setItemDelegate(delegate);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // The editor needs keyboard focus, which only a widget in the active window gets.
    QApplication::setActiveWindow(&view);
    // F2 edits the current cell, so this has to come before the key press.
    view.setCurrentIndex(model.index(0, 0));
    view.setFocus();
    QTest::keyClick(view.viewport(), Qt::Key_F2);
    auto *edit = view.findChild<QLineEdit *>(QStringLiteral("dateText"));
    QVERIFY(edit && edit->isVisible());
    QCOMPARE(edit->text(), QStringLiteral("01/01/1405"));
    typeInto(edit, QStringLiteral("Esfand 30 1403"));
    // The model gets a calendar-free QDate.
    QCOMPARE(model.data(model.index(0, 0)), QVariant(QDate(2025, 3, 20)));
    // Even the display role holds a QDate. The Jalali text is made by the delegate when it paints,
    // and no formatted string ends up in the model.
    QCOMPARE(model.data(model.index(0, 0), Qt::DisplayRole).metaType(), QMetaType::fromType<QDate>());
}

QTEST_MAIN(TstPickerCalendars)
#include "tst_PickerCalendars.moc"
