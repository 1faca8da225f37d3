// Typing help reads the box on every keystroke, as the preview does: the picker's own style first,
// then the forms people type. Against Qt's own reader of the same texts, QLocale::toDate with the
// locale's short format; and in the Persian calendar under fa_IR against QLocale::toDate with that
// calendar. Also: no memory growth over 100 000 keystrokes.
#include "BenchSupport.h"

#include "picker/hvDatePicker_p.h"

#include <QApplication>
#include <QLineEdit>

#include <cstdio>

namespace {

// Texts in the locale's short format: what QLocale::toDate reads.
QStringList shortTexts()
{
    // Gives 64 dates, 37 days apart, from 3 January 2020 to 22 May 2026, so day and month both
    // change from one text to the next. The default-constructed locale is whichever default is set
    // at the time of the call.
    QStringList texts;
    const QLocale locale;
    for (QDate d(2020, 1, 3); texts.size() < 64; d = d.addDays(37))
        texts << locale.toString(d, QLocale::ShortFormat);
    return texts;
}

struct Host {
    // Declared first because the two widgets below take it as parent when they are initialised. It
    // owns and deletes them, so Host needs no destructor.
    QWidget form;
    QLineEdit *edit = new QLineEdit(&form);
    Kalendo::hvDatePicker *picker = new Kalendo::hvDatePicker(&form);
    Host()
    {
        // The box is named to the picker by its object name, so this string and the one given to
        // setCtlItem must stay equal.
        edit->setObjectName(QStringLiteral("txtDate"));
        picker->setCtlItem(QStringLiteral("txtDate"));
        picker->setParentForm(&form);
        picker->setTypingHelp(true);
    }
};

// The benchmark functions receive only their state, so main leaves the host here before the run.
// It points to a local of main, which outlives the benchmarks.
Host *host = nullptr;

void typedReading(benchmark::State &state)
{
    // Built before the loop, so formatting the dates is not timed. The index wraps around the 64
    // texts.
    const QStringList texts = shortTexts();
    qsizetype i = 0;
    for (auto _ : state) {
        const Kalendo::BoxReading r =
            Kalendo::PickerAccess::readText(*host->picker, texts.at(i++ % texts.size()), false, false, true);
        benchmark::DoNotOptimize(r.date);
    }
}

void qtReading(benchmark::State &state)
{
    const QStringList texts = shortTexts();
    // Made once outside the loop, so the samples hold the reading and not the locale's
    // construction.
    const QLocale locale;
    qsizetype i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(locale.toDate(texts.at(i++ % texts.size()), QLocale::ShortFormat));
}

// The same in the Persian calendar under fa_IR: Persian digits, years such as 1405.
const QLocale Persian(QStringLiteral("fa_IR"));
// Passed to each QLocale call below, because its date functions use the Gregorian calendar when
// given none.
const QCalendar Jalali(QCalendar::System::Jalali);

QStringList persianTexts()
{
    QStringList texts;
    // The same days as in shortTexts, written in the other calendar: the first, 3 January 2020, is
    // day 13 of month 10 of 1398. The format is the one the Qt reader is given later.
    for (QDate d(2020, 1, 3); texts.size() < 64; d = d.addDays(37))
        texts << Persian.toString(d, Persian.dateFormat(QLocale::ShortFormat), Jalali);
    return texts;
}

Host *persianHost = nullptr;

// The default locale is the reader's: fa_IR for the run, en_US again for the others.
void typedReadingPersian(benchmark::State &state)
{
    QLocale::setDefault(Persian);
    const QStringList texts = persianTexts();
    qsizetype i = 0;
    for (auto _ : state) {
        const Kalendo::BoxReading r =
            Kalendo::PickerAccess::readText(*persianHost->picker, texts.at(i++ % texts.size()), false, false, true);
        benchmark::DoNotOptimize(r.date);
    }
    // The benchmarks run interleaved at random, so leaving fa_IR in place would hand Persian texts
    // and another locale to whichever comes next.
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
}

void qtReadingPersian(benchmark::State &state)
{
    // The Qt calls name their locale themselves, but the default is switched here too, so both
    // sides run under the same conditions.
    QLocale::setDefault(Persian);
    const QStringList texts = persianTexts();
    const QString format = Persian.dateFormat(QLocale::ShortFormat);
    qsizetype i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(Persian.toDate(texts.at(i++ % texts.size()), format, Jalali));
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
}

// This process's resident memory in KiB, or -1 if it cannot be read. A line such as "VmRSS: 12345
// kB" loses its six-character label, is trimmed and cut at the space, which leaves 12345. The file
// is read whole because files under /proc report a size of zero.
long residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return -1;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    Host h;
    host = &h;
    Host persian;
    // Only this host gets the other calendar, so the Gregorian benchmark keeps its own picker
    // unchanged.
    persian.picker->setCalendarSystem(Kalendo::hvDatePicker::Jalali);
    persianHost = &persian;
    // Both readers must name the day, or the figure compares a refusal with a reading.
    QLocale::setDefault(Persian);
    // A date both readers refuse is reported as well, since an invalid result is tested for first.
    // A difference is only printed, and the benchmarks still run.
    for (const QString &text : persianTexts()) {
        const QDate ours = Kalendo::PickerAccess::readText(*persian.picker, text, false, false, true).date;
        if (!ours.isValid() || ours != Persian.toDate(text, Persian.dateFormat(QLocale::ShortFormat), Jalali))
            std::printf("typed reading, other calendar: %s read as %s\n", qPrintable(text),
                        qPrintable(ours.toString(Qt::ISODate)));
    }
    // Back to en_US before the benchmarks and the memory test, which take their texts from the
    // default locale.
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    KalendoBench::initBenchmark(argc, argv,
                                {"--benchmark_repetitions=15", "--benchmark_enable_random_interleaving=true",
                                 "--benchmark_min_time=0.1", "--benchmark_report_aggregates_only=true"});
    benchmark::RegisterBenchmark("typed reading/Kalendo", typedReading);
    benchmark::RegisterBenchmark("typed reading/QLocale::toDate", qtReading);
    benchmark::RegisterBenchmark("typed reading, other calendar/Kalendo", typedReadingPersian);
    benchmark::RegisterBenchmark("typed reading, other calendar/QLocale::toDate", qtReadingPersian);
    KalendoBench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto *ours = reporter.find("typed reading/Kalendo");
    const auto *qt = reporter.find("typed reading/QLocale::toDate");
    KalendoBench::printRatio("typed reading", ours ? ours->cpu : 0, qt ? qt->cpu : 0, 1.0,
                             KalendoBench::format("median CPU per keystroke %.0f ns vs %.0f ns", ours ? ours->cpu : 0,
                                                  qt ? qt->cpu : 0));

