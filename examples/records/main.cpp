// Records in an SQLite file, with Kalendo's pickers in the table and in a form below it.
//
//   records [--db FILE]        the database (default: records.sqlite in the user's data folder,
//                              made with 12 sample rows when it does not exist)
//   records --screenshot PNG   save a picture of the window after its first paint, then quit
#include "RecordsWindow.h"

#include <QApplication>
#include <QCommandLineParser>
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
    parser.addOptions({dbOption, shotOption});
    parser.process(app);

    RecordsWindow window(parser.isSet(dbOption) ? parser.value(dbOption) : RecordsWindow::defaultPath());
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
