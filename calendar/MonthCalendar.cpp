#include "calendar/MonthCalendar.h"

#include "calendar/MonthCalendarAccessible.h"
#include "core/WeekNumbers.h"
#include "platform/Clock.h"
#include "platform/DateFormat.h"
#include "platform/Desktop.h"
#include "platform/PlatformError.h"
#include "platform/Value.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QStaticText>
#include <QStyle>
#include <QToolTip>

#include <array>
#include <cmath>
#include <optional>

namespace Kalendo {

namespace {
const QDate firstAccepted(1900, 1, 1);
const QDate lastAccepted(2100, 12, 31);
constexpr int Columns = 7;
constexpr int Rows = 7; // the day names, then six weeks

QDate checkedDate(int year, int month, int day)
{
    if (month < 1 || month > 12)
        throw PlatformError(ErrorNumber::InvalidPropertyValue);
    // Clamp first: QDate(2023, 2, 29) would be null rather than fail.
    const int days = QDate(year, month, 1).daysInMonth();
    const QDate d(year, month, qBound(1, day, qMax(days, 1)));
    if (!d.isValid() || d < firstAccepted || d > lastAccepted)
        throw PlatformError(ErrorNumber::InvalidPropertyValue);
    return d;
}

// The stored look of the calendar.
const QColor storedDayColor(0, 0, 160);
const QColor storedDayNameColor(Qt::black);

double relativeLuminance(const QColor &c)
{
    auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    const QColor rgb = c.toRgb();
    return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF()) + 0.0722 * channel(rgb.blueF());
}

double contrastRatio(const QColor &a, const QColor &b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

QColor mixed(const QColor &from, const QColor &to, double t)
{
    return QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * t),
                            float(from.greenF() + (to.greenF() - from.greenF()) * t),
                            float(from.blueF() + (to.blueF() - from.blueF()) * t));
}

// \a c moved towards black or white, whichever \a against leaves more room for, until the ratio is met.
QColor withContrast(const QColor &c, const QColor &against, double ratio)
{
    if (contrastRatio(c, against) >= ratio)
        return c;
    const QColor end = contrastRatio(Qt::white, against) >= contrastRatio(Qt::black, against) ? QColor(Qt::white)
                                                                                              : QColor(Qt::black);
    for (int step = 1; step <= 20; ++step) {
        const QColor m = mixed(c, end, step / 20.0);
        if (contrastRatio(m, against) >= ratio)
            return m;
    }
    return end;
}

struct Colors
{
    QColor background;
    QColor grid;
    QColor day;
    QColor dayName;
    QColor grey;
    QColor selection;
    QColor selectedText;
    // The days between a range's ends.
    QColor band;
    QColor bandText;
};

Colors colorsFor(const QPalette &pal)
{
    Colors c;
    c.background = pal.color(QPalette::Button);
    c.grid = pal.color(QPalette::Dark);
    const bool dark = pal.color(QPalette::Window).lightness() < pal.color(QPalette::WindowText).lightness();
    if (dark) {
        // The stored dark blue and black vanish on a dark face: lighten them until they read. Antialiased
        // small text never reaches its full colour, hence more than the 4.5 : 1 a reader needs.
        c.day = withContrast(storedDayColor, c.background, 7.0);
        c.dayName = withContrast(pal.color(QPalette::ButtonText), c.background, 7.0);
    } else {
        c.day = storedDayColor;
        c.dayName = storedDayNameColor;
    }
    c.grey = withContrast(pal.color(QPalette::Disabled, QPalette::Text), c.background, 4.5);
    c.selectedText = pal.color(QPalette::HighlightedText);
    // The fill gives way rather than the text: white on a deepened highlight keeps its look.
    c.selection = withContrast(pal.color(QPalette::Highlight), c.selectedText, 6.0);
    c.band = mixed(c.background, c.selection, dark ? 0.45 : 0.25);
    c.bandText = withContrast(c.day, c.band, dark ? 7.0 : 4.5);
    return c;
}

