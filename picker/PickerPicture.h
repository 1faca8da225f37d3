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
 * grid of days in the 16-colour palette) scaled into \a target. Without
 * antialiasing, so it stays crisp at whole-number scales.
 */
KALENDO_EXPORT void paintPickerPicture(QPainter &painter, const QRect &target);

//! The picture at \a logicalSize for a screen of \a devicePixelRatio (the pixmap carries that ratio).
KALENDO_EXPORT QPixmap pickerPicture(QSize logicalSize = PickerPictureSize, qreal devicePixelRatio = 1.0);

//! The picture as an icon, at 1x and 2x of its own size and at the usual icon sizes.
KALENDO_EXPORT QIcon pickerIcon();

} // namespace Kalendo
