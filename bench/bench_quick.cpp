// The QML module against what an application would build from Qt Quick Controls alone.
//
//   quick/pick/Kalendo     a DateField's calendar opened (openCalendar), rendered once, Enter
//                          confirms the day, the date is written into the field and the closed
//                          popup rendered.
//   quick/pick/MonthGrid   a TextField and a Popup holding Qt's own DayOfWeekRow and MonthGrid:
//                          opened, rendered once, a day clicked writes the date into the field
//                          and closes the popup, rendered.
//   quick/first/...        the same popups opened for the first time in a process: a fresh child
//                          (this program with --first-open kalendo|qt) shows its form, renders it,
//                          then times the first opening alone, until the popup's first frame.
//                          quick/first/Kalendo-second (no verdict): a second field's first
//                          opening of the window's calendar (its fields share one), after the
//                          first field opened and closed it, so what a process pays once (fonts,
//                          glyphs, types) is paid before it.
//   quick/field/...        a DateField against a TextField: created under a shown window,
//                          rendered once, deleted; and created and deleted alone (create/...).
//
// Offscreen on the software scene graph, Basic style (no enter or exit transitions, so a frame
// follows each action at once). Every cycle waits for the window's frame: a popup closed before
// it is drawn would flatter whoever closes fastest. Verdicts compare median CPU time.

#include "BenchSupport.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QStyleHints>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <memory>

#ifndef KALENDO_QML_BUILD_DIR
#error "bench/CMakeLists.txt gives the QML build folder"
#endif

namespace {

// Longest wait, in milliseconds, for one frame or for the window's focus. An unset, non-numeric,
// zero or negative variable falls back to 2000, and setting it to 10000 gives a slow run, say
// under an instrumenting tool, ten seconds for each frame.
int watchdogMs()
{
    const int ms = qEnvironmentVariableIntValue("KALENDO_BENCH_WATCHDOG_MS");
    return ms > 0 ? ms : 2000;
}

// Stage reaches this form by name only, through popupOpen, written, openPopup and clearField.
// Renaming one here compiles and then fails at run time, so change the C++ side and the Qt form
// with it. popupOpen tests calendar for null first, so a field without a calendar reads as closed.
const char *const kalendoForm = R"(
import QtQuick
import QtQuick.Controls
import Kalendo
Item {
    width: 420; height: 420
    readonly property bool popupOpen: field.calendar !== null && field.calendar.opened
    readonly property string written: field.text
    function openPopup() { field.openCalendar() }
    function clearField() { field.clear() }
    DateField { id: field; x: 10; y: 10; width: 220; focus: true }
}
)";

// The same with a second field, which opens and closes the window's calendar first (--first-open kalendo-second).
const char *const kalendoTwoFieldsForm = R"(
import QtQuick
import QtQuick.Controls
import Kalendo
Item {
    width: 420; height: 420
    readonly property bool popupOpen: field.calendar !== null && field.calendar.opened
    function openPopup() { field.openCalendar() }
    function openOther() { other.openCalendar() }
    function closeOther() { other.calendar.close() }
    DateField { id: field; x: 10; y: 10; width: 220; focus: true }
    DateField { id: other; x: 10; y: 300; width: 220 }
}
)";

