// The Kalendo demo: one form with a text box, a picker bound to it and an Exit button.
//
//   Demo [--form FILE]            run the form (default: demo/frmDemo.json)
//   Demo --design [FILE]          edit the form: the picker's property page, Ctrl+S saves
//   Demo --screenshot PNG         save a picture of the window after its first paint, then quit
//                                 (status 1 when nothing was saved)
//   Demo --quit-after-paint       quit after the first paint (start-up timing)
//   Demo --dark                   the Fusion style with a dark palette
//   Demo --calendar NAME          the pickers in another calendar: jalali, islamic, julian or gregorian
//
// KALENDO_MESSAGES=stderr prints message boxes to standard error instead of showing them.

#include "demo/DemoDesign.h"
#include "demo/frmDemo.h"

#include "platform/Desktop.h"
#include "platform/FormDescription.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QHash>
#include <QPalette>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <optional>

namespace {

// The picker's calendarSystem key for a --calendar name.
std::optional<QString> calendarKey(const QString &name)
{
    static const QHash<QString, QString> keys{{QStringLiteral("gregorian"), QStringLiteral("Gregorian")},
                                              {QStringLiteral("jalali"), QStringLiteral("Jalali")},
                                              {QStringLiteral("persian"), QStringLiteral("Jalali")},
                                              {QStringLiteral("islamic"), QStringLiteral("IslamicCivil")},
                                              {QStringLiteral("julian"), QStringLiteral("Julian")}};
    const auto it = keys.constFind(name.toLower());
    if (it == keys.constEnd())
        return std::nullopt;
    return *it;
}

// False when a picker of \a window refused \a key.
bool useCalendar(QWidget *window, const QString &key)
{
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!w->inherits("Kalendo::hvDatePicker"))
            continue;
        if (w->metaObject()->indexOfProperty("calendarSystem") < 0 || !w->setProperty("calendarSystem", key))
            return false;
    }
    return true;
}

// Calls back once, after the watched widget's first paint has reached the screen.
class FirstPaint : public QObject
{
public:
    FirstPaint(QWidget *w, std::function<void()> then)
        : m_then(std::move(then))
    {
        w->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (e->type() == QEvent::Paint && m_then) {
            watched->removeEventFilter(this);
            // Let the paint finish and the backing store flush first.
            QTimer::singleShot(0, this, [f = std::move(m_then)] { f(); });
        }
        return false;
    }

private:
    std::function<void()> m_then;
};

// A dark desktop as Fusion paints one.
void useDarkPalette()
{
    QApplication::setStyle(QStringLiteral("Fusion"));
    QPalette p;
    const QColor window(45, 45, 48), base(30, 30, 32), text(230, 230, 230), disabled(128, 128, 128);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, QColor(53, 53, 56));
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::BrightText, Qt::red);
    p.setColor(QPalette::Light, QColor(80, 80, 84));
    p.setColor(QPalette::Midlight, QColor(66, 66, 70));
    p.setColor(QPalette::Mid, QColor(40, 40, 42));
    p.setColor(QPalette::Dark, QColor(25, 25, 27));
    p.setColor(QPalette::Shadow, Qt::black);
    p.setColor(QPalette::Highlight, QColor(42, 130, 218));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Link, QColor(80, 160, 240));
    p.setColor(QPalette::ToolTipBase, window);
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::PlaceholderText, disabled);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, disabled);
    QApplication::setPalette(p);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kalendo Demo"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("The Kalendo demo form"));
    parser.addHelpOption();
    const QCommandLineOption formOption(QStringLiteral("form"), QStringLiteral("Form description to run."),
                                        QStringLiteral("file"));
    const QCommandLineOption designOption(QStringLiteral("design"),
                                          QStringLiteral("Open the form description in design mode."));
    const QCommandLineOption shotOption(QStringLiteral("screenshot"),
                                        QStringLiteral("Save a PNG of the window after its first paint and quit."),
                                        QStringLiteral("png"));
    const QCommandLineOption quitOption(QStringLiteral("quit-after-paint"),
                                        QStringLiteral("Quit after the first paint."));
    const QCommandLineOption darkOption(QStringLiteral("dark"), QStringLiteral("Use the Fusion style with a dark palette."));
    const QCommandLineOption calendarOption(QStringLiteral("calendar"),
                                            QStringLiteral("The pickers' calendar: jalali, islamic, julian or gregorian."),
                                            QStringLiteral("name"));
    parser.addOptions({formOption, designOption, shotOption, quitOption, darkOption, calendarOption});
    parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("With --design: the form description to edit."),
                                 QStringLiteral("[file]"));
    parser.process(app);
    // Its property pages too, whose title bar on Wayland offers maximise.
    Kalendo::Desktop::keepFixedWindowsThroughStates();
    if (parser.isSet(darkOption))
        useDarkPalette();
    std::optional<QString> calendar;
    if (parser.isSet(calendarOption)) {
        calendar = calendarKey(parser.value(calendarOption));
        if (!calendar) {
            std::fprintf(stderr, "Demo: unknown calendar %s (jalali, islamic, julian or gregorian)\n",
                         qPrintable(parser.value(calendarOption)));
            return 2;
        }
    }

    if (qEnvironmentVariable("KALENDO_MESSAGES") == QLatin1String("stderr")) {
        Kalendo::Desktop::setMessageBoxHandler([](const Kalendo::Desktop::MessageBoxCall &call) {
            std::fprintf(stderr, "[%s] %s\n", qPrintable(call.title), qPrintable(call.text));
            return int(Kalendo::Desktop::Ok);
        });
    }

    QString path = parser.value(formOption);
    if (parser.isSet(designOption) && !parser.positionalArguments().isEmpty())
        path = parser.positionalArguments().constFirst();
    if (path.isEmpty())
        path = Kalendo::frmDemo::defaultFormPath();

    std::unique_ptr<QWidget> window;
    try {
        if (parser.isSet(designOption))
            window = Kalendo::DemoDesign::open(path);
        else
            window = std::make_unique<Kalendo::frmDemo>(path);
    } catch (const Kalendo::PlatformError &e) {
        std::fprintf(stderr, "Demo: %s\n", qPrintable(e.description()));
        Kalendo::Desktop::messageBox(QCoreApplication::translate("Demo", "The demo cannot start.\r\n\r\n%1")
                                         .arg(e.description()),
                                     Kalendo::Desktop::OkOnly, Kalendo::Desktop::Critical,
                                     QStringLiteral("Kalendo Demo"));
        return 1;
    }
    // Only the form being run: a form being designed keeps what it stores.
    if (calendar && !parser.isSet(designOption) && !useCalendar(window.get(), *calendar)) {
        std::fprintf(stderr, "Demo: the pickers cannot take the calendar %s\n", qPrintable(*calendar));
        return 2;
    }

    const QString shot = parser.value(shotOption);
    FirstPaint watch(window.get(), [&] {
        if (!shot.isEmpty()) {
            // The window as it is on the screen where that can be read, else as its widgets paint it.
            const QPixmap picture = Kalendo::Desktop::windowPicture(window.get());
            if (picture.isNull() || !picture.save(shot, "PNG")) {
                std::fprintf(stderr, "Demo: cannot save %s\n", qPrintable(shot));
                QApplication::exit(1);
                return;
            }
        }
        if (!shot.isEmpty() || parser.isSet(quitOption))
            QApplication::quit();
    });

    window->show();
    window->activateWindow();
    return app.exec();
}
