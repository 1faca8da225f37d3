// Formatting and reading dates against Qt's own: DateFormat::format with the
// picker's three fixed styles against QLocale::toString with the equivalent Qt
// pattern; DateFormat::tryParseParts against QDate::fromString, and
// DateFormat::tryParse against QDateTime::fromString (both build a local QDateTime).
// After the runs a summary prints Qt's CPU time divided by ours (above 1: we are faster).

#include "platform/DateFormat.h"

#include <benchmark/benchmark.h>

#include <QDateTime>
#include <QLocale>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

const QDateTime moment(QDate(2000, 8, 3), QTime(14, 7, 9));

struct Case
{
    const char *name;
    const char *ours;
    const char *qt;
};

// Our pattern and Qt's equivalent.
const Case formatCases[] = {
    {"SmallDate", "MM/DD/YYYY", "MM/dd/yyyy"},
    {"MedDate", "mmm dd, yyyy", "MMM dd, yyyy"},
    {"LongDate", "mmmm dd, yyyy", "MMMM dd, yyyy"},
};

// A text and the Qt format that reads it.
const Case parseCases[] = {
    {"SmallDate", "08/03/2000", "MM/dd/yyyy"},
    {"MedDate", "Aug 03, 2000", "MMM dd, yyyy"},
    {"LongDate", "August 03, 2000", "MMMM dd, yyyy"},
    {"GeneralDate", "8/3/2000 2:07:09 PM", "M/d/yyyy h:mm:ss AP"},
};

void formatOurs(benchmark::State &state, const Case &c)
{
    const QString pattern = QString::fromLatin1(c.ours);
    for (auto _ : state)
        benchmark::DoNotOptimize(Kalendo::DateFormat::format(moment, pattern));
}

void formatQt(benchmark::State &state, const Case &c)
{
    const QString pattern = QString::fromLatin1(c.qt);
    const QLocale locale;
    for (auto _ : state)
        benchmark::DoNotOptimize(locale.toString(moment, pattern));
}

// Reading into a date and a time of day: the same work QDate::fromString does.
void parsePartsOurs(benchmark::State &state, const Case &c)
{
    const QString text = QString::fromLatin1(c.ours);
    QDate date;
    QTime time;
    if (!Kalendo::DateFormat::tryParseParts(text, date, time))
        state.SkipWithError("our reader rejects the text");
    for (auto _ : state) {
        benchmark::DoNotOptimize(Kalendo::DateFormat::tryParseParts(text, date, time));
        benchmark::DoNotOptimize(date);
    }
}

void parsePartsQt(benchmark::State &state, const Case &c)
{
    const QString text = QString::fromLatin1(c.ours);
    const QString format = QString::fromLatin1(c.qt);
    if (!QDate::fromString(text, format).isValid())
        state.SkipWithError("Qt rejects the text");
    for (auto _ : state)
        benchmark::DoNotOptimize(QDate::fromString(text, format));
}

// Reading into a local QDateTime. Building one costs a time-zone look-up
// (several microseconds with glibc when TZ is not set), on both sides.
void parseDateTimeOurs(benchmark::State &state, const Case &c)
{
    const QString text = QString::fromLatin1(c.ours);
    if (!Kalendo::DateFormat::tryParse(text))
        state.SkipWithError("our reader rejects the text");
    for (auto _ : state)
        benchmark::DoNotOptimize(Kalendo::DateFormat::tryParse(text));
}

void parseDateTimeQt(benchmark::State &state, const Case &c)
{
    const QString text = QString::fromLatin1(c.ours);
    const QString format = QString::fromLatin1(c.qt);
    if (!QDateTime::fromString(text, format).isValid())
        state.SkipWithError("Qt rejects the text");
    for (auto _ : state)
        benchmark::DoNotOptimize(QDateTime::fromString(text, format));
}

// Keeps each run's time per iteration for the summary.
class SummaryReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (!run.error_occurred && run.run_type == Run::RT_Iteration)
                times[run.benchmark_name()] = run.GetAdjustedCPUTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

} // namespace

int main(int argc, char **argv)
{
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));

    for (const Case &c : formatCases) {
        benchmark::RegisterBenchmark((std::string("format/") + c.name + "/Kalendo").c_str(), formatOurs, c);
        benchmark::RegisterBenchmark((std::string("format/") + c.name + "/Qt").c_str(), formatQt, c);
    }
    for (const Case &c : parseCases) {
        if (std::string(c.qt).find('h') == std::string::npos) {
            benchmark::RegisterBenchmark((std::string("parse/") + c.name + "/Kalendo").c_str(), parsePartsOurs, c);
            benchmark::RegisterBenchmark((std::string("parse/") + c.name + "/Qt").c_str(), parsePartsQt, c);
        }
        benchmark::RegisterBenchmark((std::string("parseDateTime/") + c.name + "/Kalendo").c_str(), parseDateTimeOurs, c);
        benchmark::RegisterBenchmark((std::string("parseDateTime/") + c.name + "/Qt").c_str(), parseDateTimeQt, c);
    }

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\n%-24s %12s %12s %8s\n", "case", "Kalendo ns", "Qt ns", "Qt/ours");
    for (const auto &[name, ours] : reporter.times) {
        const auto cut = name.rfind("/Kalendo");
        if (cut == std::string::npos)
            continue;
        const std::string base = name.substr(0, cut);
        const auto qt = reporter.times.find(base + "/Qt");
        if (qt == reporter.times.end() || ours <= 0)
            continue;
        std::printf("%-24s %12.1f %12.1f %8.2f\n", base.c_str(), ours, qt->second, qt->second / ours);
    }
    return 0;
}
