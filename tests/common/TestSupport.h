#pragma once

#include <platform/Desktop.h>

#include <QList>
#include <QString>

#include <functional>

class QWidget;

namespace KalendoTest {

//! en_US default locale; call from initTestCase().
void useLocale(const char *name = "en_US");

//! Records message boxes instead of showing them; answers each with \a answer.
class MessageBoxRecorder
{
public:
    explicit MessageBoxRecorder(int answer = Kalendo::Desktop::Ok);
    ~MessageBoxRecorder();
    QList<Kalendo::Desktop::MessageBoxCall> calls;
    int answer;
    //! Runs inside the box, before it answers (the modal state as the user sees it).
    std::function<void(const Kalendo::Desktop::MessageBoxCall &)> onShow;

private:
    Kalendo::Desktop::MessageBoxHandler m_previous;
};

//! Counts beeps instead of sounding them.
class BeepCounter
{
public:
    BeepCounter();
    ~BeepCounter();
    int count = 0;

private:
    Kalendo::Desktop::BeepHandler m_previous;
};

//! Runs \a action on the event loop once the next modal loop is running (as the user would act).
void later(std::function<void()> action, int delayMs = 0);

//! Waits until a visible modal widget exists, at most \a timeoutMs; returns it or nullptr.
QWidget *waitForModal(int timeoutMs = 2000);

//! The PlatformError number \a call fails with; 0 when it succeeds.
int errorOf(const std::function<void()> &call);

} // namespace KalendoTest