    const auto *oursPersian = reporter.find("typed reading, other calendar/Kalendo");
    const auto *qtPersian = reporter.find("typed reading, other calendar/QLocale::toDate");
    KalendoBench::printRatio("typed reading, other calendar", oursPersian ? oursPersian->cpu : 0,
                             qtPersian ? qtPersian->cpu : 0, 1.0,
                             KalendoBench::format("fa_IR, Persian calendar: median CPU per keystroke %.0f ns vs %.0f ns",
                                                  oursPersian ? oursPersian->cpu : 0, qtPersian ? qtPersian->cpu : 0));

    // Memory over 100 000 keystrokes, after a warm-up that fills every cache once.
    const QStringList texts = shortTexts();
    // Reads beginnings of the texts as well as whole ones, as a box holds them while someone
    // types. With "1/3/20", i = 0 reads "1" and i = 64, the same text again, reads "1/3/2", since
    // 64 % 6 is 4.
    auto keystrokes = [&](int n) {
        for (int i = 0; i < n; ++i) {
            const QString &text = texts.at(i % texts.size());
            benchmark::DoNotOptimize(
                Kalendo::PickerAccess::readText(*h.picker, text.left(1 + i % text.size()), false, false, true));
        }
    };
    keystrokes(10000);
    // Taken after the warm-up, so memory that is filled once and then kept does not count as
    // growth.
    const long before = residentKiB();
    keystrokes(100000);
    const long growth = residentKiB() - before;
    // A reading of -1 at the start gives MISSED, whatever the difference. Going from 48000 to
    // 48040 KiB is a growth of 40 and MET, and so is a smaller figure at the end than at the
    // start.
    std::printf("RATIO typed reading memory: %ld KiB growth (target <= 64 KiB) %s  100000 keystrokes after warm-up\n",
                growth, before > 0 && growth <= 64 ? "MET" : "MISSED");
    return 0;
}
