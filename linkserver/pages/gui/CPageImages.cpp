/*
 * Draws the small tree icons in code instead of loading them. Each public function maps an image
 * number to a shape, a colour and perhaps a frame; draw paints the pixmap and cached keeps the
 * resulting icon, so the same family and number are painted only once.
 */
#include "CPageImages.h"

#include <QHash>
#include <algorithm>
#include <functional>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

constexpr int kSize = 16;

enum Shape { Folder, FolderOpen, Page, Block, Check, Warning, Tool, Round };

// The outline is a darker shade of the fill colour, so callers choose a single colour. Coordinates
// ending in .5 centre a one-pixel pen on whole pixels, which keeps straight edges sharp under
// antialiasing.
QPixmap draw(Shape shape, const QColor &colour, bool framed)
{
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor line = colour.darker(170);
    p.setPen(QPen(line, 1));
    p.setBrush(colour);
    switch (shape) {
    case Folder:
        p.drawRect(QRectF(1.5, 4.5, 13, 9));
        p.drawRect(QRectF(1.5, 2.5, 5, 2));
        break;
    case FolderOpen: {
        p.drawRect(QRectF(1.5, 4.5, 12, 9));
        QPainterPath flap;
        flap.moveTo(3.5, 7.5);
        flap.lineTo(15.5, 7.5);
        flap.lineTo(13.5, 13.5);
        flap.lineTo(1.5, 13.5);
        flap.closeSubpath();
        // The front flap is lighter than the back, which makes the folder look open.
        p.setBrush(colour.lighter(125));
        p.drawPath(flap);
        break;
    }
    case Page:
        p.setBrush(Qt::white);
        p.drawRect(QRectF(3.5, 1.5, 9, 13));
        p.setPen(QPen(colour.darker(120), 1));
        // Three text lines, at heights 5.5, 8.5 and 11.5.
        for (int y = 5; y <= 11; y += 3)
            p.drawLine(QPointF(5.5, y + 0.5), QPointF(10.5, y + 0.5));
        break;
    case Block:
        p.drawRoundedRect(QRectF(2.5, 2.5, 11, 11), 2, 2);
        break;
    case Check:
        p.setBrush(Qt::white);
        p.drawRect(QRectF(2.5, 2.5, 11, 11));
        p.setPen(QPen(colour.darker(130), 2));
        p.drawPolyline(QPolygonF({QPointF(4.5, 8), QPointF(7, 10.5), QPointF(11.5, 5)}));
        break;
    case Warning: {
        QPainterPath t;
        t.moveTo(8, 1.5);
        t.lineTo(14.5, 14);
        t.lineTo(1.5, 14);
        t.closeSubpath();
        p.drawPath(t);
        p.setPen(QPen(Qt::black, 1.5));
        p.drawLine(QPointF(8, 6), QPointF(8, 10));
        p.drawPoint(QPointF(8, 12));
        break;
    }
    case Tool:
        p.setPen(QPen(line, 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(4, 12), QPointF(11, 5));
        p.setPen(QPen(line, 1));
        p.drawEllipse(QPointF(11.5, 4.5), 2.5, 2.5);
        break;
    case Round:
        p.drawEllipse(QRectF(4.5, 4.5, 7, 7));
        break;
    }
    // The frame is drawn last, over the shape, and without a brush so that it does not cover it.
    if (framed) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(200, 0, 0), 1.5));
        p.drawRect(QRectF(0.75, 0.75, kSize - 1.5, kSize - 1.5));
    }
    return pixmap;
}

// The family number keeps equal image numbers of different families apart: image 2 of family 4 has
// key 4002. Image numbers must stay within 0 to 999 for the keys not to overlap.
QIcon cached(int family, int image, const std::function<QPixmap()> &make)
{
    // Shared by all callers and not locked; pixmaps belong to the GUI thread anyway.
    static QHash<int, QIcon> icons;
    const int key = family * 1000 + image;
    auto it = icons.constFind(key);
    if (it != icons.constEnd())
        return it.value();
    return icons.insert(key, QIcon(make())).value();
}

} // namespace

QIcon CPageImages::Capitolati(int image)
{
    return cached(4, image, [image] {
        // Only image 2 is a page; any other number gives the folder.
        return image == 2 ? draw(Page, QColor(70, 110, 170), false) : draw(Folder, QColor(240, 200, 90), false);
    });
}

QIcon CPageImages::Manutenzione(int image)
{
    return cached(7, image, [image] {
        switch (image) {
        case 5: return draw(Page, QColor(40, 140, 140), false);
        case 6: return draw(Check, QColor(40, 150, 60), false);
        case 7: return draw(Warning, QColor(245, 170, 40), false);
        case 8: return draw(Tool, QColor(120, 120, 130), false);
        case 9: return draw(Round, QColor(220, 40, 40), false);
        // The blue grows stronger with the number: saturation is 60 for image 0, 130 for 2 and 200
        // for 4. Numbers outside 0 to 9 are clamped to the nearer end of this scale.
        default: return draw(Block, QColor::fromHsv(215, 60 + 35 * std::clamp(image, 0, 4), 230), false);
        }
    });
}

QIcon CPageImages::Sicurezza(int image)
{
    return cached(5, image, [image] {
        // Images come in groups of six: the group sets the hue, the place within it the shape and
        // frame. Image 9 is group 1, variant 3: a closed folder with a red frame. Negative numbers
        // count as 0.
        const int order = std::max(0, image) / 6;
        const int variant = std::max(0, image) % 6;
        // The hue starts at 40 and goes once round the circle in 26 groups; group 1 gets 360 / 26
        // + 40 = 53 in whole numbers, and group 26 is back at 40.
        const QColor colour = QColor::fromHsv((order * 360 / 26 + 40) % 360, 150, 235);
        const Shape shape = variant % 3 == 0 ? Folder : variant % 3 == 1 ? FolderOpen : Round;
        return draw(shape, colour, variant >= 3);
    });
}
