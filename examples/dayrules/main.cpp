// A delivery form whose picker follows the firm's days: Sundays closed, two holidays marked,
// week numbers shown. Built against the installed headers only.
//   dayrules [--dark] [--screenshot PNG]
// With --screenshot the pick opens by itself, moves to a closed Sunday (the note line says why),
// saves a picture of the dialog and quits.

#include <Kalendo/hvDatePicker.h>

#include <QApplication>
#include <QCommandLineParser>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>
#include <QStyle>
#include <QTimer>
#include <QWidget>

namespace {

void pressKey(QWidget *to, int key, int times)
{
    for (int i = 0; i < times; ++i) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(to, &press);
    }
}

// Once the dialog is up and painted: a Sunday selected, the dialog saved as PNG, the pick cancelled.
void shootDialog(const QString &png)
{
    QWidget *dialog = QApplication::activeModalWidget();
    if (!dialog) {
        QTimer::singleShot(50, [png] { shootDialog(png); });
        return;
    }
    if (QWidget *grid = dialog->findChild<QWidget *>(QStringLiteral("msCal"))) {
        grid->setFocus();
        // From the open day the pick chose, left to the Sunday before it.
        pressKey(grid, Qt::Key_Left, (QDate::currentDate().dayOfWeek() % 7) ? QDate::currentDate().dayOfWeek() % 7 : 1);
    }
    QTimer::singleShot(300, dialog, [dialog, png] {
        dialog->grab().save(png);
        dialog->close();
    });
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption dark(QStringLiteral("dark"), QStringLiteral("Fusion with a dark palette."));
    const QCommandLineOption shot(QStringLiteral("screenshot"), QStringLiteral("Save the dialog as PNG and quit."),
                                  QStringLiteral("png"));
    parser.addOptions({dark, shot});
    parser.addHelpOption();
    parser.process(app);
    if (parser.isSet(dark)) {
        QApplication::setStyle(QStringLiteral("Fusion"));
        // Qt derives a whole palette from a dark button colour: light text on dark faces.
        QApplication::setPalette(QPalette(QColor(53, 53, 56)));
    }

    QWidget form;
    form.setWindowTitle(QStringLiteral("Delivery"));
    auto *edit = new QLineEdit(&form);
    edit->setObjectName(QStringLiteral("txtDelivery"));
    edit->setGeometry(10, 10, 160, 24);
    auto *picker = new Kalendo::hvDatePicker(&form);
    picker->move(178, 11);
    picker->setCtlItem(QStringLiteral("txtDelivery"));
    picker->setHvFormat(Kalendo::hvDatePicker::LongDate);
    picker->setCaption(QStringLiteral("Delivery date"));
    picker->setClosedWeekdays(Kalendo::hvDatePicker::Sunday);
    const int year = QDate::currentDate().year();
    picker->setMarkedDates({{QDate(year, 12, 25), QStringLiteral("Christmas Day")},
                            {QDate(year, 12, 26), QStringLiteral("Boxing Day")}});
    picker->setShowWeekNumbers(true);
    form.resize(220, 46);
    form.show();

    if (parser.isSet(shot)) {
        const QString png = parser.value(shot);
        QTimer::singleShot(200, picker, [picker, png] {
            QTimer::singleShot(0, [png] { shootDialog(png); });
            picker->Show();
            QApplication::quit();
        });
    }
    return app.exec();
}
