/*
 * Decides who starts a control and keeps its self-driven start to one run. ContainerScope raises a
 * per-thread count, and the constructor reads it once, so a control keeps its driver for life.
 * Without a container, the first polish or show under a parent leads event() to ensureSited(),
 * which runs InitProperties() and then Resize().
 */
#include "platform/UserControl.h"

#include <QEvent>

namespace Kalendo {

namespace {
// A count rather than a flag, so leaving an inner scope keeps the outer one in force.
thread_local int containerDepth = 0;
}

UserControl::ContainerScope::ContainerScope()
{
    ++containerDepth;
}

UserControl::ContainerScope::~ContainerScope()
{
    --containerDepth;
}

class UserControl::Private
{
public:
    bool createdByContainer = false;
    bool sited = false;
    bool designMode = false;
};

UserControl::UserControl(QWidget *parent)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    d->createdByContainer = containerDepth > 0;
}

UserControl::~UserControl() = default;

QWidget *UserControl::Parent() const
{
    return parentWidget() ? window() : nullptr;
}

bool UserControl::createdByContainer() const
{
    return d->createdByContainer;
}

bool UserControl::isSited() const
{
    return d->sited;
}

void UserControl::markSited()
{
    d->sited = true;
}

bool UserControl::designMode() const
{
    return d->designMode;
}

void UserControl::setDesignMode(bool on)
{
    d->designMode = on;
}

void UserControl::ensureSited()
{
    if (d->sited || d->createdByContainer || !parentWidget())
        return;
    // Set before the calls, so a polish or show they trigger cannot start them again.
    d->sited = true;
    InitProperties();
    Resize();
}

bool UserControl::event(QEvent *e)
{
    // Host code that just does `new Control(&form)` gets a newly placed instance.
    if (e->type() == QEvent::Polish || e->type() == QEvent::Show)
        ensureSited();
    return QWidget::event(e);
}

} // namespace Kalendo
