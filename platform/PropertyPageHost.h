#pragma once

#include <kalendo_export.h>

#include <QDialog>
#include <QList>
#include <QPointer>

class QPushButton;
class QTabWidget;

namespace Kalendo {

class PropertyPage;

/*!
 * The container's property-page dialog: one page, on a tab named after the
 * page's Caption, with OK, Cancel and Apply.
 *
 * - Apply is enabled exactly while the page is marked Changed; it sends
 *   ApplyChanges() and then clears Changed.
 * - OK applies when the page is marked Changed and closes. An unchanged page
 *   is not applied: a page that could not load a value (an unknown style, a
 *   bound control named in other letter case) shows a default in its place,
 *   and writing that back unasked would overwrite the control's setting.
 * - Cancel, Esc and the close box close without applying.
 * - A PlatformError thrown by ApplyChanges() is shown in a message box; the
 *   page stays marked Changed and the dialog stays open.
 * - The dialog follows the page's size: a new page extent resizes it.
 *
 * The host shows the page but does not own it: when the host is destroyed
 * it hands the page back (no parent, hidden).
 *
 * \code
 * Custom page;
 * PropertyPageHost::exec(&page, {picker}, form);
 * \endcode
 */
class KALENDO_EXPORT PropertyPageHost : public QDialog
{
    Q_OBJECT
public:
    explicit PropertyPageHost(PropertyPage *page, QWidget *parent = nullptr);
    ~PropertyPageHost() override;

    /*!
     * Shows \a page modally for \a selection and returns QDialog::Accepted
     * when the developer closed it with OK, else QDialog::Rejected.
     */
    static int exec(PropertyPage *page, const QList<QObject *> &selection, QWidget *parent = nullptr);
    using QDialog::exec;

    PropertyPage *page() const { return m_page; }
    //! Hands the page a new selection (the page loads it in SelectionChanged()).
    void setSelection(const QList<QObject *> &selection);

    /*!
     * Sends ApplyChanges() and clears the page's Changed mark. Returns false,
     * after showing the failure, when the page threw; Changed then stays set.
     */
    bool apply();

    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }
    QPushButton *applyButton() const { return m_apply; }

public Q_SLOTS:
    void accept() override;

private:
    void updateApply();
    void showFailure(int number, const QString &description);

    QPointer<PropertyPage> m_page;
    QTabWidget *m_tabs = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_apply = nullptr;
};

} // namespace Kalendo
