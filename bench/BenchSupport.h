#pragma once

// Shared by the Kalendo benchmarks: acting after a window's paint, a reporter
// that keeps the median of each benchmark, starting a child process and
// timing it, and the one line format bench.sh collects:
//   RATIO <what>: <ratio> (target <= <target>) MET|MISSED  <details>

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDate>
#include <QEvent>
#include <QFile>
#include <QImage>
#include <QObject>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

namespace KalendoBench {

/*!
 * Calls the armed action once, from the event loop, after the watched
 * window's next paint: a window hidden before its first paint is never
 * painted, so a fair cycle waits for it. Any widget of the window counts (a
 * window covered by opaque children gets no paint event of its own). The
 * action is queued, so the whole paint and the backing store's flush are
 * complete when it runs. paints() counts the widgets' paint events.
 */
class AfterPaint : public QObject
{
public:
    explicit AfterPaint(QWidget *window)
        : m_window(window)
    {
        qApp->installEventFilter(this);
    }
    ~AfterPaint() override { qApp->removeEventFilter(this); }
    void arm(std::function<void()> action) { m_action = std::move(action); }
    int paints() const { return m_paints; }

protected:
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (e->type() == QEvent::Paint && watched->isWidgetType()
            && static_cast<QWidget *>(watched)->window() == m_window) {
            ++m_paints;
            if (m_action)
                QMetaObject::invokeMethod(this, std::exchange(m_action, {}), Qt::QueuedConnection);
        }
        return false;
    }

private:
    QWidget *m_window;
    std::function<void()> m_action;
    int m_paints = 0;
};

//! Paints \a grid at a fixed size into an image, as the backing store would be painted (the same
//! paintEvent, no window), turning between the two \a pages on every paint.
template <class Grid>
void paintTurningPages(benchmark::State &state, Grid &grid, const QDate (&pages)[2])
{
    grid.resize(305, 193);
    QImage target(grid.size(), QImage::Format_ARGB32_Premultiplied);
    int page = 0;
    for (auto _ : state) {
        grid.setValue(QVariant(pages[page ^= 1]));
        grid.render(&target);
    }
}

//! The process's resident set in kB, from /proc/self/statm.
inline long residentKb()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = f.readAll().split(' ');
    if (fields.size() < 2)
        return -1;
    return fields.at(1).toLong() * (sysconf(_SC_PAGESIZE) / 1024);
}

//! CPU time of the whole process so far, in nanoseconds.
inline double processCpuNs()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e9 + double(ts.tv_nsec);
}

inline double monotonicNs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return double(ts.tv_sec) * 1e9 + double(ts.tv_nsec);
}

struct ChildRun {
    bool ok = false;
    double wallNs = 0;      //!< from fork to the end of wait4
    double cpuNs = 0;       //!< user plus system time of the child
    long maxRssKb = 0;      //!< the child's peak resident set
    std::string output;     //!< its standard output
};

/*!
 * Runs \a argv as a child (no shell), its standard output captured and its
 * standard error passed through, and reports its wall time, CPU time and
 * peak memory from wait4's rusage.
 */
inline ChildRun runChild(const std::vector<std::string> &argv)
{
    ChildRun r;
    int out[2];
    if (pipe(out) != 0)
        return r;
    std::vector<char *> args;
    for (const std::string &a : argv)
        args.push_back(const_cast<char *>(a.c_str()));
    args.push_back(nullptr);
    const double start = monotonicNs();
    const pid_t pid = fork();
    if (pid < 0) {
        close(out[0]);
        close(out[1]);
        return r;
    }
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        execv(args[0], args.data());
        _exit(127);
    }
    close(out[1]);
    char buf[4096];
    ssize_t n;
    while ((n = read(out[0], buf, sizeof buf)) > 0 || (n < 0 && errno == EINTR)) {
        if (n > 0)
            r.output.append(buf, size_t(n));
    }
    close(out[0]);
    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    r.wallNs = monotonicNs() - start;
    r.cpuNs = (double(usage.ru_utime.tv_sec) + double(usage.ru_stime.tv_sec)) * 1e9
        + (double(usage.ru_utime.tv_usec) + double(usage.ru_stime.tv_usec)) * 1e3;
    r.maxRssKb = usage.ru_maxrss;
    r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return r;
}

//! A named figure of the child's output: "name=value" on any line.
inline double figure(const std::string &output, const std::string &name)
{
    const std::string key = name + "=";
    for (std::size_t at = output.find(key); at != std::string::npos; at = output.find(key, at + 1)) {
        if (at == 0 || output[at - 1] == ' ' || output[at - 1] == '\n')
            return std::strtod(output.c_str() + at + key.size(), nullptr);
    }
    return -1;
}

