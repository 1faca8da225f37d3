// Bad settings and bad typing in a real pick: each either works as the
// picker's rules say or ends with a clear message, and nothing is written
// where nothing should be.

#include "PickerTestSupport.h"
#include "picker/hvDatePicker_p.h"

#include "calendar/MaskedEdit.h"
#include "common/TestSupport.h"
#include "platform/Clock.h"
#include "platform/DateFormat.h"
#include "platform/FormDescription.h"
#include "platform/PlatformError.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace Kalendo;
using namespace PickerTest;

namespace {
const QDate Aug3(2000, 8, 3);
const QString Untouched = QStringLiteral("untouched");
const QString NoControl = QStringLiteral("Error:  -2147220990\r\nNo object has been associated with the Control.");
const QString TypeMismatch = QStringLiteral("Error:  %1\r\n%2")
                                 .arg(ErrorNumber::TypeMismatch)
                                 .arg(PlatformError::standardDescription(ErrorNumber::TypeMismatch));
const QString InvalidYear = QStringLiteral("Invalid year!  Year must be between 1900 and 2100.");

QString longPattern()
{
    QString pattern;
    while (pattern.size() < 100000)
        pattern += QStringLiteral("yyyy-mm-dd ");
    pattern.truncate(100000);
    return pattern;
}

// What the user does to the year box before OK: nothing, type, or paste with Ctrl+V.
const DialogAction leaveYear = [](frmHVCalendar *) {};

MaskedEdit *selectYear(frmHVCalendar *d)
{
    MaskedEdit *year = txtYear(d);
    year->setFocus();
    year->setSelection(0, 4);
    return year;
}

DialogAction typeYear(const QString &keys)
{
    return [keys](frmHVCalendar *d) { QTest::keyClicks(selectYear(d), keys); };
}

DialogAction pasteYear(const QString &text)
{
    return [text](frmHVCalendar *d) {
        MaskedEdit *year = selectYear(d);
        QApplication::clipboard()->setText(text);
        QTest::keyClick(year, Qt::Key_V, Qt::ControlModifier);
    };
}
} // namespace

