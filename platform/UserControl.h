#pragma once

#include <Kalendo/kalendo_export.h>

#include <QWidget>

#include <memory>

namespace Kalendo {

class PropertyBag;

/*!
 * The base of a user control: it receives the container's calls in their
 * order (Initialize; InitProperties or ReadProperties; Resize; later
 * WriteProperties) and offers Parent and PropertyChanged.
 *
 * A control created inside a ContainerScope (the form loader) is driven by
 * the container. A control created by plain host code drives itself as a
 * newly placed instance: the derived constructor calls Initialize() when
 * !createdByContainer(), and the first polish or show on a form (or an
 * explicit ensureSited()) runs InitProperties() and Resize().
 */
class KALENDO_EXPORT UserControl : public QWidget
{
    Q_OBJECT
public:
    explicit UserControl(QWidget *parent = nullptr);
    ~UserControl() override;

    virtual void Initialize() {}
    virtual void InitProperties() {}
    virtual void ReadProperties(PropertyBag &bag) { Q_UNUSED(bag) }
    virtual void WriteProperties(PropertyBag &bag) { Q_UNUSED(bag) }
    virtual void Resize() {}

    //! The form the control is placed on (its top-level window), or nullptr.
    QWidget *Parent() const;

    bool createdByContainer() const;
    //! True once InitProperties or ReadProperties has run.
    bool isSited() const;
    //! Runs InitProperties() and Resize() for a self-driven control that is on a form and not yet sited.
    void ensureSited();

    //! Design mode: the control is being edited in a designer, not used.
    bool designMode() const;
    void setDesignMode(bool on);

    /*!
     * While one is alive on a thread, user controls constructed on that
     * thread are container-driven: the container makes every call itself.
     */
    class KALENDO_EXPORT ContainerScope
    {
    public:
        ContainerScope();
        ~ContainerScope();
        ContainerScope(const ContainerScope &) = delete;
        ContainerScope &operator=(const ContainerScope &) = delete;
    };

    //! The container's side: marks the control sited (call around InitProperties/ReadProperties).
    void markSited();

Q_SIGNALS:
    //! Tells the container that the named property changed.
    void PropertyChanged(const QString &name);

protected:
    bool event(QEvent *e) override;

private:
    class Private;
    std::unique_ptr<Private> d;
};

} // namespace Kalendo