// Offers the same four names as the Kalendo form, so pickCycle drives both alike, and adds
// dayCenter because this side is picked with the mouse. openPopup sets the current month at each
// opening. Child 17 of a grid seven cells wide is row 2, column 3, counted from 0, and its centre
// is mapped to window coordinates, which is what Stage::click expects.
const char *const qtForm = R"(
import QtQuick
import QtQuick.Controls
Item {
    width: 420; height: 420
    readonly property bool popupOpen: popup.opened
    readonly property string written: field.text
    function openPopup() {
        const today = new Date()
        grid.month = today.getMonth()
        grid.year = today.getFullYear()
        popup.open()
    }
    function clearField() { field.text = "" }
    // A day of the third week row: always one of the month shown.
    function dayCenter() {
        const cell = grid.contentItem.children[17]
        return cell.mapToItem(null, cell.width / 2, cell.height / 2)
    }
    TextField { id: field; x: 10; y: 10; width: 220; focus: true }
    Popup {
        id: popup
        x: 10; y: field.y + field.height + 2
        modal: true; dim: false; focus: true; padding: 8
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        contentItem: Column {
            DayOfWeekRow { width: grid.width }
            MonthGrid {
                id: grid
                onClicked: (day) => {
                    field.text = day.toLocaleDateString(Qt.locale(), Locale.ShortFormat)
                    popup.close()
                    field.forceActiveFocus()
                }
            }
        }
    }
}
)";

//! Runs the event loop until \a window's next frame is on screen; false after the watchdog.
bool nextFrame(QQuickWindow *window)
{
    // A nested event loop, since the window renders only while events are handled. A frame swapped
    // before the connection below does not count, so call this after a change that makes the
    // window draw again, or it lasts until the watchdog.
    QEventLoop loop;
    bool swapped = false;
    // With the loop as context the lambda runs in the loop's thread, even if the signal comes from
    // a render thread, so the flag needs no lock.
    const auto c = QObject::connect(window, &QQuickWindow::frameSwapped, &loop, [&] {
        swapped = true;
        loop.quit();
    });
    // The timer belongs to this loop: when the frame comes first, the loop is destroyed on return
    // and the pending timeout goes with it, so it cannot cut a later wait short.
    QTimer::singleShot(watchdogMs(), &loop, &QEventLoop::quit);
    loop.exec();
    QObject::disconnect(c);
    return swapped;
}

//! A shown, rendered, active window holding one of the forms.
struct Stage {
    // The order of these members matters. They are destroyed from last to first, so the form goes
    // before the window that shows it, and both go before the engine the form was created with.
    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<QQuickItem> form;
    // Empty when the stage is ready. Check it before using popupOpen, written or call, which need
    // a form: after a failed load, or with a null source, there is none.
    QString error;

    explicit Stage(const char *source)
    {
        // Must precede load, or the form's import of Kalendo would not find the module in the
        // build folder.
        engine.addImportPath(QStringLiteral(KALENDO_QML_BUILD_DIR));
        window.resize(440, 440);
        window.show();
        if (!nextFrame(&window)) {
            error = QStringLiteral("the window was never rendered");
            return;
        }
        window.requestActivate();
        QElapsedTimer waited;
        waited.start();
        // Activation is asynchronous, so events are handled in slices of up to 10 ms until the
        // window has the focus. Running out of time ends the wait too and leaves error empty.
        while (QGuiApplication::focusWindow() != &window && waited.elapsed() < watchdogMs())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        if (source)
            load(source);
    }
    void load(const char *source)
    {
        QQmlComponent component(&engine);
        // The URL is only the base for relative names and the label in error messages; no file has
        // to exist there, as the source comes from memory.
        component.setData(source, QUrl::fromLocalFile(QStringLiteral("/bench/form.qml")));
        // create returns null when the source does not compile or a type is missing, and the
        // reason is then read from the component, which must still be alive.
        form.reset(qobject_cast<QQuickItem *>(component.create()));
        if (!form) {
            error = component.errorString();
            return;
        }
        // The visual parent puts the form in the scene. It does not take ownership: the unique_ptr
        // still deletes the form.
        form->setParentItem(window.contentItem());
        if (!nextFrame(&window))
            error = QStringLiteral("the form was never rendered");
    }
    bool popupOpen() const { return form->property("popupOpen").toBool(); }
    // The two-field form has no such property and would give an empty string here, so use this
    // with the other two forms only.
    QString written() const { return form->property("written").toString(); }
    // Runs the QML function before returning, as the form lives in the calling thread. The result
    // of invokeMethod is dropped, so callers check the effect instead, such as popupOpen after
    // openPopup.
    void call(const char *method) { QMetaObject::invokeMethod(form.get(), method); }
    void key(int key)
    {
        // sendEvent delivers at once, past the event queue, so whatever the key triggers directly
        // has happened when this method returns and pickCycle can look at the popup right away.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &release);
    }
    void click(QPointF at)
    {
        const QPointF global = window.mapToGlobal(at);
        QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &press);
        // The second button argument is the state after the event: the left button is held after
        // the press and no button after the release. The click needs both events at the same
        // point.
        QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &release);
    }
};

