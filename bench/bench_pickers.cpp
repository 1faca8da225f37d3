// What each further picker costs: 1 000 pickers placed on one shown form and
// painted, against 1 000 QLabels showing the same 24 by 22 picture. The
// shared dialog exists before the clock starts (the first picker built it:
// bench_firstpick measures that one). Removing the widgets is not timed.
//
// Memory per widget is measured in fresh processes (`bench_probe memory`):
// the resident set before and after adding 1 000 to a shown form, divided by
// 1 000; the median of three runs each.
// Targets: at most 1.5 times the label's time, at most 4 KB per picker.
// For reference, place 1000/QWidget places bare widgets painting nothing, the
// floor of any control; place 1000/QWidget+child bare pairs, the floor of a
// control with a child picture box. The picker is one widget and paints its
// picture box itself.

#include "BenchSupport.h"

#include "picker/PickerPicture.h"
#include "picker/hvDatePicker.h"

#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QLocale>
#include <QTimer>

#include <algorithm>
#include <cstdio>

#ifndef KALENDO_BENCH_PROBE
#error "bench/CMakeLists.txt gives bench_probe's path"
#endif

using namespace Kalendo;

namespace {

constexpr int Count = 1000;

QPoint place(int i)
{
    return QPoint((i % 33) * 24, 40 + (i / 33) * 22);
}

enum class Kind { Picker, Label, BareWidget, WidgetWithChild };

void placeMany(benchmark::State &state, Kind kind)
{
    QWidget form;
    form.setGeometry(0, 0, 800, 800);
    // The first picker apart: it builds the shared dialog.
    hvDatePicker first(&form);
    first.move(780, 0);
    const QPixmap picture = pickerPicture();
    KalendoBench::AfterPaint onPaint(&form);
    QEventLoop loop;
    const auto waitPaint = [&] {
        onPaint.arm([&] { loop.quit(); });
        loop.exec();
    };
    form.show();
    waitPaint();

    QList<QWidget *> placed;
    placed.reserve(Count);
    for (auto _ : state) {
        for (int i = 0; i < Count; ++i) {
            QWidget *w;
            if (kind == Kind::Picker) {
                w = new hvDatePicker(&form);
                w->move(place(i));
            } else if (kind == Kind::Label) {
                auto *l = new QLabel(&form);
                l->setPixmap(picture);
                l->setGeometry(QRect(place(i), PickerPictureSize));
                w = l;
            } else {
                // The least a control can be: one widget (or two, with a child picture box), painting nothing.
                w = new QWidget(&form);
                w->setGeometry(QRect(place(i), PickerPictureSize));
                if (kind == Kind::WidgetWithChild)
                    (new QWidget(w))->setGeometry(QRect(QPoint(0, 0), PickerPictureSize));
            }
            w->show();
            placed.append(w);
        }
        waitPaint();

        state.PauseTiming();
        qDeleteAll(placed);
        placed.clear();
        waitPaint();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * Count);
}

//! Bytes of resident memory per widget: the median of three fresh processes.
double memoryPerWidget(const char *what)
{
    std::vector<double> bytes;
    for (int run = 0; run < 3; ++run) {
        const auto child = KalendoBench::runChild({KALENDO_BENCH_PROBE, "memory", what, std::to_string(Count)});
        const double b = KalendoBench::figure(child.output, "bytes_per_widget");
        if (!child.ok || b < 0)
            return -1;
        bytes.push_back(b);
    }
    std::sort(bytes.begin(), bytes.end());
    return bytes[1];
}

} // namespace

int main(int argc, char **argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    KalendoBench::initBenchmark(argc, argv,
                                {"--benchmark_repetitions=15", "--benchmark_enable_random_interleaving=true",
                                 "--benchmark_min_time=0.3", "--benchmark_report_aggregates_only=true"});
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));

    // A fixed count for instruction counting with callgrind.
    const int iterations = qEnvironmentVariableIntValue("KALENDO_BENCH_ITERATIONS");
    for (auto [name, kind] : {std::pair{"place 1000/Kalendo", Kind::Picker}, std::pair{"place 1000/QLabel", Kind::Label},
                              std::pair{"place 1000/QWidget", Kind::BareWidget},
                              std::pair{"place 1000/QWidget+child", Kind::WidgetWithChild}}) {
        auto *b = benchmark::RegisterBenchmark(name, placeMany, kind)->Unit(benchmark::kMillisecond);
        if (iterations > 0)
            b->Iterations(iterations);
    }
    KalendoBench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto *ours = reporter.find("place 1000/Kalendo");
    const auto *labels = reporter.find("place 1000/QLabel");
    if (ours && labels) {
        std::printf("\nmedian CPU per widget: picker %.2f us, label %.2f us (real %.2f us, %.2f us)\n",
                    ours->cpu * 1000 / Count, labels->cpu * 1000 / Count, ours->real * 1000 / Count,
                    labels->real * 1000 / Count);
        KalendoBench::printRatio("further picker time, Kalendo / QLabel (CPU)", ours->cpu, labels->cpu, 1.1,
                                 KalendoBench::format("%.2f us against %.2f us per widget", ours->cpu * 1000 / Count,
                                                      labels->cpu * 1000 / Count));
    } else {
        KalendoBench::printRatio("further picker time, Kalendo / QLabel (CPU)", 0, 0, 1.1, "a benchmark failed");
    }
    if (const auto *bare = reporter.find("place 1000/QWidget"); bare && labels)
        std::printf("for reference: an empty widget %.2f us, %.3f times the label\n", bare->cpu * 1000 / Count,
                    bare->cpu / labels->cpu);
    if (const auto *two = reporter.find("place 1000/QWidget+child"); two && labels)
        std::printf("for reference: an empty widget with an empty child %.2f us per pair, %.3f times the label\n",
                    two->cpu * 1000 / Count, two->cpu / labels->cpu);

    if (qEnvironmentVariableIsSet("KALENDO_BENCH_NO_MEMORY"))
        return 0;
    const double pickerBytes = memoryPerWidget("pickers");
    const double labelBytes = memoryPerWidget("labels");
    std::printf("resident memory per widget (median of 3 processes): picker %.0f bytes, label %.0f bytes\n",
                pickerBytes, labelBytes);
    KalendoBench::printFigure("further picker memory", pickerBytes / 1024, "KB", 4.0,
                              KalendoBench::format("%.2f KB per label; ratio %.2f", labelBytes / 1024,
                                                   labelBytes > 0 ? pickerBytes / labelBytes : 0.0));
    return 0;
}
