#include "designer/PickerTaskMenu.h"

#include "picker/hvDatePicker.h"
#include "platform/PropertyPageHost.h"
#include "proppage/Custom.h"

#include <QAction>
#include <QtDesigner/QExtensionManager>
#include <QSignalBlocker>
#include <QtDesigner/QDesignerFormWindowCursorInterface>
#include <QtDesigner/QDesignerFormWindowInterface>

#include <array>

namespace Kalendo {

namespace {

// The settings the page edits, which Designer stores in the .ui file.
constexpr std::array<const char *, 6> PageProperties{"ctlItem", "Caption", "hvFormat", "sCustom", "UseTime",
                                                     "TimeFormat"};

// A value that changes type (an empty ctlItem becoming an empty text) is a change too.
bool sameSetting(const QVariant &a, const QVariant &b)
{
    return a.metaType() == b.metaType() && a == b;
}

/*!
 * The page Custom as Designer hosts it: after each apply, the settings the
 * page changed on the picker go through the form window's cursor, so they
 * reach the undo stack, the modified mark and the saved form.
 */
class FormWindowCustomPage : public Custom
{
public:
    explicit FormWindowCustomPage(QDesignerFormWindowInterface *formWindow)
        : m_formWindow(formWindow)
    {
    }

    void ApplyChanges() override
    {
        QPointer<QWidget> target = qobject_cast<QWidget *>(selectedControl(0));
        const QHash<const char *, QVariant> before = settings(target);
        try {
            Custom::ApplyChanges();
        } catch (...) {
            // What was written before the failure is on the picker: Designer must know it too.
            hand(target, before);
            throw;
        }
        hand(target, before);
    }

private:
    static QHash<const char *, QVariant> settings(const QWidget *target)
    {
        QHash<const char *, QVariant> values;
        if (target) {
            for (const char *name : PageProperties)
                values.insert(name, target->property(name));
        }
        return values;
    }

    void hand(QWidget *target, const QHash<const char *, QVariant> &before)
    {
        if (!target || !m_formWindow)
            return;
        QList<const char *> changed;
        for (const char *name : PageProperties) {
            if (!sameSetting(before.value(name), target->property(name)))
                changed.append(name);
        }
        if (changed.isEmpty())
            return;
        m_formWindow->beginCommand(
            PickerTaskMenu::tr("Change custom properties of '%1'").arg(target->objectName()));
        for (const char *name : changed) {
            const QVariant now = target->property(name);
            {
                // Back to the old value first, so that the undo step records it and undoes to it.
                const QSignalBlocker quiet(target);
                target->setProperty(name, before.value(name));
            }
            m_formWindow->cursor()->setWidgetProperty(target, QString::fromLatin1(name), now);
        }
        m_formWindow->endCommand();
    }

    QPointer<QDesignerFormWindowInterface> m_formWindow;
};

} // namespace

PickerTaskMenu::PickerTaskMenu(hvDatePicker *picker, QObject *parent)
    : QObject(parent)
    , m_picker(picker)
    , m_editAction(new QAction(tr("Custom Properties..."), this))
{
    m_editAction->setObjectName(QStringLiteral("actCustomProperties"));
    connect(m_editAction, &QAction::triggered, this, &PickerTaskMenu::editCustomProperties);
}

QAction *PickerTaskMenu::preferredEditAction() const
{
    return m_editAction;
}

QList<QAction *> PickerTaskMenu::taskActions() const
{
    return {m_editAction};
}

void PickerTaskMenu::editCustomProperties()
{
    if (!m_picker)
        return;
    QDesignerFormWindowInterface *formWindow = QDesignerFormWindowInterface::findFormWindow(m_picker);
    if (!formWindow) {
        qWarning("PickerTaskMenu::editCustomProperties: the picker is on no form window");
        return;
    }
    // In Designer the picker's window is Designer's own; its form is the main container.
    m_picker->setParentForm(formWindow->mainContainer());

    QList<QObject *> selection{m_picker};
    QDesignerFormWindowCursorInterface *cursor = formWindow->cursor();
    for (int i = 0; i < cursor->selectedWidgetCount(); ++i) {
        QWidget *widget = cursor->selectedWidget(i);
        if (widget != m_picker)
            selection.append(widget);
    }

    FormWindowCustomPage page(formWindow);
    PropertyPageHost::exec(&page, selection, formWindow);
}

PickerTaskMenuFactory::PickerTaskMenuFactory(QExtensionManager *parent)
    : QExtensionFactory(parent)
{
}

QObject *PickerTaskMenuFactory::createExtension(QObject *object, const QString &iid, QObject *parent) const
{
    if (iid != QLatin1String(Q_TYPEID(QDesignerTaskMenuExtension)))
        return nullptr;
    if (auto *picker = qobject_cast<hvDatePicker *>(object))
        return new PickerTaskMenu(picker, parent);
    return nullptr;
}

} // namespace Kalendo
