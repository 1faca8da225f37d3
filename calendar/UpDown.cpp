#include "calendar/UpDown.h"

#include "calendar/MaskedEdit.h"

#include <QKeyEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace Kalendo {

UpDown::UpDown(QWidget *parent)
    : QWidget(parent)
    , m_up(new QToolButton(this))
    , m_down(new QToolButton(this))
{
    m_up->setObjectName(QStringLiteral("up"));
    m_down->setObjectName(QStringLiteral("down"));
    m_up->setArrowType(Qt::UpArrow);
    m_down->setArrowType(Qt::DownArrow);
    m_up->setAccessibleName(tr("Next year"));
    m_down->setAccessibleName(tr("Previous year"));
    for (QToolButton *b : {m_up, m_down}) {
        // The year box keeps the focus; the arrows are for the mouse.
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoRepeat(true);
        b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    }
    setFocusPolicy(Qt::NoFocus);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_up);
    layout->addWidget(m_down);

    connect(m_up, &QToolButton::clicked, this, &UpDown::stepUp);
    connect(m_down, &QToolButton::clicked, this, &UpDown::stepDown);
}

void UpDown::setBuddy(MaskedEdit *buddy)
{
    if (m_buddy)
        m_buddy->removeEventFilter(this);
    m_buddy = buddy;
    if (m_buddy)
        m_buddy->installEventFilter(this);
}

MaskedEdit *UpDown::buddy() const
{
    return m_buddy;
}

int UpDown::Min() const
{
    return m_min;
}

int UpDown::Max() const
{
    return m_max;
}

void UpDown::setRange(int min, int max)
{
    if (min > max) {
        qWarning("UpDown::setRange: minimum %d above maximum %d", min, max);
        return;
    }
    m_min = min;
    m_max = max;
}

QAbstractButton *UpDown::upButton() const
{
    return m_up;
}

QAbstractButton *UpDown::downButton() const
{
    return m_down;
}

void UpDown::stepUp()
{
    step(+1);
}

void UpDown::stepDown()
{
    step(-1);
}

void UpDown::step(int delta)
{
    if (!m_buddy) {
        qWarning("UpDown::step: no buddy");
        return;
    }
    const std::optional<int> shown = m_buddy->number();
    if (!shown)
        return;
    // Stops at the ends; a number already outside the range comes back to the nearer end.
    const int next = qBound(m_min, *shown + delta, m_max);
    if ((delta > 0 && next <= *shown) || (delta < 0 && next >= *shown))
        return;
    m_buddy->setTextValue(QStringLiteral("%1").arg(next, 4, 10, QLatin1Char('0')));
}

bool UpDown::eventFilter(QObject *watched, QEvent *event)
{
    // Up and Down in the year box step as the arrows do. The type test comes first: the
    // buddy's last events arrive from ~QWidget, when it is no longer a MaskedEdit to compare.
    if (event->type() == QEvent::KeyPress && watched == m_buddy) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier) {
            if (key->key() == Qt::Key_Up) {
                stepUp();
                return true;
            }
            if (key->key() == Qt::Key_Down) {
                stepDown();
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace Kalendo
