/*
 * Holds a page's selection as guarded pointers, so a control destroyed while the page is open
 * reads as null instead of dangling, and reports changes of the edit mark and the height by
 * signal.
 */
#include "platform/PropertyPage.h"

#include "platform/Desktop.h"
#include "platform/PlatformError.h"

namespace Kalendo {

PropertyPage::PropertyPage(QWidget *parent)
    : QWidget(parent)
{
}

PropertyPage::~PropertyPage() = default;

QList<QObject *> PropertyPage::SelectedControls() const
{
    QList<QObject *> list;
    for (const QPointer<QObject> &p : m_selection)
        if (p)
            list.append(p.data());
    return list;
}

QObject *PropertyPage::selectedControl(int index) const
{
    // With controls A, B and C and B destroyed, index 1 fails and index 2 still gives C, while
    // SelectedControls() returns A and C.
    if (index < 0 || index >= m_selection.size() || !m_selection.at(index))
        throw PlatformError(ErrorNumber::SubscriptOutOfRange);
    return m_selection.at(index).data();
}

void PropertyPage::setSelectedControls(const QList<QObject *> &controls)
{
    m_selection.clear();
    for (QObject *o : controls)
        m_selection.append(QPointer<QObject>(o));
    // Sent last so that an override reads the new selection, which stays in place even if the
    // override throws.
    SelectionChanged();
}

void PropertyPage::setChanged(bool changed)
{
    if (m_changed == changed)
        return;
    m_changed = changed;
    Q_EMIT changedChanged(changed);
}

void PropertyPage::setCaption(const QString &caption)
{
    m_caption = caption;
    setWindowTitle(caption);
}

void PropertyPage::setPageExtent(int twips)
{
    m_extentTwips = qMax(0, twips);
    // Set before the signal, so a listening host lays out with the new height.
    setFixedHeight(Desktop::twipsToPixelsY(m_extentTwips));
    Q_EMIT pageExtentChanged(m_extentTwips);
}

QSize PropertyPage::sizeHint() const
{
    // Equal only when width and height are both fixed; setPageExtent() alone fixes just the
    // height.
    if (minimumSize() == maximumSize())
        return minimumSize();
    return QWidget::sizeHint();
}

} // namespace Kalendo
