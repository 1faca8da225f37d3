/*
 * Builds a form from its description on a child surface and lets its controls be edited through a
 * property page instead of used. The constructor hands the UserControls it finds there to an event
 * filter, which swallows mouse use and leads to the page. A control's PropertyChanged signal sets
 * the window's modified flag; a successful save clears it, and closing reads it to decide whether
 * to ask.
 */
#include "demo/DemoDesign.h"

#include "platform/Desktop.h"
#include "platform/FormDescription.h"
#include "platform/Forms.h"
#include "platform/PropertyPageHost.h"
#include "platform/UserControl.h"
#include "proppage/Custom.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QFileInfo>
#include <QMenu>
#include <QMouseEvent>
#include <QShortcut>
#include <QVBoxLayout>

namespace Kalendo {

std::unique_ptr<QWidget> DemoDesign::open(const QString &path)
{
    return std::make_unique<DemoDesign>(path);
}

DemoDesign::DemoDesign(const QString &path, QWidget *parent)
    : QWidget(parent)
    , m_path(path)
{
    // The described form is a child surface, so its caption stays its own while
    // this window's title carries the modified mark.
    m_surface = new QWidget(this);
    FormDescription::readFile(path).populate(m_surface);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_surface);
    // Must come before sizeHint() is read: with the surface fixed and no margins, the hint is the
    // form's own size.
    m_surface->setFixedSize(m_surface->size());
    setFixedSize(sizeHint());
    Desktop::keepFixedSizeThroughStates(this);

    for (QWidget *control : Forms::controls(m_surface)) {
        if (auto *user = qobject_cast<UserControl *>(control))
            watch(user);
    }

    auto *saveShortcut = new QShortcut(QKeySequence::Save, this);
    connect(saveShortcut, &QShortcut::activated, this, &DemoDesign::save);
    updateTitle();
}

void DemoDesign::watch(UserControl *control)
{
    control->setDesignMode(true);
    connect(control, &UserControl::PropertyChanged, this, [this](const QString &) {
        setWindowModified(true);
    });
    // Qt sends a mouse event to the innermost widget under the pointer, so a filter on the control
    // alone would miss clicks on its children.
    control->installEventFilter(this);
    for (QWidget *child : control->findChildren<QWidget *>())
        child->installEventFilter(this);
}

UserControl *DemoDesign::controlFor(QObject *watched) const
{
    // Climbs from a nested child to the nearest enclosing UserControl; reaching the surface gives
    // null, and the event passes on as usual.
    for (QObject *o = watched; o && o != m_surface; o = o->parent()) {
        if (auto *user = qobject_cast<UserControl *>(o))
            return user;
    }
    return nullptr;
}

bool DemoDesign::eventFilter(QObject *watched, QEvent *e)
{
    UserControl *control = controlFor(watched);
    if (!control)
        return QWidget::eventFilter(watched, e);
    switch (e->type()) {
    case QEvent::MouseButtonDblClick:
        if (static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton)
            showProperties(control);
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
        // A control being designed is not used: no click reaches it.
        return true;
    case QEvent::ContextMenu: {
        QMenu menu;
        QAction *properties = menu.addAction(tr("Properties..."));
        // A dismissed menu returns null, which never equals the action.
        if (menu.exec(static_cast<QContextMenuEvent *>(e)->globalPos()) == properties)
            showProperties(control);
        return true;
    }
    default:
        return QWidget::eventFilter(watched, e);
    }
}

void DemoDesign::showProperties(UserControl *control)
{
    Custom page;
    PropertyPageHost::exec(&page, {control}, this);
}

bool DemoDesign::save()
{
    try {
        FormFile::save(m_surface, m_path);
    } catch (const PlatformError &e) {
        // Returning here leaves the modified flag set, so closing asks again.
        Desktop::messageBox(tr("The form was not saved.\r\n%1").arg(e.description()), Desktop::OkOnly,
                            Desktop::Critical, tr("Kalendo Demo"));
        return false;
    }
    setWindowModified(false);
    return true;
}

void DemoDesign::closeEvent(QCloseEvent *e)
{
    if (!isWindowModified()) {
        e->accept();
        return;
    }
    const int answer = Desktop::messageBox(tr("Save the changes to %1?").arg(QFileInfo(m_path).fileName()),
                                           Desktop::YesNoCancel, Desktop::Question, tr("Kalendo Demo"));
    // save() runs only after Yes, and its failure keeps the window open just as Cancel does; No
    // closes without writing.
    if (answer == Desktop::Cancel || (answer == Desktop::Yes && !save()))
        e->ignore();
    else
        e->accept();
}

void DemoDesign::updateTitle()
{
    // Qt shows the modified mark at [*]. The two-argument arg() fills both places in one pass, so
    // a caption containing %2 stays as it is.
    setWindowTitle(tr("%1 - %2 [design][*]").arg(m_surface->windowTitle(), QFileInfo(m_path).fileName()));
}

} // namespace Kalendo
