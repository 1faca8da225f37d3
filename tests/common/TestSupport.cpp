/*
 * Test helpers that put recording handlers in place of the platform's message box and beep, and
 * that act on modal dialogs from the event loop. A recorder keeps the handler it replaced and
 * restores it in its destructor, so nested recorders must be destroyed in reverse order.
 */
#include "common/TestSupport.h"

#include <platform/PlatformError.h>

#include <QApplication>
#include <QLocale>
#include <QTest>
#include <QTimer>

namespace KalendoTest {

void useLocale(const char *name)
{
    QLocale::setDefault(QLocale(QString::fromLatin1(name)));
}

MessageBoxRecorder::MessageBoxRecorder(int answer)
    : answer(answer)
{
    m_previous = Kalendo::Desktop::setMessageBoxHandler([this](const Kalendo::Desktop::MessageBoxCall &call) {
        calls.append(call);
        if (onShow)
            onShow(call);
        // Read after onShow has run, so a callback can still change the answer for the box being
        // shown.
        return this->answer;
    });
}

MessageBoxRecorder::~MessageBoxRecorder()
{
    Kalendo::Desktop::setMessageBoxHandler(m_previous);
}

BeepCounter::BeepCounter()
{
    m_previous = Kalendo::Desktop::setBeepHandler([this] { ++count; });
}

BeepCounter::~BeepCounter()
{
    Kalendo::Desktop::setBeepHandler(m_previous);
}

void later(std::function<void()> action, int delayMs)
{
    QTimer::singleShot(delayMs, qApp, std::move(action));
}

QWidget *waitForModal(int timeoutMs)
{
    QWidget *w = nullptr;
    (void)QTest::qWaitFor([&] {
        w = QApplication::activeModalWidget();
        return w && w->isVisible();
    }, timeoutMs);
    return w;
}

int errorOf(const std::function<void()> &call)
{
    try {
        call();
    } catch (const Kalendo::PlatformError &e) {
        return e.number();
    }
    return 0;
}

} // namespace KalendoTest