/*!
 * The console output as usual, and for each benchmark its median (or its one
 * run, without repetitions): CPU and real time per iteration and counters.
 */
class MedianReporter : public benchmark::ConsoleReporter
{
public:
    struct Figures {
        double cpu = 0;
        double real = 0;
        std::map<std::string, double> counters;
    };

    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (run.error_occurred)
                continue;
            const std::string name = run.run_name.function_name;
            if (run.run_type == Run::RT_Aggregate)
                aggregates[name][run.aggregate_name] = run.GetAdjustedCPUTime();
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (!median && (run.run_type != Run::RT_Iteration || medians.count(name)))
                continue;
            Figures f;
            f.cpu = run.GetAdjustedCPUTime();
            f.real = run.GetAdjustedRealTime();
            for (const auto &[key, counter] : run.counters)
                f.counters[key] = counter.value;
            if (median)
                medians[name] = f;
            else
                single[name] = f;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    //! The median when the benchmark was repeated, else its run; nullptr when it failed.
    const Figures *find(const std::string &name) const
    {
        auto m = medians.find(name);
        if (m != medians.end())
            return &m->second;
        auto s = single.find(name);
        return s != single.end() ? &s->second : nullptr;
    }

    /*!
     * The spread of a repeated benchmark's CPU time over its samples, (max - min) / median; with
     * the "min" and "max" statistics (withSpread()). Negative when unknown.
     */
    double spread(const std::string &name) const
    {
        auto a = aggregates.find(name);
        if (a == aggregates.end() || !a->second.count("min") || !a->second.count("max") || !a->second.count("median")
            || a->second.at("median") <= 0)
            return -1;
        return (a->second.at("max") - a->second.at("min")) / a->second.at("median");
    }

private:
    std::map<std::string, Figures> medians;
    std::map<std::string, Figures> single;
    std::map<std::string, std::map<std::string, double>> aggregates;
};

//! Adds the smallest and the largest sample to a repeated benchmark's aggregates, for MedianReporter::spread().
inline benchmark::internal::Benchmark *withSpread(benchmark::internal::Benchmark *b)
{
    return b
        ->ComputeStatistics("min", [](const std::vector<double> &v) { return *std::min_element(v.begin(), v.end()); })
        ->ComputeStatistics("max", [](const std::vector<double> &v) { return *std::max_element(v.begin(), v.end()); });
}

//! One verdict line for bench.sh; a missing figure prints as a failure.
inline void printRatio(const char *what, double ours, double theirs, double target, const std::string &details)
{
    if (ours <= 0 || theirs <= 0) {
        std::printf("RATIO %s: n/a (target <= %.2f) NOT MEASURED  %s\n", what, target, details.c_str());
        return;
    }
    const double ratio = ours / theirs;
    std::printf("RATIO %s: %.3f (target <= %.2f) %s  %s\n", what, ratio, target, ratio <= target ? "MET" : "MISSED",
                details.c_str());
    std::fflush(stdout);
}

//! A verdict on an absolute figure, in the same line format.
inline void printFigure(const char *what, double value, const char *unit, double target, const std::string &details)
{
    if (value <= 0) {
        std::printf("RATIO %s: n/a (target <= %.2f %s) NOT MEASURED  %s\n", what, target, unit, details.c_str());
        return;
    }
    std::printf("RATIO %s: %.2f %s (target <= %.2f %s) %s  %s\n", what, value, unit, target, unit,
                value <= target ? "MET" : "MISSED", details.c_str());
    std::fflush(stdout);
}

inline std::string format(const char *fmt, double a, double b)
{
    char buf[256];
    std::snprintf(buf, sizeof buf, fmt, a, b);
    return buf;
}

//! Google Benchmark's own arguments, with \a defaults first so the command line can override them.
inline void initBenchmark(int &argc, char **&argv, std::vector<std::string> defaults)
{
    static std::vector<std::string> storage;
    static std::vector<char *> args;
    storage.clear();
    storage.emplace_back(argv[0]);
    for (std::string &d : defaults)
        storage.push_back(std::move(d));
    for (int i = 1; i < argc; ++i)
        storage.emplace_back(argv[i]);
    args.clear();
    for (std::string &s : storage)
        args.push_back(s.data());
    args.push_back(nullptr);
    argc = int(storage.size());
    argv = args.data();
    benchmark::Initialize(&argc, argv);
}

} // namespace KalendoBench
