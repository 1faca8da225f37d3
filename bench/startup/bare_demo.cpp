// The demo's form made with plain Qt and no picker: a text box and an Exit
// button at the demo's places, centred, quit after the first paint. The peer
// of `Demo --quit-after-paint` in bench_startup.

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <cmath>

namespace {

// Ends the program after the first paint of the object it watches. It removes itself at once, so
// later paints ask for nothing more. Returning false lets the paint go on, and the zero timer puts
// the quit off until the event loop runs again.
class FirstPaint : public QObject
{
protected:
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (e->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, qApp, &QApplication::quit);
        }
        return false;
    }
};

// There are 1440 twips to the inch: at 96 dpi a width of 3480 becomes 232 pixels and 1000 becomes
// 67, rounded from 66.67.
int px(double twips, double dpi)
{
    return int(std::lround(twips * dpi / 1440.0));
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kalendo Demo"));
    // The horizontal and vertical resolutions are kept apart, as they may differ: x and widths use
    // dx, y and heights dy.
    const double dx = QGuiApplication::primaryScreen()->logicalDotsPerInchX();
    const double dy = QGuiApplication::primaryScreen()->logicalDotsPerInchY();

    QDialog form;
    form.setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                        | Qt::WindowCloseButtonHint);
    form.setObjectName(QStringLiteral("frmDemo"));
    form.setWindowTitle(QStringLiteral("Kalendo Demo"));
    form.setFixedSize(px(3480, dx), px(2175, dy));
    auto *txtDate = new QLineEdit(&form);
    txtDate->setObjectName(QStringLiteral("txtDate"));
    txtDate->setGeometry(px(105, dx), px(315, dy), px(2430, dx), px(330, dy));
    auto *cmdOption = new QPushButton(QStringLiteral("E&xit"), &form);
    cmdOption->setObjectName(QStringLiteral("cmdOption"));
    cmdOption->setGeometry(px(2100, dx), px(1680, dy), px(1000, dx), px(315, dy));
    cmdOption->setDefault(true);
    QObject::connect(cmdOption, &QPushButton::clicked, &form, &QWidget::close);
    // Creates the native window now, before the frame is measured and the form moved.
    form.winId();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QRect frame = form.frameGeometry();
    form.move((screen.width() - frame.width()) / 2, (screen.height() - frame.height()) / 2);

    FirstPaint watch;
    // Installed before show(), so the first paint cannot be missed.
    form.installEventFilter(&watch);
    form.show();
    form.activateWindow();
    return app.exec();
}
