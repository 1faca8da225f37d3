#pragma once

#include <Kalendo/kalendo_export.h>

#include <QLocale>

class QWidget;

namespace Kalendo {

/*!
 * Installs the library's own catalog for \a locale's language in the
 * application, replacing the one installed before, and makes \a locale the
 * language of the library's windows (their texts and month names). Windows
 * already shown retranslate themselves. English is the language of the
 * source texts and needs no catalog. Returns false, leaving the library in
 * English, when no catalog ships for the language.
 *
 * Without a call the library follows the application's locale: it loads the
 * catalog for QLocale() when the application object is created, and again
 * when a window of the library is created after QLocale::setDefault() chose
 * another language. A call here is final: from then on only the next call
 * changes the language.
 */
KALENDO_EXPORT bool loadTranslations(const QLocale &locale);

namespace Translations {

//! The locale whose language the library's windows speak.
KALENDO_EXPORT QLocale locale();
//! Follows QLocale::setDefault() made since the last load, unless loadTranslations() chose; each window calls it first.
KALENDO_EXPORT void ensureLoaded();
//! The languages with a catalog compiled into the library, as ISO codes ("de", ...), English excluded.
KALENDO_EXPORT QStringList shippedLanguages();
/*!
 * Gives \a window right-to-left layout when the library's language is written
 * that way; otherwise the window follows the application's direction.
 */
KALENDO_EXPORT void applyLayoutDirection(QWidget *window);

} // namespace Translations
} // namespace Kalendo
