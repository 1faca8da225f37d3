#pragma once

#include <kalendo_export.h>

#include <QIcon>
#include <QPixmap>
#include <QSize>

class QPainter;
class QRect;

namespace Kalendo {

//! The picker's picture in its own pixels: 24 by 22.
inline constexpr QSize PickerPictureSize{24, 22};

/*!
 * Paints the picker's calendar picture (a page with a red header band and a
 * grid of days in the 16-colour palette) scaled into \a target. Laid out on
 * whole device pixels without antialiasing, so it stays crisp at every scale:
 * at whole-number scales each of its own pixels becomes a square of device
 * pixels; at fractional ones (1.25, 1.5, 1.75) its strokes take whole device
 * pixels and its days stay equal squares.
 */
KALENDO_EXPORT void paintPickerPicture(QPainter &painter, const QRect &target);

//! The picture at \a logicalSize for a screen of \a devicePixelRatio (the pixmap carries that ratio).
KALENDO_EXPORT QPixmap pickerPicture(QSize logicalSize = PickerPictureSize, qreal devicePixelRatio = 1.0);

//! The picture as an icon, at 1x and 2x of its own size and at the usual icon sizes.
KALENDO_EXPORT QIcon pickerIcon();
/*!
 * Paints the picture at \a target as a picker does: from one pixmap shared by every picker, drawn
 * once per size and whole pixel ratio; at a fractional ratio it is painted directly.
 */
KALENDO_EXPORT void paintPickerPictureCached(QPainter &painter, const QRect &target, qreal ratio);

} // namespace Kalendo
