#pragma once

#include <QPointer>
#include <QWidget>

#include <memory>

namespace Kalendo {

class UserControl;

/*!
 * Design mode for a form description: the form is shown as in a designer.
 * The picker does not pick; a double click or the context menu's
 * "Properties..." opens its property page in the page host; applied changes
 * mark the form modified; Ctrl+S saves the description back through the
 * controls' WriteProperties; closing with unsaved changes asks to save.
 */
class DemoDesign : public QWidget
{
    Q_OBJECT
public:
    //! Opens \a path in design mode; FormDescriptionError when it cannot be read.
    static std::unique_ptr<QWidget> open(const QString &path);

    explicit DemoDesign(const QString &path, QWidget *parent = nullptr);

    QWidget *surface() const { return m_surface; }
    QString path() const { return m_path; }
    bool isModified() const { return isWindowModified(); }

public Q_SLOTS:
    //! Saves the form; false (after a message) when the file could not be written.
    bool save();
    //! Opens the property page for \a control.
    void showProperties(Kalendo::UserControl *control);

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void watch(UserControl *control);
    UserControl *controlFor(QObject *watched) const;
    void updateTitle();

    QString m_path;
    QWidget *m_surface = nullptr;
};

} // namespace Kalendo
