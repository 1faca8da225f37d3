// One pick as the user feels it, against Qt's own date editor.
//
//   pick/Kalendo    Show on a picker: the shared dialog shown modally and
//                   painted once, OK clicked from the event loop, the date
//                   written into the bound QLineEdit.
//   pick/QDateEdit  a QDateEdit with calendar popup: a mouse press on its
//                   arrow (the only way Qt 6.4 opens it) shows the popup,
//                   which is painted once and closed by clicking a day.
//   pick/QDialog    an empty QDialog of the same size run with exec(),
//                   painted once and hidden from the event loop: the floor
//                   of any modal dialog, for reference.
//
// Every cycle waits for the window's paint: a window hidden before its first
// paint is never painted, which would flatter whoever is hidden fastest.
// Run on the offscreen platform. The summary divides our median CPU time by
// QDateEdit's (target: at most 0.5).

#include "BenchSupport.h"

#include "calendar/MonthCalendar.h"
#include "calendar/RangeBand.h"
#include "calendar/frmHVCalendar.h"
#include "picker/hvDatePicker.h"
#include "platform/Desktop.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTableView>
#include <QTimer>

using namespace Kalendo;
using KalendoBench::AfterPaint;

namespace {

//! How long a cycle may take before it counts as hung; longer under valgrind (KALENDO_BENCH_WATCHDOG_MS).
int watchdogMs()
{
    const int ms = qEnvironmentVariableIntValue("KALENDO_BENCH_WATCHDOG_MS");
    return ms > 0 ? ms : 2000;
}

//! Shows \a w and returns once it has been painted (false after two seconds without).
bool showPainted(QWidget *w)
{
    AfterPaint watch(w->window());
    QEventLoop loop;
    bool painted = false;
    watch.arm([&] {
        painted = true;
        loop.quit();
    });
    QTimer::singleShot(watchdogMs(), &loop, &QEventLoop::quit);
    w->window()->show();
    if (!painted)
        loop.exec();
    return painted;
}

void click(QWidget *target, QPoint pos)
{
    const QPointF global = target->mapToGlobal(QPointF(pos));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(pos), global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(pos), global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(target, &release);
}

void pickKalendo(benchmark::State &state)
{
    QWidget form;
    form.resize(300, 100);
    auto *txtDate = new QLineEdit(&form);
    txtDate->setObjectName(QStringLiteral("txtDate"));
    txtDate->setGeometry(10, 10, 160, 24);
    auto *picker = new hvDatePicker(&form);
    picker->setObjectName(QStringLiteral("hvDatePicker1"));
    picker->move(180, 10);
    picker->setCtlItem(QStringLiteral("txtDate"));
    picker->setCaption(QStringLiteral("Pick a date"));
    picker->setHvFormat(hvDatePicker::MedDate);
    if (!showPainted(&form)) {
        state.SkipWithError("the form was never painted");
        return;
    }

    frmHVCalendar *dialog = frmHVCalendar::instance();
    QPushButton *ok = dialog->findChild<QPushButton *>(QStringLiteral("cmdAction_0"));
    AfterPaint onPaint(dialog);
    const auto cycle = [&] {
        onPaint.arm([ok] { ok->click(); });
        picker->Show();
    };

    // One watched cycle first: a pick that never paints or never ends must fail, not hang.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, dialog, &QWidget::hide);
    watchdog.start(watchdogMs());
    cycle();
    const bool timedOut = !watchdog.isActive();
    watchdog.stop();
    if (timedOut || onPaint.paints() < 1 || txtDate->text().isEmpty() || dialog->isVisible()) {
        state.SkipWithError("the pick did not paint, confirm and write");
        return;
    }

    txtDate->clear();
    const int paintsBefore = onPaint.paints();
    for (auto _ : state)
        cycle();
    if (txtDate->text().isEmpty())
        state.SkipWithError("the picks wrote nothing");
    state.counters["widget_paints"] = benchmark::Counter(onPaint.paints() - paintsBefore, benchmark::Counter::kAvgIterations);
}

void pickQDateEdit(benchmark::State &state)
{
    QWidget form;
    form.resize(300, 100);
    auto *edit = new QDateEdit(QDate(2000, 8, 3), &form);
    edit->setCalendarPopup(true);
    edit->setGeometry(10, 10, 160, 24);
    if (!showPainted(&form)) {
        state.SkipWithError("the form was never painted");
        return;
    }

    // The arrow as QDateTimeEdit hit-tests it: a combo box's arrow.
    QStyleOptionComboBox opt;
    opt.initFrom(edit);
    opt.editable = true;
    opt.frame = true;
    opt.subControls = QStyle::SC_All;
    const QPoint arrow = edit->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxArrow, edit).center();
    const QPointF arrowGlobal = edit->mapToGlobal(QPointF(arrow));
    const auto pressArrow = [&] {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(arrow), arrowGlobal, Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(edit, &press);
    };

