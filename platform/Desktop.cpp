#include "platform/Desktop.h"

#include <QApplication>
#include <QLayout>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <cmath>

namespace Kalendo::Desktop {

namespace {
MessageBoxHandler &messageBoxHandler()
{
    static MessageBoxHandler h;
    return h;
}
BeepHandler &beepHandler()
{
    static BeepHandler h;
    return h;
}
ScreenSizeHandler &screenSizeHandler()
{
    static ScreenSizeHandler h;
    return h;
}

int realMessageBox(const MessageBoxCall &call)
{
    QMessageBox box(QApplication::activeModalWidget() ? QApplication::activeModalWidget()
                                                      : QApplication::activeWindow());
    box.setWindowTitle(call.title);
    box.setText(call.text);
    switch (call.icon) {
    case Critical: box.setIcon(QMessageBox::Critical); break;
    case Question: box.setIcon(QMessageBox::Question); break;
    case Exclamation: box.setIcon(QMessageBox::Warning); break;
    case Information: box.setIcon(QMessageBox::Information); break;
    default: box.setIcon(QMessageBox::NoIcon); break;
    }
    struct B { QMessageBox::StandardButton qt; int result; };
    QList<B> buttons;
    switch (call.buttons) {
    case OkCancel: buttons = {{QMessageBox::Ok, Ok}, {QMessageBox::Cancel, Cancel}}; break;
    case AbortRetryIgnore: buttons = {{QMessageBox::Abort, Abort}, {QMessageBox::Retry, Retry}, {QMessageBox::Ignore, Ignore}}; break;
    case YesNoCancel: buttons = {{QMessageBox::Yes, Yes}, {QMessageBox::No, No}, {QMessageBox::Cancel, Cancel}}; break;
    case YesNo: buttons = {{QMessageBox::Yes, Yes}, {QMessageBox::No, No}}; break;
    case RetryCancel: buttons = {{QMessageBox::Retry, Retry}, {QMessageBox::Cancel, Cancel}}; break;
    default: buttons = {{QMessageBox::Ok, Ok}}; break;
    }
    QMessageBox::StandardButtons set;
    for (const B &b : buttons)
        set |= b.qt;
    box.setStandardButtons(set);
    box.setDefaultButton(buttons.first().qt);
    const int pressed = box.exec();
    for (const B &b : buttons)
        if (b.qt == pressed)
            return b.result;
    // Closed by Esc or the close box: the cancel-like button, or OK alone.
    return buttons.size() == 1 ? Ok : (call.buttons == YesNo ? No : Cancel);
}

// Lifts a fixed window's size limit while it is maximised or full screen, and sets it again after.
class FixedSizeKeeper : public QObject
{
public:
    explicit FixedSizeKeeper(QWidget *window)
        : QObject(window)
        , m_window(window)
    {
        setObjectName(name());
        window->installEventFilter(this);
        watch();
    }

    static QString name() { return QStringLiteral("Kalendo::Desktop::FixedSizeKeeper"); }

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        switch (e->type()) {
        case QEvent::Show:
        case QEvent::WinIdChange:
            watch();
            break;
        case QEvent::WindowStateChange:
        case QEvent::Resize:
            settle();
            break;
        case QEvent::Hide:
            forget();
            break;
        default:
            break;
        }
        return false;
    }

private:
    void watch()
    {
        QWindow *native = m_window->windowHandle();
        if (!native || native == m_watched)
            return;
        m_watched = native;
        // Directly, while the request is still on its way: the compositor answers with the maximised size
        // and the window's next frame must have it, or the connection is ended.
        connect(native, &QWindow::windowStateChanged, this, [this](Qt::WindowState state) {
            if (state == Qt::WindowMaximized || state == Qt::WindowFullScreen)
                release();
            else
                settle();
        });
    }

    void release()
    {
        if (!m_designed.isEmpty() || m_window->minimumSize() != m_window->maximumSize())
            return;
        m_designed = m_window->maximumSize();
        // A layout that fixes the window's size would fix it again at its next activation.
        if (QLayout *layout = m_window->layout(); layout && layout->sizeConstraint() == QLayout::SetFixedSize) {
            m_fixedByLayout = true;
            layout->setSizeConstraint(QLayout::SetMinimumSize);
        }
        m_window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }

    void fixAgain()
    {
        m_window->setMaximumSize(std::exchange(m_designed, QSize()));
        if (std::exchange(m_fixedByLayout, false) && m_window->layout())
            m_window->layout()->setSizeConstraint(QLayout::SetFixedSize);
    }