//! Opens the form's popup and returns once its first frame is on screen.
bool openRendered(Stage &stage)
{
    // popupOpen is asked before waiting. The popup has to be open as soon as the call returns,
    // which holds without an enter transition, and one that stayed closed fails at once instead of
    // costing a watchdog period.
    stage.call("openPopup");
    return stage.popupOpen() && nextFrame(&stage.window);
}

void pickCycle(benchmark::State &state, bool kalendo)
{
    // Engine, window and form are built once, outside the timed loop, so a sample holds only
    // opening, picking and the two frames.
    Stage stage(kalendo ? kalendoForm : qtForm);
    if (!stage.error.isEmpty()) {
        state.SkipWithError(qPrintable(stage.error));
        return;
    }
    // The lambda below holds this by reference, so the position filled in after the first opening
    // is the one each later click uses. It must be set before the first pick on the Qt side.
    QPointF day;
    const auto pick = [&] {
        if (kalendo)
            stage.key(Qt::Key_Return);
        else
            stage.click(day);
    };
    // One checked cycle first: it must open, render, write the date and close.
    if (!openRendered(stage)) {
        state.SkipWithError("the popup did not open and render");
        return;
    }
    // Asked while the popup is open and drawn, when its cells have their places. Once is enough,
    // as the popup opens at the same spot with the same month. The return type is QVariant because
    // the QML function declares none.
    if (!kalendo) {
        QVariant center;
        QMetaObject::invokeMethod(stage.form.get(), "dayCenter", Q_RETURN_ARG(QVariant, center));
        day = center.toPointF();
    }
    pick();
    // The first two tests look at what the pick did directly. Only then is the frame without the
    // popup awaited, so a pick that failed is reported without a wait.
    if (stage.popupOpen() || stage.written().isEmpty() || !nextFrame(&stage.window)) {
        state.SkipWithError("the pick did not write the date and close the popup");
        return;
    }
    // Empties the field, so that the last check of this function proves the timed picks wrote a
    // date and not this trial one.
    stage.call("clearField");
    for (auto _ : state) {
        if (!openRendered(stage)) {
            // SkipWithError only marks the run as failed. The loop must also be left by hand, here
            // and at each other failure.
            state.SkipWithError("the popup did not open and render");
            return;
        }
        pick();
        if (stage.popupOpen() || !nextFrame(&stage.window)) {
            state.SkipWithError("the pick did not close the popup");
            return;
        }
    }
    // Checked once after the loop, so reading the text adds nothing to the samples. The field is
    // not cleared between iterations: from the second pick on, the date replaces an earlier one.
    if (stage.written().isEmpty())
        state.SkipWithError("the picks wrote nothing");
}

