// The order form: a delivery date with closed weekends, two marked holidays and a 60-day window, and a
// start and an end date. Options: --controls-style Basic|Fusion|Material|Universal, --dark, --rtl, --today
// YYYY-MM-DD (a fixed today, for pictures), --open (the delivery calendar open), --calendar
// gregorian|jalali|islamic|julian (the fields' calendar), --screenshot FILE (saves the window after its
// first frames and quits).
#include <Kalendo/kalendo_version.h>

#include "platform/Clock.h"

#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>
#include <QPalette>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTimer>

namespace {
// Builds the palette in two passes: setColor() without a group writes the role for the active,
// inactive and disabled groups alike, then the disabled text roles are dimmed.
QPalette darkPalette()
{
    QPalette p;
    p.setColor(QPalette::Window, QColor(0x2b, 0x2b, 0x2e));
    p.setColor(QPalette::WindowText, QColor(0xe8, 0xe8, 0xe8));
    p.setColor(QPalette::Base, QColor(0x1f, 0x1f, 0x22));
    p.setColor(QPalette::AlternateBase, QColor(0x33, 0x33, 0x37));
    p.setColor(QPalette::Text, QColor(0xe8, 0xe8, 0xe8));
    p.setColor(QPalette::Button, QColor(0x3a, 0x3a, 0x3e));
    p.setColor(QPalette::ButtonText, QColor(0xe8, 0xe8, 0xe8));
    p.setColor(QPalette::Highlight, QColor(0x4a, 0x90, 0xd9));
    p.setColor(QPalette::HighlightedText, QColor(0x0b, 0x0b, 0x0b));
    p.setColor(QPalette::ToolTipBase, QColor(0x3a, 0x3a, 0x3e));
    p.setColor(QPalette::ToolTipText, QColor(0xe8, 0xe8, 0xe8));
    p.setColor(QPalette::PlaceholderText, QColor(0xa0, 0xa0, 0xa0));
    p.setColor(QPalette::Light, QColor(0x55, 0x55, 0x5a));
    p.setColor(QPalette::Mid, QColor(0x44, 0x44, 0x48));
    p.setColor(QPalette::Dark, QColor(0x18, 0x18, 0x1a));
    // These must come after the calls above, which write the disabled group too and would replace
    // the grey with the normal text colour.
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(0x90, 0x90, 0x90));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x90, 0x90, 0x90));
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x90, 0x90, 0x90));
    return p;
}
// The roles Main.qml sets on its window: Qt Quick Controls 6.4 pass a window's palette on to popups,
// but ignore QGuiApplication::setPalette() made before the window exists.
QVariantMap paletteColors(const QPalette &p)
{
    // Pairs each key the QML side looks up with the role its colour comes from. A role left out
    // here doesn't reach the window, even if darkPalette() sets it.
    const std::pair<const char *, QPalette::ColorRole> roles[] = {
        {"window", QPalette::Window}, {"windowText", QPalette::WindowText}, {"base", QPalette::Base},
        {"alternateBase", QPalette::AlternateBase}, {"text", QPalette::Text}, {"button", QPalette::Button},
        {"buttonText", QPalette::ButtonText}, {"highlight", QPalette::Highlight},
        {"highlightedText", QPalette::HighlightedText}, {"toolTipBase", QPalette::ToolTipBase},
        {"toolTipText", QPalette::ToolTipText}, {"placeholderText", QPalette::PlaceholderText},
        {"light", QPalette::Light}, {"mid", QPalette::Mid}, {"dark", QPalette::Dark}};
    // One map for each colour group handed on; the inactive group isn't passed.
    QVariantMap active;
    QVariantMap disabled;
    for (const auto &[name, role] : roles) {
        active.insert(QLatin1String(name), p.color(QPalette::Active, role));
        disabled.insert(QLatin1String(name), p.color(QPalette::Disabled, role));
    }
    // Nested result: "active" and "disabled" each hold a map from role name to colour, so the
    // active text colour is at active, then text.
    return {{QStringLiteral("active"), active}, {QStringLiteral("disabled"), disabled}};
}
} // namespace

