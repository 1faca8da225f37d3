// Painting the month grid with day rules against the grid without: a rule that gives every day a note,
// closes Sundays and marks every fifth day, through a picker's rules and their per-month cache. Each
// paint turns the page (two months in turn), so the grid asks the rules for a new page every time.

#include "BenchSupport.h"

#include "calendar/MonthCalendar.h"
#include "picker/DayRules.h"

#include <QApplication>
#include <QLocale>

#include <memory>

namespace {

const QDate pages[2] = {QDate(2026, 12, 16), QDate(2027, 1, 13)};

void paintGrid(benchmark::State &state, bool withRules)
{
    Kalendo::MonthCalendar cal;
    auto rules = std::make_shared<Kalendo::DayRules>();
    if (withRules) {
        rules->setRule([](QDate d) {
            return Kalendo::DayInfo{d.dayOfWeek() != Qt::Sunday, d.day() % 5 == 0,
                                    QStringLiteral("Note for %1").arg(d.day())};
        });
        cal.setDayInfoSource([rules](QDate d) { return rules->info(d); });
    }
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
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));

    benchmark::RegisterBenchmark("grid paint/no rule", paintGrid, false)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("grid paint/day rules", paintGrid, true)->Unit(benchmark::kMicrosecond);
    KalendoBench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto *ours = reporter.find("grid paint/day rules");
    const auto *plain = reporter.find("grid paint/no rule");
    if (ours && plain) {
        KalendoBench::printRatio("grid with day rules", ours->cpu, plain->cpu, 1.2,
                                 KalendoBench::format("%.1f us against %.1f us per paint (CPU)", ours->cpu, plain->cpu));
    } else {
        KalendoBench::printRatio("grid with day rules", 0, 0, 1.2, "a benchmark failed");
    }
    return 0;
}
