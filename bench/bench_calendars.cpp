// Painting the month grid in the Persian calendar against the Gregorian grid, under the same locale
// (fa_IR: Persian digits, Saturday weeks). Each paint turns the page, two months in turn, so the
// Persian grid works out a new month every time.

#include "BenchSupport.h"

#include "calendar/MonthCalendar.h"

#include <QApplication>
#include <QCalendar>
#include <QLocale>

namespace {

// Azar and Dey 1405 in the Persian calendar, December and January in the Gregorian one.
const QDate pages[2] = {QDate(2026, 12, 16), QDate(2027, 1, 13)};

void paintGrid(benchmark::State &state, QCalendar::System system)
{
    Kalendo::MonthCalendar cal;
    cal.setLocale(QLocale(QStringLiteral("fa_IR")));
    cal.setCalendar(QCalendar(system));
    KalendoBench::paintTurningPages(state, cal, pages);
}

} // namespace

int main(int argc, char **argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    KalendoBench::initBenchmark(argc, argv,
                                {"--benchmark_repetitions=15", "--benchmark_enable_random_interleaving=true",
                                 "--benchmark_min_time=0.2", "--benchmark_report_aggregates_only=true"});
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    QApplication app(argc, argv);

    benchmark::RegisterBenchmark("grid paint/gregorian", paintGrid, QCalendar::System::Gregorian)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("grid paint/persian", paintGrid, QCalendar::System::Jalali)
        ->Unit(benchmark::kMicrosecond);
    KalendoBench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto *ours = reporter.find("grid paint/persian");
    const auto *plain = reporter.find("grid paint/gregorian");
    if (ours && plain) {
        KalendoBench::printRatio("grid in another calendar", ours->cpu, plain->cpu, 1.1,
                                 KalendoBench::format("%.1f us against %.1f us per paint (CPU)", ours->cpu, plain->cpu));
    } else {
        KalendoBench::printRatio("grid in another calendar", 0, 0, 1.1, "a benchmark failed");
    }
    return 0;
}
