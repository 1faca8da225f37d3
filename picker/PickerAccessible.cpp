/*
 * Presents a picker to assistive tools as a push button: Qt offers each object to the installed
 * factory, and the interface returned for a picker answers with its name and description and turns
 * a press into a queued Show.
 */
#include "picker/PickerAccessible.h"

#include "picker/hvDatePicker_p.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace Kalendo::PickerAccessible {

namespace {

class PickerInterface : public QAccessibleWidget
{
public:
    explicit PickerInterface(hvDatePicker *picker)
        : QAccessibleWidget(picker, QAccessible::Button)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        auto *picker = static_cast<hvDatePicker *>(widget());
        switch (t) {
        case QAccessible::Name:
            // Text set by the host wins; the fallback applies only while it is empty.
            return picker->accessibleName().isEmpty() ? hvDatePicker::tr("Choose a date") : picker->accessibleName();
        case QAccessible::Description:
            return picker->accessibleDescription().isEmpty() ? PickerAccess::boundControlDescription(*picker)
                                                             : picker->accessibleDescription();
        default:
            return QAccessibleWidget::text(t);
        }
    }

    QStringList actionNames() const override
    {
        return QStringList(pressAction()) + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &name) override
    {
        // Queued: an assistive tool's call returns at once instead of waiting for the modal dialog.
        if (name == pressAction() && widget()->isEnabled()) {
            // Qt drops the queued call if the picker is destroyed before the event loop reaches
            // it.
            QMetaObject::invokeMethod(widget(), "Show", Qt::QueuedConnection);
            return;
        }
        QAccessibleWidget::doAction(name);
    }
};

QAccessibleInterface *factory(const QString &className, QObject *object)
{
    // Qt tries the object's own class name, then its base classes' names, so subclasses of the
    // picker match here too.
    if (className == QLatin1String("Kalendo::hvDatePicker") && object && object->isWidgetType())
        return new PickerInterface(static_cast<hvDatePicker *>(object));
    return nullptr;
}

} // namespace

void installFactory()
{
    // The static's initializer runs once, so repeated calls install one factory; the comma
    // supplies a value because installFactory returns void.
    [[maybe_unused]] static const bool installed = (QAccessible::installFactory(factory), true);
}

} // namespace Kalendo::PickerAccessible