// The contrast search costs more than the rest of a paint; the colours it reads decide its result.
const Colors &cachedColorsFor(const QPalette &pal)
{
    const std::array<QColor, 8> inputs{pal.color(QPalette::Button),          pal.color(QPalette::Dark),
                                       pal.color(QPalette::Window),          pal.color(QPalette::WindowText),
                                       pal.color(QPalette::ButtonText),      pal.color(QPalette::Disabled, QPalette::Text),
                                       pal.color(QPalette::HighlightedText), pal.color(QPalette::Highlight)};
    thread_local std::optional<std::array<QColor, 8>> key;
    thread_local Colors colors;
    if (key != inputs) {
        colors = colorsFor(pal);
        key = inputs;
    }
    return colors;
}

// Whole logical pixels keep the glyphs on the pixel grid at every pixel ratio.
// The rectangle a two-pixel pen strokes around \a r, pixel for pixel (its left corners open, as the
// stroker leaves them), filled: a stroke costs the raster engine far more. Where the painter scales or
// turns, the stroke itself.
void frameTwoPixels(QPainter &p, const QRect &r, const QColor &color)
{
    if (p.deviceTransform().type() > QTransform::TxTranslate || r.width() < 3 || r.height() < 3) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(color, 2));
        p.drawRect(r);
        return;
    }
    const int w = r.width();
    const int h = r.height();
    p.fillRect(QRect(r.left(), r.top() - 1, w + 1, 1), color);
    p.fillRect(QRect(r.left() - 1, r.top(), w + 2, 1), color);
    p.fillRect(QRect(r.left() - 1, r.top() + 1, 2, h - 2), color);
    p.fillRect(QRect(r.right(), r.top() + 1, 2, h - 2), color);
    p.fillRect(QRect(r.left() - 1, r.bottom(), w + 2, 1), color);
    p.fillRect(QRect(r.left(), r.bottom() + 1, w + 1, 1), color);
}

QRect textRectIn(const QStaticText &text, const QRect &cell)
{
    const QSizeF size = text.size();
    return QRect(QPoint(cell.x() + int((cell.width() - size.width()) / 2), cell.y() + int((cell.height() - size.height()) / 2)),
                 size.toSize());
}

QStaticText preparedText(const QString &s, const QFont &font)
{
    QStaticText t(s);
    t.setTextFormat(Qt::PlainText);
    t.setPerformanceHint(QStaticText::AggressiveCaching);
    t.prepare(QTransform(), font);
    return t;
}
} // namespace

// Day numbers and day names laid out once per font and locale; the month only picks among them.
struct MonthCalendar::Texts
{
    QFont font;
    QFont boldFont;
    QLocale locale;
    std::array<QStaticText, 31> numbers;
    std::array<QStaticText, 7> dayNames; // Qt::Monday at 0
    int widestDayName = 0;
    // Where the short names overflow a cell (Persian's are whole words): laid out on first need.
    std::array<QStaticText, 7> narrowDayNames;
    bool narrowReady = false;
    QSize largest;
    // Marked days only: laid out on the first page that has one.
    std::array<QStaticText, 31> boldNumbers;
    bool boldReady = false;
};

MonthCalendar::MonthCalendar(QWidget *parent)
    : QWidget(parent)
{
    MonthCalendarAccessible::installFactory();
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The stored face: 8.25 pt, day names in bold.
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(8.25);
    setFont(f);
}

MonthCalendar::~MonthCalendar() = default;

QVariant MonthCalendar::Value() const
{
    // A day is a day even where the local clocks skip its midnight.
    return Kalendo::Value::date(DateFormat::localMoment(date(), QTime(0, 0)));
}

void MonthCalendar::setValue(const QVariant &value)
{
    QDate d;
    if (value.metaType().id() == QMetaType::QDate)
        d = value.toDate();
    else
        d = Kalendo::Value::toDate(value).date(); // 13 for a text that is no date
    if (!d.isValid() || d < firstAccepted || d > lastAccepted)
        throw PlatformError(ErrorNumber::InvalidPropertyValue);
    select(d);
}

QDate MonthCalendar::date() const
{
    return m_date;
}

