#include "picker/PickerPicture.h"

#include <QPainter>
#include <QPixmapCache>

#include <climits>
#include <cmath>

namespace Kalendo {

namespace {
// The classic 16-colour palette, the few entries the picture uses.
constexpr QRgb Black = qRgb(0, 0, 0);
constexpr QRgb Gray = qRgb(128, 128, 128);
constexpr QRgb Silver = qRgb(192, 192, 192);
constexpr QRgb Red = qRgb(255, 0, 0);
constexpr QRgb Maroon = qRgb(128, 0, 0);
constexpr QRgb Navy = qRgb(0, 0, 128);
constexpr QRgb White = qRgb(255, 255, 255);

// A row of \a count equal cells with equal gaps in \a span pixels, as the picture's days (cells of two
// pixels, gaps of one) scale to, at most \a maxPitch apart.
struct Cells {
    int pitch;
    int gap;
    int offset;
};

Cells evenCells(int span, int count, int stroke, int maxPitch = INT_MAX)
{
    Cells c{qMax(2, qMin(maxPitch, (span + stroke) / count)), 1, 0};
    for (;; --c.pitch) {
        c.gap = qMax(1, qRound(c.pitch / 3.0));
        if (c.pitch <= 2 || count * c.pitch - c.gap <= span)
            break;
    }
    const int spare = qMax(0, span - (count * c.pitch - c.gap));
    // The picture's own pixels put the spare stroke before the first cell; more is shared out.
    c.offset = qMin(spare, qMax(stroke, spare / 2));
    return c;
}

// The picture on whole pixels of a canvas of \a size: each stroke of the 24 by 22 original as thick as
// it rounds to, the days in equal cells. At whole-number scales these are the original's pixels.
void paintPixels(QPainter &painter, QSize size)
{
    const qreal sx = size.width() / qreal(PickerPictureSize.width());
    const qreal sy = size.height() / qreal(PickerPictureSize.height());
    auto x = [sx](int i) { return int(std::floor(i * sx + 0.5)); };
    auto y = [sy](int i) { return int(std::floor(i * sy + 0.5)); };
    // A quarter in favour of thin strokes: 1.5 times one pixel stays one, 1.75 times becomes two.
    const int tx = qMax(1, int(std::floor(sx + 0.25)));
    const int ty = qMax(1, int(std::floor(sy + 0.25)));
    auto fill = [&painter](int left, int top, int w, int h, QRgb c) {
        painter.fillRect(QRect(left, top, w, h), QColor(c));
    };

    // Page with its shadow along the far edges.
    const int pageRight = size.width() - tx;
    const int pageBottom = size.height() - ty;
    const int pageTop = y(1);
    fill(pageRight, y(2), tx, size.height() - y(2), Gray);
    fill(x(1), pageBottom, size.width() - x(1), ty, Gray);
    fill(0, pageTop, pageRight, pageBottom - pageTop, Black);
    const QRect page(tx, pageTop + ty, pageRight - 2 * tx, pageBottom - pageTop - 2 * ty);
    fill(page.x(), page.y(), page.width(), page.height(), White);

    // Header band with the binding rings.
    const int band = y(6);
    fill(page.x(), page.y(), page.width(), band - page.y(), Red);
    fill(page.x(), band, page.width(), ty, Maroon);
    fill(page.x(), band + ty, page.width(), ty, Black);
    const int ringWidth = qMax(1, qRound(2 * sx));
    for (int ring : {5, 16}) {
        fill(x(ring), 0, ringWidth, y(4), Black);
        fill(x(ring), y(1), tx, y(3) - y(1), Silver);
    }

    // A month of days starting on a Wednesday: Sundays red, one day marked. Square cells, one pitch both ways.
    const int daysTop = band + 3 * ty;
    const int daysHeight = page.bottom() + 1 - daysTop;
    const int pitch = qMin(evenCells(page.width(), 7, tx).pitch, evenCells(daysHeight, 4, ty).pitch);
    const Cells across = evenCells(page.width(), 7, tx, pitch);
    const Cells down = evenCells(daysHeight, 4, ty, pitch);
    const int cell = pitch - across.gap;
    int day = 0;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 7; ++col, ++day) {
            if (day < 3 || day > 27)
                continue;
            QRgb c = col == 0 ? Red : Gray;
            if (row == 2 && col == 3)
                c = Navy;
            fill(page.x() + across.offset + pitch * col, daysTop + down.offset + pitch * row, cell, cell, c);
        }
    }
}
} // namespace

void paintPickerPicture(QPainter &painter, const QRect &target)
{
    if (target.isEmpty())
        return;
    // Drawn on the device's own pixels, wherever the target falls between them at a fractional scale.
    const QTransform toDevice = painter.deviceTransform();
    const QRect pixels = toDevice.mapRect(QRectF(target)).toRect();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setWorldTransform(toDevice.inverted() * painter.worldTransform());
    painter.translate(pixels.topLeft());
    paintPixels(painter, pixels.size());
    painter.restore();
}

QPixmap pickerPicture(QSize logicalSize, qreal devicePixelRatio)
{
    if (logicalSize.isEmpty() || devicePixelRatio <= 0)
        return QPixmap();
    QPixmap pixmap((QSizeF(logicalSize) * devicePixelRatio).toSize());
    pixmap.fill(Qt::transparent);
    {
        QPainter painter(&pixmap);
        paintPixels(painter, pixmap.size());
    }
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

// Drawn once per size and pixel ratio and shared by every picker: the picture is opaque where it paints and
// unpainted elsewhere, so the copy gives the same pixels as painting it here. Not at a fractional ratio, where
// the picture can fall between device pixels and the fills round apart.
void paintPickerPictureCached(QPainter &painter, const QRect &target, qreal ratio)
{
    if (ratio != std::floor(ratio)) {
        paintPickerPicture(painter, target);
        return;
    }
    // Widgets live on the user-interface thread only, so one key serves; the cache may drop the picture.
    static QPixmapCache::Key key;
    static QSize keySize;
    static qreal keyRatio = 0;
    QPixmap picture;
    if (keySize != target.size() || keyRatio != ratio || !QPixmapCache::find(key, &picture)) {
        picture = pickerPicture(target.size(), ratio);
        key = QPixmapCache::insert(picture);
        keySize = target.size();
        keyRatio = ratio;
    }
    painter.drawPixmap(target.topLeft(), picture);
}

QIcon pickerIcon()
{
    QIcon icon;
    icon.addPixmap(pickerPicture(PickerPictureSize, 1.0));
    icon.addPixmap(pickerPicture(PickerPictureSize, 2.0));
    for (int side : {16, 32, 48, 64}) {
        const QSize size(side, side * PickerPictureSize.height() / PickerPictureSize.width());
        icon.addPixmap(pickerPicture(size, 1.0));
    }
    return icon;
}

} // namespace Kalendo
