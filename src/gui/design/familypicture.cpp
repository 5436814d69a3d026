// Schematic pictures of the families' connection positions, drawn for any language: the only
// texts are the connection names.
#include "gui/design/familypicture.h"

#include "reports/metafilepainter.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace velor {

namespace {

const QColor kHot(200, 40, 30);
const QColor kCold(30, 90, 200);
const QColor kBody(235, 235, 235);
const QColor kOutline(70, 70, 70);

// A connection: a short nozzle from `at` towards `out`, its name beside the end and an arrow
// into (inlet) or out of (outlet) the exchanger.
void nozzle(QPainter& p, QPointF at, QPointF out, const QString& name, const QColor& colour, bool inlet)
{
    p.setPen(QPen(colour, 6, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(at, out);
    const QPointF dir = (out - at) / std::hypot(out.x() - at.x(), out.y() - at.y());
    // The arrow beyond the nozzle's end points into the exchanger at an inlet, away at an outlet.
    const QPointF near = out + dir * 3, far = out + dir * 17;
    const QPointF from = inlet ? far : near, to = inlet ? near : far;
    const QPointF d = (to - from) / 14.0;
    const QPointF n(-d.y(), d.x());
    p.setPen(QPen(colour, 2));
    p.drawLine(from, to - d * 8);
    p.setBrush(colour);
    p.drawPolygon(QPolygonF{to, to - d * 9 + n * 5, to - d * 9 - n * 5});
    p.setBrush(Qt::NoBrush);
    QFont font = p.font();
    font.setBold(true);
    p.setFont(font);
    p.setPen(colour);
    const QPointF label = out + dir * 30;
    p.drawText(QRectF(label.x() - 18, label.y() - 9, 36, 18), Qt::AlignCenter, name);
}

void drawShellAndTube(QPainter& p, const QRectF& r)
{
    // Shell with the tube bundle inside; K1/K4 on the tube-side heads, K2/K3 on the shell.
    const QRectF shell(r.left() + 40, r.center().y() - 28, r.width() - 80, 56);
    p.setPen(QPen(kOutline, 2));
    p.setBrush(kBody);
    p.drawRoundedRect(shell, 10, 10);
    p.setPen(QPen(kOutline, 1, Qt::DashLine));
    for (int i = 1; i <= 3; ++i) {
        const qreal y = shell.top() + shell.height() * i / 4;
        p.drawLine(QPointF(shell.left() + 14, y), QPointF(shell.right() - 14, y));
    }
    p.setPen(QPen(kOutline, 2));
    p.drawLine(QPointF(shell.left() + 14, shell.top()), QPointF(shell.left() + 14, shell.bottom()));
    p.drawLine(QPointF(shell.right() - 14, shell.top()), QPointF(shell.right() - 14, shell.bottom()));
    nozzle(p, {shell.left() + 6, shell.top()}, {shell.left() + 6, shell.top() - 22}, QStringLiteral("K1"),
           kHot, true);
    nozzle(p, {shell.left() + 6, shell.bottom()}, {shell.left() + 6, shell.bottom() + 22},
           QStringLiteral("K4"), kHot, false);
    // The shell nozzles as the drawings place them: K2 out at the head end beside K1, K3 in at
    // the far end (counter-flow).
    nozzle(p, {shell.left() + 40, shell.top()}, {shell.left() + 40, shell.top() - 22}, QStringLiteral("K2"),
           kCold, false);
    nozzle(p, {shell.right() - 40, shell.bottom()}, {shell.right() - 40, shell.bottom() + 22},
           QStringLiteral("K3"), kCold, true);
}

void drawCoil(QPainter& p, const QRectF& r, bool doubleWall)
{
    // Upright vessel with a coil; K1/K4 on the coil, K2/K3 on the vessel.
    const QRectF vessel(r.center().x() - 40, r.top() + 22, 80, r.height() - 44);
    p.setPen(QPen(kOutline, 2));
    p.setBrush(kBody);
    p.drawRoundedRect(vessel, 16, 16);
    if (doubleWall) {
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(vessel.adjusted(5, 5, -5, -5), 12, 12);
    }
    p.setPen(QPen(kHot.lighter(140), 2));
    p.setBrush(Qt::NoBrush);
    const int turns = 6;
    const qreal top = vessel.top() + 22, step = (vessel.height() - 44) / turns;
    for (int i = 0; i < turns; ++i)
        p.drawEllipse(QRectF(vessel.left() + 14, top + i * step, vessel.width() - 28, step * 0.8));
    nozzle(p, {vessel.left(), top + 4}, {vessel.left() - 24, top + 4}, QStringLiteral("K1"), kHot, true);
    nozzle(p, {vessel.left(), vessel.bottom() - 26}, {vessel.left() - 24, vessel.bottom() - 26},
           QStringLiteral("K4"), kHot, false);
    nozzle(p, {vessel.right(), top + 4}, {vessel.right() + 24, top + 4}, QStringLiteral("K2"), kCold, false);
    nozzle(p, {vessel.right(), vessel.bottom() - 26}, {vessel.right() + 24, vessel.bottom() - 26},
           QStringLiteral("K3"), kCold, true);
}

void drawPlate(QPainter& p, const QRectF& r, bool twoPass)
{
    // Plate pack seen from the front: four ports in the corners (two-pass: D4 and D3 on the rear
    // plate, drawn dashed), hot side top-left in and bottom-left out.
    const QRectF plate(r.center().x() - 45, r.top() + 24, 90, r.height() - 48);
    p.setPen(QPen(kOutline, 2));
    p.setBrush(kBody);
    p.drawRoundedRect(plate, 8, 8);
    p.setPen(QPen(kOutline, 1));
    for (int i = 1; i <= 4; ++i) {
        const qreal y = plate.top() + plate.height() * i / 5;
        p.drawLine(QPointF(plate.left() + 22, y), QPointF(plate.right() - 22, y));
    }
    const qreal inset = 16;
    const QPointF tl(plate.left() + inset, plate.top() + inset),
        tr(plate.right() - inset, plate.top() + inset), bl(plate.left() + inset, plate.bottom() - inset),
        br(plate.right() - inset, plate.bottom() - inset);
    p.setBrush(Qt::white);
    for (const QPointF& c : {tl, tr, bl, br})
        p.drawEllipse(c, 8, 8);
    nozzle(p, tl, tl + QPointF(-inset - 26, 0), twoPass ? QStringLiteral("D4") : QStringLiteral("K1"), kHot,
           true);
    nozzle(p, bl, bl + QPointF(-inset - 26, 0), QStringLiteral("K4"), kHot, false);
    nozzle(p, tr, tr + QPointF(inset + 26, 0), twoPass ? QStringLiteral("D3") : QStringLiteral("K2"), kCold,
           false);
    nozzle(p, br, br + QPointF(inset + 26, 0), QStringLiteral("K3"), kCold, true);
    if (twoPass) {
        // The second pass turns at the rear plate: the front ports K1 and K2 are closed.
        p.setPen(QPen(kOutline, 1, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(plate.adjusted(-6, -6, 6, 6));
    }
}

} // namespace

FamilyPicture::FamilyPicture(DesignFamily family, QWidget* parent) : QWidget(parent), m_family(family)
{
    setMinimumSize(sizeHint());
}

QSize FamilyPicture::sizeHint() const
{
    // A drawing at about 2.4 pixels a millimetre: its connection labels stay readable.
    if (m_drawing && m_drawing->widthMm > 0 && m_drawing->heightMm > 0) {
        constexpr double kPixelsPerMm = 2.4;
        return {static_cast<int>(m_drawing->widthMm * kPixelsPerMm),
                static_cast<int>(m_drawing->heightMm * kPixelsPerMm)};
    }
    switch (m_family) {
    case DesignFamily::M:
        return {320, 200};
    case DesignFamily::RUV:
    case DesignFamily::RUVW:
        return {260, 240};
    default:
        return {320, 240};
    }
}

void FamilyPicture::setDrawing(const std::filesystem::path& drawing)
{
    if (drawing == m_drawingPath)
        return;
    m_drawingPath = drawing;
    m_drawing.reset();
    if (!drawing.empty())
        if (auto picture = readPlaceableMetafile(drawing); picture.ok())
            m_drawing = std::move(*picture);
    setMinimumSize(sizeHint());
    updateGeometry();
    update();
}

void FamilyPicture::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(4, 4, -4, -4);
    if (m_drawing) {
        p.fillRect(rect(), Qt::white);
        paintMetafile(p, *m_drawing, r);
        return;
    }
    switch (m_family) {
    case DesignFamily::M:
        drawShellAndTube(p, r);
        break;
    case DesignFamily::RUV:
        drawCoil(p, r, false);
        break;
    case DesignFamily::RUVW:
        drawCoil(p, r, true);
        break;
    case DesignFamily::P1:
        drawPlate(p, r, false);
        break;
    case DesignFamily::P2:
        drawPlate(p, r, true);
        break;
    case DesignFamily::None:
        break;
    }
}

} // namespace velor