int MonthCalendar::Year() const
{
    return m_date.year();
}

void MonthCalendar::setYear(int year)
{
    select(checkedDate(year, Month(), Day()));
}

int MonthCalendar::Month() const
{
    return m_date.month();
}

void MonthCalendar::setMonth(int month)
{
    select(checkedDate(Year(), month, Day()));
}

int MonthCalendar::Day() const
{
    return m_date.day();
}

void MonthCalendar::setDay(int day)
{
    if (day < 1 || day > m_date.daysInMonth())
        throw PlatformError(ErrorNumber::InvalidPropertyValue);
    select(checkedDate(Year(), Month(), day));
}

void MonthCalendar::setDateRange(QDate min, QDate max)
{
    if (!min.isValid() || !max.isValid()) {
        qWarning("MonthCalendar::setDateRange: invalid date");
        return;
    }
    m_min = qBound(firstAccepted, min, lastAccepted);
    m_max = qBound(m_min, max, lastAccepted);
    update();
    select(m_date);
}

QDate MonthCalendar::minimumDate() const
{
    return m_min;
}

QDate MonthCalendar::maximumDate() const
{
    return m_max;
}

void MonthCalendar::setCalendar(QCalendar calendar)
{
    if (!calendar.isValid()) {
        qWarning("MonthCalendar::setCalendar: invalid calendar");
        return;
    }
    if (calendar.name() == m_calendar.name())
        return;
    m_calendar = calendar;
    updatePage();
    m_infoStart = QDate();
    update();
    // Its numbers count the calendar's weeks, though no date changed.
    if (m_weekColumn)
        m_weekColumn->update();
    if (QAccessible::isActive()) {
        QAccessibleEvent named(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&named);
        QAccessibleTableModelChangeEvent reset(this, QAccessibleTableModelChangeEvent::ModelReset);
        QAccessible::updateAccessibility(&reset);
    }
}

void MonthCalendar::updatePage()
{
    const QCalendar::YearMonthDay parts = m_calendar.partsFromDate(m_date);
    m_page.year = parts.year;
    m_page.month = parts.month;
    m_page.start = m_date.addDays(1 - parts.day);
    m_page.length = m_calendar.daysInMonth(parts.month, parts.year);
    m_page.previousLength = m_calendar.partsFromDate(m_page.start.addDays(-1)).day;
}

bool MonthCalendar::isShownMonth(QDate date) const
{
    const qint64 offset = m_page.start.daysTo(date);
    return date.isValid() && offset >= 0 && offset < m_page.length;
}

Qt::DayOfWeek MonthCalendar::firstDayOfWeek() const
{
    return locale().firstDayOfWeek();
}

QDate MonthCalendar::firstShownDate() const
{
    const QDate first = m_page.start;
    int lead = (first.dayOfWeek() - int(firstDayOfWeek()) + 7) % 7;
    // A month starting on the first column still shows one week before it.
    if (lead == 0)
        lead = 7;
    return first.addDays(-lead);
}

int MonthCalendar::visualColumn(int column) const
{
    return layoutDirection() == Qt::RightToLeft ? Columns - 1 - column : column;
}

QRect MonthCalendar::cellRect(int row, int column) const
{
    const int c = visualColumn(column);
    const int left = c * width() / Columns;
    const int right = (c + 1) * width() / Columns;
    const int top = row * height() / Rows;
    const int bottom = (row + 1) * height() / Rows;
    return QRect(left, top, right - left, bottom - top);
}

QDate MonthCalendar::dateAt(QPoint pos) const
{
    if (!rect().contains(pos))
        return {};
    const int row = pos.y() * Rows / height();
    const int column = visualColumn(pos.x() * Columns / width());
    // Integer division may put the point one cell off from cellRect()'s edges.
    for (int r = qMax(1, row - 1); r <= qMin(Rows - 1, row + 1); ++r) {
        for (int c = qMax(0, column - 1); c <= qMin(Columns - 1, column + 1); ++c) {
            if (cellRect(r, c).contains(pos))
                return firstShownDate().addDays((r - 1) * Columns + c);
        }
    }
    return {};
}