    // The popup is built on the first press.
    pressArrow();
    QWidget *popup = edit->calendarWidget() ? edit->calendarWidget()->window() : nullptr;
    auto *view = edit->calendarWidget() ? edit->calendarWidget()->findChild<QTableView *>() : nullptr;
    if (!popup || !popup->isVisible() || !view) {
        state.SkipWithError("the arrow press opened no calendar popup");
        return;
    }
    popup->hide();
    QCoreApplication::processEvents();

    // A day in the third week row: always a day of the month shown.
    const QPoint day = view->visualRect(view->model()->index(3, 3)).center();
    QEventLoop loop;
    AfterPaint onPaint(popup);
    const auto cycle = [&] {
        onPaint.arm([&] {
            click(view->viewport(), day);
            loop.quit();
        });
        pressArrow();
        loop.exec();
    };

    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, &loop, &QEventLoop::quit);
    watchdog.start(watchdogMs());
    const QDate before = edit->date();
    cycle();
    const bool timedOut = !watchdog.isActive();
    watchdog.stop();
    if (timedOut || onPaint.paints() < 1 || popup->isVisible() || edit->date() == before) {
        state.SkipWithError("the popup did not paint, close and set the date");
        return;
    }

    const int paintsBefore = onPaint.paints();
    for (auto _ : state)
        cycle();
    state.counters["widget_paints"] = benchmark::Counter(onPaint.paints() - paintsBefore, benchmark::Counter::kAvgIterations);
}

void pickQDialog(benchmark::State &state)
{
    QDialog dialog;
    dialog.setFixedSize(Desktop::twipsToPixelsX(4875), Desktop::twipsToPixelsY(4725));
    dialog.setWindowTitle(QStringLiteral("Pick a date"));
    AfterPaint onPaint(&dialog);
    const auto cycle = [&] {
        onPaint.arm([&dialog] { dialog.hide(); });
        dialog.exec();
    };

    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, &dialog, &QWidget::hide);
    watchdog.start(watchdogMs());
    cycle();
    const bool timedOut = !watchdog.isActive();
    watchdog.stop();
    if (timedOut || onPaint.paints() < 1) {
        state.SkipWithError("the dialog was never painted");
        return;
    }

    const int paintsBefore = onPaint.paints();
    for (auto _ : state)
        cycle();
    state.counters["widget_paints"] = benchmark::Counter(onPaint.paints() - paintsBefore, benchmark::Counter::kAvgIterations);
}

// A range pick as the user feels it: the dialog painted, a start and an end clicked, OK.
void pickRange(benchmark::State &state)
{
    QWidget form;
    form.resize(300, 100);
    auto *txtStart = new QLineEdit(&form);
    txtStart->setObjectName(QStringLiteral("txtStart"));
    txtStart->setGeometry(10, 10, 120, 24);
    auto *txtEnd = new QLineEdit(&form);
    txtEnd->setObjectName(QStringLiteral("txtEnd"));
    txtEnd->setGeometry(140, 10, 120, 24);
    auto *picker = new hvDatePicker(&form);
    picker->move(270, 10);
    picker->setCtlItem(QStringLiteral("txtStart"));
    picker->setCtlItemEnd(QStringLiteral("txtEnd"));
    if (!showPainted(&form)) {
        state.SkipWithError("the form was never painted");
        return;
    }
    frmHVCalendar *dialog = frmHVCalendar::instance();
    QPushButton *ok = dialog->findChild<QPushButton *>(QStringLiteral("cmdAction_0"));
    AfterPaint onPaint(dialog);
    const auto cycle = [&] {
        onPaint.arm([&] {
            auto *grid = dialog->findChild<MonthCalendar *>(QStringLiteral("msCal"));
            const QDate shown = grid->date();
            click(grid, grid->dayRect(QDate(shown.year(), shown.month(), 10)).center());
            click(grid, grid->dayRect(QDate(shown.year(), shown.month(), 14)).center());
            ok->click();
        });
        picker->Show();
    };
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, dialog, &QWidget::hide);
    watchdog.start(2000);
    cycle();
    const bool timedOut = !watchdog.isActive();
    watchdog.stop();
    if (timedOut || txtEnd->text().isEmpty() || dialog->isVisible()) {
        state.SkipWithError("the range pick did not paint, confirm and write");
        return;
    }
    for (auto _ : state)
        cycle();
}

