// The widgets-free core from an installed Kalendo: the locale's own date pattern, in a program without Qt Widgets.
#include <Kalendo/LocalePattern.h>
#include <Kalendo/Translations.h>

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    Kalendo::loadTranslations(QLocale(QLocale::German, QLocale::Germany));
    const QString pattern = Kalendo::localeDatePattern(QLocale(QLocale::German, QLocale::Germany));
    if (pattern != QLatin1String("dd.mm.yyyy")) {
        qCritical("the German short date pattern is %s, not dd.mm.yyyy", qPrintable(pattern));
        return 1;
    }
    QTextStream(stdout) << "core consumer: " << pattern << ", catalogs: "
                        << Kalendo::Translations::shippedLanguages().join(QLatin1Char(' ')) << Qt::endl;
    return 0;
}