QRect MonthCalendar::dayRect(QDate d) const
{
    const qint64 index = firstShownDate().daysTo(d);
    if (!d.isValid() || index < 0 || index >= (Rows - 1) * Columns)
        return {};
    return cellRect(int(index / Columns) + 1, int(index % Columns));
}

QRect MonthCalendar::headerRect(int column) const
{
    if (column < 0 || column >= Columns)
        return {};
    return cellRect(0, column);
}

const MonthCalendar::Texts &MonthCalendar::texts() const
{
    const QFont f = font();
    const QLocale l = locale();
    if (m_texts && m_texts->font == f && m_texts->locale == l)
        return *m_texts;
    auto t = std::make_unique<Texts>();
    t->font = f;
    t->boldFont = f;
    t->boldFont.setBold(true);
    t->locale = l;
    QSize largest;
    for (int i = 0; i < 31; ++i) {
        t->numbers[i] = preparedText(l.toString(i + 1), f);
        largest = largest.expandedTo(t->numbers[i].size().toSize());
    }
    for (int d = 0; d < 7; ++d) {
        t->dayNames[d] = preparedText(l.dayName(d + 1, QLocale::ShortFormat), t->boldFont);
        largest = largest.expandedTo(t->dayNames[d].size().toSize());
        t->widestDayName = qMax(t->widestDayName, int(std::ceil(t->dayNames[d].size().width())));
    }
    t->largest = largest;
    m_texts = std::move(t);
    return *m_texts;
}

const std::array<QStaticText, 31> &MonthCalendar::boldNumbers() const
{
    Texts &t = const_cast<Texts &>(texts());
    if (!t.boldReady) {
        for (int i = 0; i < 31; ++i)
            t.boldNumbers[i] = preparedText(t.locale.toString(i + 1), t.boldFont);
        t.boldReady = true;
    }
    return t.boldNumbers;
}

const std::array<QStaticText, 7> &MonthCalendar::narrowDayNames() const
{
    Texts &t = const_cast<Texts &>(texts());
    if (!t.narrowReady) {
        for (int d = 0; d < 7; ++d)
            t.narrowDayNames[d] = preparedText(t.locale.dayName(d + 1, QLocale::NarrowFormat), t.boldFont);
        t.narrowReady = true;
    }
    return t.narrowDayNames;
}

QSize MonthCalendar::sizeHint() const
{
    const QSize cell = texts().largest + QSize(8, 6);
    return QSize(cell.width() * Columns, cell.height() * Rows);
}

QSize MonthCalendar::minimumSizeHint() const
{
    const QSize cell = texts().largest + QSize(2, 2);
    return QSize(cell.width() * Columns, cell.height() * Rows);
}