    void settle()
    {
        // Fixed again only once the window has its designed size back: shrinking it while the compositor
        // still holds it maximised is as fatal as not growing.
        if (m_designed.isEmpty() || (m_window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
            || m_window->size() != m_designed)
            return;
        fixAgain();
    }

    void forget()
    {
        // A hidden window has no surface to keep in step: it shows again in the normal state, at its size.
        if (m_designed.isEmpty())
            return;
        m_window->setWindowState(m_window->windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
        fixAgain();
    }

    QWidget *m_window;
    QPointer<QWindow> m_watched;
    QSize m_designed;
    bool m_fixedByLayout = false;
};

// Gives every titled window a FixedSizeKeeper as it shows; the keeper acts while the window's size is fixed.
class FixedWindowsWatcher : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (e->type() == QEvent::Show && watched->isWidgetType()) {
            auto *w = static_cast<QWidget *>(watched);
            // Windows with a title bar: menus, pop-ups and tool tips are never maximised.
            const bool titled = w->windowType() == Qt::Window || w->windowType() == Qt::Dialog;
            if (titled && !w->findChild<QObject *>(FixedSizeKeeper::name(), Qt::FindDirectChildrenOnly))
                new FixedSizeKeeper(w);
        }
        return false;
    }
};

bool isWayland()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

double logicalDpiX()
{
    const QScreen *s = QGuiApplication::primaryScreen();
    return s ? s->logicalDotsPerInchX() : 96.0;
}
double logicalDpiY()
{
    const QScreen *s = QGuiApplication::primaryScreen();
    return s ? s->logicalDotsPerInchY() : 96.0;
}
} // namespace

QString defaultTitle()
{
    return QStringLiteral("Kalendo");
}

int messageBox(const QString &text, int buttons, int icon, const QString &title)
{
    const MessageBoxCall call{text, buttons, icon, title.isEmpty() ? defaultTitle() : title};
    if (messageBoxHandler())
        return messageBoxHandler()(call);
    return realMessageBox(call);
}

MessageBoxHandler setMessageBoxHandler(MessageBoxHandler handler)
{
    return std::exchange(messageBoxHandler(), std::move(handler));
}

void beep()
{
    if (beepHandler())
        beepHandler()();
    else
        QApplication::beep();
}

BeepHandler setBeepHandler(BeepHandler handler)
{
    return std::exchange(beepHandler(), std::move(handler));
}

QSizeF screenSizeTwips()
{
    if (screenSizeHandler())
        return screenSizeHandler()();
    const QScreen *s = QGuiApplication::primaryScreen();
    if (!s)
        return QSizeF();
    return QSizeF(pixelsToTwipsX(s->geometry().width()), pixelsToTwipsY(s->geometry().height()));
}

ScreenSizeHandler setScreenSizeHandler(ScreenSizeHandler handler)
{
    return std::exchange(screenSizeHandler(), std::move(handler));
}

QMargins frameMargins(const QWidget *window)
{
    // The native window asks the manager again after each change of frame. QWidget's frameGeometry()
    // keeps a copy that only a later move or resize refreshes, and that may never come.
    const QWindow *native = window->windowHandle();
    return native ? native->frameMargins() : QMargins();
}

bool placementHonoured()
{
    return !isWayland();
}

void keepFixedSizeThroughStates(QWidget *window)
{
    if (!window || !window->isWindow()) {
        qWarning("Desktop::keepFixedSizeThroughStates: needs a top-level window");
        return;
    }
    if (!window->findChild<QObject *>(FixedSizeKeeper::name(), Qt::FindDirectChildrenOnly))
        new FixedSizeKeeper(window);
}

void keepFixedWindowsThroughStates()
{
    static QPointer<FixedWindowsWatcher> watcher;
    if (!watcher && QCoreApplication::instance()) {
        watcher = new FixedWindowsWatcher(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(watcher);
    }
}

QPixmap windowPicture(QWidget *window)
{
    QPixmap picture;
    // Wayland lets no program read the screen.
    if (!isWayland())
        if (QScreen *screen = window->screen())
            picture = screen->grabWindow(window->winId());
    if (picture.isNull())
        picture = window->grab();
    return picture;
}

void fillPixelLine(QPainter &painter, Qt::Orientation orientation, int at, int from, int length, const QColor &color)
{
    const bool vertical = orientation == Qt::Vertical;
    const QRect logical = vertical ? QRect(at, from, 1, length) : QRect(from, at, length, 1);
    const QTransform toDevice = painter.deviceTransform();
    if (toDevice.type() > QTransform::TxScale || toDevice.m11() == std::floor(toDevice.m11())) {
        painter.fillRect(logical, color);
        return;
    }
    // Whole device pixels, counted from the device's own origin: the widget's place in its window is part of it.
    const QRectF d = toDevice.mapRect(QRectF(logical));
    const int thick = qMax(1, qRound(vertical ? d.width() : d.height()));
    const int end = qRound(vertical ? d.right() : d.bottom());
    const int start = qRound(vertical ? d.top() : d.left());
    const int stop = qRound(vertical ? d.bottom() : d.right());
    const QRect pixels = vertical ? QRect(end - thick, start, thick, stop - start)
                                  : QRect(start, end - thick, stop - start, thick);
    painter.save();
    painter.setWorldTransform(toDevice.inverted() * painter.worldTransform());
    painter.fillRect(pixels, color);
    painter.restore();
}

int twipsToPixelsX(double twips)
{
    return int(std::lround(twips * logicalDpiX() / TwipsPerInch));
}

int twipsToPixelsY(double twips)
{
    return int(std::lround(twips * logicalDpiY() / TwipsPerInch));
}

double pixelsToTwipsX(double pixels)
{
    return pixels * TwipsPerInch / logicalDpiX();
}

double pixelsToTwipsY(double pixels)
{
    return pixels * TwipsPerInch / logicalDpiY();
}

} // namespace Kalendo::Desktop
