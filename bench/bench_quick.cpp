// The QML module against Qt Quick Controls' own parts, in one window on the software scene graph:
//   RATIO quick pick cycle: a DateField's calendar opened with F4, drawn, a day moved to with an arrow key
//     and picked with Enter (the date and the text written), against a Popup holding Qt's DayOfWeekRow and
//     MonthGrid opened, drawn and closed by a click on a day; and each one's first opening, the popup
//     created, opened and drawn once. The verdict is on the larger of the two ratios.
//   RATIO quick field: a DateField created and destroyed, against a TextField.
#include "BenchSupport.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <cstdio>
#include <memory>

namespace {

const char *const Scene = R"(
import QtQuick
import QtQuick.Controls
import Kalendo

Window {
    width: 640
    height: 480
    visible: true
    property alias field: field
    property alias peer: peer
    property alias peerGrid: grid

    DateField { id: field; x: 10; y: 10; width: 240 }

    Popup {
        id: peer
        x: 300
        y: 40
        modal: false
        contentItem: Column {
            DayOfWeekRow { width: grid.width; locale: grid.locale }
            MonthGrid {
                id: grid
                // MonthGrid's own clicked() does not come for QTest's synthetic clicks in Qt 6.4; a tap does.
                TapHandler { onTapped: peer.close() }
                month: 11
                year: 2026
            }
        }
    }
}
)";

const char *const FieldPeer = "import QtQuick.Controls\nTextField { width: 240 }\n";
const char *const FieldOurs = "import Kalendo\nDateField { width: 240 }\n";

struct Scene_ {
    QQmlEngine engine;
    std::unique_ptr<QObject> root;
    QQuickWindow *window = nullptr;
    int frames = 0;
};
Scene_ *scene = nullptr;

