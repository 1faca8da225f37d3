// Date order by locale through a picker: the fixed styles put the month first everywhere; a
// pattern from Kalendo::localeDatePattern in sCustom writes the date as the locale does, and
// reads it back when the picker opens.

#include "PickerTestSupport.h"
#include "common/TestSupport.h"

#include "platform/Clock.h"
#include "platform/DateFormat.h"
#include "platform/LocalePattern.h"

using namespace Kalendo;
using namespace PickerTest;

// Both tests are table driven: a row sets its own default locale, builds a new HostForm and sets
// the picker up from nothing, so rows share no picker state and can run alone or in any order.
class TstLocaleOrder : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        KalendoTest::useLocale("en_US");
        // The pinned day is not a date used by the rows, so a dialog opening on the current day
        // could not be mistaken for one that had read the text.
        Clock::pin(QDateTime(QDate(2000, 8, 3), QTime(14, 7, 9)));
    }
    // Qt Test calls this after each data row, failed ones too, so a row's default locale does not
    // carry over into the next.
    void cleanup() { KalendoTest::useLocale("en_US"); }

    // The fixed styles keep the month first in every locale, with its separator and names.
    void fixedStylesStayMonthFirst_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("written");
        // 5 December is valid with day and month swapped, so a wrong order shows up as different
        // text instead of an error: month first gives 12.05.2026, German order would give
        // 05.12.2026.
        QTest::newRow("de SmallDate") << "de_DE" << int(hvDatePicker::SmallDate) << "12.05.2026";
        QTest::newRow("de MedDate") << "de_DE" << int(hvDatePicker::MedDate) << "Dez. 05, 2026";
        QTest::newRow("de LongDate") << "de_DE" << int(hvDatePicker::LongDate) << "Dezember 05, 2026";
        QTest::newRow("en_GB SmallDate") << "en_GB" << int(hvDatePicker::SmallDate) << "12/05/2026";
        QTest::newRow("ja SmallDate") << "ja_JP" << int(hvDatePicker::SmallDate) << "12/05/2026";
    }

    void fixedStylesStayMonthFirst()
    {
        QFETCH(QString, locale);
        QFETCH(int, style);
        QFETCH(QString, written);
        QLocale::setDefault(QLocale(locale));
        HostForm host;
        host.picker->setHvFormat(style);
        pick(host.picker, okOn(QDate(2026, 12, 5)));
        QCOMPARE(host.txtDate->text(), written);
    }

    void writesAndReadsBack_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QLocale::FormatType>("type");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("written");

        // The row name joins locale, length and ISO date, which keeps the two short de_DE rows
        // apart. The expected text goes through fromUtf8 because several rows hold characters
        // outside Latin-1.
        const auto add = [](const char *locale, QLocale::FormatType type, QDate date, const char *written) {
            QTest::addRow("%s %s %s", locale, type == QLocale::ShortFormat ? "short" : "long",
                          qPrintable(date.toString(Qt::ISODate)))
                << QString::fromLatin1(locale) << type << date << QString::fromUtf8(written);
        };
        // Short rows expect four year digits even where the locale's own short format has two, as
        // in en_US and de_DE. With 99 or 31 the century would be lost on reading back.
        add("en_US", QLocale::ShortFormat, QDate(1999, 12, 5), "12/5/1999");
        add("en_US", QLocale::LongFormat, QDate(1999, 12, 5), "Sunday, December 5, 1999");
        add("de_DE", QLocale::ShortFormat, QDate(1999, 12, 5), "05.12.1999");
        add("de_DE", QLocale::ShortFormat, QDate(2031, 3, 7), "07.03.2031");
        add("de_DE", QLocale::LongFormat, QDate(1999, 12, 5), "Sonntag, 5. Dezember 1999");
        add("fr_FR", QLocale::ShortFormat, QDate(1999, 12, 5), "05/12/1999");
        add("fr_FR", QLocale::LongFormat, QDate(2031, 3, 7), "vendredi 7 mars 2031");
        add("es_ES", QLocale::ShortFormat, QDate(1999, 12, 5), "5/12/1999");
        add("es_ES", QLocale::LongFormat, QDate(1999, 12, 5), "domingo, 5 de diciembre de 1999");
        add("en_GB", QLocale::ShortFormat, QDate(1999, 12, 5), "05/12/1999");
        add("ja_JP", QLocale::ShortFormat, QDate(1999, 12, 5), "1999/12/05");
        add("ja_JP", QLocale::LongFormat, QDate(1999, 12, 5), "1999年12月5日日曜日");
        // The right-to-left marks are invisible, so they are spelled as escapes. They belong to
        // the written text and must also be accepted when it is read.
        add("ar_EG", QLocale::ShortFormat, QDate(1999, 12, 5), "5\u200f/12\u200f/1999");
        add("ar_EG", QLocale::LongFormat, QDate(1999, 12, 5), "الأحد، 5 ديسمبر 1999");
        add("ko_KR", QLocale::ShortFormat, QDate(1999, 12, 5), "1999. 12. 5.");
        add("bg_BG", QLocale::ShortFormat, QDate(1999, 12, 5), "5.12.1999 г.");
    }

    void writesAndReadsBack()
    {
        QFETCH(QString, locale);
        QFETCH(QLocale::FormatType, type);
        QFETCH(QDate, date);
        QFETCH(QString, written);
        QLocale::setDefault(QLocale(locale));
        // Created before the first pick so that it covers both; the final check then holds for
        // writing as well as for reading.
        KalendoTest::MessageBoxRecorder boxes;
        HostForm host;
        host.picker->setHvFormat(hvDatePicker::Custom);
        host.picker->setSCustom(localeDatePattern(QLocale(locale), type));

        pick(host.picker, okOn(date));
        QCOMPARE(host.txtDate->text(), written);

        // Typed by hand after a pick elsewhere: the dialog opens on the typed date.
        pick(host.picker, okOn(QDate(1987, 5, 21)));
        host.txtDate->setText(written);
        const Seen seen = pick(host.picker, [](frmHVCalendar *d) { cmdAction(d, 1)->click(); });
        // The last picked date was 21 May 1987, so a match can only come from the text. It also
        // proves the field order: 05/12/1999 under en_GB must give 5 December, not 12 May.
        QCOMPARE(seen.date, date);
        QVERIFY(boxes.calls.isEmpty());
    }
};

QTEST_MAIN(TstLocaleOrder)
#include "tst_LocaleOrder.moc"
