// The first picker on a thread, which builds the shared calendar dialog, and
// its first pick; against a QDateEdit with calendar popup constructed and its
// popup opened once (Qt builds the popup on that first opening).
//
// The shared dialog lives as long as its thread, and Qt widgets live on the
// application's main thread only, so the one honest sample is a fresh
// process: each iteration runs `bench_probe first picker|dateedit`, which
// warms up identically (a form with a text box and a button, painted) and
// then times the first use alone, reporting its wall and CPU time. The two
// sides' samples are interleaved at random; the summary compares medians of
// CPU time (target: at most 0.7). A third side, the first picker with the
// grid's stored faces loaded in the warm-up, tells how much of the first pick
// is loading those faces (they depend on the machine's fonts, see README); the
// summary names the faces the machine gives the grid.

#include "BenchSupport.h"

#include <QByteArray>
#include <QFont>
#include <QGuiApplication>
#include <QRawFont>

#include <cstdio>

#ifndef KALENDO_BENCH_PROBE
#error "bench/CMakeLists.txt gives bench_probe's path"
#endif

namespace {

void firstUse(benchmark::State &state, std::string what)
{
    double cpu = 0;
    double constructCpu = 0;
    for (auto _ : state) {
        const KalendoBench::ChildRun run = KalendoBench::runChild({KALENDO_BENCH_PROBE, "first", what});
        const double wall = KalendoBench::figure(run.output, "wall_ns");
        if (!run.ok || wall <= 0) {
            state.SkipWithError(("bench_probe first " + what + " failed").c_str());
            return;
        }
        state.SetIterationTime(wall / 1e9);
        cpu += KalendoBench::figure(run.output, "cpu_ns");
        constructCpu += KalendoBench::figure(run.output, "construct_cpu_ns");
    }
    state.counters["cpu_ms"] = benchmark::Counter(cpu / 1e6, benchmark::Counter::kAvgIterations);
    state.counters["construct_cpu_ms"] = benchmark::Counter(constructCpu / 1e6, benchmark::Counter::kAvgIterations);
}

// What fontconfig gives the grid's stored "Arial" 8.25 pt here: the ratio follows it (bench/README.md).
std::string gridFaces()
{
    int argc = 1;
    char name[] = "bench_firstpick";
    char *argv[] = {name, nullptr};
    QGuiApplication app(argc, argv);
    std::string faces;
    for (const bool bold : {false, true}) {
        QFont font(QStringLiteral("Arial"));
        font.setPointSizeF(8.25);
        font.setBold(bold);
        const QRawFont raw = QRawFont::fromFont(font);
        // A Type 1 face has no OpenType tables; opening one is the dear part of the first pick.
        const char *kind = !raw.fontTable("glyf").isEmpty() ? "TrueType"
            : !raw.fontTable("CFF ").isEmpty()              ? "OpenType CFF"
                                                            : "Type 1 or other";
        faces += (bold ? ", " : "") + raw.familyName().toStdString() + ' ' + raw.styleName().toStdString() + " ("
            + kind + ')';
    }
    return faces;
}

} // namespace

int main(int argc, char **argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    KalendoBench::initBenchmark(argc, argv,
                                {"--benchmark_repetitions=21", "--benchmark_enable_random_interleaving=true",
                                 "--benchmark_report_aggregates_only=true"});
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    for (const char *what : {"picker", "picker-faces", "dateedit"})
        KalendoBench::runChild({KALENDO_BENCH_PROBE, "first", what});

    benchmark::RegisterBenchmark("first/Kalendo", firstUse, std::string("picker"))
        ->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("first/QDateEdit", firstUse, std::string("dateedit"))
        ->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("first/Kalendo_faces_loaded", firstUse, std::string("picker-faces"))
        ->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

    KalendoBench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\nthe grid's \"Arial\" 8.25 pt here: %s\n", gridFaces().c_str());
    const auto *ours = reporter.find("first/Kalendo");
    const auto *qt = reporter.find("first/QDateEdit");
    if (!ours || !qt) {
        KalendoBench::printRatio("first picker, Kalendo / QDateEdit (CPU)", 0, 0, 0.7, "a probe failed");
        return 0;
    }
    std::printf("\n%-16s %10s %10s %18s\n", "median", "wall ms", "CPU ms", "of which built ms");
    std::printf("%-16s %10.2f %10.2f %18.2f\n", "Kalendo", ours->real, ours->counters.at("cpu_ms"),
                ours->counters.at("construct_cpu_ms"));
    std::printf("%-16s %10.2f %10.2f %18.2f\n", "QDateEdit", qt->real, qt->counters.at("cpu_ms"),
                qt->counters.at("construct_cpu_ms"));
    if (const auto *faces = reporter.find("first/Kalendo_faces_loaded")) {
        std::printf("%-16s %10.2f %10.2f %18.2f  (the grid's faces loaded before the clock)\n", "Kalendo, faces",
                    faces->real, faces->counters.at("cpu_ms"), faces->counters.at("construct_cpu_ms"));
        std::printf("loading the grid's stored faces: %.2f ms CPU of the first pick; without it %.3f x QDateEdit\n",
                    ours->counters.at("cpu_ms") - faces->counters.at("cpu_ms"),
                    faces->counters.at("cpu_ms") / qt->counters.at("cpu_ms"));
    }
    KalendoBench::printRatio("first picker, Kalendo / QDateEdit (CPU)", ours->counters.at("cpu_ms"),
                             qt->counters.at("cpu_ms"), 0.7,
                             KalendoBench::format("wall-time ratio %.3f; %.2f ms CPU", ours->real / qt->real,
                                                  ours->counters.at("cpu_ms")));
    return 0;
}
