#pragma once

#include <kalendo_export.h>

#include <QHash>
#include <QList>
#include <QRect>
#include <QSet>
#include <QSize>

class QFont;
class QWidget;

namespace Kalendo {

/*!
 * A window laid out at fixed places, as its form was designed, that still
 * shows every text whole: in a longer language, at a larger font, and
 * mirrored for a right-to-left language.
 *
 * apply() puts each recorded control at its designed place. A label, button,
 * check box, option button or frame whose text does not fit grows: first into
 * free room after it, then by pushing the controls that start after it further
 * right or down, so that columns and rows stay aligned. Frames and panels grow
 * with their contents, and the window with its controls. Where every text
 * fits, the designed places are kept exactly. In a right-to-left window each
 * control's x is then mirrored inside its parent, which Qt does only for
 * layouts, not for fixed geometry.
 */
class KALENDO_EXPORT FixedLayout
{
public:
    explicit FixedLayout(QWidget *window = nullptr);

    void setWindow(QWidget *window);
    //! The designed client size of the window, in pixels.
    void setClientSize(const QSize &size);
    QSize clientSize() const { return m_client; }
    //! Records \a control's designed place in its parent, in pixels, and puts it there.
    void setPlace(QWidget *control, const QRect &rect);
    //! Records every child widget's present geometry as its designed place.
    void recordChildren(QWidget *parent);
    QRect place(const QWidget *control) const { return m_places.value(control); }
    //! Measured with a bold font as well, for a control whose font turns bold at run time.
    void setMayTurnBold(QWidget *control) { m_mayTurnBold.insert(control); }
    //! The widest text \a control will show, for a box or list filled only at run time.
    void setSampleText(QWidget *control, const QString &text) { m_samples.insert(control, text); }
    //! Takes no room and does not grow (an invisible helper control).
    void setIgnored(QWidget *control) { m_ignored.insert(control); }
    //! Whether a hidden control keeps its room (true: the layout does not change when it is shown).
    void setHiddenKeepsRoom(bool keep) { m_hiddenKeepsRoom = keep; }

    /*!
     * Places, grows and mirrors every recorded control and returns the
     * window's client size: the designed size plus the growth. The caller
     * sizes the window (fixed sizes differ by kind of window).
     */
    QSize apply();

    /*!
     * The rectangle inside \a control in which its text is drawn: the text of
     * a label, button, check box, option button or frame, of a text box, or
     * the current item of a list. Empty for other controls and a label with a picture.
     */
    static QRect textRect(const QWidget *control);
    //! The text of \a control that textRect() holds: a list's widest item.
    static QString text(const QWidget *control);
    //! The size of \a text in \a control with \a font, mnemonic markers not counted.
    static QSize textSize(const QWidget *control, const QString &text, const QFont &font);
    //! The size \a control needs for \a text in \a font; its present size where that suffices.
    static QSize neededSize(const QWidget *control, const QString &text, const QFont &font);

private:
    struct Item {
        QWidget *widget = nullptr;
        QRect designed;
        QSize needed;
    };
    QSize grow(QWidget *parent);
    QSize neededFor(const QWidget *control) const;
    bool takesRoom(const QWidget *control) const;

    QWidget *m_window = nullptr;
    QSize m_client;
    QHash<const QWidget *, QRect> m_places;
    QList<QWidget *> m_order;
    QSet<const QWidget *> m_mayTurnBold;
    QSet<const QWidget *> m_ignored;
    QHash<const QWidget *, QString> m_samples;
    bool m_hiddenKeepsRoom = true;
    QHash<const QWidget *, QRect> m_results;
};

} // namespace Kalendo
