// Child program of bench_firstpick and bench_pickers: one measurement in a
// fresh process, printed as name=value figures.
//
//   bench_probe first picker     the first picker of the process (it builds the
//                                shared dialog), then its first pick: dialog
//                                painted, OK clicked, text written
//   bench_probe first picker-faces  the same, with the grid's stored faces
//                                loaded in the warm-up: what the first pick
//                                costs besides loading them
//   bench_probe first dateedit   a QDateEdit with calendar popup constructed,
//                                then its popup opened once, painted, and
//                                closed by clicking a day
//   bench_probe memory pickers N resident memory of N further pickers on a shown form
//   bench_probe memory labels N  the same for N QLabels showing the picker's picture
//
// Both sides of a comparison run the same warm-up first: a form with a text
// box and a button, shown and painted, so that style, fonts and the window
// system are loaded before the clock starts.

#include "BenchSupport.h"

#include "calendar/frmHVCalendar.h"
#include "picker/PickerPicture.h"
#include "picker/hvDatePicker.h"
#include "platform/Desktop.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStaticText>
#include <QStyleOptionComboBox>
#include <QTableView>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>

using namespace Kalendo;
using KalendoBench::monotonicNs;
using KalendoBench::processCpuNs;

namespace {

// Runs an action from the event loop after the first paint of any window but
// the form: the first popup does not exist before the press that shows it.
class NewWindowPainted : public QObject
{
public:
    NewWindowPainted(QWidget *form, std::function<void(QWidget *)> then)
        : m_form(form)
        , m_then(std::move(then))
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (e->type() == QEvent::Paint && m_then && watched->isWidgetType()) {
            // Any widget of the window: a popup covered by its calendar gets no paint of its own.
            QWidget *w = static_cast<QWidget *>(watched)->window();
            if (w != m_form) {
                qApp->removeEventFilter(this);
                QMetaObject::invokeMethod(this, [w, f = std::exchange(m_then, {})] { f(w); }, Qt::QueuedConnection);
            }
        }
        return false;
    }

private:
    QWidget *m_form;
    std::function<void(QWidget *)> m_then;
};

bool waitPainted(QWidget *window)
{
    KalendoBench::AfterPaint watch(window);
    QEventLoop loop;
    bool painted = false;
    watch.arm([&] {
        painted = true;
        loop.quit();
    });
    QTimer::singleShot(3000, &loop, &QEventLoop::quit);
    if (!window->isVisible())
        window->show();
    else
        window->update();
    if (!painted)
        loop.exec();
    return painted;
}

void sendClick(QWidget *target, QPoint pos, bool release = true)
{
    const QPointF global = target->mapToGlobal(QPointF(pos));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(pos), global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
    if (!release)
        return;
    QMouseEvent up(QEvent::MouseButtonRelease, QPointF(pos), global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &up);
}

// The faces the month grid draws in (its stored font, regular for the day
// numbers, bold for the day names), loaded and their glyphs drawn as the
// grid's first paint does; outside the clock, this leaves what the rest of
// the first pick costs.
void loadGridFaces()
{
    QFont regular(QStringLiteral("Arial"));
    regular.setPointSizeF(8.25);
    QFont bold = regular;
    bold.setBold(true);
    QString names;
    for (int d = 1; d <= 7; ++d)
        names += QLocale().dayName(d, QLocale::ShortFormat);
    QImage image(400, 40, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    for (const auto &[text, font] : {std::pair{QStringLiteral("0123456789"), regular}, std::pair{names, bold}}) {
        QStaticText prepared(text);
        prepared.setTextFormat(Qt::PlainText);
        prepared.prepare(QTransform(), font);
        p.setFont(font);
        p.drawStaticText(0, 0, prepared);
    }
}

[[gnu::noinline]] int firstPicker(QWidget &form)
{
    const double wall0 = monotonicNs();
    const double cpu0 = processCpuNs();
    auto *picker = new hvDatePicker(&form);
    picker->setObjectName(QStringLiteral("hvDatePicker1"));
    picker->move(180, 10);
    picker->setCtlItem(QStringLiteral("txtDate"));
    picker->setCaption(QStringLiteral("Pick a date"));
    picker->show();
    const double wallBuilt = monotonicNs();
    const double cpuBuilt = processCpuNs();

    NewWindowPainted onPaint(&form, [](QWidget *) {
        frmHVCalendar::instance()->findChild<QPushButton *>(QStringLiteral("cmdAction_0"))->click();
    });
    QTimer::singleShot(3000, frmHVCalendar::instance(), &QWidget::hide);
    picker->Show();
    const double wall1 = monotonicNs();
    const double cpu1 = processCpuNs();

    auto *txtDate = form.findChild<QLineEdit *>(QStringLiteral("txtDate"));
    if (!txtDate || txtDate->text().isEmpty()) {
        std::fprintf(stderr, "bench_probe: the first pick wrote nothing\n");
        return 1;
    }
    std::printf("wall_ns=%.0f cpu_ns=%.0f construct_wall_ns=%.0f construct_cpu_ns=%.0f\n", wall1 - wall0, cpu1 - cpu0,
                wallBuilt - wall0, cpuBuilt - cpu0);
    return 0;
}

[[gnu::noinline]] int firstDateEdit(QWidget &form)
{
    const double wall0 = monotonicNs();
    const double cpu0 = processCpuNs();
    auto *edit = new QDateEdit(QDate(2000, 8, 3), &form);
    edit->setCalendarPopup(true);
    edit->setGeometry(10, 40, 160, 24);
    edit->show();
    const double wallBuilt = monotonicNs();
    const double cpuBuilt = processCpuNs();

    QEventLoop loop;
    bool closed = false;
    NewWindowPainted onPaint(&form, [&](QWidget *popup) {
        auto *view = popup->findChild<QTableView *>();
        if (view)
            sendClick(view->viewport(), view->visualRect(view->model()->index(3, 3)).center());
        closed = !popup->isVisible();
        loop.quit();
    });
    QTimer::singleShot(3000, &loop, &QEventLoop::quit);
    QStyleOptionComboBox opt;
    opt.initFrom(edit);
    opt.editable = true;
    opt.frame = true;
    opt.subControls = QStyle::SC_All;
    sendClick(edit, edit->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxArrow, edit).center(),
              false);
    loop.exec();
    const double wall1 = monotonicNs();
    const double cpu1 = processCpuNs();

    if (!closed || edit->date() == QDate(2000, 8, 3)) {
        std::fprintf(stderr, "bench_probe: the popup did not open, close and set a date\n");
        return 1;
    }
    std::printf("wall_ns=%.0f cpu_ns=%.0f construct_wall_ns=%.0f construct_cpu_ns=%.0f\n", wall1 - wall0, cpu1 - cpu0,
                wallBuilt - wall0, cpuBuilt - cpu0);
    return 0;
}

