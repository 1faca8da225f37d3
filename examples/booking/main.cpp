// A hotel booking form: Check-in and Check-out share one range picker; nights that are fully booked
// cannot lie inside a stay, and a stay is 1 to 14 nights. Built against the installed headers only.
//   booking [--dark] [--rtl] [--screenshot PNG]
// With --screenshot the pick opens by itself, chooses a start and points at a later day (the band's
// preview), saves a picture of the dialog and quits.

#include <Kalendo/hvDatePicker.h>

#include <QApplication>
#include <QCommandLineParser>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPalette>
#include <QTimer>
#include <QWidget>

namespace {

QWidget *grid(QWidget *dialog, const char *name)
{
    return dialog->findChild<QWidget *>(QString::fromLatin1(name));
}

// The centre of \a date's cell in a grid showing \a month: a row of day names over six weeks, the first
// week the one before the month's first day when the month starts on the week's first day.
QPoint cellOf(QWidget *calendar, QDate month, QDate date)
{
    const QDate first(month.year(), month.month(), 1);
    int lead = (first.dayOfWeek() - int(calendar->locale().firstDayOfWeek()) + 7) % 7;
    if (lead == 0)
        lead = 7;
    const qint64 index = first.addDays(-lead).daysTo(date);
    int column = int(index % 7);
    if (calendar->layoutDirection() == Qt::RightToLeft)
        column = 6 - column;
    const int row = int(index / 7) + 1;
    return QPoint((2 * column + 1) * calendar->width() / 14, (2 * row + 1) * calendar->height() / 14);
}

void mouse(QWidget *to, QEvent::Type type, QPoint at)
{
    QMouseEvent event(type, at, to->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(to, &event);
}

void shootDialog(const QString &png, QDate start, QDate hovered)
{
    QWidget *dialog = QApplication::activeModalWidget();
    if (!dialog) {
        QTimer::singleShot(50, [=] { shootDialog(png, start, hovered); });
        return;
    }
    QWidget *first = grid(dialog, "msCal");
    QWidget *second = grid(dialog, "msCal2");
    if (first && second) {
        const QPoint from = cellOf(first, start, start);
        mouse(first, QEvent::MouseButtonPress, from);
        mouse(first, QEvent::MouseButtonRelease, from);
        mouse(second, QEvent::MouseMove, cellOf(second, hovered, hovered));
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
    const QCommandLineOption rtl(QStringLiteral("rtl"), QStringLiteral("Right to left."));
    const QCommandLineOption shot(QStringLiteral("screenshot"), QStringLiteral("Save the dialog as PNG and quit."),
                                  QStringLiteral("png"));
    parser.addOptions({dark, rtl, shot});
    parser.addHelpOption();
    parser.process(app);
    if (parser.isSet(dark)) {
        QApplication::setStyle(QStringLiteral("Fusion"));
        QApplication::setPalette(QPalette(QColor(53, 53, 56)));
    }
    if (parser.isSet(rtl))
        QApplication::setLayoutDirection(Qt::RightToLeft);

    QWidget form;
    form.setWindowTitle(QStringLiteral("Booking"));
    auto *checkIn = new QLineEdit(&form);
    checkIn->setObjectName(QStringLiteral("txtCheckIn"));
    checkIn->setGeometry(10, 10, 120, 24);
    auto *checkOut = new QLineEdit(&form);
    checkOut->setObjectName(QStringLiteral("txtCheckOut"));
    checkOut->setGeometry(140, 10, 120, 24);

    // One picker, both boxes: the start goes into ctlItem's box, the end into ctlItemEnd's.
    auto *picker = new Kalendo::hvDatePicker(&form);
    picker->move(268, 11);
    picker->setCaption(QStringLiteral("Your stay"));
    picker->setCtlItem(QStringLiteral("txtCheckIn"));
    picker->setCtlItemEnd(QStringLiteral("txtCheckOut"));
    picker->setHvFormat(Kalendo::hvDatePicker::MedDate);
    picker->setMaximumRangeDays(15);
    const QDate today = QDate::currentDate();
    const QDate fullyBooked = today.addDays(20);
    picker->setDayRule([fullyBooked](QDate day) -> Kalendo::DayInfo {
        if (day == fullyBooked)
            return {false, false, QStringLiteral("Fully booked")};
        return {};
    });
    picker->setRangeSpansClosedDays(false);
    QObject::connect(picker, &Kalendo::hvDatePicker::rangePicked, &form,
                     [](const QDateTime &in, const QDateTime &out) {
                         qInfo("%lld nights", in.date().daysTo(out.date()));
                     });
    form.resize(310, 46);
    form.show();

    if (parser.isSet(shot)) {
        const QString png = parser.value(shot);
        // A start in this month, the pointer on a day of the next: the band runs across both grids.
        const QDate start(today.year(), today.month(), qMin(today.day() + 3, today.daysInMonth()));
        const QDate hovered = QDate(today.year(), today.month(), 1).addMonths(1).addDays(4);
        QTimer::singleShot(200, picker, [=] {
            QTimer::singleShot(0, [=] { shootDialog(png, start, hovered); });
            picker->Show();
            QApplication::quit();
        });
    }
    return app.exec();
}
