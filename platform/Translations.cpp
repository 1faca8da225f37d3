#include "platform/Translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QPointer>
#include <QThread>
#include <QTranslator>

#include <memory>

namespace Kalendo {

namespace {

constexpr auto CatalogFolder = ":/kalendo/translations";

// Touched from the user-interface thread only, like the windows that read it.
struct State {
    QPointer<QTranslator> translator;
    QLocale locale = QLocale::c();
    bool loaded = false;
    bool chosenByHost = false;
};

State &state()
{
    static State s;
    return s;
}

bool install(const QLocale &locale, bool announce = true)
{
    State &s = state();
    auto *app = QCoreApplication::instance();
    const bool changed = !s.loaded || s.locale != locale;
    bool announced = false;
    if (s.translator) {
        QCoreApplication::removeTranslator(s.translator);
        delete s.translator.data();
        announced = true;
    }
    s.locale = locale;
    s.loaded = true;
    bool found = locale.language() == QLocale::English || locale.language() == QLocale::C;
    if (!found && app) {
        auto translator = std::make_unique<QTranslator>(app);
        // Tries each of the locale's languages in turn: de-CH, then de.
        found = translator->load(locale, QStringLiteral("kalendo"), QStringLiteral("_"),
                                 QString::fromLatin1(CatalogFolder));
        if (found && QCoreApplication::installTranslator(translator.get())) {
            s.translator = translator.release();
            announced = true;
        }
    }
    // Month names and direction follow the locale even where no catalog changed hands.
    if (announce && changed && !announced && app) {
        QEvent languageChange(QEvent::LanguageChange);
        QCoreApplication::sendEvent(app, &languageChange);
    }
    return found;
}

void loadForApplication()
{
    if (state().chosenByHost)
        return;
    // Loaded into a running application: by a QML engine on its loading thread, or as a Designer plugin
    // before this library's own resources are registered. The catalog is then installed on the
    // application's thread, by the first window that asks or at the next turn of its event loop.
    auto *app = QCoreApplication::instance();
    if (app && (QThread::currentThread() != app->thread() || !QDir(QString::fromLatin1(CatalogFolder)).exists())) {
        QMetaObject::invokeMethod(app, [] { Translations::ensureLoaded(); }, Qt::QueuedConnection);
        return;
    }
    // No window exists yet to hear of it.
    install(QLocale(), false);
}

} // namespace

bool loadTranslations(const QLocale &locale)
{
    if (!QCoreApplication::instance()) {
        qWarning("Kalendo::loadTranslations: needs an application object");
        return false;
    }
    state().chosenByHost = true;
    return install(locale);
}

namespace Translations {

QLocale locale()
{
    return state().loaded ? state().locale : QLocale();
}

void ensureLoaded()
{
    const State &s = state();
    if (!s.chosenByHost && QCoreApplication::instance() && (!s.loaded || s.locale != QLocale()))
        install(QLocale());
}

QStringList shippedLanguages()
{
    QStringList languages;
    const QStringList files = QDir(QString::fromLatin1(CatalogFolder)).entryList({QStringLiteral("kalendo_*.qm")});
    for (const QString &file : files)
        languages.append(file.mid(8, file.size() - 11));
    return languages;
}


} // namespace Translations
} // namespace Kalendo

namespace {

void kalendoLoadTranslations()
{
    Kalendo::loadForApplication();
}

} // namespace

// Runs in the application object's constructor, or at once when the library
// is loaded into a running application (a Designer plugin).
Q_COREAPP_STARTUP_FUNCTION(kalendoLoadTranslations)
