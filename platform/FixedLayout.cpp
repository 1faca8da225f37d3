#include "platform/FixedLayout.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QStyle>
#include <QStyleOption>
#include <QRawFont>
#include <QTextLayout>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace Kalendo {

namespace {

// Rebuilds the option a button paints itself with, since the style's content rectangles can depend
// on icon, text and default state as well as on size.
QStyleOptionButton buttonOption(const QAbstractButton *button)
{
    QStyleOptionButton opt;
    opt.initFrom(button);
    opt.text = button->text();
    opt.icon = button->icon();
    opt.iconSize = button->iconSize();
    if (const auto *push = qobject_cast<const QPushButton *>(button)) {
        if (push->isDefault())
            opt.features |= QStyleOptionButton::DefaultButton;
        if (push->autoDefault())
            opt.features |= QStyleOptionButton::AutoDefaultButton;
    }
    return opt;
}

// Ranges are half open, so controls that merely touch do not count as one row: 0 to 20 and 20 to
// 40 give false.
bool overlaps(int a0, int a1, int b0, int b1)
{
    return a0 < b1 && b0 < a1;
}

// Where controls start at or after a cut, they move by the room it opens.
int mapped(const QMap<int, int> &cuts, int at)
{
    // With cuts of 20 at 100 and 5 at 200, position 99 stays, 100 becomes 120 and 200 becomes 225.
    int shift = 0;
    for (auto it = cuts.cbegin(); it != cuts.cend() && it.key() <= at; ++it)
        shift += it.value();
    return at + shift;
}

// One axis of a control: where it starts, how long it is and needs to be, and
// the stretch it covers on the other axis (its row or column).
struct Span {
    int start;
    int length;
    int needed;
    int crossStart;
    int crossEnd;
    bool takesRoom;
};

// A control that needs more length takes the free room up to the next control
// in its row, then opens a cut there: everything from the cut on moves by the
// same amount, so that what was aligned stays aligned.
QList<Span> growAlong(QList<Span> spans, int limitEnd)
{
    // A control from 10 to 60 that needs 80 has 30 too little. If the next one in its row starts
    // at 70, 10 of that is free, so a cut of 20 opens at 60. The next control moves to 90, and the
    // first now runs from 10 to 90.
    QMap<int, int> cuts;
    for (const Span &s : std::as_const(spans)) {
        const int extra = s.needed - s.length;
        if (extra <= 0 || !s.takesRoom)
            continue;
        const int end = s.start + s.length;
        int limit = std::max(limitEnd, end);
        int cutAt = end;
        for (const Span &o : std::as_const(spans)) {
            if (&o == &s || !o.takesRoom || o.start <= s.start || !overlaps(s.crossStart, s.crossEnd, o.crossStart, o.crossEnd))
                continue;
            limit = std::min(limit, o.start);
            cutAt = std::min(cutAt, o.start);
        }
        // A designed overlap with the next control is given up once the control must grow.
        const int cut = extra - (limit - end);
        // Controls that need a cut at the same place share the largest one; adding them up would
        // move the rest too far.
        if (cut > 0)
            cuts[cutAt] = std::max(cuts.value(cutAt), cut);
    }
    // Both ends are mapped, so a control that spans a cut, or ends at it, stretches with it. That
    // keeps right edges aligned between rows, even for a control whose own text fits.
    for (Span &s : spans) {
        const int start = mapped(cuts, s.start);
        s.length = std::max(mapped(cuts, s.start + s.length) - start, s.needed);
        s.start = start;
    }
    return spans;
}

QString withoutMnemonics(const QString &text)
{
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('&') && ++i == text.size())
            break;
        shown += text.at(i);
    }
    return shown;
}

// A centred line's size and the width its ink needs, from one layout: glyphs reach out of their
// advance (a bold J, an Arabic reh), and the text keeps a pixel clear of either edge, as ink against
// a button's bevel reads as cut. (Text at one edge is measured by its advance, so that a mirrored
// window mirrors.) The size equals QFontMetricsF::size() of the text with its mnemonic, whose
// second shaping was a fifth of the dialog's first layout.
struct CentredLine {
    QSizeF size;
    qreal inkWidth = 0;
};

CentredLine centredLine(const QString &text, const QFont &font, bool underlined)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid())
        line.setLineWidth(1 << 20);
    layout.endLayout();
    if (!line.isValid())
        return {};
    CentredLine measured{QSizeF(line.naturalTextWidth(), line.ascent() + line.descent())};
    const QRectF box = line.naturalTextRect();
    QRectF ink;
    const QList<QGlyphRun> runs = layout.glyphRuns();
    for (const QGlyphRun &run : runs) {
        const QRawFont raw = run.rawFont();
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < glyphs.size() && i < positions.size(); ++i) {
            const QRectF glyph = raw.boundingRect(glyphs.at(i)).translated(positions.at(i));
            if (!glyph.isEmpty())
                ink |= glyph;
        }
    }
    if (ink.isEmpty())
        return measured;
    // A mnemonic's underline spans its letter's whole advance.
    if (underlined)
        ink |= box;
    const qreal centre = box.center().x();
    measured.inkWidth = 2 * std::max(centre - ink.left(), ink.right() - centre) + 2;
    return measured;
}