void createField(benchmark::State &state, bool kalendo, bool render)
{
    // No form: this benchmark needs only the engine and a shown window, and must not touch the
    // stage's form, which stays null.
    Stage stage(nullptr);
    if (!stage.error.isEmpty()) {
        state.SkipWithError(qPrintable(stage.error));
        return;
    }
    QQmlComponent component(&stage.engine);
    component.setData(kalendo ? "import QtQuick.Controls\nimport Kalendo\nDateField { x: 10; y: 10; width: 220 }\n"
                              : "import QtQuick.Controls\nTextField { x: 10; y: 10; width: 220 }\n",
                      QUrl::fromLocalFile(QStringLiteral("/bench/field.qml")));
    // The trial object proves that the component works and has its types loaded before timing
    // starts. It is also why the loop below uses its own result without a null check.
    std::unique_ptr<QObject> first(component.create());
    if (!qobject_cast<QQuickItem *>(first.get())) {
        state.SkipWithError(qPrintable(component.errorString()));
        return;
    }
    // Gone before the first sample, so the loop starts without a spare field alive.
    first.reset();
    for (auto _ : state) {
        auto *field = qobject_cast<QQuickItem *>(component.create());
        if (render) {
            // Without a parent item the field is in no scene and draws nothing, so the create
            // benchmarks leave this step out and measure construction and deletion alone.
            field->setParentItem(stage.window.contentItem());
            if (!nextFrame(&stage.window)) {
                state.SkipWithError("the field was never rendered");
                delete field;
                return;
            }
        }
        // Objects from create belong to the caller, and the visual parent does not own them, so
        // each iteration deletes its own. Otherwise fields would pile up in the window and slow
        // the later frames.
        delete field;
    }
}

// The child of quick/first/...: prints the CPU and wall time of the popup's first opening.
int firstOpen(const char *which)
{
    // Read before the stage exists, so the form's figure covers the engine, the window, loading
    // the QML and the first frames.
    const double startCpu = KalendoBench::processCpuNs();
    const bool second = std::strcmp(which, "kalendo-second") == 0;
    // Two names are told apart; any other one runs the single-field Kalendo form.
    Stage stage(second ? kalendoTwoFieldsForm : std::strcmp(which, "qt") == 0 ? qtForm : kalendoForm);
    if (!stage.error.isEmpty()) {
        std::fprintf(stderr, "bench_quick --first-open %s: %s\n", which, qPrintable(stage.error));
        return 1;
    }
    if (second) {
        stage.call("openOther");
        const bool shown = nextFrame(&stage.window);
        // Closed even when no frame came, and the closing is drawn as well, so neither the other
        // field's popup nor its last frame falls into the timed opening. This work is counted in
        // the form's figure.
        stage.call("closeOther");
        if (!shown || !nextFrame(&stage.window)) {
            std::fprintf(stderr, "bench_quick --first-open %s: the other field's calendar did not render\n", which);
            return 1;
        }
    }
    const double formCpu = KalendoBench::processCpuNs() - startCpu;
    // The clocks start only here, with the form already on screen, and stop when the popup's first
    // frame is out.
    const double cpu0 = KalendoBench::processCpuNs();
    const double wall0 = KalendoBench::monotonicNs();
    if (!openRendered(stage)) {
        std::fprintf(stderr, "bench_quick --first-open %s: the popup did not open and render\n", which);
        return 1;
    }
    // firstOpenChild looks these three figures up by name in the child's output, so keep the names
    // in step with it. Failures go to stderr and give exit code 1.
    std::printf("cpu_ns=%.0f wall_ns=%.0f form_cpu_ns=%.0f\n", KalendoBench::processCpuNs() - cpu0,
                KalendoBench::monotonicNs() - wall0, formCpu);
    return 0;
}

// This program's absolute path, from which the children are started. main sets it before the first
// child runs.
std::string selfPath;