void MonthCalendar::paintEvent(QPaintEvent *)
{
    const Texts &t = texts();
    const Colors colors = cachedColorsFor(palette());
    QPainter p(this);
    p.fillRect(rect(), colors.background);

    auto drawCentred = [&p](const QStaticText &text, const QRect &cell) {
        p.drawStaticText(textRectIn(text, cell).topLeft(), text);
    };
    // Each cell but those on the trailing edges gives its last pixel row and column to the grid line.
    auto inner = [this](QRect cell) {
        if (cell.right() < width() - 1)
            cell.setRight(cell.right() - 1);
        if (cell.bottom() < height() - 1)
            cell.setBottom(cell.bottom() - 1);
        return cell;
    };

    // drawStaticText() lays a text out again when the painter's font is not the one it was prepared for.
    p.setFont(t.boldFont);
    p.setPen(colors.dayName);
    const int first = int(firstDayOfWeek());
    const std::array<QStaticText, 7> &dayNames = t.widestDayName + 4 > width() / Columns ? narrowDayNames() : t.dayNames;
    for (int c = 0; c < Columns; ++c)
        drawCentred(dayNames[(first - 1 + c) % 7], inner(cellRect(0, c)));

    p.setFont(t.font);
    QDate d = firstShownDate();
    // Day numbers by place on the page, not by asking the calendar of each day: any calendar paints alike.
    const int lead = int(d.daysTo(m_page.start));
    const int length = m_page.length;
    const int previousLength = m_page.previousLength;
    const QDate today = MonthCalendar::today();
    const std::array<DayInfo, 42> *infos = pageInfos();
    static const DayInfo ordinary;
    struct MarkedCell {
        int day;
        QRect cell;
        QColor ink;
        bool selectable;
    };
    std::array<MarkedCell, 42> marked;
    int markedCount = 0;
    // A line through the number, in its own colour: a closed day reads unlike a neighbouring month's grey one.
    auto strike = [&p](const QStaticText &text, const QRect &cell, const QColor &ink) {
        const QRect shape = textRectIn(text, cell);
        p.fillRect(QRect(shape.left() - 3, shape.center().y() + 1, shape.width() + 6, 1 + shape.height() / 12), ink);
    };
    for (int r = 1; r < Rows; ++r) {
        for (int c = 0; c < Columns; ++c, d = d.addDays(1)) {
            const QRect cell = inner(cellRect(r, c));
            const int offset = (r - 1) * Columns + c - lead;
            const bool inMonth = offset >= 0 && offset < length;
            const int dayIndex = offset < 0 ? previousLength + offset : inMonth ? offset : offset - length;
            QColor ink;
            const BandRole role = m_rangeMode && inMonth ? bandRole(d) : BandRole::None;
            if (m_rangeMode) {
                const bool end = role == BandRole::Start || (role == BandRole::End && !m_bandPreview);
                if (end) {
                    p.fillRect(cell, colors.selection);
                    ink = colors.selectedText;
                } else if (role != BandRole::None) {
                    p.fillRect(cell, colors.band);
                    ink = colors.bandText;
                    if (role == BandRole::End) {
                        // The day under the pointer: where the end would go.
                        frameTwoPixels(p, cell.adjusted(1, 1, -1, -1), colors.selection);
                    }
                } else {
                    ink = inMonth && d >= m_min && d <= m_max ? colors.day : colors.grey;
                }
                if (d == m_date && hasFocus()) {
                    p.setBrush(Qt::NoBrush);
                    p.setPen(QPen(ink, 1, Qt::DotLine));
                    p.drawRect(cell.adjusted(2, 2, -3, -3));
                }
            } else if (d == m_date) {
                p.fillRect(cell, colors.selection);
                ink = colors.selectedText;
                if (hasFocus()) {
                    // Drawn in the selection's text colour: a style's focus frame can vanish into the fill.
                    p.setBrush(Qt::NoBrush);
                    p.setPen(QPen(colors.selectedText, 1, Qt::DotLine));
                    p.drawRect(cell.adjusted(2, 2, -3, -3));
                }
            } else {
                ink = inMonth && d >= m_min && d <= m_max ? colors.day : colors.grey;
            }
            // Today keeps an outline once the selection moves off it.
            if (d == today) {
                p.setBrush(Qt::NoBrush);
                p.setPen(ink);
                p.drawRect(cell.adjusted(0, 0, -1, -1));
            }
            p.setPen(ink);
            const DayInfo &info = infos ? (*infos)[(r - 1) * Columns + c] : ordinary;
            if (info.marked) {
                // Drawn after the loop: the painter changes to the bold font once, not twice a day.
                marked[markedCount++] = {dayIndex, cell, ink, info.selectable};
                continue;
            }
            drawCentred(t.numbers[dayIndex], cell);
            if (!info.selectable)
                strike(t.numbers[dayIndex], cell, ink);
        }
    }
    if (markedCount) {
        const std::array<QStaticText, 31> &bold = boldNumbers();
        p.setFont(t.boldFont);
        for (int i = 0; i < markedCount; ++i) {
            const MarkedCell &m = marked[i];
            const QStaticText &text = bold[m.day];
            p.setPen(m.ink);
            drawCentred(text, m.cell);
            // A mark under the number, in the number's own colour, so that it reads as the number does.
            const QRect shape = textRectIn(text, m.cell);
            p.fillRect(QRect(shape.left(), qMin(m.cell.bottom() - 1, shape.bottom() + 2), shape.width(), 2), m.ink);
            if (!m.selectable)
                strike(text, m.cell, m.ink);
        }
        p.setFont(t.font);
    }

    // Filled one pixel wide rather than stroked: a stroked line costs the raster engine about ten times more.
    for (int c = 1; c < Columns; ++c)
        Desktop::fillPixelLine(p, Qt::Vertical, c * width() / Columns - 1, 0, height(), colors.grid);
    for (int r = 1; r < Rows; ++r)
        Desktop::fillPixelLine(p, Qt::Horizontal, r * height() / Rows - 1, 0, width(), colors.grid);
}

