/*
 * Presents the date picker to Qt Designer and QUiLoader as a custom widget. The host reads the
 * names, texts and XML from here to list the picker, and calls createWidget() for an instance.
 * initialize() adds the task menu when the host has a form editor. The class name in name() also
 * stands in the XML of domXml(), so the two must change together.
 */
#include "designer/PickerDesignerPlugin.h"

#include "designer/PickerTaskMenu.h"
#include "picker/PickerPicture.h"
#include "picker/TypeLibrary.h"
#include "picker/hvDatePicker.h"

#include <QtDesigner/QExtensionManager>
#include <QtDesigner/QDesignerFormEditorInterface>
#include <QtDesigner/QDesignerFormWindowInterface>

namespace Kalendo {

PickerDesignerPlugin::PickerDesignerPlugin(QObject *parent)
    : QObject(parent)
{
}

QString PickerDesignerPlugin::name() const
{
    return QStringLiteral("Kalendo::hvDatePicker");
}

QString PickerDesignerPlugin::group() const
{
    return QStringLiteral("Kalendo");
}

QString PickerDesignerPlugin::toolTip() const
{
    return tr("Date picker: a calendar picture that writes the chosen date into a bound control");
}

QString PickerDesignerPlugin::whatsThis() const
{
    return tr("Place it beside a line edit and name that control in ctlItem. At run time a left click "
              "opens the calendar dialog and writes the chosen date (and time) into the control's text. "
              "Right-click it and choose Custom Properties... to set it up on its page.");
}

QString PickerDesignerPlugin::includeFile() const
{
    // uic writes this path into the code it generates, so it names the installed header.
    return QStringLiteral("Kalendo/hvDatePicker.h");
}

QIcon PickerDesignerPlugin::icon() const
{
    return pickerIcon();
}

bool PickerDesignerPlugin::isContainer() const
{
    return false;
}

QWidget *PickerDesignerPlugin::createWidget(QWidget *parent)
{
    auto *picker = new hvDatePicker(parent);
    // Inside a form being edited a click selects the picker; a loaded form and
    // Designer's preview are used, not edited, and pick.
    picker->setDesignMode(QDesignerFormWindowInterface::findFormWindow(parent) != nullptr);
    return picker;
}

bool PickerDesignerPlugin::isInitialized() const
{
    return m_initialized;
}

void PickerDesignerPlugin::initialize(QDesignerFormEditorInterface *core)
{
    if (m_initialized)
        return;
    // Set before the check below, so a first call without a form editor counts too and a later one
    // registers nothing.
    m_initialized = true;
    // QUiLoader initializes without a form editor: it needs no task menu.
    if (!core || !core->extensionManager())
        return;
    QExtensionManager *manager = core->extensionManager();
    // The manager is the factory's parent and deletes it.
    manager->registerExtensions(new PickerTaskMenuFactory(manager), Q_TYPEID(QDesignerTaskMenuExtension));
}

QString PickerDesignerPlugin::domXml() const
{
    // The property editor shows each property's help string; the three that
    // open the page say so, with their category.
    QString tips;
    if (const TypeLibrary::Interface *iface = TypeLibrary::findInterface(QStringLiteral("_hvDatePicker"))) {
        QStringList seen;
        for (const TypeLibrary::Member &m : iface->members) {
            // The first member with a help string wins for its name. One skipped for its empty
            // text is not added to seen, so a later member of the same name can still supply it.
            if (m.helpString.isEmpty() || seen.contains(m.name))
                continue;
            seen.append(m.name);
            QString tip = m.helpString;
            // For an attribute such as "Page;Group" the semicolon is at 4: left(4) gives the page
            // and mid(5) the category.
            const qsizetype semicolon = m.attribute.indexOf(QLatin1Char(';'));
            if (semicolon > 0)
                tip += QStringLiteral(" (%1; page %2: Custom Properties...)")
                           .arg(m.attribute.mid(semicolon + 1), m.attribute.left(semicolon));
            // Escaping keeps a < or & in the help text from breaking the XML. Both values go into
            // one arg() call, so a %1 inside the text is not replaced.
            tips += QStringLiteral("    <tooltip name=\"%1\">%2</tooltip>\n").arg(m.name, tip.toHtmlEscaped());
        }
    }
    return QStringLiteral("<ui language=\"c++\" displayname=\"Date Picker\">\n"
                          " <widget class=\"Kalendo::hvDatePicker\" name=\"hvDatePicker1\"/>\n"
                          " <customwidgets>\n"
                          "  <customwidget>\n"
                          "   <class>Kalendo::hvDatePicker</class>\n"
                          "   <propertyspecifications>\n"
                          "%1"
                          "   </propertyspecifications>\n"
                          "  </customwidget>\n"
                          " </customwidgets>\n"
                          "</ui>\n")
        .arg(tips);
}

} // namespace Kalendo
