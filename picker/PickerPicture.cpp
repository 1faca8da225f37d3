#include "picker/PickerPicture.h"

#include <QPainter>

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
} // namespace

void paintPickerPicture(QPainter &painter, const QRect &target)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.translate(target.topLeft());
    painter.scale(qreal(target.width()) / PickerPictureSize.width(),
                  qreal(target.height()) / PickerPictureSize.height());
    auto fill = [&painter](int x, int y, int w, int h, QRgb c) { painter.fillRect(QRect(x, y, w, h), QColor(c)); };

    // Page with its shadow.
    fill(23, 2, 1, 20, Gray);
    fill(1, 21, 23, 1, Gray);
    fill(0, 1, 23, 20, Black);
    fill(1, 2, 21, 18, White);

    // Header band with the binding rings.
    fill(1, 2, 21, 5, Red);
    fill(1, 6, 21, 1, Maroon);
    fill(1, 7, 21, 1, Black);
    for (int x : {5, 16}) {
        fill(x, 0, 2, 4, Black);
        fill(x, 1, 1, 2, Silver);
    }

    // A month of days starting on a Wednesday: Sundays red, one day marked.
    int day = 0;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 7; ++col, ++day) {
            if (day < 3 || day > 27)
                continue;
            QRgb c = col == 0 ? Red : Gray;
            if (row == 2 && col == 3)
                c = Navy;
            fill(2 + 3 * col, 9 + 3 * row, 2, 2, c);
        }
    }
    painter.restore();
}

QPixmap pickerPicture(QSize logicalSize, qreal devicePixelRatio)
{
    if (logicalSize.isEmpty() || devicePixelRatio <= 0)
        return QPixmap();
    QPixmap pixmap((QSizeF(logicalSize) * devicePixelRatio).toSize());
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paintPickerPicture(painter, QRect(QPoint(0, 0), logicalSize));
    return pixmap;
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
