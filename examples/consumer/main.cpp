// A window with a text box and a picker bound to it, built against an installed Kalendo.
#include <Kalendo/LocalePattern.h>
#include <Kalendo/PlatformError.h>
#include <Kalendo/Translations.h>
#include <Kalendo/hvDatePicker.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTimer>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    Kalendo::loadTranslations(QLocale());
    QWidget form;
    form.setWindowTitle(QStringLiteral("Kalendo consumer"));
    auto *layout = new QHBoxLayout(&form);
    auto *edit = new QLineEdit(&form);
    edit->setObjectName(QStringLiteral("txtDate"));
    layout->addWidget(edit);
    auto *picker = new Kalendo::hvDatePicker(&form);
    picker->setCtlItem(QStringLiteral("txtDate"));
    picker->setHvFormat(Kalendo::hvDatePicker::MedDate);
    picker->setCaption(QStringLiteral("Pick a date"));
    // The locale's own order, the year in full.
    if (Kalendo::localeDatePattern(QLocale(QLocale::German, QLocale::Germany)) != QLatin1String("dd.mm.yyyy")) {
        qCritical("the German short date pattern is not dd.mm.yyyy");
        return 1;
    }
    // A refused range changes nothing and says so.
    if (picker->setDateRange(QDate(2000, 1, 1), QDate(1999, 1, 1))) {
        qCritical("a range that ends before it starts was taken");
        return 1;
    }
    qInfo("refused: the range still starts on %s", qPrintable(picker->minimumDate().toString(Qt::ISODate)));
    layout->addWidget(picker);
    form.show();
    // --smoke: start and quit, so a package check can run it.
    if (app.arguments().contains(QStringLiteral("--smoke")))
        QTimer::singleShot(0, &app, &QApplication::quit);
    return app.exec();
}
