// The picker's picture and the month grid at the fractional scales of today's laptops: drawn on
// whole device pixels, so nothing is blended and equal things stay equal.
#include "calendar/MonthCalendar.h"
#include "picker/PickerPicture.h"

#include <QPainter>
#include <QTest>

#include <algorithm>
#include <set>

using namespace Kalendo;

namespace {

// The lengths of the runs of \a colour along one line of \a image.
QList<int> runs(const QImage &image, QRgb colour, bool alongRow, int at)
{
    QList<int> found;
    const int length = alongRow ? image.width() : image.height();
    int run = 0;
    for (int i = 0; i <= length; ++i) {
        const bool in = i < length && image.pixel(alongRow ? i : at, alongRow ? at : i) == colour;
        if (in) {
            ++run;
        } else if (run) {
            found.append(run);
            run = 0;
        }
    }
    return found;
}

// Bounding boxes of the 4-connected areas of \a colour.
QList<QRect> areas(const QImage &image, QRgb colour)
{
    QList<QRect> found;
    QImage seen(image.size(), QImage::Format_Mono);
    seen.fill(0);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (seen.pixelIndex(x, y) || image.pixel(x, y) != colour)
                continue;
            QRect box(x, y, 1, 1);
            QList<QPoint> todo{{x, y}};
            seen.setPixel(x, y, 1);
            while (!todo.isEmpty()) {
                const QPoint p = todo.takeLast();
                box |= QRect(p, QSize(1, 1));
                for (const QPoint &n : {p + QPoint(1, 0), p - QPoint(1, 0), p + QPoint(0, 1), p - QPoint(0, 1)}) {
                    if (image.rect().contains(n) && !seen.pixelIndex(n) && image.pixel(n) == colour) {
                        seen.setPixel(n, 1);
                        todo.append(n);
                    }
                }
            }
            found.append(box);
        }
    }
    return found;
}

} // namespace

class TstFractionalScale : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void ratios_data()
    {
        QTest::addColumn<qreal>("ratio");
        for (qreal r : {1.0, 1.25, 1.5, 1.75, 2.0})
            QTest::addRow("%g", r) << r;
    }

    void pickerPictureIsCrisp_data() { ratios_data(); }
    void pickerPictureIsCrisp()
    {
        QFETCH(qreal, ratio);
        const QImage picture = pickerPicture(PickerPictureSize, ratio).toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(picture.size(), (QSizeF(PickerPictureSize) * ratio).toSize());
        // Only the palette's own colours: a pixel half covered would be a blend.
        const std::set<QRgb> palette{qRgb(0, 0, 0),     qRgb(128, 128, 128), qRgb(192, 192, 192), qRgb(255, 0, 0),
                                     qRgb(128, 0, 0),   qRgb(0, 0, 128),     qRgb(255, 255, 255), qRgba(0, 0, 0, 0)};
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                QVERIFY2(palette.count(picture.pixel(x, y)), qPrintable(QStringLiteral("blend at %1, %2").arg(x).arg(y)));

        // The days: equal squares at one pitch, across and down. The grey shadow and the red band are larger.
        QList<QRect> days;
        for (QRgb c : {qRgb(128, 128, 128), qRgb(255, 0, 0), qRgb(0, 0, 128)})
            for (const QRect &r : areas(picture, c))
                if (r.width() < picture.width() / 4 && r.height() < picture.height() / 4)
                    days.append(r);
        QCOMPARE(days.size(), 25);
        std::set<int> lefts, tops;
        for (const QRect &d : days) {
            QCOMPARE(d.size(), days.first().size());
            QCOMPARE(d.width(), d.height());
            lefts.insert(d.left());
            tops.insert(d.top());
        }
        QCOMPARE(lefts.size(), size_t(7));
        QCOMPARE(tops.size(), size_t(4));
        const int pitch = *std::next(lefts.begin()) - *lefts.begin();
        for (const std::set<int> *line : {&lefts, &tops})
            for (auto a = line->begin(), b = std::next(a); b != line->end(); ++a, ++b)
                QCOMPARE(*b - *a, pitch);
        QVERIFY(pitch > days.first().width());
    }

    void monthGridLinesAreEven_data() { ratios_data(); }
    void monthGridLinesAreEven()
    {
        QFETCH(qreal, ratio);
        MonthCalendar calendar;
        // Its place in the dialog at 96 dpi: 4572 by 2892 twips.
        calendar.resize(305, 193);
        calendar.setValue(QVariant(QDate(2026, 12, 16)));
        QPixmap canvas((QSizeF(calendar.size()) * ratio).toSize());
        canvas.setDevicePixelRatio(ratio);
        calendar.render(&canvas);
        const QImage image = canvas.toImage().convertToFormat(QImage::Format_RGB32);
        const QRgb grid = calendar.palette().color(QPalette::Dark).rgb();
        const int thickness = qMax(1, qRound(ratio));
        // Two device pixels below the top of a cell row and right of a column's start: no text there.
        const int row = qRound((2 * calendar.height() / 7 + 3) * ratio);
        const int column = qRound((calendar.width() / 7 + 3) * ratio);
        QCOMPARE(runs(image, grid, true, row), QList<int>(6, thickness));
        QCOMPARE(runs(image, grid, false, column), QList<int>(6, thickness));
    }
};

QTEST_MAIN(TstFractionalScale)
#include "tst_fractionalscale.moc"
