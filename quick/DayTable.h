#pragma once

#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QGlyphRun>
#include <QRawFont>
#include <QPointer>
#include <QHash>
#include <QImage>
#include <QQuickItem>
#include <QStaticText>
#include <QRectF>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include "quick/MonthModel.h"

namespace Kalendo {

/*!
 * A month page drawn as one item: the weekday headers, the week numbers
 * (with showWeekNumbers) and the 42 days of its MonthModel, the current day
 * highlighted and today outlined. One item instead of one per day: a Qt Quick
 * popup walks every item it holds on each opening and closing.
 *
 * A click selects a day, a double click selects it and emits dayDoubleClicked;
 * hovering a day with a note shows it in hoveredNote. Keys stay with the model.
 *
 * For screen readers it is a table (Accessible.role Table must be set, so that
 * Qt Quick counts it): column headers, row headers while week numbers show,
 * and a cell per day, each an interface of its own without an item behind it.
 * Colours and font come from the style through QML bindings.
 */
class DayTable : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Kalendo::MonthModel *model READ model WRITE setModel NOTIFY modelChanged)
    //! The table's name and caption: the month and year shown.
    Q_PROPERTY(QString title READ title NOTIFY pageChanged)
    Q_PROPERTY(qreal cellSize READ cellSize WRITE setCellSize NOTIFY layoutChanged)
    Q_PROPERTY(qreal headerHeight READ headerHeight WRITE setHeaderHeight NOTIFY layoutChanged)
    //! Room around the days, painted in cellColor.
    Q_PROPERTY(qreal padding READ padding WRITE setPadding NOTIFY layoutChanged)
    Q_PROPERTY(bool showWeekNumbers READ showWeekNumbers WRITE setShowWeekNumbers NOTIFY layoutChanged)
    //! Days laid out right to left, the week numbers on the right.
    Q_PROPERTY(bool mirrored READ isMirrored WRITE setMirrored NOTIFY layoutChanged)
    Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY looksChanged)
    Q_PROPERTY(QColor dayColor MEMBER m_dayColor WRITE setDayColor NOTIFY looksChanged)
    Q_PROPERTY(QColor greyColor MEMBER m_greyColor WRITE setGreyColor NOTIFY looksChanged)
    Q_PROPERTY(QColor cellColor MEMBER m_cellColor WRITE setCellColor NOTIFY looksChanged)
    Q_PROPERTY(QColor highlightColor MEMBER m_highlightColor WRITE setHighlightColor NOTIFY looksChanged)
    Q_PROPERTY(QColor highlightedTextColor MEMBER m_highlightedTextColor WRITE setHighlightedTextColor NOTIFY looksChanged)
    //! The note of the day under the pointer; empty elsewhere.
    Q_PROPERTY(QString hoveredNote READ hoveredNote NOTIFY hoveredNoteChanged)
    //! Where the day under the pointer is drawn (its cellRect); empty elsewhere. Its note's tooltip stands there.
    Q_PROPERTY(QRectF hoveredRect READ hoveredRect NOTIFY hoveredIndexChanged)
public:
    static constexpr int Columns = 7;
    static constexpr int Rows = 6;

    explicit DayTable(QQuickItem *parent = nullptr);

    MonthModel *model() const { return m_model; }
    void setModel(MonthModel *model);
    QString title() const;
    qreal cellSize() const { return m_cellSize; }
    void setCellSize(qreal size);
    qreal headerHeight() const { return m_headerHeight; }
    void setHeaderHeight(qreal height);
    qreal padding() const { return m_padding; }
    void setPadding(qreal padding);
    bool showWeekNumbers() const { return m_showWeekNumbers; }
    void setShowWeekNumbers(bool show);
    bool isMirrored() const { return m_mirrored; }
    void setMirrored(bool mirrored);
    QFont font() const { return m_font; }
    void setFont(const QFont &font);
    void setDayColor(const QColor &color) { setColor(m_dayColor, color); }
    void setGreyColor(const QColor &color) { setColor(m_greyColor, color); }
    void setCellColor(const QColor &color) { setColor(m_cellColor, color); }
    void setHighlightColor(const QColor &color) { setColor(m_highlightColor, color); }
    void setHighlightedTextColor(const QColor &color) { setColor(m_highlightedTextColor, color); }
    QString hoveredNote() const { return m_hoveredNote; }
    QRectF hoveredRect() const { return m_hoveredIndex >= 0 ? cellRect(m_hoveredIndex) : QRectF(); }

    //! Where the day of row \a index of the model (0..41) is drawn, in the item's coordinates.
    Q_INVOKABLE QRectF cellRect(int index) const;
    //! Where the header of column \a column (0 the week's first day) and the number of week \a row are drawn.
    Q_INVOKABLE QRectF headerRect(int column) const;
    Q_INVOKABLE QRectF weekNumberRect(int row) const;
    //! The day drawn at \a x, \a y: its model row, or -1.
    Q_INVOKABLE int indexAt(qreal x, qreal y) const;
    //! The model row of \a date on this page, or -1.
    Q_INVOKABLE int indexOf(const QDateTime &date) const;
    /*!
     * What the day of row \a index shows and says, as QML reads it: date, day, inMonth, selectable,
     * marked, note, isToday, isCurrent, accessibleName, accessibleDescription, and x, y, width, height
     * (its cellRect).
     */
    Q_INVOKABLE QVariantMap cell(int index) const;