// Checks the options, makes the settings that have to precede the QML, then loads the window and
// runs the event loop. Returns 2 for a bad option value and 1 when the QML doesn't load or the
// picture can't be saved.
int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("quickorder"));
    QCommandLineParser parser;
    parser.addHelpOption();
    // Not --style: QGuiApplication takes that argument for itself.
    const QCommandLineOption style(QStringLiteral("controls-style"), QStringLiteral("Qt Quick Controls style"),
                                   QStringLiteral("name"), QStringLiteral("Fusion"));
    const QCommandLineOption dark(QStringLiteral("dark"), QStringLiteral("Dark theme"));
    const QCommandLineOption rtl(QStringLiteral("rtl"), QStringLiteral("Right to left"));
    const QCommandLineOption today(QStringLiteral("today"), QStringLiteral("A fixed today"), QStringLiteral("YYYY-MM-DD"));
    const QCommandLineOption open(QStringLiteral("open"), QStringLiteral("Open the delivery date's calendar"));
    const QCommandLineOption screenshot(QStringLiteral("screenshot"), QStringLiteral("Save the window and quit"),
                                        QStringLiteral("file"));
    const QCommandLineOption calendar(QStringLiteral("calendar"), QStringLiteral("The fields' calendar"),
                                      QStringLiteral("gregorian|jalali|islamic|julian"), QStringLiteral("gregorian"));
    parser.addOptions({style, dark, rtl, today, open, screenshot, calendar});
    // Ends the program itself on --help or an unknown option, so the code below sees only options
    // that parsed.
    parser.process(app);

    // In DateField.CalendarSystem's order.
    const QStringList calendars{QStringLiteral("gregorian"), QStringLiteral("jalali"), QStringLiteral("islamic"),
                                QStringLiteral("julian")};
    // The position in the list is the value handed to QML: "Jalali" is lowered to "jalali" and
    // gives 1, and a name not in the list gives -1. Without the option the default gives 0.
    const int calendarSystem = int(calendars.indexOf(parser.value(calendar).toLower()));
    if (calendarSystem < 0) {
        qCritical("quickorder: --calendar takes gregorian, jalali, islamic or julian");
        return 2;
    }

    if (parser.isSet(today)) {
        // A date that doesn't exist, such as 2026-02-30, comes back invalid just like malformed
        // text, so both end in the message below.
        const QDate day = QDate::fromString(parser.value(today), Qt::ISODate);
        if (!day.isValid()) {
            qCritical("quickorder: --today takes a date as YYYY-MM-DD");
            return 2;
        }
        // Has to happen before Clock::today() is read further down, or the window would start from
        // the real date.
        Kalendo::Clock::pin(QDateTime(day, QTime(9, 0)));
    }
    // The style must be chosen before any QML that imports Qt Quick Controls is loaded; a later
    // call has no effect.
    QQuickStyle::setStyle(parser.value(style));
    if (parser.isSet(dark)) {
        // Material and Universal take their theme from these variables, so they are set before the
        // engine loads a style. The palette for the window travels separately, as darkColors.
        qputenv("QT_QUICK_CONTROLS_MATERIAL_THEME", "Dark");
        qputenv("QT_QUICK_CONTROLS_UNIVERSAL_THEME", "Dark");
    }
    if (parser.isSet(rtl))
        QGuiApplication::setLayoutDirection(Qt::RightToLeft);

    QQmlApplicationEngine engine;
#ifdef KALENDO_QML_BUILD_DIR
    // The macro must be a string literal, since it is joined with "/Kalendo" at compile time. The
    // path is added only if that directory exists on the machine running the program.
    if (QDir(QStringLiteral(KALENDO_QML_BUILD_DIR "/Kalendo")).exists())
        engine.addImportPath(QStringLiteral(KALENDO_QML_BUILD_DIR));
#endif
    // Read once, so both ends of the window come from the same day even if midnight passes: a
    // first day of 2026-03-01 gives a last day of 2026-04-30.
    const QDate first = Kalendo::Clock::today();
    // Must precede load(), since initial properties are applied while the root object is created.
    // Each key has to match a property of the root in Main.qml. Without --dark, darkColors is an
    // empty map.
    engine.setInitialProperties({{QStringLiteral("today"), first},
                                 {QStringLiteral("lastDeliveryDay"), first.addDays(60)},
                                 {QStringLiteral("openCalendar"), parser.isSet(open)},
                                 {QStringLiteral("calendarSystem"), calendarSystem},
                                 {QStringLiteral("darkColors"), parser.isSet(dark) ? paletteColors(darkPalette()) : QVariantMap()}});
    engine.load(QUrl(QStringLiteral("qrc:/Main.qml")));
    // load() returns nothing, so a failure shows only as an empty list of root objects.
    if (engine.rootObjects().isEmpty())
        return 1;
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
    // The cast gives null for a root that isn't a QQuickWindow, hence the test before the window
    // is used.
    if (parser.isSet(screenshot) && window) {
        const QString file = parser.value(screenshot);
        // A few frames in, so the popup has opened and laid itself out.
        QTimer::singleShot(800, window, [window, file] {
            // save() picks the image format from the file's suffix and returns false if it can't
            // write. That result becomes the exit code, which exec() below returns.
            const bool saved = window->grabWindow().save(file);
            QCoreApplication::exit(saved ? 0 : 1);
        });
    }
    return app.exec();
}