// The pointer over every day of a grid, each move painted at once; with a start set (the band's preview
// follows the pointer) or without a range.
void hoverGrid(benchmark::State &state, bool range)
{
    QWidget window;
    auto *grid = new MonthCalendar(&window);
    grid->setGeometry(0, 0, 305, 193);
    grid->setValue(QVariant(QDate(2026, 12, 1)));
    RangeBand *band = nullptr;
    if (range) {
        band = new RangeBand(grid, &window, &window, {});
        RangeState start;
        start.start = QDate(2026, 12, 3);
        band->begin(start);
        band->second()->hide();
        band->presetPanel()->hide();
        band->summaryLine()->hide();
    }
    window.resize(305, 193);
    if (!showPainted(&window)) {
        state.SkipWithError("the grid was never painted");
        return;
    }
    QList<QPoint> path;
    for (int i = 0; i < 42; ++i)
        path.append(grid->dayRect(grid->firstShownDate().addDays(i)).center());
    for (auto _ : state) {
        for (const QPoint &at : path) {
            QMouseEvent move(QEvent::MouseMove, QPointF(at), grid->mapToGlobal(QPointF(at)), Qt::NoButton, Qt::NoButton,
                             Qt::NoModifier);
            QCoreApplication::sendEvent(grid, &move);
            grid->repaint();
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    KalendoBench::initBenchmark(argc, argv,
                                {"--benchmark_repetitions=15", "--benchmark_enable_random_interleaving=true",
                                 "--benchmark_min_time=0.3", "--benchmark_report_aggregates_only=true"});
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    Desktop::setMessageBoxHandler([](const Desktop::MessageBoxCall &call) {
        std::fprintf(stderr, "message box: %s\n", qPrintable(call.text));
        return int(Desktop::Ok);
    });

    // A fixed count for instruction counting: callgrind's totals of two counts differ by the cycles alone.
    const int iterations = qEnvironmentVariableIntValue("KALENDO_BENCH_ITERATIONS");
    for (auto [name, fn] : {std::pair{"pick/Kalendo", &pickKalendo}, std::pair{"pick/QDateEdit", &pickQDateEdit},
                            std::pair{"pick/QDialog", &pickQDialog}, std::pair{"pick/KalendoRange", &pickRange}}) {
        auto *b = benchmark::RegisterBenchmark(name, fn)->Unit(benchmark::kMicrosecond);
        if (iterations > 0)
            b->Iterations(iterations);
    }

    for (const bool range : {true, false}) {
        auto *b = benchmark::RegisterBenchmark(range ? "hover/range" : "hover/plain",
                                               [range](benchmark::State &s) { hoverGrid(s, range); })
                      ->Unit(benchmark::kMicrosecond);
        if (iterations > 0)
            b->Iterations(iterations);
    }

    KalendoBench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto *ours = reporter.find("pick/Kalendo");
    const auto *qt = reporter.find("pick/QDateEdit");
    const auto *floor = reporter.find("pick/QDialog");
    std::printf("\n%-16s %12s %12s\n", "median", "CPU us", "real us");
    const std::pair<const char *, const KalendoBench::MedianReporter::Figures *> rows[] = {
        {"pick/Kalendo", ours}, {"pick/QDateEdit", qt}, {"pick/QDialog", floor}};
    for (const auto &[name, f] : rows) {
        if (f)
            std::printf("%-16s %12.1f %12.1f\n", name, f->cpu, f->real);
    }
    if (ours && qt) {
        KalendoBench::printRatio("pick cycle, Kalendo / QDateEdit (CPU)", ours->cpu, qt->cpu, 0.25,
                                 KalendoBench::format("real-time ratio %.3f; %.0f us per pick", ours->real / qt->real,
                                                      ours->cpu));
    } else {
        KalendoBench::printRatio("pick cycle, Kalendo / QDateEdit (CPU)", 0, 0, 0.25, "a benchmark failed");
    }
    const auto *range = reporter.find("pick/KalendoRange");
    KalendoBench::printRatio("range pick cycle", range ? range->cpu : 0, qt ? qt->cpu : 0, 0.75,
                             range ? KalendoBench::format("%.0f us per range pick (open, start, end, OK); real-time ratio %.3f", range->cpu,
                                                          qt ? range->real / qt->real : 0.0)
                                   : std::string("a benchmark failed"));
    const auto *hoverRange = reporter.find("hover/range");
    const auto *hoverPlain = reporter.find("hover/plain");
    KalendoBench::printRatio("range hover", hoverRange ? hoverRange->cpu : 0, hoverPlain ? hoverPlain->cpu : 0, 1.2,
                             "42 pointer moves over a grid, each painted; with a start set / without a range");
    if (floor && qt)
        std::printf("for reference: empty QDialog / QDateEdit %.3f, Kalendo / empty QDialog %.3f\n",
                    floor->cpu / qt->cpu, ours ? ours->cpu / floor->cpu : 0.0);
    return 0;
}