int memory(QWidget &form, bool pickers, int count)
{
    const QPixmap picture = pickerPicture();
    const auto add = [&](int i) -> QWidget * {
        if (pickers) {
            auto *p = new hvDatePicker(&form);
            p->move((i % 33) * 24, 80 + (i / 33) * 22);
            return p;
        }
        auto *l = new QLabel(&form);
        l->setPixmap(picture);
        l->setGeometry((i % 33) * 24, 80 + (i / 33) * 22, 24, 22);
        return l;
    };
    // The first one apart: the first picker builds the shared dialog.
    add(0)->show();
    if (!waitPainted(&form))
        return 1;
    QCoreApplication::processEvents();
    const long before = KalendoBench::residentKb();
    for (int i = 1; i <= count; ++i)
        add(i)->show();
    if (!waitPainted(&form))
        return 1;
    QCoreApplication::processEvents();
    const long after = KalendoBench::residentKb();
    std::printf("rss_before_kb=%ld rss_after_kb=%ld bytes_per_widget=%.0f\n", before, after,
                double(after - before) * 1024.0 / count);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    Desktop::setMessageBoxHandler([](const Desktop::MessageBoxCall &call) {
        std::fprintf(stderr, "message box: %s\n", qPrintable(call.text));
        return int(Desktop::Ok);
    });
    const QStringList args = app.arguments();
    const QString mode = args.value(1);
    const QString what = args.value(2);

    QWidget form;
    form.setGeometry(0, 0, 800, 800);
    auto *txtDate = new QLineEdit(&form);
    txtDate->setObjectName(QStringLiteral("txtDate"));
    txtDate->setGeometry(10, 10, 160, 24);
    auto *exit = new QPushButton(QStringLiteral("E&xit"), &form);
    exit->setGeometry(200, 40, 67, 21);
    if (!waitPainted(&form)) {
        std::fprintf(stderr, "bench_probe: the form was never painted\n");
        return 1;
    }
    QCoreApplication::processEvents();

    if (mode == QLatin1String("first") && what == QLatin1String("picker"))
        return firstPicker(form);
    if (mode == QLatin1String("first") && what == QLatin1String("picker-faces")) {
        loadGridFaces();
        QCoreApplication::processEvents();
        return firstPicker(form);
    }
    if (mode == QLatin1String("first") && what == QLatin1String("dateedit"))
        return firstDateEdit(form);
    if (mode == QLatin1String("memory") && (what == QLatin1String("pickers") || what == QLatin1String("labels"))) {
        const int count = args.value(3, QStringLiteral("1000")).toInt();
        if (count < 1 || count > 1000) {
            std::fprintf(stderr, "bench_probe: count must be 1 to 1000 (the form holds 1000)\n");
            return 2;
        }
        return memory(form, what == QLatin1String("pickers"), count);
    }
    std::fprintf(stderr, "usage: bench_probe first picker|picker-faces|dateedit\n"
                         "       bench_probe memory pickers|labels [count<=1000]\n");
    return 2;
}