// Runs the event loop until \a done, and one frame drawn after it; false when that takes over 5 s.
bool until(const std::function<bool()> &done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > 5000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    const int frame = scene->frames;
    while (scene->frames == frame) {
        if (timer.elapsed() > 5000)
            return false;
        scene->window->update();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

QObject *child(const char *name)
{
    return scene->root->property(name).value<QObject *>();
}

bool opened(QObject *popup)
{
    return popup && popup->property("opened").toBool();
}

void pickCycleOurs(benchmark::State &state)
{
    QObject *field = child("field");
    auto *item = qobject_cast<QQuickItem *>(field);
    for (auto _ : state) {
        item->forceActiveFocus();
        QTest::keyClick(scene->window, Qt::Key_F4);
        QObject *popup = field->property("calendar").value<QObject *>();
        if (!popup || !until([popup] { return opened(popup); })) {
            state.SkipWithError("the calendar did not open");
            return;
        }
        QTest::keyClick(scene->window, Qt::Key_Right);
        QTest::keyClick(scene->window, Qt::Key_Return);
        if (!until([popup] { return !popup->property("visible").toBool(); })) {
            state.SkipWithError("Enter did not pick");
            return;
        }
    }
}

void pickCyclePeer(benchmark::State &state)
{
    QObject *peer = child("peer");
    auto *grid = qobject_cast<QQuickItem *>(child("peerGrid"));
    for (auto _ : state) {
        QMetaObject::invokeMethod(peer, "open");
        if (!until([peer] { return opened(peer); })) {
            state.SkipWithError("the popup did not open");
            return;
        }
        // A day in the grid's third row, clicked as a user clicks it.
        const QPointF day = grid->mapToScene(QPointF(grid->width() * 0.5, grid->height() * 0.5));
        QTest::mousePress(scene->window, Qt::LeftButton, {}, day.toPoint());
        QTest::mouseRelease(scene->window, Qt::LeftButton, {}, day.toPoint(), 1);
        if (!until([peer] { return !peer->property("visible").toBool(); })) {
            state.SkipWithError("a click on a day did not close the popup");
            return;
        }
    }
}

// The first opening: a new popup each time, created with its content, opened and drawn once.
void firstOpenOurs(benchmark::State &state)
{
    QQmlComponent component(&scene->engine);
    component.setData("import Kalendo\nCalendarPopup { x: 300; y: 40 }\n", QUrl());
    auto *parent = scene->window->contentItem();
    for (auto _ : state) {
        std::unique_ptr<QObject> popup(component.createWithInitialProperties({{QStringLiteral("parent"), QVariant::fromValue(parent)}}));
        QMetaObject::invokeMethod(popup.get(), "openOn", Q_ARG(QVariant, QVariant(QDate(2026, 12, 10).startOfDay())));
        if (!until([&popup] { return opened(popup.get()); })) {
            state.SkipWithError("the popup did not open");
            return;
        }
        popup->setProperty("visible", false);
        popup.reset();
        QCoreApplication::processEvents();
    }
}

void firstOpenPeer(benchmark::State &state)
{
    QQmlComponent component(&scene->engine);
    component.setData("import QtQuick\nimport QtQuick.Controls\n"
                      "Popup { x: 300; y: 40; modal: true; dim: false\n"
                      "  contentItem: Column { DayOfWeekRow { width: grid.width; locale: grid.locale }\n"
                      "    MonthGrid { id: grid; month: 11; year: 2026 } } }\n",
                      QUrl());
    auto *parent = scene->window->contentItem();
    for (auto _ : state) {
        std::unique_ptr<QObject> popup(component.createWithInitialProperties({{QStringLiteral("parent"), QVariant::fromValue(parent)}}));
        QMetaObject::invokeMethod(popup.get(), "open");
        if (!until([&popup] { return opened(popup.get()); })) {
            state.SkipWithError("the popup did not open");
            return;
        }
        popup->setProperty("visible", false);
        popup.reset();
        QCoreApplication::processEvents();
    }
}

void create(benchmark::State &state, const char *qml)
{
    QQmlComponent component(&scene->engine);
    component.setData(qml, QUrl());
    auto *parent = scene->window->contentItem();
    for (auto _ : state) {
        std::unique_ptr<QObject> object(component.createWithInitialProperties({{QStringLiteral("parent"), QVariant::fromValue(parent)}}));
        benchmark::DoNotOptimize(object.get());
    }
}

void fieldOurs(benchmark::State &state) { create(state, FieldOurs); }
void fieldPeer(benchmark::State &state) { create(state, FieldPeer); }

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QUICK_BACKEND", "software");
    QGuiApplication app(argc, argv);
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    Scene_ s;
    scene = &s;
    s.engine.addImportPath(QStringLiteral(KALENDO_QML_BUILD_DIR));
    QQmlComponent component(&s.engine);
    component.setData(Scene, QUrl());
    s.root.reset(component.create());
    s.window = qobject_cast<QQuickWindow *>(s.root.get());
    if (!s.window) {
        std::fprintf(stderr, "bench_quick: %s\n", qPrintable(component.errorString()));
        return 1;
    }
    QObject::connect(s.window, &QQuickWindow::afterRendering, [] { ++scene->frames; });
    s.window->requestActivate();
    if (!QTest::qWaitForWindowExposed(s.window) || !QTest::qWaitForWindowActive(s.window))
        return 1;

    KalendoBench::initBenchmark(argc, argv,
                                {"--benchmark_repetitions=15", "--benchmark_enable_random_interleaving=true",
                                 "--benchmark_min_time=0.2", "--benchmark_report_aggregates_only=true"});
    benchmark::RegisterBenchmark("quick pick cycle/DateField", pickCycleOurs);
    benchmark::RegisterBenchmark("quick pick cycle/MonthGrid Popup", pickCyclePeer);
    benchmark::RegisterBenchmark("quick first open/CalendarPopup", firstOpenOurs);
    benchmark::RegisterBenchmark("quick first open/MonthGrid Popup", firstOpenPeer);
    benchmark::RegisterBenchmark("quick field/DateField", fieldOurs);
    benchmark::RegisterBenchmark("quick field/TextField", fieldPeer);
    KalendoBench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    auto cpu = [&reporter](const char *name) {
        const auto *f = reporter.find(name);
        return f ? f->cpu : 0.0;
    };
    auto real = [&reporter](const char *name) {
        const auto *f = reporter.find(name);
        return f ? f->real : 0.0;
    };
    const double cycle = cpu("quick pick cycle/DateField"), cyclePeer = cpu("quick pick cycle/MonthGrid Popup");
    const double first = cpu("quick first open/CalendarPopup"), firstPeer = cpu("quick first open/MonthGrid Popup");
    // Both the first opening and the cycle count: the verdict is on the larger of the two ratios.
    const bool firstWorse = firstPeer > 0 && cyclePeer > 0 && first / firstPeer > cycle / cyclePeer;
    KalendoBench::printRatio("quick pick cycle", firstWorse ? first : cycle, firstWorse ? firstPeer : cyclePeer, 1.0,
                             KalendoBench::format("cycle %.3f x, first open %.3f x (CPU)", cyclePeer > 0 ? cycle / cyclePeer : 0,
                                                  firstPeer > 0 ? first / firstPeer : 0)
                                 + KalendoBench::format("; wall %.3f x, %.3f x", real("quick pick cycle/MonthGrid Popup") > 0
                                                            ? real("quick pick cycle/DateField") / real("quick pick cycle/MonthGrid Popup") : 0,
                                                        real("quick first open/MonthGrid Popup") > 0
                                                            ? real("quick first open/CalendarPopup") / real("quick first open/MonthGrid Popup") : 0));
    KalendoBench::printRatio("quick field", cpu("quick field/DateField"), cpu("quick field/TextField"), 1.3,
                             KalendoBench::format("%.1f us against %.1f us to create (CPU)", cpu("quick field/DateField") / 1e3,
                                                  cpu("quick field/TextField") / 1e3));
    return 0;
}
