/*
 * Supplies Qt's accessibility layer with interfaces of its own for the calendar dialog and its
 * three time lists. installFactory registers a factory, which Qt then asks for an interface by
 * class name and object. The factory recognises the dialog by its class name and the lists by
 * object name and parent; for anything else it returns null, which leaves the object to Qt's other
 * factories. The interfaces keep no copy of the widgets' state but read it at each call.
 */
#include "calendar/DialogAccessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>

namespace Kalendo::DialogAccessible {

namespace {

bool isDialog(const QObject *object)
{
    return object && qstrcmp(object->metaObject()->className(), "Kalendo::frmHVCalendar") == 0;
}

// Count, child and index all go through shownChildren(), so they agree with each other while the
// same children are shown. With a hidden flag, a calendar and a button as children, the count is 2
// and the button has index 1.
class DialogInterface : public QAccessibleWidget
{
public:
    explicit DialogInterface(QWidget *dialog)
        : QAccessibleWidget(dialog, QAccessible::Dialog)
    {
    }

    int childCount() const override { return int(shownChildren().size()); }

    QAccessibleInterface *child(int index) const override
    {
        const QList<QWidget *> children = shownChildren();
        return index >= 0 && index < children.size() ? QAccessible::queryAccessibleInterface(children.at(index))
                                                     : nullptr;
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        // An object that is no widget casts to null, which the list never holds, so it gives -1 as
        // well.
        return child ? int(shownChildren().indexOf(qobject_cast<QWidget *>(child->object()))) : -1;
    }

private:
    QList<QWidget *> shownChildren() const
    {
        QList<QWidget *> shown;
        for (QObject *o : widget()->children()) {
            auto *w = qobject_cast<QWidget *>(o);
            // isHidden() asks about the child itself, so children do not drop out merely because
            // the dialog around them is hidden.
            if (w && !w->isWindow() && !w->isHidden())
                shown.append(w);
        }
        return shown;
    }
};

// Qt names a drop-down list by its selected text on Linux; these lists have names of their own.
class TimeListInterface : public QAccessibleWidget
{
public:
    explicit TimeListInterface(QComboBox *list)
        : QAccessibleWidget(list, QAccessible::ComboBox)
    {
        addControllingSignal(QStringLiteral("currentIndexChanged(int)"));
    }

    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Name:
            return widget()->accessibleName();
        case QAccessible::Value:
            return list()->currentText();
        default:
            return QAccessibleWidget::text(t);
        }
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        // The view is the list part of the drop-down, so its visibility tells whether the box is
        // open.
        s.expanded = list()->view() && list()->view()->isVisible();
        s.collapsed = !s.expanded;
        return s;
    }

    QStringList actionNames() const override
    {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &name) override
    {
        // Both actions added in actionNames() open the list; other names go to the base class.
        if (name == showMenuAction() || name == pressAction()) {
            list()->showPopup();
            return;
        }
        QAccessibleWidget::doAction(name);
    }

private:
    QComboBox *list() const { return static_cast<QComboBox *>(widget()); }
};

QAccessibleInterface *factory(const QString &className, QObject *object)
{
    if (className == QLatin1String("Kalendo::frmHVCalendar") && isDialog(object))
        return new DialogInterface(static_cast<QWidget *>(object));
    // Only direct children of the dialog qualify, so combo boxes elsewhere keep Qt's usual
    // interface.
    if (className == QLatin1String("QComboBox") && object && isDialog(object->parent())) {
        const QString name = object->objectName();
        if (name == QLatin1String("List1") || name == QLatin1String("List2") || name == QLatin1String("List3"))
            return new TimeListInterface(static_cast<QComboBox *>(object));
    }
    return nullptr;
}

} // namespace

void installFactory()
{
    // A static local is initialised once, so further calls register nothing; the comma expression
    // merely gives it a value.
    [[maybe_unused]] static const bool installed = (QAccessible::installFactory(factory), true);
}

} // namespace Kalendo::DialogAccessible
