// A locale's own date order as a pattern of the picker's language: the Qt format turned
// token by token, the year widened to four digits, literals quoted where needed.

#include "common/TestSupport.h"
#include "platform/DateFormat.h"
#include "platform/LocalePattern.h"

#include <QLocale>
#include <QTest>

using namespace Kalendo;

class TstLocalePattern : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { KalendoTest::useLocale("en_US"); }
    // localeDatePattern changes the default locale, and this runs after each row, so the next row
    // starts from en_US again.
    void cleanup() { KalendoTest::useLocale("en_US"); }

    // Each row gives a Qt format, the pattern expected from it and the text that pattern writes.
    void fromQtDateFormat_data()
    {
        QTest::addColumn<QString>("qtFormat");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("written"); // 5 December 1999 in en_US

        // Qt's M becomes m and yy becomes yyyy. The slash is put in quotes, while the dot, comma,
        // hyphen and space in other rows stay bare.
        QTest::newRow("two-digit year widened") << "M/d/yy" << "m\"/\"d\"/\"yyyy" << "12/5/1999";
        QTest::newRow("plain literals stay bare") << "dd.MM.yy" << "dd.mm.yyyy" << "05.12.1999";
        QTest::newRow("names") << "dddd, MMMM d, yyyy" << "dddd, mmmm d, yyyy" << "Sunday, December 5, 1999";
        QTest::newRow("short names") << "ddd d MMM yyyy" << "ddd d mmm yyyy" << "Sun 5 Dec 1999";
        // The spaces around a quoted word join it in a single literal, so 'de' between two spaces
        // becomes \" de \" with the spaces inside.
        QTest::newRow("quoted words") << "d 'de' MMMM 'de' yyyy" << "d\" de \"mmmm\" de \"yyyy"
                                      << "5 de December de 1999";
        // Letters this language would read as week, quarter, hour, second, minute, AM/PM.
        QTest::newRow("token letters quoted") << "'w q h s n a/p c t' d" << "\"w q h s n a/p c t \"d"
                                              << "w q h s n a/p c t 5";
        QTest::newRow("letters outside quotes") << "yyyy年M月d日" << "yyyy\"年\"m\"月\"d\"日\"" << "1999年12月5日";
        // Time fields are not converted. The whole rest after the day, its space included, becomes
        // a literal, so HH:mm is written as those letters and mm is not taken for a month.
        QTest::newRow("separator characters") << "yyyy-MM-dd HH:mm" << "yyyy-mm-dd\" HH:mm\""
                                              << "1999-12-05 HH:mm";
        // A doubled quote inside a Qt literal stands for one apostrophe.
        QTest::newRow("quote in a Qt literal") << "'o''clock' d" << "\"o'clock \"d" << "o'clock 5";
        // The same pair outside a literal is also one apostrophe, and that needs no quoting in the
        // pattern.
        QTest::newRow("lone quote pair") << "d''M" << "d'm" << "5'12";
        QTest::newRow("double quote and backslash") << "d '\"x\\' M" << "d \\\"\\x\\\\ m" << "5 \"x\\ 12";
        // Five letters are read as four and one. The empty quotes keep the two fields apart, so
        // dddd and d give Sunday and 5 where a plain ddddd would be one run again.
        QTest::newRow("runs longer than four") << "dddddMMMMM" << "dddd\"\"dmmmm\"\"m" << "Sunday5December12";
        QTest::newRow("fields side by side") << "yyyyMMdd" << "yyyymmdd" << "19991205";
        // An empty pattern writes the general date.
        QTest::newRow("empty") << "" << "" << "12/5/1999";
    }

    void fromQtDateFormat()
    {
        QFETCH(QString, qtFormat);
        QFETCH(QString, pattern);
        QFETCH(QString, written);
        QCOMPARE(DateFormat::fromQtDateFormat(qtFormat), pattern);
        // Formats the expected pattern, not the converted one, so this checks the row's own
        // pattern against the formatter.
        QCOMPARE(DateFormat::format(QDateTime(QDate(1999, 12, 5), QTime(0, 0)), pattern), written);
    }

    void localeDatePattern_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QLocale::FormatType>("type");
        QTest::addColumn<QString>("pattern");
        // 5 December 1999 with the locale the default: Qt's own text, the year in full, ASCII digits.
        QTest::addColumn<QString>("written");

        // Builds row names such as \"de_DE short\". Patterns and texts go through fromUtf8 because
        // several hold letters outside Latin-1.
        const auto add = [](const char *locale, QLocale::FormatType type, const char *pattern, const char *written) {
            QTest::addRow("%s %s", locale, type == QLocale::ShortFormat ? "short" : "long")
                << QString::fromLatin1(locale) << type << QString::fromUtf8(pattern) << QString::fromUtf8(written);
        };
        add("en_US", QLocale::ShortFormat, "m\"/\"d\"/\"yyyy", "12/5/1999");
        add("en_US", QLocale::LongFormat, "dddd, mmmm d, yyyy", "Sunday, December 5, 1999");
        add("de_DE", QLocale::ShortFormat, "dd.mm.yyyy", "05.12.1999");
        add("de_DE", QLocale::LongFormat, "dddd, d. mmmm yyyy", "Sonntag, 5. Dezember 1999");
        add("fr_FR", QLocale::ShortFormat, "dd\"/\"mm\"/\"yyyy", "05/12/1999");
        add("fr_FR", QLocale::LongFormat, "dddd d mmmm yyyy", "dimanche 5 décembre 1999");
        add("es_ES", QLocale::ShortFormat, "d\"/\"m\"/\"yyyy", "5/12/1999");
        add("es_ES", QLocale::LongFormat, "dddd, d\" de \"mmmm\" de \"yyyy", "domingo, 5 de diciembre de 1999");
        add("en_GB", QLocale::ShortFormat, "dd\"/\"mm\"/\"yyyy", "05/12/1999");
        add("en_GB", QLocale::LongFormat, "dddd, d mmmm yyyy", "Sunday, 5 December 1999");
        add("ja_JP", QLocale::ShortFormat, "yyyy\"/\"mm\"/\"dd", "1999/12/05");
        add("ja_JP", QLocale::LongFormat, "yyyy\"年\"m\"月\"d\"日\"dddd", "1999年12月5日日曜日");
        // The right-to-left mark before each slash is part of the locale's separator and must stay
        // inside the quotes with it.
        add("ar_EG", QLocale::ShortFormat, "d\"\u200f/\"m\"\u200f/\"yyyy", "5\u200f/12\u200f/1999");
        add("ar_EG", QLocale::LongFormat, "dddd، d mmmm yyyy", "الأحد، 5 ديسمبر 1999");
        add("ko_KR", QLocale::ShortFormat, "yyyy. m. d.", "1999. 12. 5.");
        // The Hebrew prefix stands directly before the month name, so the literal closes right
        // against mmmm.
        add("he_IL", QLocale::LongFormat, "dddd, d\" ב\"mmmm yyyy", "יום ראשון, 5 בדצמבר 1999");
        add("bg_BG", QLocale::ShortFormat, "d.mm.yyyy\" г.\"", "5.12.1999 г.");
    }

    void localeDatePattern()
    {
        QFETCH(QString, locale);
        QFETCH(QLocale::FormatType, type);
        QFETCH(QString, pattern);
        QFETCH(QString, written);
        const QLocale l(locale);
        // Runs while en_US is still the default, so the pattern has to come from the locale passed
        // in.
        QCOMPARE(Kalendo::localeDatePattern(l, type), pattern);
        // The formatter takes no locale argument; month and day names follow the default set here.
        QLocale::setDefault(l);
        const QDate date(1999, 12, 5);
        QCOMPARE(DateFormat::format(QDateTime(date, QTime(0, 0)), pattern), written);
        // Qt's text in the locale's own digits, and a year of two digits where its format has them.
        QString qt = l.toString(date, type);
        // A locale's digits follow its zero in code order, so for Arabic U+0660 + 5 is U+0665,
        // replaced by 5. Only the last code unit is changed, which also suits a zero made of two
        // units.
        const QString zero = l.zeroDigit();
        for (int digit = 0; digit <= 9; ++digit) {
            QString localDigit = zero;
            localDigit.back() = QChar(localDigit.back().unicode() + digit);
            qt.replace(localDigit, QString::number(digit));
        }
        // Two letters y mean a short year: 05.12.99 becomes 05.12.1999. A full year must be left
        // alone, or 1999 would turn into 191999.
        if (l.dateFormat(type).count(QLatin1Char('y')) == 2)
            qt.replace(QLatin1String("99"), QLatin1String("1999"));
        QCOMPARE(written, qt);
    }
};

QTEST_MAIN(TstLocalePattern)
#include "tst_localepattern.moc"