bool centresText(const QWidget *control)
{
    if (qobject_cast<const QPushButton *>(control))
        return true;
    const auto *label = qobject_cast<const QLabel *>(control);
    return label && (label->alignment() & Qt::AlignHCenter);
}

} // namespace

// Tells the window of a control's changed style once the event that changed it is done.
class FixedLayout::StyleWatch : public QObject
{
public:
    explicit StyleWatch(FixedLayout *layout)
        : m_layout(layout)
    {
    }

    bool applying = false;
    bool posted = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::StyleChange && !applying && !posted && m_layout->m_window) {
            posted = true;
            QCoreApplication::postEvent(m_layout->m_window, new QEvent(QEvent::StyleChange));
        }
        return QObject::eventFilter(watched, event);
    }

private:
    FixedLayout *m_layout;
};

FixedLayout::FixedLayout(QWidget *window)
    : m_window(window)
    , m_styleWatch(std::make_unique<StyleWatch>(this))
{
}

FixedLayout::~FixedLayout() = default;

void FixedLayout::setWindow(QWidget *window)
{
    m_window = window;
}

void FixedLayout::setClientSize(const QSize &size)
{
    m_client = size;
}

void FixedLayout::setPlace(QWidget *control, const QRect &rect)
{
    if (!m_places.contains(control)) {
        m_order.append(control);
        control->installEventFilter(m_styleWatch.get());
    }
    m_places.insert(control, rect);
    control->setGeometry(rect);
}

void FixedLayout::recordChildren(QWidget *parent)
{
    // Only direct children are taken; the contents of a frame or panel need a call of their own.
    // Names starting with "qt_" belong to helper widgets that Qt creates inside its own controls.
    const QList<QWidget *> children = parent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *child : children) {
        if (!child->isWindow() && !child->objectName().startsWith(QLatin1String("qt_")))
            setPlace(child, child->geometry());
    }
}

QRect FixedLayout::textRect(const QWidget *control)
{
    const QStyle *style = control->style();
    if (const auto *check = qobject_cast<const QCheckBox *>(control)) {
        const QStyleOptionButton opt = buttonOption(check);
        return style->subElementRect(QStyle::SE_CheckBoxContents, &opt, check);
    }
    if (const auto *radio = qobject_cast<const QRadioButton *>(control)) {
        const QStyleOptionButton opt = buttonOption(radio);
        return style->subElementRect(QStyle::SE_RadioButtonContents, &opt, radio);
    }
    if (const auto *push = qobject_cast<const QPushButton *>(control)) {
        const QStyleOptionButton opt = buttonOption(push);
        const QRect contents = style->subElementRect(QStyle::SE_PushButtonContents, &opt, push);
        // The label is centred in the contents; only the bevel's outer line is no room for it.
        return QRect(contents.left(), 1, contents.width(), push->height() - 2);
    }
    if (const auto *label = qobject_cast<const QLabel *>(control)) {
        if (!label->pixmap().isNull())
            return {};
        // contentsRect() leaves out the label's frame but not its margin, so that is taken off
        // here.
        const int m = label->margin();
        return label->contentsRect().adjusted(m, m, -m, -m);
    }
    if (const auto *frame = qobject_cast<const QGroupBox *>(control)) {
        QStyleOptionGroupBox opt;
        opt.initFrom(frame);
        opt.text = frame->title();
        opt.textAlignment = frame->alignment();
        opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        // The smaller of the two side gaps counts, so a title at either end works. In a frame 200
        // wide, a title from 9 to 80 leaves 9 and 119, which gives a start of 9 and a room of 182.
        const QRect title = style->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, frame);
        // The room between the title's start and the same margin at the frame's far end.
        const int start = std::max(0, std::min(title.left(), frame->width() - title.right() - 1));
        return QRect(start, title.top(), frame->width() - 2 * start, title.height());
    }
    if (const auto *box = qobject_cast<const QLineEdit *>(control)) {
        QStyleOptionFrame opt;
        opt.initFrom(box);
        opt.lineWidth = box->hasFrame() ? style->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, box) : 0;
        const QMargins margins = box->textMargins();
        // A line edit keeps 2 pixels of its own on either side; its text may use the whole height.
        return style->subElementRect(QStyle::SE_LineEditContents, &opt, box).marginsRemoved(margins).adjusted(2, 0, -2, 0);
    }
    if (const auto *list = qobject_cast<const QComboBox *>(control)) {
        QStyleOptionComboBox opt;
        opt.initFrom(list);
        opt.editable = list->isEditable();
        opt.frame = list->hasFrame();
        return style->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, list);
    }
    return {};
}

