// Dates in a table: painting a viewport of a 10 000-row table with two date columns, and opening an
// editor on a date cell, with Kalendo's DateDelegate against QStyledItemDelegate's own date cells and
// its QDateEdit editor.
#include "BenchSupport.h"

#include "picker/DateDelegate.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QDate>
#include <QTableView>

#include <cstdio>
#include <cstring>

namespace {

// Name, start and end: the end is empty on every third row, as NULLs are.
class Records : public QAbstractTableModel
{
public:
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : 10000; }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : 3; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role != Qt::DisplayRole && role != Qt::EditRole)
            return {};
        const QDate start = QDate(2020, 1, 1).addDays(index.row() % 2000);
        switch (index.column()) {
        case 0:
            return QStringLiteral("Record %1").arg(index.row());
        case 1:
            return start;
        default:
            return index.row() % 3 == 0 ? QVariant() : QVariant(start.addDays(30));
        }
    }
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
    }
    bool setData(const QModelIndex &, const QVariant &, int) override { return true; }
};

struct Table {
    Records model;
    QTableView view;
    explicit Table(QAbstractItemDelegate *dateDelegate)
    {
        view.setModel(&model);
        if (dateDelegate) {
            view.setItemDelegateForColumn(1, dateDelegate);
            view.setItemDelegateForColumn(2, dateDelegate);
        }
        view.resize(640, 480);
        view.show();
        view.scrollTo(model.index(5000, 0));
        QCoreApplication::processEvents();
    }
};

Table *ours = nullptr;
Table *theirs = nullptr;

void paint(benchmark::State &state, Table *table)
{
    for (auto _ : state)
        table->view.viewport()->repaint();
}

// Out of line: callgrind's --toggle-collect='*openEditor*' then counts the editors alone.
[[gnu::noinline]] void openEditor(benchmark::State &state, Table *table)
{
    const QModelIndex cell = table->model.index(5001, 1);
    for (auto _ : state) {
        table->view.openPersistentEditor(cell);
        table->view.indexWidget(cell)->repaint();
        table->view.closePersistentEditor(cell);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Then the rest, as the event loop would: sent by type alone, the queue keeps every delivered
        // entry, and each later editor's construction and deletion scans them all (the samples grew
        // slower the longer the run).
        QCoreApplication::sendPostedEvents();
    }
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    Kalendo::DateDelegate delegate;
    Table kalendo(&delegate);
    Table qt(nullptr);
    ours = &kalendo;
    theirs = &qt;
    // Many short samples, the two sides interleaved: a burst of load hits both, and the median holds.
    // The warm-up keeps the first paints (the delegate's texts, Qt's glyph caches) out of the samples.
    KalendoBench::initBenchmark(argc, argv,
                                {"--benchmark_repetitions=25", "--benchmark_enable_random_interleaving=true",
                                 "--benchmark_min_time=0.1", "--benchmark_min_warmup_time=0.2",
                                 "--benchmark_report_aggregates_only=true"});
    // A fixed count for instruction counting: callgrind's totals of two counts differ by the paints alone.
    const int iterations = qEnvironmentVariableIntValue("KALENDO_BENCH_ITERATIONS");
    for (auto *b : {KalendoBench::withSpread(benchmark::RegisterBenchmark("table paint/DateDelegate", paint, ours)),
                    KalendoBench::withSpread(benchmark::RegisterBenchmark("table paint/QStyledItemDelegate", paint, theirs)),
                    KalendoBench::withSpread(benchmark::RegisterBenchmark("cell editor/DateDelegate", openEditor, ours)),
                    KalendoBench::withSpread(benchmark::RegisterBenchmark("cell editor/QDateEdit", openEditor, theirs))}) {
        if (iterations > 0)
            b->Iterations(iterations);
    }
    KalendoBench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto ratio = [&](const char *what, const char *a, const char *b, double target, const char *unit) {
        const auto *x = reporter.find(a);
        const auto *y = reporter.find(b);
        const double ourCpu = x ? x->cpu : 0;
        const double theirCpu = y ? y->cpu : 0;
        KalendoBench::printRatio(what, ourCpu, theirCpu, target,
                                 KalendoBench::format(unit, ourCpu / 1000.0, theirCpu / 1000.0));
    };
    // Each side's spread tells whether one run can be trusted: a cache rebuilt on some paints shows here.
    const auto spreads = [&](const char *what, const char *a, const char *b) {
        const double x = reporter.spread(a) * 100;
        const double y = reporter.spread(b) * 100;
        std::printf("%s spread over the samples, (max - min) / median: %s %.1f %%, %s %.1f %%\n", what,
                    std::strchr(a, '/') + 1, x, std::strchr(b, '/') + 1, y);
        return KalendoBench::format("spread %.1f %%%% vs %.1f %%%%", x, y);
    };
    const std::string paintSpread =
        spreads("table paint", "table paint/DateDelegate", "table paint/QStyledItemDelegate");
    const std::string editorSpread = spreads("cell editor", "cell editor/DateDelegate", "cell editor/QDateEdit");
    ratio("table paint", "table paint/DateDelegate", "table paint/QStyledItemDelegate", 1.05,
          ("median CPU per viewport paint %.0f us vs %.0f us; " + paintSpread).c_str());
    ratio("cell editor", "cell editor/DateDelegate", "cell editor/QDateEdit", 1.0,
          ("median CPU per editor opened, painted and closed %.0f us vs %.0f us; " + editorSpread).c_str());
    return 0;
}
