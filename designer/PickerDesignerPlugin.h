#pragma once

#include <QObject>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

class QDesignerFormEditorInterface;

namespace Kalendo {

/*!
 * Offers hvDatePicker in Qt Designer's widget box (group "Kalendo") and, on a
 * selected picker, the task-menu entry "Custom Properties..." that opens the
 * page Custom (see PickerTaskMenu).
 *
 * The same plugin serves QUiLoader at run time: a loader that finds it on its
 * plugin path creates pickers through createWidget(). Only a picker created
 * inside a Designer form window is put into design mode, so a loaded form or a
 * Designer preview picks as usual.
 */
class PickerDesignerPlugin : public QObject, public QDesignerCustomWidgetInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QDesignerCustomWidgetInterface")
    Q_INTERFACES(QDesignerCustomWidgetInterface)
public:
    explicit PickerDesignerPlugin(QObject *parent = nullptr);

    QString name() const override;
    QString group() const override;
    QString toolTip() const override;
    QString whatsThis() const override;
    QString includeFile() const override;
    QIcon icon() const override;
    bool isContainer() const override;
    QWidget *createWidget(QWidget *parent) override;
    bool isInitialized() const override;
    void initialize(QDesignerFormEditorInterface *core) override;
    QString domXml() const override;

private:
    bool m_initialized = false;
};

} // namespace Kalendo
