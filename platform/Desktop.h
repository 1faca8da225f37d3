#pragma once

#include <kalendo_export.h>

#include <QMargins>
#include <QPixmap>
#include <QSizeF>
#include <QString>

#include <functional>

class QColor;
class QPainter;
class QWidget;

/*!
 * Desktop services. Each is one function behind one seam that tests replace,
 * so that no test ever blocks on a real message box.
 */
namespace Kalendo::Desktop {

enum MsgButtons { OkOnly = 0, OkCancel = 1, AbortRetryIgnore = 2, YesNoCancel = 3, YesNo = 4, RetryCancel = 5 };
enum MsgIcon { NoIcon = 0, Critical = 16, Question = 32, Exclamation = 48, Information = 64 };
enum MsgResult { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

struct MessageBoxCall {
    QString text;
    int buttons = OkOnly;
    int icon = NoIcon;
    QString title; //!< as shown: the library's name "Kalendo" when the caller gave none
};

//! The library's name, the title of a message box that was given none.
KALENDO_EXPORT QString defaultTitle();

/*!
 * Shows \a text modally and returns the MsgResult of the button pressed.
 * An empty \a title shows defaultTitle().
 */
KALENDO_EXPORT int messageBox(const QString &text, int buttons = OkOnly, int icon = NoIcon,
                              const QString &title = QString());
using MessageBoxHandler = std::function<int(const MessageBoxCall &)>;
//! Replaces the message box; an empty handler restores the real one. Returns the previous handler.
KALENDO_EXPORT MessageBoxHandler setMessageBoxHandler(MessageBoxHandler handler);

KALENDO_EXPORT void beep();
using BeepHandler = std::function<void()>;
KALENDO_EXPORT BeepHandler setBeepHandler(BeepHandler handler);

//! The whole primary screen in twips.
KALENDO_EXPORT QSizeF screenSizeTwips();
using ScreenSizeHandler = std::function<QSizeF()>;
KALENDO_EXPORT ScreenSizeHandler setScreenSizeHandler(ScreenSizeHandler handler);

inline constexpr double TwipsPerInch = 1440.0;
//! Twips to device-independent pixels at the screen's logical DPI (96 DPI: 15 twips a pixel).
KALENDO_EXPORT int twipsToPixelsX(double twips);
KALENDO_EXPORT int twipsToPixelsY(double twips);
KALENDO_EXPORT double pixelsToTwipsX(double pixels);
KALENDO_EXPORT double pixelsToTwipsY(double pixels);

//! The window manager's frame around a top-level window as its native window knows it now
//! (none before the window is created or framed).
KALENDO_EXPORT QMargins frameMargins(const QWidget *window);

/*!
 * Whether the display server places top-level windows where a program asks and tells it where
 * they are (X11, and the offscreen platform of the tests). Wayland does neither: there a
 * program's move, centring and frame reading reach nobody, and the compositor places windows.
 * The transient parent of a dialog reaches every display server.
 */
KALENDO_EXPORT bool placementHonoured();

/*!
 * Lets a fixed-size top-level \a window live through being maximised or made full screen,
 * which a compositor may do whatever size the window asked for (Wayland compositors that give
 * every window a maximise button, and then insist on the maximised size). In those states the
 * window takes the size it is given and keeps its designed layout; back in the normal state it
 * is fixed to its designed size again. Call once; the window's fixed size is read at each change.
 */
KALENDO_EXPORT void keepFixedSizeThroughStates(QWidget *window);

//! keepFixedSizeThroughStates() for every top-level window of the application as it first shows
//! (property pages too); a program calls it once, after creating its QApplication.
KALENDO_EXPORT void keepFixedWindowsThroughStates();

/*!
 * A picture of a top-level \a window: as the screen shows it where the display server lets a
 * program read the screen, else as its widgets paint it. Null when neither works.
 */
KALENDO_EXPORT QPixmap windowPicture(QWidget *window);

/*!
 * Fills the logical pixel column \a at (\a orientation Qt::Vertical) or row (Qt::Horizontal) of
 * \a painter's widget from \a from over \a length logical pixels, in whole device pixels: as many
 * as one logical pixel spans, rounded, and at least one. At a fractional scale every such line is
 * then equally thick and sharp, where a fill of one logical pixel covers one or two device pixels
 * by its place.
 */
KALENDO_EXPORT void fillPixelLine(QPainter &painter, Qt::Orientation orientation, int at, int from, int length,
                                  const QColor &color);

} // namespace Kalendo::Desktop
