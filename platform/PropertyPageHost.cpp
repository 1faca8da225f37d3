/*
 * Runs a dialog around one borrowed property page, which it shows as a tab, supplies with the
 * selection and asks to write its edits back. The page's signals drive the dialog: the edit mark
 * switches Apply on or off, and a new height causes a fresh layout. OK on a changed page and the
 * Apply button both go through apply(), which turns a PlatformError into a message box and a false
 * result. The page is held by a guarded pointer, so a page destroyed early is treated as no page.
 */
#include "platform/PropertyPageHost.h"

#include "platform/Desktop.h"
#include "platform/PlatformError.h"
#include "platform/PropertyPage.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace Kalendo {

PropertyPageHost::PropertyPageHost(PropertyPage *page, QWidget *parent)
    : QDialog(parent)
    , m_page(page)
{
    setObjectName(QStringLiteral("PropertyPageHost"));
    setWindowTitle(tr("Property Pages"));

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("tabPages"));
    m_tabs->setAccessibleName(tr("Property pages"));

    auto *buttons = new QDialogButtonBox(this);
    m_ok = buttons->addButton(QDialogButtonBox::Ok);
    m_cancel = buttons->addButton(QDialogButtonBox::Cancel);
    m_apply = buttons->addButton(QDialogButtonBox::Apply);
    m_ok->setObjectName(QStringLiteral("cmdOK"));
    m_cancel->setObjectName(QStringLiteral("cmdCancel"));
    m_apply->setObjectName(QStringLiteral("cmdApply"));
    // Qt's own catalog may be missing; these three follow the library's language.
    m_ok->setText(tr("OK"));
    m_cancel->setText(tr("Cancel"));
    m_apply->setText(tr("Apply"));
    m_ok->setAccessibleName(tr("OK"));
    m_cancel->setAccessibleName(tr("Cancel"));
    m_apply->setAccessibleName(tr("Apply"));
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &PropertyPageHost::accept);
    connect(m_cancel, &QPushButton::clicked, this, &PropertyPageHost::reject);
    connect(m_apply, &QPushButton::clicked, this, [this] { apply(); });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addWidget(buttons);
    // The dialog follows the page: a new page extent resizes the whole dialog.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    if (page) {
        // The page gets a new parent inside the tab widget here. Its caption is read once, so it
        // must be set before the host is built.
        m_tabs->addTab(page, page->Caption());
        // An earlier host leaves the page explicitly hidden.
        page->show();
        connect(page, &PropertyPage::changedChanged, this, &PropertyPageHost::updateApply);
        connect(page, &PropertyPage::pageExtentChanged, this, [this] {
            m_tabs->updateGeometry();
            // Lays the dialog out at once instead of waiting for the event loop to deliver the
            // layout request.
            if (QLayout *l = this->layout())
                l->activate();
        });
    } else {
        qWarning("PropertyPageHost: no page to show");
    }
    updateApply();
}

PropertyPageHost::~PropertyPageHost()
{
    // The page belongs to the caller: hand it back before the tab widget deletes it.
    if (m_page && m_page->parentWidget()) {
        // Keeps the page's signals from reaching the dialog while it is being taken down.
        m_page->disconnect(this);
        m_page->hide();
        m_page->setParent(nullptr);
    }
}

int PropertyPageHost::exec(PropertyPage *page, const QList<QObject *> &selection, QWidget *parent)
{
    PropertyPageHost host(page, parent);
    // The page loads the selection before the dialog appears. When this function ends, the local
    // host's destructor hands the page back.
    host.setSelection(selection);
    return host.exec();
}

void PropertyPageHost::setSelection(const QList<QObject *> &selection)
{
    if (!m_page)
        return;
    try {
        m_page->setSelectedControls(selection);
    } catch (const PlatformError &e) {
        showFailure(e.number(), e.description());
    }
    updateApply();
}

bool PropertyPageHost::apply()
{
    if (!m_page)
        return true;
    try {
        m_page->ApplyChanges();
    } catch (const PlatformError &e) {
        showFailure(e.number(), e.description());
        updateApply();
        return false;
    }
    // Reached only when ApplyChanges() did not throw, so a failed apply leaves the edits marked
    // and Apply enabled.
    m_page->setChanged(false);
    updateApply();
    return true;
}

void PropertyPageHost::accept()
{
    if (m_page && m_page->Changed() && !apply())
        return;
    QDialog::accept();
}

void PropertyPageHost::updateApply()
{
    m_apply->setEnabled(m_page && m_page->Changed());
}

void PropertyPageHost::showFailure(int number, const QString &description)
{
    // The description goes in last, so the placeholder in the standard text of error 340 survives:
    // "Error 340: Control array element '%1' doesn't exist".
    Desktop::messageBox(tr("Error %1: %2").arg(number).arg(description), Desktop::OkOnly,
                        Desktop::Critical, windowTitle());
}

} // namespace Kalendo