QString FixedLayout::text(const QWidget *control)
{
    if (const auto *button = qobject_cast<const QAbstractButton *>(control))
        return button->text();
    if (const auto *frame = qobject_cast<const QGroupBox *>(control))
        return frame->title();
    if (const auto *label = qobject_cast<const QLabel *>(control))
        return label->text();
    if (const auto *box = qobject_cast<const QLineEdit *>(control))
        return box->displayText();
    if (const auto *list = qobject_cast<const QComboBox *>(control)) {
        // Width is compared in pixels, not in characters; an empty list gives an empty text and so
        // asks for no growth.
        QString widest;
        const QFontMetrics fm(list->font());
        for (int i = 0; i < list->count(); ++i) {
            const QString item = list->itemText(i);
            if (fm.horizontalAdvance(item) > fm.horizontalAdvance(widest))
                widest = item;
        }
        return widest;
    }
    return {};
}

namespace {

// A measured text: what textSize() depends on. The line height stands for the resolution the font is
// measured at, which its equality does not compare.
struct MeasuredText {
    QString text;
    QFont font;
    qreal lineHeight;
    int kind;
    int wrapWidth;
    int alignment;
    bool operator==(const MeasuredText &) const = default;
};

size_t qHash(const MeasuredText &m, size_t seed = 0)
{
    return qHashMulti(seed, m.text, m.font, m.kind, m.wrapWidth, m.alignment);
}

QHash<MeasuredText, QSize> &measuredTexts()
{
    static QHash<MeasuredText, QSize> measured;
    // Emptied with the application: no font outlives the font system.
    static const bool cleared = [] {
        qAddPostRoutine([] { measuredTexts().clear(); });
        return true;
    }();
    Q_UNUSED(cleared)
    return measured;
}

} // namespace

QSize FixedLayout::textSize(const QWidget *control, const QString &text, const QFont &font)
{
    if (text.isEmpty())
        return {};
    // Fractional widths, rounded: less than half a pixel over is no visible cut.
    const QFontMetricsF fm(font);
    const auto *label = qobject_cast<const QLabel *>(control);
    const bool wraps = label && label->wordWrap();
    const bool box = qobject_cast<const QLineEdit *>(control) || qobject_cast<const QComboBox *>(control);
    const bool centred = !wraps && !box && centresText(control) && !text.contains(QLatin1Char('\n'));
    const int wrapWidth = wraps ? std::max(1, textRect(control).width()) : 0;
    // Shaping is the dear part of a layout, and a window lays out the same texts again and again.
    QHash<MeasuredText, QSize> &measured = measuredTexts();
    MeasuredText key{text, font, fm.height(), wraps ? 3 : box ? 1 : centred ? 2 : 0, wrapWidth,
                     wraps ? int(label->alignment()) : 0};
    if (const auto known = measured.constFind(key); known != measured.constEnd())
        return *known;
    QSize size;
    if (wraps) {
        size = fm.boundingRect(QRectF(0, 0, wrapWidth, 1 << 20),
                               int(Qt::TextWordWrap | Qt::TextShowMnemonic | label->alignment()), text)
                   .size()
                   .toSize();
    } else if (centred) {
        const QString shown = withoutMnemonics(text);
        const CentredLine line = centredLine(shown, font, shown.size() != text.size());
        // Tabs stop where QFontMetricsF puts them, which the plain layout does not know.
        size = text.contains(QLatin1Char('\t')) ? fm.size(int(Qt::TextShowMnemonic), text).toSize() : line.size.toSize();
        size.setWidth(std::max(size.width(), int(std::ceil(line.inkWidth))));
    } else {
        size = fm.size(box ? 0 : int(Qt::TextShowMnemonic), text).toSize();
    }
    if (measured.size() > 1024)
        measured.clear();
    measured.insert(std::move(key), size);
    return size;
}

QSize FixedLayout::neededSize(const QWidget *control, const QString &text, const QFont &font)
{
    const QRect room = textRect(control);
    const QSize size = textSize(control, text, font);
    if (size.isEmpty())
        return control->size();
    // Only the shortfall is added, so borders and indicators keep their share and nothing shrinks.
    // A button 75 wide with room for 65 and a text of 90 needs 100.
    return control->size() + QSize(std::max(0, size.width() - room.width()), std::max(0, size.height() - room.height()));
}