class TstBadInputPicker : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        KalendoTest::useLocale("en_US");
    }

    void init()
    {
        // Today is not the date picked, so a write of "today" shows up as a fault.
        Clock::pin(QDateTime(QDate(2001, 1, 15), QTime(10, 0)));
    }

    void pick_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("custom");
        QTest::addColumn<bool>("useTime");
        QTest::addColumn<QString>("timeFormat");
        QTest::addColumn<QVariant>("ctlItem");
        QTest::addColumn<DialogAction>("yearAction");
        QTest::addColumn<bool>("dialogShown");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("written"); // Untouched: the bound control keeps its text

        const QVariant bound = QStringLiteral("txtDate");
        const QStringList none;
        // A date style outside 0..3 gives an empty date part, and that empty text is the result.
        QTest::newRow("hvFormat -1") << -1 << "" << false << "0" << bound << leaveYear << true << none << "";
        QTest::newRow("hvFormat 7") << 7 << "" << false << "0" << bound << leaveYear << true << none << "";
        QTest::newRow("hvFormat 2147483647") << 2147483647 << "" << false << "0" << bound << leaveYear << true
                                             << none << "";

        // A time form that is no number fails before the dialog; a number other than "0" or "1" as
        // text shows the dialog and then writes nothing.
        QTest::newRow("TimeFormat empty") << 0 << "" << true << "" << bound << leaveYear << false
                                          << QStringList{TypeMismatch} << Untouched;
        QTest::newRow("TimeFormat 2") << 0 << "" << true << "2" << bound << leaveYear << true << none << Untouched;
        QTest::newRow("TimeFormat blank 0") << 0 << "" << true << " 0" << bound << leaveYear << true << none
                                            << Untouched;
        QTest::newRow("TimeFormat 0.0") << 0 << "" << true << "0.0" << bound << leaveYear << true << none << Untouched;
        QTest::newRow("TimeFormat empty, no time") << 0 << "" << false << "" << bound << leaveYear << true << none
                                                   << "08/03/2000";

        const QStringList noControl{NoControl};
        QTest::newRow("ctlItem unset") << 0 << "" << false << "0" << QVariant() << leaveYear << false << noControl
                                       << Untouched;
        QTest::newRow("ctlItem empty text") << 0 << "" << false << "0" << QVariant(QString()) << leaveYear << false
                                            << noControl << Untouched;
        QTest::newRow("ctlItem 0") << 0 << "" << false << "0" << Value::integer(0) << leaveYear << false
                                   << noControl << Untouched;
        QTest::newRow("ctlItem a number") << 0 << "" << false << "0" << Value::longValue(5) << leaveYear << false
                                          << noControl << Untouched;
        QTest::newRow("ctlItem trailing blank") << 0 << "" << false << "0" << QVariant(QStringLiteral("txtDate "))
                                                << leaveYear << false << noControl << Untouched;

        // The year box: a year outside 1900..2100 is refused with a warning and replaced by this
        // year, day 1, in the month shown; anything less than four digits is no year yet.
        const QStringList warned{InvalidYear};
        QTest::newRow("year 0000") << 0 << "" << false << "0" << bound << typeYear("0000") << true << warned
                                   << "08/01/2001";
        QTest::newRow("year 1899") << 0 << "" << false << "0" << bound << typeYear("1899") << true << warned
                                   << "08/01/2001";
        QTest::newRow("year 2101") << 0 << "" << false << "0" << bound << typeYear("2101") << true << warned
                                   << "08/01/2001";
        QTest::newRow("year partly typed") << 0 << "" << false << "0" << bound << typeYear("20") << true << none
                                           << "08/03/2000";
        QTest::newRow("year letters") << 0 << "" << false << "0" << bound << typeYear("abcd") << true << none
                                      << "08/03/2000";
        QTest::newRow("year paste 12345") << 0 << "" << false << "0" << bound << pasteYear("12345") << true
                                          << warned << "08/01/2001";
        QTest::newRow("year paste 2031") << 0 << "" << false << "0" << bound << pasteYear("2031") << true << none
                                         << "08/01/2031";
    }

    void pick()
    {
        QFETCH(int, format);
        QFETCH(QString, custom);
        QFETCH(bool, useTime);
        QFETCH(QString, timeFormat);
        QFETCH(QVariant, ctlItem);
        QFETCH(DialogAction, yearAction);
        QFETCH(bool, dialogShown);
        QFETCH(QStringList, messages);
        QFETCH(QString, written);

        HostForm host;
        host.txtDate->setText(Untouched);
        host.picker->setHvFormat(format);
        host.picker->setSCustom(custom);
        host.picker->setUseTime(useTime);
        host.picker->setTimeFormat(timeFormat);
        host.picker->setCtlItem(ctlItem);
        KalendoTest::MessageBoxRecorder boxes;
        KalendoTest::BeepCounter beeps;
        bool leftOpen = false;
        const Seen seen = PickerTest::pick(
            host.picker,
            [&](frmHVCalendar *d) {
                d->showDate(Aug3);
                yearAction(d);
                clickOk(d);
            },
            &leftOpen);

        QCOMPARE(seen.shown, dialogShown);
        QVERIFY(!leftOpen);
        QVERIFY(!dialog()->isVisible());
        QStringList texts;
        for (const auto &call : boxes.calls)
            texts << call.text;
        QCOMPARE(texts, messages);
        QCOMPARE(host.txtDate->text(), written);
        if (written == Untouched) // nothing but the seed of a time pick that got as far as the dialog
            QCOMPARE(PickerAccess::StartDate(*host.picker), dialogShown ? DateFormat::generalDate(Clock::now()) : QString());
        else
            QCOMPARE(PickerAccess::StartDate(*host.picker), written);
    }

    void hugeCustomPattern()
    {
        // 100 000 characters of pattern: the pick stays quick and the whole result reaches StartDate;
        // the bound text box keeps what it can hold.
        HostForm host;
        host.picker->setHvFormat(hvDatePicker::Custom);
        host.picker->setSCustom(longPattern());
        KalendoTest::MessageBoxRecorder boxes;
        const Seen seen = PickerTest::pick(host.picker, okOn(Aug3));
        QVERIFY(seen.shown);
        QVERIFY(boxes.calls.isEmpty());
        QString expected;
        while (expected.size() < 100000)
            expected += QStringLiteral("2000-08-03 ");
        expected.truncate(100000);
        QCOMPARE(PickerAccess::StartDate(*host.picker), expected);
        QCOMPARE(host.txtDate->text(), expected.left(host.txtDate->maxLength()));
    }

    void unterminatedQuoteInHugePattern()
    {
        HostForm host;
        host.picker->setHvFormat(hvDatePicker::Custom);
        host.picker->setSCustom(QLatin1Char('"') + QString(99999, QLatin1Char('d')));
        KalendoTest::MessageBoxRecorder boxes;
        const Seen seen = PickerTest::pick(host.picker, okOn(Aug3));
        QVERIFY(seen.shown);
        QVERIFY(boxes.calls.isEmpty());
        // Quoted text is literal, to the end when the quote is never closed.
        QCOMPARE(PickerAccess::StartDate(*host.picker), QString(99999, QLatin1Char('d')));
    }

    void oneMegabyteCaption()
    {
        const QString caption(1024 * 1024, QLatin1Char('c'));
        HostForm host;
        host.picker->setCaption(caption);
        KalendoTest::MessageBoxRecorder boxes;
        const Seen seen = PickerTest::pick(host.picker, okOn(Aug3));
        QVERIFY(seen.shown);
        QCOMPARE(seen.caption, caption);
        QVERIFY(boxes.calls.isEmpty());
        QCOMPARE(host.txtDate->text(), QStringLiteral("08/03/2000"));

        // Saving the form refuses the caption with a clear message and keeps the file as it was.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("frmHost.json"));
        const QByteArray old = "{\"old\": true}\n";
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(old);
        }
        host.form.setObjectName(QStringLiteral("frmHost"));
        try {
            FormFile::save(&host.form, path);
            QFAIL("a 1 MB caption was saved");
        } catch (const FormDescriptionError &e) {
            QCOMPARE(e.number(), ErrorNumber::InvalidFileFormat);
            QVERIFY2(e.description().contains(QStringLiteral("the string is too long")), qPrintable(e.description()));
            QCOMPARE(e.control(), QStringLiteral("hvDatePicker1"));
        }
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), old);
    }
};

QTEST_MAIN(TstBadInputPicker)
#include "tst_badinput_picker.moc"