void firstOpenChild(benchmark::State &state, std::string which)
{
    double cpu = 0;
    double formCpu = 0;
    for (auto _ : state) {
        // One iteration is one new process, because a first opening can happen only once in each.
        const KalendoBench::ChildRun run = KalendoBench::runChild({selfPath, "--first-open", which});
        const double wall = KalendoBench::figure(run.output, "wall_ns");
        // A wall time that is missing or not positive counts as a failure, even if the child
        // itself ended well.
        if (!run.ok || wall <= 0) {
            state.SkipWithError(("bench_quick --first-open " + which + " failed").c_str());
            return;
        }
        // The benchmark is registered with manual time, so this is the only time it records, in
        // seconds: 25 000 000 ns become 0.025.
        state.SetIterationTime(wall / 1e9);
        cpu += KalendoBench::figure(run.output, "cpu_ns");
        formCpu += KalendoBench::figure(run.output, "form_cpu_ns");
    }
    // The sum is divided by the iterations when reported: 40 000 000 ns over two children are 40
    // ms in all and 20 ms in the counter.
    state.counters["cpu_ms"] = benchmark::Counter(cpu / 1e6, benchmark::Counter::kAvgIterations);
    state.counters["form_cpu_ms"] = benchmark::Counter(formCpu / 1e6, benchmark::Counter::kAvgIterations);
}

void prepareApplication()
{
    // The last argument, 0, keeps a value the caller has already set. This must run before
    // QGuiApplication is constructed, which picks its platform then; the children get the same
    // environment.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("QT_QUICK_BACKEND", "software", 0);
    setenv("QT_QUICK_CONTROLS_STYLE", "Basic", 0);
}

void configureApplication()
{
    // The style has to be chosen before any QML that imports the controls is loaded, so this comes
    // before the first Stage.
    QQuickStyle::setStyle(qEnvironmentVariable("QT_QUICK_CONTROLS_STYLE"));
    // A fixed locale gives the same date texts on each machine, whatever its own settings.
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    // A blinking cursor would render frames of its own in the middle of a cycle.
    QGuiApplication::styleHints()->setCursorFlashTime(0);
}

} // namespace

