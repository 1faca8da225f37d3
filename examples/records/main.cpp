// Records in an SQLite file, with Kalendo's pickers in the table and in a form below it.
//
//   records [--db FILE]        the database (default: records.sqlite in the user's data folder,
//                              made with 12 sample rows when it does not exist)
//   records --screenshot PNG   save a picture of the window after its first paint, then quit
//   records --calendar NAME    the table's and the form's dates in another calendar (Jalali, IslamicCivil, Julian)
#include "RecordsWindow.h"

#include <Kalendo/DateDelegate.h>
#include <Kalendo/hvDatePicker.h>

#include <QApplication>
#include <QCommandLineParser>
#include <QDataWidgetMapper>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>

#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kalendo Records"));
    QApplication::setOrganizationName(QStringLiteral("Kalendo"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Records with dates in an SQLite file"));
    parser.addHelpOption();
    const QCommandLineOption dbOption(QStringLiteral("db"), QStringLiteral("The SQLite file to open or create."),
                                      QStringLiteral("path"));
    const QCommandLineOption shotOption(QStringLiteral("screenshot"),
                                        QStringLiteral("Save a PNG of the window after its first paint and quit."),
                                        QStringLiteral("png"));
    const QCommandLineOption calendarOption(QStringLiteral("calendar"),
                                            QStringLiteral("The calendar of the dates shown: Jalali, IslamicCivil or Julian."),
                                            QStringLiteral("name"));
    parser.addOptions({dbOption, shotOption, calendarOption});
    parser.process(app);

    RecordsWindow window(parser.isSet(dbOption) ? parser.value(dbOption) : RecordsWindow::defaultPath());
    if (parser.isSet(calendarOption)) {
        // The pickers of the form and the delegates' templates, by the property's key.
        QList<Kalendo::hvDatePicker *> pickers = window.findChildren<Kalendo::hvDatePicker *>();
        for (Kalendo::DateDelegate *delegate : window.findChildren<Kalendo::DateDelegate *>())
            pickers << &delegate->templatePicker();
        for (Kalendo::hvDatePicker *picker : pickers) {
            if (!picker->setProperty("calendarSystem", parser.value(calendarOption))) {
                std::fprintf(stderr, "records: unknown calendar %s\n", qPrintable(parser.value(calendarOption)));
                return 2;
            }
        }
        // The form's boxes were filled in the Gregorian calendar: again, in the new one.
        if (auto *mapper = window.findChild<QDataWidgetMapper *>())
            mapper->revert();
    }
    window.show();
    window.activateWindow();
    if (!window.problem().isEmpty()) {
        std::fprintf(stderr, "records: %s\n", qPrintable(window.problem()));
        if (qEnvironmentVariable("KALENDO_MESSAGES") != QLatin1String("stderr"))
            QMessageBox::warning(&window, QApplication::applicationName(),
                                 window.problem() + QLatin1Char('\n')
                                     + QApplication::translate("records", "This session works on an empty table in memory."));
    }
    const QString shot = parser.value(shotOption);
    if (!shot.isEmpty()) {
        QTimer::singleShot(500, &window, [&] {
            const QPixmap picture = window.screen()->grabWindow(window.winId());
            if (!picture.save(shot, "PNG"))
                std::fprintf(stderr, "records: cannot save %s\n", qPrintable(shot));
            QApplication::quit();
        });
    }
    return app.exec();
}
