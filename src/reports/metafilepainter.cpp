// Replays the primitives of a metafile picture onto a QPainter, in millimetres scaled to a box.
#include "reports/metafilepainter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QRectF>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace velor {
namespace {

/// The thinnest line a drawing gets: a one-pixel pen of the metafile would all but vanish on a
/// fine printer, so it is drawn as a hairline of this width.
constexpr double kHairlineMm = 0.12;
/// Dash and gap lengths of the dashed styles (mm).
constexpr double kDashMm = 2.4, kDotMm = 0.5, kGapMm = 1.2;
/// The font size the text is shaped at before it is scaled to its height in the drawing.
constexpr int kShapingPixels = 100;

QColor colourOf(const MetafileColour& c)
{
    return QColor(c.red, c.green, c.blue);
}

QPointF pointOf(const MetafilePoint& p)
{
    return {p.x, p.y};
}

QPen penOf(const MetafilePen& pen)
{
    if (pen.style == MetafilePenStyle::None)
        return Qt::NoPen;
    const double width = std::max(pen.widthMm, kHairlineMm);
    QPen q(colourOf(pen.colour), width);
    q.setCapStyle(Qt::FlatCap);
    q.setJoinStyle(Qt::MiterJoin);
    // Dash patterns are counted in pen widths; the lengths are kept in mm whatever the width.
    auto pattern = [&](std::initializer_list<double> mm) {
        QList<qreal> units;
        for (double v : mm)
            units.push_back(v / width);
        q.setDashPattern(units);
    };
    switch (pen.style) {
    case MetafilePenStyle::Dash:
        pattern({kDashMm, kGapMm});
        break;
    case MetafilePenStyle::Dot:
        pattern({kDotMm, kGapMm});
        break;
    case MetafilePenStyle::DashDot:
        pattern({kDashMm, kGapMm, kDotMm, kGapMm});
        break;
    case MetafilePenStyle::DashDotDot:
        pattern({kDashMm, kGapMm, kDotMm, kGapMm, kDotMm, kGapMm});
        break;
    default:
        break;
    }
    return q;
}

QBrush brushOf(const MetafileBrush& brush)
{
    return brush.hollow ? QBrush(Qt::NoBrush) : QBrush(colourOf(brush.colour));
}

/// The parametric angle (degrees, counter-clockwise on the page) of the ray from the centre of
/// `box` to `p` on the ellipse inscribed in it.
double ellipseAngle(const QRectF& box, const QPointF& p)
{
    const double rx = box.width() / 2, ry = box.height() / 2;
    const QPointF c = box.center();
    if (rx <= 0 || ry <= 0)
        return 0;
    return std::atan2(-(p.y() - c.y()) / ry, (p.x() - c.x()) / rx) * 180.0 / std::numbers::pi;
}

void drawArc(QPainter& painter, const MetafileShape& s)
{
    const QRectF box = QRectF(pointOf(s.points[0]), pointOf(s.points[1])).normalized();
    const double start = ellipseAngle(box, pointOf(s.points[2]));
    const double end = ellipseAngle(box, pointOf(s.points[3]));
    double sweep = end - start;
    if (s.counterClockwise) {
        while (sweep <= 0)
            sweep += 360;
    } else {
        while (sweep >= 0)
            sweep -= 360;
    }
    QPainterPath path;
    path.arcMoveTo(box, start);
    path.arcTo(box, start, sweep);
    painter.save();
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
    painter.restore();
}

void drawText(QPainter& painter, const MetafileShape& s)
{
    QFont font(QString::fromStdString(s.font.face.empty() ? std::string("Arial") : s.font.face));
    font.setPixelSize(kShapingPixels);
    font.setWeight(static_cast<QFont::Weight>(std::clamp(s.font.weight > 0 ? s.font.weight : 400, 100, 900)));
    font.setItalic(s.font.italic);
    font.setUnderline(s.font.underline);
    font.setHintingPreference(QFont::PreferNoHinting);
    const QFontMetricsF metrics(font, painter.device());
    // A negative height in the file is the character height (the em), a positive one the cell.
    double heightMm = s.font.heightMm > 0 ? s.font.heightMm : 3.0;
    if (s.font.cellHeight && metrics.height() > 0)
        heightMm *= kShapingPixels / metrics.height();
    const QString text = QString::fromStdString(s.text);

    double x = 0;
    if (s.hAlign == MetafileHAlign::Centre)
        x = -metrics.horizontalAdvance(text) / 2;
    else if (s.hAlign == MetafileHAlign::Right)
        x = -metrics.horizontalAdvance(text);
    double y = 0;
    if (s.vAlign == MetafileVAlign::Top)
        y = metrics.ascent();
    else if (s.vAlign == MetafileVAlign::Bottom)
        y = -metrics.descent();

    painter.save();
    painter.translate(pointOf(s.points[0]));
    painter.rotate(-s.font.angleDegrees);
    painter.scale(heightMm / kShapingPixels, heightMm / kShapingPixels);
    painter.setFont(font);
    painter.setPen(colourOf(s.textColour));
    painter.drawText(QPointF(x, y), text);
    painter.restore();
}

} // namespace

void paintMetafile(QPainter& painter, const MetafilePicture& picture, const QRectF& target)
{
    if (picture.widthMm <= 0 || picture.heightMm <= 0 || target.isEmpty())
        return;
    const double scale = std::min(target.width() / picture.widthMm, target.height() / picture.heightMm);
    const double dx = (target.width() - picture.widthMm * scale) / 2;
    const double dy = (target.height() - picture.heightMm * scale) / 2;

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.translate(target.left() + dx, target.top() + dy);
    painter.scale(scale, scale);
    for (const MetafileShape& s : picture.shapes) {
        painter.setPen(penOf(s.pen));
        painter.setBrush(brushOf(s.brush));
        using Kind = MetafileShape::Kind;
        const bool box = s.points.size() >= 2;
        switch (s.kind) {
        case Kind::Polyline:
        case Kind::Polygon: {
            QPolygonF polygon;
            for (const MetafilePoint& p : s.points)
                polygon << pointOf(p);
            if (s.kind == Kind::Polyline)
                painter.drawPolyline(polygon);
            else
                painter.drawPolygon(polygon);
            break;
        }
        case Kind::Rectangle:
            if (box)
                painter.drawRect(QRectF(pointOf(s.points[0]), pointOf(s.points[1])).normalized());
            break;
        case Kind::RoundRect:
            if (box)
                painter.drawRoundedRect(QRectF(pointOf(s.points[0]), pointOf(s.points[1])).normalized(),
                                        s.cornerWidthMm / 2, s.cornerHeightMm / 2);
            break;
        case Kind::Ellipse:
            if (box)
                painter.drawEllipse(QRectF(pointOf(s.points[0]), pointOf(s.points[1])).normalized());
            break;
        case Kind::Arc:
            if (s.points.size() >= 4)
                drawArc(painter, s);
            break;
        case Kind::Text:
            if (!s.points.empty() && !s.text.empty())
                drawText(painter, s);
            break;
        }
    }
    painter.restore();
}

} // namespace velor