int main(int argc, char **argv)
{
    prepareApplication();
    // The child's branch comes before any benchmark set-up: it measures one opening and ends with
    // firstOpen's result as exit code.
    if (argc == 3 && std::strcmp(argv[1], "--first-open") == 0) {
        QGuiApplication app(argc, argv);
        configureApplication();
        return firstOpen(argv[2]);
    }
    selfPath = QFileInfo(QString::fromLocal8Bit(argv[0])).absoluteFilePath().toStdString();
    KalendoBench::initBenchmark(argc, argv,
                                {"--benchmark_repetitions=15", "--benchmark_enable_random_interleaving=true",
                                 "--benchmark_min_time=0.3", "--benchmark_report_aggregates_only=true"});
    // Comes before QGuiApplication takes its own options out of argv, so a Qt option such as
    // -platform ends the program here. Use the environment variables instead.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    QGuiApplication app(argc, argv);
    configureApplication();

    // Zero when the variable is unset or not a number, and the library then chooses the iteration
    // counts itself.
    const int iterations = qEnvironmentVariableIntValue("KALENDO_BENCH_ITERATIONS");
    const auto fixed = [iterations](benchmark::internal::Benchmark *b) {
        b->Unit(benchmark::kMicrosecond);
        if (iterations > 0)
            b->Iterations(iterations);
    };
    fixed(benchmark::RegisterBenchmark("quick/pick/Kalendo", pickCycle, true));
    fixed(benchmark::RegisterBenchmark("quick/pick/MonthGrid", pickCycle, false));
    fixed(benchmark::RegisterBenchmark("quick/field/DateField", createField, true, true));
    fixed(benchmark::RegisterBenchmark("quick/field/TextField", createField, false, true));
    fixed(benchmark::RegisterBenchmark("quick/create/DateField", createField, true, false));
    fixed(benchmark::RegisterBenchmark("quick/create/TextField", createField, false, false));
    // Tests whether the variable is set, not its value: with 0 the benchmarks above run as usual,
    // but the process starts are still left out.
    if (!qEnvironmentVariableIsSet("KALENDO_BENCH_ITERATIONS")) {
        const std::vector<std::pair<const char *, const char *>> sides = {
            {"kalendo", "quick/first/Kalendo"}, {"qt", "quick/first/MonthGrid"}, {"kalendo-second", "quick/first/Kalendo-second"}};
        // One untimed child for each side brings libraries and files into the system's caches. Its
        // result is ignored here, since a child that fails will fail again in the timed run.
        for (const auto &side : sides)
            KalendoBench::runChild({selfPath, "--first-open", side.first});
        for (const auto &[which, name] : sides) {
            // The 21 repetitions of one iteration are 21 processes, and the median is the eleventh
            // of them in order. The name is copied into a std::string that the benchmark keeps.
            benchmark::RegisterBenchmark(name, firstOpenChild, std::string(which))
                ->Iterations(1)->Repetitions(21)->UseManualTime()->Unit(benchmark::kMillisecond);
        }
    }

    KalendoBench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // On a line of its own: the console's last colour reset would otherwise precede the first verdict.
    std::printf("\n");

    // Null when the benchmark has no result, for instance because a filter left it out, so each
    // use below tests the pointer first.
    const auto *ours = reporter.find("quick/pick/Kalendo");
    const auto *qt = reporter.find("quick/pick/MonthGrid");
    KalendoBench::printRatio("quick pick cycle", ours ? ours->cpu : 0, qt ? qt->cpu : 0, 1.0,
                             ours && qt ? KalendoBench::format("open, render, pick, render: %.0f us against %.0f us CPU",
                                                               ours->cpu, qt->cpu)
                                        : std::string("a benchmark failed"));
    const auto *firstOurs = reporter.find("quick/first/Kalendo");
    const auto *firstQt = reporter.find("quick/first/MonthGrid");
    const auto *firstSecond = reporter.find("quick/first/Kalendo-second");
    if (firstOurs && firstQt) {
        // Compares the children's own CPU figures and not the recorded wall time. The form's start
        // and the second field appear in the text only and do not enter the ratio.
        KalendoBench::printRatio("quick first open", firstOurs->counters.at("cpu_ms"), firstQt->counters.at("cpu_ms"),
                                 1.0,
                                 KalendoBench::format("a process's first opening until its frame: %.2f ms against %.2f ms CPU",
                                                      firstOurs->counters.at("cpu_ms"), firstQt->counters.at("cpu_ms"))
                                     + KalendoBench::format("; with the form's start before it %.2f ms against %.2f ms",
                                                            firstOurs->counters.at("cpu_ms") + firstOurs->counters.at("form_cpu_ms"),
                                                            firstQt->counters.at("cpu_ms") + firstQt->counters.at("form_cpu_ms"))
                                     + (firstSecond ? KalendoBench::format("; a second field's first opening %.2f ms (%.2f x)",
                                                                           firstSecond->counters.at("cpu_ms"),
                                                                           firstSecond->counters.at("cpu_ms") / firstQt->counters.at("cpu_ms"))
                                                    : std::string()));
    } else if (!qEnvironmentVariableIsSet("KALENDO_BENCH_ITERATIONS")) {
        // Printed only if the process starts were registered; with the variable set, their absence
        // is no failure.
        KalendoBench::printRatio("quick first open", 0, 0, 1.0, "a child failed");
    }
    const auto *field = reporter.find("quick/field/DateField");
    const auto *text = reporter.find("quick/field/TextField");
    const auto *create = reporter.find("quick/create/DateField");
    const auto *createText = reporter.find("quick/create/TextField");
    // The target lets a DateField cost up to 1.3 times a TextField. The text needs all four
    // results, because it also divides the two create figures.
    KalendoBench::printRatio("quick field", field ? field->cpu : 0, text ? text->cpu : 0, 1.3,
                             field && text && create && createText
                                 ? KalendoBench::format("created, rendered, deleted: %.0f us against %.0f us CPU", field->cpu,
                                                        text->cpu)
                                       + KalendoBench::format("; created and deleted alone %.3f x (%.0f us)",
                                                              create->cpu / createText->cpu, create->cpu)
                                 : std::string("a benchmark failed"));
    // The figures do not change the exit code; the verdicts are in the printed lines.
    return 0;
}
