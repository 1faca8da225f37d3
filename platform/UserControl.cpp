#include "platform/UserControl.h"

#include <QEvent>

namespace Kalendo {

namespace {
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

UserControl::UserControl(QWidget *parent)
    : QWidget(parent)
    , m_createdByContainer(containerDepth > 0)
{
}

UserControl::~UserControl() = default;

QWidget *UserControl::Parent() const
{
    return parentWidget() ? window() : nullptr;
}

void UserControl::ensureSited()
{
    if (m_sited || m_createdByContainer || !parentWidget())
        return;
    m_sited = true;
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
