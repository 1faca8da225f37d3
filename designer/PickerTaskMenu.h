#pragma once

#include <QtDesigner/QExtensionFactory>
#include <QObject>
#include <QPointer>
#include <QtDesigner/QDesignerTaskMenuExtension>

class QAction;
class QExtensionManager;

namespace Kalendo {

class hvDatePicker;

/*!
 * The task-menu entry "Custom Properties..." of a picker in a Designer form
 * (also its double-click action). It opens the page Custom in the property
 * page host for the form's selection, the picker first, with the picker's
 * ParentForm set to the form's main container so that the page lists the
 * form's controls.
 *
 * The page writes the picker by property name; each apply then hands every
 * value that changed to the form window's cursor as one undo step, so
 * Designer marks the form modified and saves the values in the .ui file.
 */
class PickerTaskMenu : public QObject, public QDesignerTaskMenuExtension
{
    Q_OBJECT
    Q_INTERFACES(QDesignerTaskMenuExtension)
public:
    PickerTaskMenu(hvDatePicker *picker, QObject *parent);

    QAction *preferredEditAction() const override;
    QList<QAction *> taskActions() const override;

    //! Opens the page modally for the picker; returns when the developer closed it.
    void editCustomProperties();

private:
    QPointer<hvDatePicker> m_picker;
    QAction *m_editAction = nullptr;
};

//! Creates a PickerTaskMenu for each picker Designer asks about.
class PickerTaskMenuFactory : public QExtensionFactory
{
    Q_OBJECT
public:
    explicit PickerTaskMenuFactory(QExtensionManager *parent = nullptr);

protected:
    QObject *createExtension(QObject *object, const QString &iid, QObject *parent) const override;
};

} // namespace Kalendo
