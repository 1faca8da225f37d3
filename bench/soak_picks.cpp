// Soak: many picks in one process, the dialog driven from the event loop as
// a user would (OK clicked inside each modal loop). Prints the peak and
// current memory after 1 000 picks and at the end; the two should match.
//   soak_picks [picks=10000]
#include "calendar/MonthCalendar.h"
#include "calendar/frmHVCalendar.h"
#include "picker/hvDatePicker.h"
#include "platform/Desktop.h"
#include "platform/Value.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

using namespace Kalendo;

namespace {

// "VmHWM:  123 kB" and "VmRSS:  120 kB" from /proc/self/status, in kB.
QPair<long, long> memory()
{
    QFile f(QStringLiteral("/proc/self/status"));
    // Either figure stays -1 when the file cannot be opened or its line is absent.
    long hwm = -1, rss = -1;
    if (f.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : f.readAll().split('\n')) {
            if (line.startsWith("VmHWM:"))
                hwm = line.mid(6).trimmed().split(' ').value(0).toLong();
            else if (line.startsWith("VmRSS:"))
                rss = line.mid(6).trimmed().split(' ').value(0).toLong();
        }
    }
    return {hwm, rss};
}

} // namespace

int main(int argc, char **argv)
{
    // Must come before QApplication, which picks its platform plugin while being constructed. A
    // platform chosen by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    const int picks = argc > 1 ? std::atoi(argv[1]) : 10000;
    int messages = 0;
    // Answers OK at once, so a message cannot stall the unattended run; a single one still makes
    // the exit status 1.
    Desktop::setMessageBoxHandler([&](const Desktop::MessageBoxCall &call) {
        ++messages;
        std::fprintf(stderr, "message: %s\n", qPrintable(call.text));
        return int(Desktop::Ok);
    });

    QWidget form;
    auto txtDate = new QLineEdit(&form);
    txtDate->setObjectName(QStringLiteral("txtDate"));
    auto picker = new hvDatePicker(&form);
    picker->setObjectName(QStringLiteral("hvDatePicker1"));
    picker->move(150, 0);
    picker->setCtlItem(QStringLiteral("txtDate"));
    picker->setTimeFormat(QStringLiteral("0"));
    form.show();

    frmHVCalendar *dialog = frmHVCalendar::instance();
    int confirmed = 0;
    int written = 0;
    QElapsedTimer clock;
    clock.start();
    for (int i = 1; i <= picks; ++i) {
        // Alternate the date styles and the time row, so both roads of a pick are soaked.
        picker->setHvFormat(i % 4);
        picker->setSCustom(QStringLiteral("dddd d mmmm yyyy ww"));
        // Even picks have the time on. As 4 is even too, formats 0 and 2 always run with the time
        // and formats 1 and 3 without it.
        picker->setUseTime(i % 2 == 0);
        // Walks on one day per pick and wraps after 40 000: pick 10 000 falls on 1977-05-19, and
        // the latest day reached is 2059-07-07.
        const QDate day = QDate(1950, 1, 1).addDays(i % 40000);
        // Show() does not return until the dialog closes, so the pick is made by this timer from
        // inside the modal loop. It fires on every turn of the loop and waits until the dialog is
        // visible. Timer and captured values belong to this one pick.
        QTimer act;
        act.setInterval(0);
        QObject::connect(&act, &QTimer::timeout, [&] {
            if (!dialog->isVisible())
                return;
            // Stopped before anything is set or clicked, so the pick is confirmed only once.
            act.stop();
            auto *calendar = dialog->findChild<MonthCalendar *>(QStringLiteral("msCal"));
            calendar->setValue(Value::date(QDateTime(day, QTime(0, 0))));
            auto *hours = dialog->findChild<QComboBox *>(QStringLiteral("List1"));
            // The hour matters only when the time row is shown. The remainder keeps the index
            // inside the list: with 12 entries, pick 14 selects index 2.
            if (hours->isVisible())
                hours->setCurrentIndex(i % hours->count());
            ++confirmed;
            dialog->findChild<QPushButton *>(QStringLiteral("cmdAction_0"))->click();
        });
        act.start();
        // Emptied first, so text found after Show() was written by this pick and not left by the
        // one before.
        txtDate->clear();
        picker->Show();
        if (!txtDate->text().isEmpty())
            ++written;
        if (i == 1000 || i == picks) {
            const auto [hwm, rss] = memory();
            // The rate is an average since the start: 1000 picks in 4000 ms print as 250 picks/s.
            std::printf("after %5d picks: VmHWM %ld kB, VmRSS %ld kB, %.0f picks/s\n", i, hwm, rss,
                        i * 1000.0 / double(clock.elapsed()));
            // Brings the line for pick 1000 out at once, even when the output is a pipe and the
            // run goes on for long.
            std::fflush(stdout);
        }
    }
    std::printf("%d picks, %d confirmed, %d written, %d messages\n", picks, confirmed, written, messages);
    // Success needs every pick both confirmed and written, and no message box.
    return confirmed == picks && written == picks && messages == 0 ? 0 : 1;
}