void MonthCalendar::setDayInfoSource(std::function<DayInfo(QDate)> source)
{
    m_daySource = std::move(source);
    refreshDays();
}

void MonthCalendar::refreshDays()
{
    m_infoStart = QDate();
    update();
    if (QAccessible::isActive()) {
        // Descriptions and states of the cells changed: a screen reader's cache of them is stale.
        QAccessibleTableModelChangeEvent reset(this, QAccessibleTableModelChangeEvent::ModelReset);
        QAccessible::updateAccessibility(&reset);
    }
}

const std::array<DayInfo, 42> *MonthCalendar::pageInfos() const
{
    if (!m_daySource)
        return nullptr;
    const QDate start = firstShownDate();
    if (m_infoStart != start) {
        // A copy: the source may be replaced, or the page refreshed, while it runs.
        const std::function<DayInfo(QDate)> source = m_daySource;
        std::array<DayInfo, 42> infos;
        for (int i = 0; i < int(infos.size()); ++i)
            infos[i] = source(start.addDays(i));
        m_pageInfos = std::move(infos);
        m_infoStart = start;
    }
    return &m_pageInfos;
}

DayInfo MonthCalendar::dayInfo(QDate date) const
{
    if (!m_daySource || !date.isValid())
        return {};
    const qint64 index = firstShownDate().daysTo(date);
    if (index >= 0 && index < qint64(m_pageInfos.size()))
        return (*pageInfos())[index];
    return m_daySource(date);
}

void MonthCalendar::setWeekColumn(QWidget *column)
{
    m_weekColumn = column;
}

int MonthCalendar::weekNumber(QDate weekStart, Qt::DayOfWeek firstDay, QCalendar calendar)
{
    return Kalendo::weekNumber(weekStart, firstDay, calendar);
}

int MonthCalendar::weekNumber(QDate weekStart, Qt::DayOfWeek firstDay)
{
    return Kalendo::weekNumber(weekStart, firstDay);
}

int MonthCalendar::weekNumber(int row) const
{
    return weekNumber(firstShownDate().addDays(qint64(row) * Columns), firstDayOfWeek(), m_calendar);
}

QRect MonthCalendar::weekRect(int row) const
{
    if (!m_weekColumn || m_weekColumn->isHidden() || row < 0 || row >= Rows - 1)
        return {};
    const QRect cell = cellRect(row + 1, 0);
    const QPoint origin = m_weekColumn->mapTo(window(), QPoint(0, 0)) - mapTo(window(), QPoint(0, 0));
    return QRect(origin.x(), cell.top(), m_weekColumn->width(), cell.height());
}

QDate MonthCalendar::today()
{
    return Clock::today();
}

bool MonthCalendar::event(QEvent *e)
{
    if (e->type() == QEvent::ToolTip && m_daySource) {
        const auto *help = static_cast<QHelpEvent *>(e);
        const QDate d = dateAt(help->pos());
        const QString note = dayInfo(d).note;
        if (note.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), note, this, dayRect(d));
        return true;
    }
    return QWidget::event(e);
}