signals:
    void modelChanged();
    void pageChanged();
    void layoutChanged();
    void looksChanged();
    void hoveredNoteChanged();
    void hoveredIndexChanged();
    //! A day was double-clicked (after it became the current day).
    void dayDoubleClicked(const QDateTime &date);

protected:
    void updatePolish() override;
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *) override;
    void itemChange(ItemChange change, const ItemChangeData &data) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void hoverEnterEvent(QHoverEvent *event) override;
    void hoverMoveEvent(QHoverEvent *event) override;
    void hoverLeaveEvent(QHoverEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void componentComplete() override;

private:
    //! Draws the page again before the next frame.
    void repaint();
    void paint(QPainter *painter);
    static constexpr int HeaderFont = 4;
    //! \a text laid out once in m_fonts[\a font].
    const QStaticText &staticText(const QString &text, int font);
    //! A number in one font's own digits, each at the whole pixel nearest to where shaping puts it; its
    //! size is a laid-out line's. Empty glyphs when the font lacks one of the digits.
    struct Number {
        QGlyphRun glyphs;
        QSizeF size;
    };
    const Number &number(const QString &text, int font);
    //! m_fonts from m_font: the days' four looks and the headers'.
    void makeFonts();
    //! The weekday names the headers show: the short ones, or the narrow ones where a short one overruns.
    QStringList headerNames();
    //! Which of m_fonts a day of the page is drawn in.
    static int dayFont(const MonthModel::Day &day);
    //! Lays out the page's texts, as a Text item does when it is made: the first drawing only rasterises them.
    void layOutTexts();
    void setColor(QColor &member, const QColor &color);
    void relayout();
    void setHoveredIndex(int index);
    void currentMoved();
    void pageTurned();
    void daysChanged();
    int currentIndex() const;

    QPointer<MonthModel> m_model;
    qreal m_cellSize = 30;
    qreal m_headerHeight = 24;
    qreal m_padding = 4;
    bool m_showWeekNumbers = false;
    bool m_mirrored = false;
    QFont m_font;
    QColor m_dayColor = Qt::black;
    QColor m_greyColor = Qt::gray;
    QColor m_cellColor = Qt::white;
    QColor m_highlightColor = Qt::blue;
    QColor m_highlightedTextColor = Qt::white;
    int m_pressedIndex = -1;
    int m_hoveredIndex = -1;
    QString m_hoveredNote;
    int m_lastCurrent = -1;
    // The page as drawn; a frame shows it as one texture, made again only when it changed. A popup's
    // items leave the scene at every closing, so their textures are made again at each opening.
    QImage m_image;
    bool m_imageDirty = true;
    quint64 m_imageVersion = 0;
    quint64 m_nodeVersion = 0;
    QFont m_fonts[HeaderFont + 1];
    bool m_fontsMade = false;
    QHash<QString, QStaticText> m_texts[HeaderFont + 1];
    QRawFont m_rawFonts[HeaderFont + 1];
    QHash<QString, Number> m_numbers[HeaderFont + 1];
    struct Digit {
        quint32 glyph;
        qreal advance;
    };
    QHash<char16_t, Digit> m_digits[HeaderFont + 1];
};

} // namespace Kalendo
