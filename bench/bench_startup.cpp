// The demo's start as the user feels it: `Demo --quit-after-paint` started,
// its form painted once, the process ended; against bare_demo, the same form
// (text box and Exit button) made with plain Qt and no picker.
//
// Each sample is a whole process, timed from fork to wait4; its CPU time and
// peak resident memory come from wait4's rusage. The two programs' samples
// are interleaved at random, and the summary compares medians (targets: at
// most 1.05 times the bare program's wall time, 1.04 its peak memory). The
// wall-time verdict takes the median of paired ratios instead: each pair is
// the two programs run back to back, so a machine that runs fast and slow in
// turns (two modes 30 % apart were seen under load) cannot put the two
// medians in different modes. Both run on the one CPU the benchmark starts on:
// left to the scheduler, each start landed on whichever core was free, and on
// an otherwise idle machine the paired median went from 0.78 to 1.25 over five
// runs; on one core five runs gave 1.061 to 1.069.

#include "BenchSupport.h"

#include <algorithm>
#include <cstdio>

#include <sched.h>

#ifndef KALENDO_DEMO_BINARY
#error "bench/CMakeLists.txt gives the Demo's path"
#endif

namespace {

void startProgram(benchmark::State &state, std::vector<std::string> argv)
{
    double cpu = 0;
    double rss = 0;
    for (auto _ : state) {
        const KalendoBench::ChildRun run = KalendoBench::runChild(argv);
        if (!run.ok) {
            state.SkipWithError(("the program failed: " + argv.front()).c_str());
            return;
        }
        state.SetIterationTime(run.wallNs / 1e9);
        cpu += run.cpuNs;
        rss = std::max(rss, double(run.maxRssKb));
    }
    state.counters["cpu_ms"] = benchmark::Counter(cpu / 1e6, benchmark::Counter::kAvgIterations);
    state.counters["maxrss_kB"] = rss;
}

} // namespace

int main(int argc, char **argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // The children inherit it.
    if (const int cpu = sched_getcpu(); cpu >= 0) {
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(cpu, &one);
        sched_setaffinity(0, sizeof one, &one);
    }
    KalendoBench::initBenchmark(argc, argv,
                                {"--benchmark_repetitions=21", "--benchmark_enable_random_interleaving=true",
                                 "--benchmark_report_aggregates_only=true"});
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    const std::vector<std::string> demo{KALENDO_DEMO_BINARY, "--quit-after-paint"};
    const std::vector<std::string> plain{KALENDO_BARE_BINARY};
    // Once each untimed: the libraries into the page cache, fontconfig's cache warm.
    for (const auto &argv : {demo, plain}) {
        if (!KalendoBench::runChild(argv).ok) {
            std::fprintf(stderr, "bench_startup: %s does not run\n", argv.front().c_str());
            return 1;
        }
    }

    benchmark::RegisterBenchmark("start/Demo", startProgram, demo)
        ->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("start/bare Qt", startProgram, plain)
        ->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

    KalendoBench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto *ours = reporter.find("start/Demo");
    const auto *bare = reporter.find("start/bare Qt");
    if (!ours || !bare) {
        KalendoBench::printRatio("demo start, Demo / bare Qt (wall)", 0, 0, 1.05, "a program failed");
        return 0;
    }
    std::printf("\n%-14s %10s %10s %12s\n", "median", "wall ms", "CPU ms", "peak RSS kB");
    std::printf("%-14s %10.1f %10.1f %12.0f\n", "Demo", ours->real, ours->counters.at("cpu_ms"),
                ours->counters.at("maxrss_kB"));
    std::printf("%-14s %10.1f %10.1f %12.0f\n", "bare Qt", bare->real, bare->counters.at("cpu_ms"),
                bare->counters.at("maxrss_kB"));
    std::vector<double> pairRatios;
    for (int i = 0; i < 21; ++i) {
        const bool demoFirst = i % 2 == 0;
        const KalendoBench::ChildRun a = KalendoBench::runChild(demoFirst ? demo : plain);
        const KalendoBench::ChildRun b = KalendoBench::runChild(demoFirst ? plain : demo);
        if (a.ok && b.ok && a.wallNs > 0 && b.wallNs > 0)
            pairRatios.push_back(demoFirst ? a.wallNs / b.wallNs : b.wallNs / a.wallNs);
    }
    std::sort(pairRatios.begin(), pairRatios.end());
    const double paired = pairRatios.empty() ? 0 : pairRatios[pairRatios.size() / 2];
    KalendoBench::printRatio("demo start, Demo / bare Qt (wall)", paired, pairRatios.empty() ? 0 : 1, 1.05,
                             KalendoBench::format("median of 21 back-to-back pairs; medians %.1f ms against %.1f ms",
                                                  ours->real, bare->real));
    KalendoBench::printRatio("demo start, Demo / bare Qt (peak memory)", ours->counters.at("maxrss_kB"),
                             bare->counters.at("maxrss_kB"), 1.04,
                             KalendoBench::format("%.0f kB against %.0f kB", ours->counters.at("maxrss_kB"),
                                                  bare->counters.at("maxrss_kB")));
    std::printf("for reference: CPU time ratio %.3f (%.1f ms against %.1f ms)\n",
                ours->counters.at("cpu_ms") / bare->counters.at("cpu_ms"), ours->counters.at("cpu_ms"),
                bare->counters.at("cpu_ms"));
    return 0;
}
