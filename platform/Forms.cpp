#include "platform/Forms.h"

#include <QFrame>
#include <QGroupBox>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QWidget>

namespace Kalendo::Forms {

namespace {

// Qt names some of its internal children ("qt_scrollarea_viewport", ...); they are never controls.
bool isControl(const QWidget *w)
{
    const QString name = w->objectName();
    return !name.isEmpty() && !name.startsWith(QLatin1String("qt_"));
}

// The widgets a container holds, in creation order; empty for a widget that is
// not a container, whose children are its own business (a combo box's line
// edit, a calendar's grid, a user control's picture).
QList<QWidget *> heldWidgets(const QWidget *w)
{
    QList<QWidget *> result;
    if (auto scroll = qobject_cast<const QScrollArea *>(w)) {
        if (scroll->widget())
            result.append(scroll->widget());
        return result;
    }
    if (auto tabs = qobject_cast<const QTabWidget *>(w)) {
        for (int i = 0; i < tabs->count(); ++i)
            result.append(tabs->widget(i));
        return result;
    }
    if (auto stack = qobject_cast<const QStackedWidget *>(w)) {
        for (int i = 0; i < stack->count(); ++i)
            result.append(stack->widget(i));
        return result;
    }
    if (auto splitter = qobject_cast<const QSplitter *>(w)) {
        for (int i = 0; i < splitter->count(); ++i)
            result.append(splitter->widget(i));
        return result;
    }
    const QMetaObject *meta = w->metaObject();
    const bool container = meta == &QWidget::staticMetaObject || meta == &QFrame::staticMetaObject
        || qobject_cast<const QGroupBox *>(w);
    if (!container)
        return result;
    for (QObject *child : w->children()) {
        if (child->isWidgetType())
            result.append(static_cast<QWidget *>(child));
    }
    return result;
}

void collect(const QList<QWidget *> &widgets, QList<QWidget *> &out)
{
    for (QWidget *w : widgets) {
        // A dialog parented to the form is a window of its own, not a control on it.
        if (w->isWindow())
            continue;
        if (isControl(w))
            out.append(w);
        collect(heldWidgets(w), out);
    }
}

} // namespace

QList<QWidget *> controls(const QWidget *form)
{
    QList<QWidget *> result;
    if (!form)
        return result;
    QList<QWidget *> top;
    for (QObject *child : form->children()) {
        if (child->isWidgetType())
            top.append(static_cast<QWidget *>(child));
    }
    collect(top, result);
    return result;
}

QWidget *formOf(const QWidget *control)
{
    if (!control || control->isWindow())
        return nullptr;
    return control->window();
}

} // namespace Kalendo::Forms