QSize FixedLayout::neededFor(const QWidget *control) const
{
    const QString shown = text(control);
    QString sample = m_samples.value(control);
    // An empty text box still needs the height of the text it will be given.
    if (sample.isEmpty() && qobject_cast<const QLineEdit *>(control))
        sample = QStringLiteral("0");
    QSize needed = neededSize(control, shown, control->font()).expandedTo(neededSize(control, sample, control->font()));
    if (m_mayTurnBold.contains(control)) {
        QFont bold = control->font();
        bold.setBold(true);
        needed = needed.expandedTo(neededSize(control, shown, bold));
    }
    return needed;
}

bool FixedLayout::takesRoom(const QWidget *control) const
{
    // isHidden() is true only for a control hidden explicitly. isVisible() would not do, as it is
    // false for every control until the window is shown.
    return !m_ignored.contains(control) && (m_hiddenKeepsRoom || !control->isHidden());
}

QSize FixedLayout::grow(QWidget *parent)
{
    QList<Item> items;
    for (QWidget *w : std::as_const(m_order)) {
        if (w->parentWidget() != parent)
            continue;
        Item item{w, m_places.value(w), {}};
        const QSize inner = grow(w);
        // Contents come first, since their growth adds to the container's own need. A control
        // without recorded children gets QSize(-1, -1) from grow(); expandedTo() makes up for it,
        // as its argument is no smaller than the present size.
        item.needed = (item.designed.size() + inner).expandedTo(takesRoom(w) ? neededFor(w) : w->size());
        items.append(item);
    }
    if (items.isEmpty())
        return {};

    int contentRight = 0;
    int contentBottom = 0;
    for (const Item &item : std::as_const(items)) {
        // Left plus width is the exclusive edge; QRect::right() would be one pixel less.
        contentRight = std::max(contentRight, item.designed.left() + item.designed.width());
        contentBottom = std::max(contentBottom, item.designed.top() + item.designed.height());
    }
    // Inside a frame or panel a text may use the room up to its border; the
    // window keeps the margins its form was designed with.
    if (parent != m_window) {
        const QRect inner = parent->contentsRect();
        contentRight = std::max(contentRight, inner.left() + inner.width());
        contentBottom = std::max(contentBottom, inner.top() + inner.height());
    }

    // Across, then down with the widths known.
    QList<Span> spans;
    for (const Item &item : std::as_const(items)) {
        const QRect &d = item.designed;
        spans.append({d.left(), d.width(), item.needed.width(), d.top(), d.top() + d.height(), takesRoom(item.widget)});
    }
    const QList<Span> across = growAlong(spans, contentRight);
    spans.clear();
    for (qsizetype i = 0; i < items.size(); ++i) {
        const QRect &d = items.at(i).designed;
        const Span &x = across.at(i);
        // Columns are judged by the new horizontal ranges, because a widened control may now stand
        // above one it used to clear.
        spans.append({d.top(), d.height(), items.at(i).needed.height(), x.start, x.start + x.length, x.takesRoom});
    }
    const QList<Span> down = growAlong(spans, contentBottom);

    int resultRight = 0;
    int resultBottom = 0;
    for (qsizetype i = 0; i < items.size(); ++i) {
        const QRect r(across.at(i).start, down.at(i).start, across.at(i).length, down.at(i).length);
        m_results.insert(items.at(i).widget, r);
        resultRight = std::max(resultRight, r.left() + r.width());
        resultBottom = std::max(resultBottom, r.top() + r.height());
    }
    // Growth that free room inside the parent has absorbed is not passed on, so a container stays
    // as designed while its contents fit.
    return QSize(std::max(0, resultRight - contentRight), std::max(0, resultBottom - contentBottom));
}

QSize FixedLayout::apply()
{
    if (!m_window) {
        qWarning("FixedLayout::apply: no window");
        return {};
    }
    // Polishing below can apply() again from the window's change event.
    const QScopedValueRollback applying(m_styleWatch->applying, true);
    m_styleWatch->posted = false;
    // A style sheet gives a control its font as the control is polished, which Qt does only
    // when the window is first shown: measured before that, the sheet's fonts are missed.
    m_window->ensurePolished();
    // Measured at the designed places: a control's text room depends on its size.
    for (QWidget *w : std::as_const(m_order)) {
        w->ensurePolished();
        w->setGeometry(m_places.value(w));
    }
    m_results.clear();
    const QSize client = m_client + grow(m_window);

    const bool mirror = m_window->layoutDirection() == Qt::RightToLeft;
    for (QWidget *w : std::as_const(m_order)) {
        QRect r = m_results.value(w, m_places.value(w));
        if (mirror) {
            const QWidget *parent = w->parentWidget();
            const int parentWidth = parent == m_window ? client.width() : m_results.value(parent, parent->geometry()).width();
            r.moveLeft(parentWidth - r.left() - r.width());
        }
        w->setGeometry(r);
    }
    return client;
}

} // namespace Kalendo
