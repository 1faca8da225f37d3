#pragma once

#include <kalendo_export.h>

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace Kalendo {

/*!
 * The base of a design-time property page. The container (PropertyPageHost)
 * hands the page the controls selected in the designer with
 * setSelectedControls(), which then sends SelectionChanged(); when the
 * developer applies the page it sends ApplyChanges().
 *
 * The page's own edits set Changed; the container reads it to offer Apply,
 * and clears it after a successful apply.
 *
 * Sizes are in twips like everything on a form: the page extent is the
 * page's height in twips (the width is the derived page's own design).
 */
class KALENDO_EXPORT PropertyPage : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool Changed READ Changed WRITE setChanged NOTIFY changedChanged)
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
public:
    explicit PropertyPage(QWidget *parent = nullptr);
    ~PropertyPage() override;

    //! The selected controls, in the designer's order; destroyed ones are left out.
    QList<QObject *> SelectedControls() const;
    /*!
     * Item \a index of the selection, asked for anew at each call. Fails with
     * PlatformError 9 ("Subscript out of range") when there is no such item,
     * also when the control it named has been destroyed.
     */
    QObject *selectedControl(int index) const;
    //! Replaces the selection, then sends SelectionChanged(). A failure it throws goes to the caller.
    void setSelectedControls(const QList<QObject *> &controls);

    bool Changed() const { return m_changed; }
    void setChanged(bool changed);

    QString Caption() const { return m_caption; }
    void setCaption(const QString &caption);

    //! The page's height in twips; 0 until set.
    int pageExtent() const { return m_extentTwips; }
    //! Makes the page \a twips high (a host sizes itself to follow); negative values count as 0.
    void setPageExtent(int twips);

    //! The page's fixed size when it has one, else the usual hint.
    QSize sizeHint() const override;

    //! The selection changed (also when the page is first shown). Default: nothing.
    virtual void SelectionChanged() {}
    //! Write the page's values to the selection; a PlatformError ends the apply and goes to the host.
    virtual void ApplyChanges() {}

Q_SIGNALS:
    void changedChanged(bool changed);
    void pageExtentChanged(int twips);

private:
    QList<QPointer<QObject>> m_selection;
    bool m_changed = false;
    QString m_caption;
    int m_extentTwips = 0;
};

} // namespace Kalendo