void MonthCalendar::select(QDate d)
{
    d = qBound(m_min, d, m_max);
    if (d == m_date)
        return;
    const bool pageTurned = !isShownMonth(d);
    m_date = d;
    if (pageTurned)
        updatePage();
    update();
    if (QAccessible::isActive()) {
        if (pageTurned) {
            QAccessibleEvent named(this, QAccessible::NameChanged);
            QAccessible::updateAccessibility(&named);
            // Every cell shows another date now: a screen reader's cache of their names is stale.
            QAccessibleTableModelChangeEvent reset(this, QAccessibleTableModelChangeEvent::ModelReset);
            QAccessible::updateAccessibility(&reset);
        }
        if (hasFocus())
            announceFocus();
    }
    Q_EMIT DateChanged();
}

void MonthCalendar::selectByUser(QDate d)
{
    if (d.isValid())
        select(qBound(m_min, d, m_max));
}

void MonthCalendar::announceFocus()
{
    if (QAccessibleInterface *cell = MonthCalendarAccessible::cellFor(this, m_date)) {
        QAccessibleEvent focus(cell, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }
}

void MonthCalendar::mousePressEvent(QMouseEvent *e)
{
    if (e->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(e);
        return;
    }
    m_clickBeforePress = m_clickDone;
    m_clickDone = false;
    m_pressed = true;
    const QDate d = dateAt(e->position().toPoint());
    // Remembered for the double click: a grey day's press turns the page under the pointer.
    m_pressDate = d;
    m_pressPos = e->position().toPoint();
    e->accept();
    if (!d.isValid() || d < m_min || d > m_max)
        return;
    if (!m_rangeMode) {
        select(d);
        return;
    }
    if (isShownMonth(d))
        select(d);
    Q_EMIT DayChosen(d);
}

void MonthCalendar::mouseMoveEvent(QMouseEvent *e)
{
    if (m_rangeMode) {
        const QDate d = dateAt(e->position().toPoint());
        if (d != m_hovered) {
            m_hovered = d;
            Q_EMIT DayHovered(d);
        }
    }
    QWidget::mouseMoveEvent(e);
}

void MonthCalendar::leaveEvent(QEvent *e)
{
    if (m_rangeMode && m_hovered.isValid()) {
        m_hovered = QDate();
        Q_EMIT DayHovered(QDate());
    }
    QWidget::leaveEvent(e);
}

void MonthCalendar::setRangeMode(bool on)
{
    if (on == m_rangeMode)
        return;
    m_rangeMode = on;
    m_hovered = QDate();
    m_bandStart = m_bandEnd = QDate();
    m_bandPreview = false;
    setMouseTracking(on);
    update();
}

MonthCalendar::BandRole MonthCalendar::bandRole(QDate date) const
{
    return date.isValid() ? bandEnds().role(date.toJulianDay()) : BandRole::None;
}

MonthCalendar::BandEnds MonthCalendar::bandEnds() const
{
    BandEnds ends;
    if (m_bandStart.isValid()) {
        ends.start = m_bandStart.toJulianDay();
        if (m_bandEnd.isValid())
            ends.end = m_bandEnd.toJulianDay();
    }
    return ends;
}

void MonthCalendar::setBand(QDate start, QDate end, bool preview)
{
    if (end.isValid() && start.isValid() && end < start)
        end = QDate();
    if (start == m_bandStart && end == m_bandEnd && preview == m_bandPreview)
        return;
    const BandEnds was = bandEnds();
    const bool previewChanged = preview != m_bandPreview;
    m_bandStart = start;
    m_bandEnd = end;
    m_bandPreview = preview;
    // A hidden grid paints all of its band when shown.
    if (!isVisible())
        return;
    // Only the cells whose part in the band changes are painted again: a pointer moving over the grid
    // changes one or two.
    const BandEnds now = bandEnds();
    const qint64 first = firstShownDate().toJulianDay();
    QRegion dirty;
    for (int i = 0; i < 42; ++i) {
        const BandRole role = now.role(first + i);
        if (role != was.role(first + i) || (previewChanged && role == BandRole::End))
            dirty += cellRect(i / Columns + 1, i % Columns);
    }
    if (!dirty.isEmpty())
        update(dirty);
}

void MonthCalendar::mouseDoubleClickEvent(QMouseEvent *e)
{
    if (e->button() != Qt::LeftButton) {
        QWidget::mouseDoubleClickEvent(e);
        return;
    }
    // Real input brings a press before the double click; a synthesised one may follow the release directly.
    const bool ownFirstClick = m_clickDone || (m_pressed && m_clickBeforePress);
    m_clickDone = false;
    m_clickBeforePress = false;
    if (!ownFirstClick) {
        e->accept();
        return;
    }
    const QPoint pos = e->position().toPoint();
    const bool samePlace = (pos - m_pressPos).manhattanLength() <= 4;
    const QDate d = samePlace && m_pressDate.isValid() ? m_pressDate : dateAt(pos);
    m_pressDate = QDate();
    e->accept();
    if (!d.isValid() || d < m_min || d > m_max)
        return;
    if (m_rangeMode) {
        if (isShownMonth(d))
            select(d);
        Q_EMIT DayDoubleClicked(d);
        return;
    }
    select(d);
    Q_EMIT DblClick();
}

void MonthCalendar::mouseReleaseEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton) {
        m_clickDone = m_pressed;
        m_pressed = false;
    }
    QWidget::mouseReleaseEvent(e);
}

