// A DateField from an installed Kalendo: `import Kalendo`, a date set and read back, its text in the style.
#include <QDateTime>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTextStream>

#include <memory>

// Runs two checks in turn, that the component can be created and that its text is right. Either
// failure prints a message and returns 1; 0 means both passed.
int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    // Set before the field exists, because the expected text has an English month name.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QQmlEngine engine;
#ifdef KALENDO_QML_IMPORT_PATH
    engine.addImportPath(QStringLiteral(KALENDO_QML_IMPORT_PATH));
#endif
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nimport Kalendo\n"
                      "DateField { format: DateField.MedDate; closedWeekdays: DateField.Sunday }\n",
                      QUrl());
    // create() returns null on an error, such as a module that isn't found. The caller owns the
    // result.
    std::unique_ptr<QObject> field(component.create());
    if (!field) {
        qCritical("consumer-quick: %s", qPrintable(component.errorString()));
        return 1;
    }
    field->setProperty("date", QDate(2026, 12, 5).startOfDay());
    const QString text = field->property("text").toString();
    if (text != QLatin1String("Dec 05, 2026")) {
        qCritical("consumer-quick: the field shows '%s', not 'Dec 05, 2026'", qPrintable(text));
        return 1;
    }
    QTextStream(stdout) << "quick consumer: DateField shows " << text << Qt::endl;
    return 0;
}