void MonthCalendar::showEvent(QShowEvent *e)
{
    m_pressed = m_clickDone = m_clickBeforePress = false;
    QWidget::showEvent(e);
}

void MonthCalendar::hideEvent(QHideEvent *e)
{
    m_pressed = m_clickDone = m_clickBeforePress = false;
    QWidget::hideEvent(e);
}

void MonthCalendar::keyPressEvent(QKeyEvent *e)
{
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    if (m_rangeMode && !(e->modifiers() & ~Qt::KeypadModifier)) {
        if (e->key() == Qt::Key_Space) {
            e->accept();
            Q_EMIT DayChosen(m_date);
            return;
        }
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            e->accept();
            Q_EMIT EnterPressed();
            return;
        }
    }
    QDate d;
    switch (e->key()) {
    case Qt::Key_Left:
        d = m_date.addDays(rtl ? 1 : -1);
        break;
    case Qt::Key_Right:
        d = m_date.addDays(rtl ? -1 : 1);
        break;
    case Qt::Key_Up:
        d = m_date.addDays(-7);
        break;
    case Qt::Key_Down:
        d = m_date.addDays(7);
        break;
    case Qt::Key_PageUp:
        d = m_date.addMonths(-1, m_calendar);
        break;
    case Qt::Key_PageDown:
        d = m_date.addMonths(1, m_calendar);
        break;
    case Qt::Key_Home:
        d = m_page.start;
        break;
    case Qt::Key_End:
        d = m_page.start.addDays(m_page.length - 1);
        break;
    default:
        // Enter, Esc and the rest belong to the window.
        QWidget::keyPressEvent(e);
        return;
    }
    if (e->modifiers() & ~Qt::KeypadModifier) {
        QWidget::keyPressEvent(e);
        return;
    }
    selectByUser(d);
    e->accept();
}

void MonthCalendar::focusInEvent(QFocusEvent *e)
{
    QWidget::focusInEvent(e);
    update(dayRect(m_date));
    // Qt announces the table itself after this handler: the selected cell's event must come last.
    if (QAccessible::isActive())
        QMetaObject::invokeMethod(this, [this] {
            if (hasFocus())
                announceFocus();
        }, Qt::QueuedConnection);
}

void MonthCalendar::focusOutEvent(QFocusEvent *e)
{
    QWidget::focusOutEvent(e);
    update(dayRect(m_date));
}

void MonthCalendar::changeEvent(QEvent *e)
{
    switch (e->type()) {
    case QEvent::FontChange:
    case QEvent::LocaleChange:
        m_texts.reset();
        updateGeometry();
        update();
        break;
    case QEvent::LayoutDirectionChange:
    case QEvent::PaletteChange:
        update();
        break;
    default:
        break;
    }
    QWidget::changeEvent(e);
}

} // namespace Kalendo
