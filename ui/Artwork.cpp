// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Artwork.h"

#include <QGuiApplication>
#include <QHash>
#include <QIconEngine>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPalette>
#include <QPolygonF>
#include <QRadialGradient>
#include <cmath>
#include <initializer_list>
#include <tuple>
#include <utility>

#include "ui/Scaling.h"
#include "ui/Translate.h"

namespace karvel::ui {
namespace {

// ---------------------------------------------------------------------------
// Palette. Every material has a light, a base and a dark tone; the dark tone
// doubles as the outline, which keeps the pictures soft but crisp.

struct Material {
  QColor light;
  QColor base;
  // The one tone Outline reads, and so the one Fill needs from its material. A Material made just
  // for an outline may leave the other two as default colours, as the ink pot in DrawQuill does.
  QColor dark;
};

constexpr Material Gold{QColor(255, 233, 140), QColor(232, 176, 48), QColor(138, 92, 14)};
constexpr Material Steel{QColor(246, 249, 252), QColor(184, 194, 208), QColor(86, 96, 114)};
constexpr Material Blue{QColor(132, 180, 240), QColor(52, 108, 186), QColor(24, 52, 104)};
constexpr Material Red{QColor(246, 126, 104), QColor(196, 48, 40), QColor(106, 18, 18)};
constexpr Material Green{QColor(150, 220, 120), QColor(62, 160, 72), QColor(24, 88, 34)};
constexpr Material Purple{QColor(196, 138, 226), QColor(126, 62, 166), QColor(56, 20, 82)};
constexpr Material Wood{QColor(208, 150, 92), QColor(146, 92, 46), QColor(78, 44, 18)};
constexpr Material Parchment{QColor(252, 244, 214), QColor(232, 212, 160), QColor(140, 104, 52)};
constexpr Material Folder{QColor(255, 226, 128), QColor(236, 186, 64), QColor(140, 94, 20)};
constexpr Material Bone{QColor(252, 248, 236), QColor(222, 210, 176), QColor(110, 90, 60)};
constexpr Material Skin{QColor(250, 212, 176), QColor(222, 160, 112), QColor(120, 70, 40)};
// A plain colour, not a Material: it fills the pupil, the eye sockets and the nose, whose outline,
// where there is one, comes from another material.
constexpr QColor Ink(30, 24, 40);

// The width is in the drawing's logical units and scales with the painter: 1.0 on a 20-unit glyph
// drawn at 16 pixels comes out 0.8 pixels wide. Round joins keep sharp corners such as star tips
// from growing long mitred spikes.
QPen Outline(const Material& m, qreal width = 1.0) {
  QPen pen(m.dark, width);
  pen.setJoinStyle(Qt::RoundJoin);
  pen.setCapStyle(Qt::RoundCap);
  return pen;
}

// The two ends are painter coordinates, not fractions of the shape, so they have to match the
// extent of what is filled; beyond them the end colours simply continue. Shapes given the same
// ends share one continuous shading, which the quarters of DrawShield rely on.
QLinearGradient Vertical(qreal top, qreal bottom, const Material& m) {
  QLinearGradient g(0, top, 0, bottom);
  g.setColorAt(0, m.light);
  g.setColorAt(0.55, m.base);
  g.setColorAt(1, m.base.darker(118));
  return g;
}

// The lightest tone sits 35% in from the left instead of at the edge, which makes a flat rectangle
// look like a rounded body lit from the left: blades, stems, posts and grips use it.
QLinearGradient Horizontal(qreal left, qreal right, const Material& m) {
  QLinearGradient g(left, 0, right, 0);
  g.setColorAt(0, m.base);
  g.setColorAt(0.35, m.light);
  g.setColorAt(1, m.base.darker(125));
  return g;
}

QLinearGradient Diagonal(QPointF from, QPointF to, const Material& m) {
  QLinearGradient g(from, to);
  g.setColorAt(0, m.light);
  g.setColorAt(0.6, m.base);
  g.setColorAt(1, m.base.darker(120));
  return g;
}

// The outline is centred on the path, half inside and half outside. An edge at 2.5 with width 1
// covers 2.0 to 3.0, one whole pixel when a 20-unit glyph is drawn at 20 pixels, which is why so
// many coordinates end in .5. The pen and brush stay set on the painter afterwards, so callers set
// their own before drawing further details.
void Fill(QPainter& p, const QPainterPath& path, const QBrush& brush, const Material& m,
          qreal width = 1.0) {
  p.setPen(Outline(m, width));
  p.setBrush(brush);
  p.drawPath(path);
}

// The outline of a line of the given width, as a fillable shape.
QPainterPath Thick(const QPainterPath& line, qreal width, Qt::PenCapStyle cap = Qt::RoundCap) {
  QPainterPathStroker stroker;
  stroker.setWidth(width);
  stroker.setCapStyle(cap);
  stroker.setJoinStyle(Qt::RoundJoin);
  // The stroker's outline can overlap itself where the line bends. Merging it into one shape keeps
  // Fill from drawing those inner edges as dark lines.
  return stroker.createStroke(line).simplified();
}

QPainterPath Polygon(std::initializer_list<QPointF> points) {
  QPainterPath path;
  path.addPolygon(QPolygonF(QList<QPointF>(points)));
  // Adding a polygon leaves it open. Without this the fill would look right, but the outline would
  // miss the edge from the last point back to the first.
  path.closeSubpath();
  return path;
}

QPainterPath RoundedRect(qreal x, qreal y, qreal w, qreal h, qreal r) {
  QPainterPath path;
  path.addRoundedRect(QRectF(x, y, w, h), r, r);
  return path;
}

// A heater shield filling the rectangle.
QPainterPath ShieldPath(const QRectF& r) {
  const qreal w = r.width();
  const qreal h = r.height();
  const qreal mid = r.center().x();
  // The sides run straight down to here, 36% of the height, before they curve in to the point. For
  // the rim in DrawShield, top 2.5 and height 27.5, that is 2.5 + 9.9 = 12.4.
  const qreal shoulder = r.top() + h * 0.36;
  QPainterPath path;
  path.moveTo(r.left(), r.top());
  // A quadratic curve reaches half way to its control point, so the top edge sags by 4% of the
  // height in the middle, not 8%.
  path.quadTo(mid, r.top() + h * 0.08, r.right(), r.top());
  path.lineTo(r.right(), shoulder);
  path.cubicTo(r.right(), r.top() + h * 0.72, mid + w * 0.22, r.bottom() - h * 0.1, mid,
               r.bottom());
  // The mirror image of the curve before it, run backwards from the point up to the left shoulder.
  // A change to one needs the same change to the other, or the shield turns lopsided.
  path.cubicTo(mid - w * 0.22, r.bottom() - h * 0.1, r.left(), r.top() + h * 0.72, r.left(),
               shoulder);
  path.closeSubpath();
  return path;
}

// A small white shine.
void Shine(QPainter& p, QPointF at, qreal r, int alpha = 210) {
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, alpha));
  p.drawEllipse(at, r, r);
}

// A tapering tentacle along a cubic curve, drawn as overlapping discs.
void Tentacle(QPainter& p, QPointF a, QPointF c1, QPointF c2, QPointF b, qreal r0, qreal r1,
              const Material& m) {
  QPainterPath curve;
  curve.moveTo(a);
  curve.cubicTo(c1, c2, b);
  constexpr int Steps = 40;
  p.setPen(Qt::NoPen);
  // One full run along the curve per layer: dark discs, then slightly smaller base discs, then the
  // suckers. Drawing both tones disc by disc would lay each dark disc over its predecessor's base
  // colour and leave rings instead of a smooth outlined limb.
  for (int pass = 0; pass < 3; ++pass) {
    for (int i = 0; i <= Steps; ++i) {
      const qreal t = qreal(i) / Steps;
      const qreal r = r0 + (r1 - r0) * t;
      // The position is taken by length along the curve, not by the curve's own parameter, so the
      // discs are evenly spaced and leave no gaps where the curve runs fast.
      const QPointF at = curve.pointAtPercent(t);
      if (pass == 0) {
        p.setBrush(m.dark);
        p.drawEllipse(at, r + 0.9, r + 0.9);
      } else if (pass == 1) {
        p.setBrush(m.base);
        p.drawEllipse(at, r, r);
      } else if (i % 6 == 3 && r > 1.2) {
        // suckers along the underside
        p.setBrush(m.light);
        // Reached at steps 3, 9, 15 and so on, while the limb is thicker than 1.2. Tapering from
        // 2.4 to 0.6, the radius falls below that after two thirds of the way, which leaves four
        // suckers, at steps 3, 9, 15 and 21.
        p.drawEllipse(at + QPointF(r * 0.35, r * 0.25), r * 0.32, r * 0.32);
      }
    }
  }
}

// A five-pointed star.
QPainterPath Star(QPointF centre, qreal outer, qreal inner) {
  QPainterPath path;
  for (int i = 0; i < 10; ++i) {
    // Starts at 90 degrees and goes on in steps of 36, outer and inner radius in turn. The sine is
    // subtracted below because y grows downwards, so point 0 is the tip straight above the centre.
    const qreal angle = M_PI / 2 + i * M_PI / 5;
    const qreal r = (i % 2 == 0) ? outer : inner;
    const QPointF pt(centre.x() + r * std::cos(angle), centre.y() - r * std::sin(angle));
    if (i == 0)
      path.moveTo(pt);
    else
      path.lineTo(pt);
  }
  path.closeSubpath();
  return path;
}

// ---------------------------------------------------------------------------
// Button glyphs, 20 x 20 logical units.

void FolderBack(QPainter& p, qreal right) {
  QPainterPath back =
      Polygon({{2.5, 16.5}, {2.5, 4.5}, {7.0, 4.5}, {8.5, 6.0}, {right, 6.0}, {right, 16.5}});
  // The back is shaded from the folder's base tone down, one step darker than the front, so that
  // it reads as lying behind the flap. The outline is still the folder's own.
  Fill(p, back, Vertical(4.5, 16.5, Material{Folder.base, Folder.base.darker(112), Folder.dark}),
       Folder);
}

// Painted from back to front: the sheet reaches down to 10.0 and the flap starts at 9.5, so the
// flap hides the sheet's lower edge and the paper seems to stand inside the folder.
void DrawOpen(QPainter& p) {
  FolderBack(p, 15.5);
  // a sheet of paper peeking out
  QPainterPath sheet = Polygon({{5.0, 10.0}, {5.5, 2.5}, {14.0, 2.5}, {14.0, 10.0}});
  Fill(p, sheet, QColor(255, 255, 255), Steel);
  p.setPen(QPen(Blue.light, 0.8));
  for (qreal y : {4.8, 6.6, 8.4}) p.drawLine(QPointF(7.0, y), QPointF(12.5, y));
  // the open front flap
  QPainterPath front = Polygon({{5.5, 9.5}, {18.5, 9.5}, {15.5, 16.5}, {2.5, 16.5}});
  Fill(p, front, Vertical(9.5, 16.5, Folder), Folder);
}

void DrawClose(QPainter& p) {
  FolderBack(p, 15.5);
  Fill(p, RoundedRect(2.5, 8.5, 13.0, 8.0, 0.8), Vertical(8.5, 16.5, Folder), Folder);
  // a red badge with a cross
  QRadialGradient badge(QPointF(13.2, 12.6), 5.5);
  // The gradient's centre lies up and left of the badge's own centre at 14.5, 14.0, which makes
  // the disc look domed.
  badge.setColorAt(0, Red.light);
  badge.setColorAt(1, Red.base);
  p.setBrush(badge);
  p.setPen(Outline(Red));
  // With half the outline the badge reaches 14.5 + 4.6 + 0.5 = 19.6 to the right, just inside the
  // 20 units; a larger one would be cut off.
  p.drawEllipse(QPointF(14.5, 14.0), 4.6, 4.6);
  p.setPen(QPen(QColor(255, 255, 255), 1.6, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(12.6, 12.1), QPointF(16.4, 15.9));
  p.drawLine(QPointF(16.4, 12.1), QPointF(12.6, 15.9));
}

void DrawDiskette(QPainter& p, bool labelLines) {
  QPainterPath body = Polygon({{2.5, 2.5}, {15.0, 2.5}, {17.5, 5.0}, {17.5, 17.5}, {2.5, 17.5}});
  Fill(p, body, Diagonal({2.5, 2.5}, {17.5, 17.5}, Blue), Blue);
  // metal shutter with its slot
  Fill(p, RoundedRect(6.0, 2.5, 7.5, 5.5, 0.5), Horizontal(6.0, 13.5, Steel), Steel, 0.8);
  p.setPen(Qt::NoPen);
  p.setBrush(Blue.dark);
  p.drawRect(QRectF(10.3, 3.6, 1.8, 3.3));
  // paper label
  Fill(p, RoundedRect(4.5, 10.5, 11.0, 7.0, 0.6), QColor(252, 250, 240), Steel, 0.8);
  // The program icon asks for the bare label because it draws its gem there.
  if (!labelLines) return;
  p.setPen(QPen(Red.base, 0.9));
  p.drawLine(QPointF(6.0, 12.6), QPointF(14.0, 12.6));
  p.setPen(QPen(Blue.light, 0.8));
  p.drawLine(QPointF(6.0, 14.6), QPointF(14.0, 14.6));
}

void DrawSave(QPainter& p) {
  DrawDiskette(p, true);
}

void DrawReload(QPainter& p) {
  const QPointF centre(10.0, 10.2);
  const qreal radius = 6.2;
  // Degrees, counted counterclockwise from three o'clock as arcTo takes them. From -35 the arc
  // sweeps 250 to 215, so its ends lie level, near (15.1, 13.8) and (4.9, 13.8), with the
  // 110-degree gap at the bottom.
  const qreal start = -35.0;
  const qreal sweep = 250.0;
  QPainterPath arc;
  const qreal a0 = qDegreesToRadians(start);
  // arcTo joins the current point to the start of the arc with a line, so the path has to begin
  // exactly at that start or a stray spoke would be stroked too.
  arc.moveTo(centre.x() + radius * std::cos(a0), centre.y() - radius * std::sin(a0));
  arc.arcTo(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius), start, sweep);
  QPainterPath shape = Thick(arc, 2.8, Qt::FlatCap);
  // arrow head at the end of the arc, pointing along the turn
  const qreal a1 = qDegreesToRadians(start + sweep);
  const QPointF end(centre.x() + radius * std::cos(a1), centre.y() - radius * std::sin(a1));
  // The direction of travel at the arc's end, the derivative of the position by the angle with y
  // pointing down. At 215 degrees it is about (0.57, 0.82), to the right and down into the gap.
  const QPointF dir(-std::sin(a1), -std::cos(a1));
  const QPointF normal(-dir.y(), dir.x());
  // Arc and head are united before filling, so one outline runs round both and no seam shows where
  // the head sits on the arc.
  shape = shape.united(Polygon({end + dir * 3.6, end + normal * 3.9, end - normal * 3.9}));
  Fill(p, shape, Diagonal({4.0, 3.0}, {16.0, 17.0}, Green), Green);
}

void DrawExit(QPainter& p) {
  // door frame and door
  Fill(p, RoundedRect(2.5, 2.5, 9.5, 15.0, 0.5), Wood.dark.lighter(130), Wood);
  // The handle side is shorter, 3.5 to 16.5, than the hinge side, 2.5 to 17.5. That slant alone
  // makes the door look swung open in its frame.
  QPainterPath door = Polygon({{3.5, 3.5}, {9.5, 2.5}, {9.5, 17.5}, {3.5, 16.5}});
  Fill(p, door, Vertical(2.5, 17.5, Wood), Wood);
  p.setPen(Qt::NoPen);
  p.setBrush(Gold.base);
  p.drawEllipse(QPointF(5.2, 10.0), 0.9, 0.9);
  // the arrow leaving through it
  QPainterPath arrow = Polygon({{7.5, 8.3},
                                {13.0, 8.3},
                                {13.0, 5.5},
                                {18.5, 10.0},
                                {13.0, 14.5},
                                {13.0, 11.7},
                                {7.5, 11.7}});
  Fill(p, arrow, Vertical(5.5, 14.5, Red), Red);
}

// The order of the two x values sets the direction: a tip left of the base points left, as in
// DrawFirst, and a tip right of it points right.
void Triangle(QPainter& p, qreal tipX, qreal baseX) {
  QPainterPath t = Polygon({{baseX, 4.0}, {baseX, 16.0}, {tipX, 10.0}});
  Fill(p, t, Vertical(4.0, 16.0, Blue), Blue);
}

void Bar(QPainter& p, qreal x) {
  Fill(p, RoundedRect(x, 4.0, 2.6, 12.0, 0.6), Vertical(4.0, 16.0, Blue), Blue);
}

void DrawFirst(QPainter& p) {
  Bar(p, 3.5);
  Triangle(p, 7.5, 16.0);
}
void DrawPrevious(QPainter& p) {
  Triangle(p, 5.5, 13.5);
}
void DrawNext(QPainter& p) {
  Triangle(p, 14.5, 6.5);
}
void DrawLast(QPainter& p) {
  // The mirror image of DrawFirst about x = 10: the bar's 3.5 to 6.1 becomes 13.9 to 16.5, the tip
  // moves from 7.5 to 12.5 and the base from 16.0 to 4.0. Previous and next mirror each other in
  // the same way.
  Bar(p, 13.9);
  Triangle(p, 12.5, 4.0);
}

void DrawOk(QPainter& p) {
  QPainterPath tick;
  tick.moveTo(4.0, 10.5);
  tick.lineTo(8.0, 14.5);
  tick.lineTo(16.0, 5.0);
  Fill(p, Thick(tick, 3.2), Diagonal({4.0, 5.0}, {16.0, 15.0}, Green), Green);
}

// ---------------------------------------------------------------------------
// Pictures, 32 x 32 logical units.

void DrawArm(QPainter& p) {
  // a flexed arm: upper arm from the left, forearm raised, fist on top
  QPainterPath arm;
  arm.moveTo(2.5, 29.5);
  arm.lineTo(21.0, 29.5);
  arm.cubicTo(26.5, 29.5, 29.5, 26.0, 28.5, 20.5);
  arm.lineTo(27.0, 12.5);
  arm.lineTo(19.5, 12.5);
  arm.cubicTo(20.0, 15.0, 20.5, 17.5, 19.5, 19.5);
  arm.cubicTo(17.5, 14.0, 11.0, 12.0, 7.0, 15.5);
  arm.cubicTo(5.0, 17.0, 3.5, 18.0, 2.5, 18.5);
  arm.closeSubpath();
  Fill(p, arm, Vertical(12.0, 30.0, Skin), Skin);
  // bicep and elbow creases
  p.setPen(QPen(Skin.dark, 0.8, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  QPainterPath crease;
  crease.moveTo(9.0, 23.5);
  crease.cubicTo(12.0, 25.5, 16.0, 25.0, 18.5, 22.0);
  p.drawPath(crease);
  Shine(p, QPointF(11.0, 17.0), 1.6, 150);
  // fist with knuckles
  Fill(p, RoundedRect(18.0, 3.0, 11.5, 10.5, 3.2), Vertical(3.0, 13.5, Skin), Skin);
  // Set again because Fill has left the fist's outline pen on the painter.
  p.setPen(QPen(Skin.dark, 0.8, Qt::SolidLine, Qt::RoundCap));
  for (qreal x : {21.0, 23.7, 26.4}) p.drawLine(QPointF(x, 3.6), QPointF(x, 7.0));
  p.drawLine(QPointF(19.0, 9.0), QPointF(24.5, 9.0));
  // gold arm ring near the shoulder
  Fill(p, RoundedRect(3.5, 17.5, 3.2, 12.5, 1.0), Horizontal(3.5, 6.7, Gold), Gold, 0.8);
}

void DrawCorruptedEye(QPainter& p) {
  // The tentacles come first so that the eye covers their upper ends; they then seem to grow from
  // behind it.
  Tentacle(p, {10.0, 17.0}, {8.0, 22.0}, {2.0, 23.0}, {4.0, 29.5}, 2.4, 0.6, Purple);
  Tentacle(p, {16.0, 18.0}, {17.5, 23.0}, {13.0, 26.0}, {16.5, 30.5}, 2.6, 0.6, Purple);
  Tentacle(p, {22.0, 17.0}, {25.0, 21.0}, {30.0, 22.0}, {28.0, 28.5}, 2.4, 0.6, Purple);
  QPainterPath eye;
  eye.moveTo(2.0, 12.0);
  // The lids pass half way between the corners and the control points: at x = 16 they lie at 5.5
  // and 18.5. The iris, 6 units in radius about y = 12, just fits between them.
  eye.quadTo(16.0, -1.0, 30.0, 12.0);
  eye.quadTo(16.0, 25.0, 2.0, 12.0);
  QRadialGradient sclera(QPointF(16.0, 12.0), 14.0);
  sclera.setColorAt(0, QColor(250, 252, 214));
  sclera.setColorAt(0.7, QColor(218, 228, 150));
  sclera.setColorAt(1, QColor(176, 150, 90));
  Fill(p, eye, sclera, Purple, 1.2);
  p.save();
  // Holds the veins and the iris within the lids. The clip stays on the painter until the restore
  // below, so the shine is drawn without it.
  p.setClipPath(eye);
  // bloodshot veins
  p.setPen(QPen(Red.base, 0.6, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  for (auto [a, b, c] : {std::tuple{QPointF(3, 12), QPointF(7, 10), QPointF(10, 11.5)},
                         std::tuple{QPointF(5, 14), QPointF(8, 15), QPointF(10.5, 13.5)},
                         std::tuple{QPointF(29, 12), QPointF(25, 10), QPointF(22, 11.5)},
                         std::tuple{QPointF(27, 14.5), QPointF(24, 15.5), QPointF(21.5, 13.5)}}) {
    QPainterPath vein;
    vein.moveTo(a);
    vein.quadTo(b, c);
    p.drawPath(vein);
  }
  QRadialGradient iris(QPointF(15.0, 10.5), 6.5);
  iris.setColorAt(0, Purple.light);
  iris.setColorAt(0.6, Purple.base);
  iris.setColorAt(1, Purple.dark);
  p.setBrush(iris);
  p.setPen(QPen(Purple.dark, 0.8));
  p.drawEllipse(QPointF(16.0, 12.0), 6.0, 6.0);
  p.setPen(Qt::NoPen);
  p.setBrush(Ink);
  p.drawEllipse(QPointF(16.0, 12.0), 1.3, 4.6);
  p.restore();
  Shine(p, QPointF(13.6, 9.4), 1.3);
}

void DrawScroll(QPainter& p) {
  Fill(p, RoundedRect(7.0, 6.0, 18.0, 20.0, 0.5), Horizontal(7.0, 25.0, Parchment), Parchment);
  p.setPen(QPen(Wood.dark, 0.9, Qt::SolidLine, Qt::RoundCap));
  // Left and right end of each line of writing, set 2.6 apart from y = 10.5 down to 20.9. The last
  // two stop short to leave room for the seal, whose left edge is at 17.7.
  const qreal lines[][2] = {{10.0, 22.0}, {10.0, 20.5}, {10.0, 22.0}, {10.0, 17.5}, {10.0, 15.0}};
  qreal y = 10.5;
  for (const auto& l : lines) {
    p.drawLine(QPointF(l[0], y), QPointF(l[1], y));
    y += 2.6;
  }
  // the two rolls
  for (qreal top : {3.0, 23.0}) {
    // The corner radius is half the height of 5.5, which rounds the ends into half circles. The
    // rolls are drawn after the sheet and hide its upper and lower edges.
    Fill(p, RoundedRect(4.0, top, 24.0, 5.5, 2.75), Vertical(top, top + 5.5, Parchment), Parchment);
    p.setPen(QPen(Parchment.dark, 0.8));
    p.setBrush(Parchment.base.darker(115));
    p.drawEllipse(QPointF(6.6, top + 2.75), 1.2, 1.9);
    p.drawEllipse(QPointF(25.4, top + 2.75), 1.2, 1.9);
  }
  // wax seal with a ribbon
  Fill(p, Polygon({{18.5, 21.0}, {19.5, 29.5}, {21.0, 28.0}, {22.5, 29.5}, {23.0, 21.0}}),
       Red.base.darker(110), Red, 0.7);
  QRadialGradient wax(QPointF(20.0, 19.0), 4.0);
  wax.setColorAt(0, Red.light);
  wax.setColorAt(1, Red.base);
  // Fill takes a path, so the circle is wrapped in one on the spot; the sword's pommel and the
  // shield's boss are passed the same way.
  Fill(
      p,
      [] {
        QPainterPath c;
        c.addEllipse(QPointF(20.8, 20.5), 3.1, 3.1);
        return c;
      }(),
      wax, Red, 0.9);
  Fill(p, Star(QPointF(20.8, 20.6), 1.6, 0.7), Red.dark.lighter(150), Red, 0.4);
}

void DrawQuill(QPainter& p) {
  // the feather, leaning out of the pot
  p.save();
  // From here to the restore the feather lies along the x axis, with the writing end at -2 and the
  // tip at 26. The turn of -48 degrees points it up and to the right and brings the tip to about
  // (28.0, 1.3), still inside the picture.
  p.translate(11.0, 21.0);
  p.rotate(-48.0);
  QPainterPath vane;
  vane.moveTo(5.0, 0.0);
  vane.cubicTo(9.0, -6.5, 20.0, -6.5, 26.0, -0.5);
  vane.cubicTo(21.0, 3.5, 10.0, 4.0, 5.0, 0.0);
  QLinearGradient white(0, -5, 0, 4);
  white.setColorAt(0, QColor(255, 255, 255));
  white.setColorAt(1, QColor(214, 206, 190));
  Fill(p, vane, white, Bone, 0.9);
  p.setPen(QPen(Bone.dark, 0.5));
  // Draws five pairs of barbs, at 9, 12, 15, 18 and 21; 24 is already excluded.
  for (qreal x = 9.0; x < 24.0; x += 3.0) {
    p.drawLine(QPointF(x, 0.0), QPointF(x + 2.0, -3.4));
    p.drawLine(QPointF(x, 0.0), QPointF(x + 1.8, 2.6));
  }
  p.setPen(QPen(Wood.dark, 1.0, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(-2.0, 0.0), QPointF(26.0, -0.5));
  p.restore();
  // the ink pot
  QPainterPath pot = RoundedRect(5.0, 20.0, 13.0, 10.0, 3.0);
  pot.addRoundedRect(QRectF(8.0, 17.0, 7.0, 4.0), 0.5, 0.5);
  // Melts the neck, which overlaps the body between 20 and 21, into one shape, so that no outline
  // crosses the pot there. The pot comes after the feather and hides the end of the shaft.
  pot = pot.simplified();
  QLinearGradient glass(5.0, 0, 18.0, 0);
  glass.setColorAt(0, QColor(60, 80, 140));
  glass.setColorAt(0.3, QColor(96, 120, 186));
  glass.setColorAt(1, QColor(20, 26, 56));
  Fill(p, pot, glass, Material{{}, {}, QColor(14, 16, 36)});
  Fill(p, RoundedRect(7.0, 15.5, 9.0, 2.5, 1.0), Vertical(15.5, 18.0, Steel), Steel, 0.8);
  Fill(p, RoundedRect(8.0, 23.5, 7.0, 4.0, 0.6), Parchment.light, Parchment, 0.6);
  Shine(p, QPointF(7.3, 23.0), 0.9, 160);
}

void DrawHourglass(QPainter& p) {
  QPainterPath glass;
  glass.moveTo(10.0, 6.0);
  glass.lineTo(22.0, 6.0);
  glass.cubicTo(22.0, 12.0, 17.2, 13.5, 17.2, 16.0);
  glass.cubicTo(17.2, 18.5, 22.0, 20.0, 22.0, 26.0);
  glass.lineTo(10.0, 26.0);
  glass.cubicTo(10.0, 20.0, 14.8, 18.5, 14.8, 16.0);
  glass.cubicTo(14.8, 13.5, 10.0, 12.0, 10.0, 6.0);
  glass.closeSubpath();
  // The glass is filled without an outline here and outlined only after the sand, so that the line
  // lies over the sand's clipped edges.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(214, 236, 250, 200));
  p.drawPath(glass);
  // the sand: what is left on top, the falling stream, the heap below
  p.save();
  p.setClipPath(glass);
  QLinearGradient sand(0, 10, 0, 26);
  sand.setColorAt(0, Gold.light);
  sand.setColorAt(1, Gold.base);
  p.setBrush(sand);
  // Wider than the glass on purpose: the clip trims both this wedge and the heap to the curve of
  // the walls, so neither has to follow it.
  p.drawPath(Polygon({{9.0, 10.5}, {23.0, 10.5}, {16.0, 17.0}}));
  QPainterPath heap;
  heap.moveTo(9.0, 26.0);
  heap.quadTo(16.0, 17.5, 23.0, 26.0);
  heap.closeSubpath();
  p.drawPath(heap);
  p.setPen(QPen(Gold.base, 0.9));
  // Ends at 23, below the top of the heap at 21.75, so that no gap shows between the stream and
  // the heap.
  p.drawLine(QPointF(16.0, 16.0), QPointF(16.0, 23.0));
  p.restore();
  p.setPen(QPen(Steel.dark, 0.9));
  p.setBrush(Qt::NoBrush);
  p.drawPath(glass);
  p.setPen(QPen(QColor(255, 255, 255, 220), 1.0, Qt::SolidLine, Qt::RoundCap));
  QPainterPath gleam;
  gleam.moveTo(11.8, 7.5);
  gleam.cubicTo(12.0, 10.5, 13.5, 12.0, 14.5, 13.0);
  p.drawPath(gleam);
  // wooden frame
  for (qreal x : {6.8, 23.2})
    Fill(p, RoundedRect(x, 5.0, 2.0, 22.0, 0.8), Horizontal(x, x + 2.0, Wood), Wood, 0.8);
  // The plates follow the posts and cover their ends: the posts run from 5 to 27, the plates from
  // 2.5 to 6 and from 26 to 29.5.
  for (qreal y : {2.5, 26.0})
    Fill(p, RoundedRect(5.0, y, 22.0, 3.5, 1.2), Vertical(y, y + 3.5, Wood), Wood);
}

void DrawTrophy(QPainter& p) {
  // handles
  for (int side : {-1, 1}) {
    // Mirrored about x = 16 by the sign of side. Both are drawn before the cup, which hides the
    // places where they join it.
    QPainterPath handle;
    handle.moveTo(16.0 + side * 7.5, 6.5);
    handle.cubicTo(16.0 + side * 14.0, 6.0, 16.0 + side * 14.0, 14.0, 16.0 + side * 5.0, 15.5);
    Fill(p, Thick(handle, 2.2), Gold.base, Gold, 0.9);
  }
  QPainterPath cup;
  cup.moveTo(7.5, 4.0);
  cup.lineTo(24.5, 4.0);
  cup.cubicTo(24.5, 13.5, 21.0, 17.5, 16.0, 18.5);
  cup.cubicTo(11.0, 17.5, 7.5, 13.5, 7.5, 4.0);
  cup.closeSubpath();
  Fill(p, cup, Horizontal(7.5, 24.5, Gold), Gold);
  p.setPen(QPen(Gold.dark, 0.8));
  p.setBrush(Gold.base.darker(112));
  p.drawEllipse(QPointF(16.0, 4.2), 8.0, 1.3);
  Fill(p, Star(QPointF(16.0, 10.5), 3.6, 1.5), Gold.light, Gold, 0.8);
  // stem and foot
  Fill(p, RoundedRect(14.5, 18.0, 3.0, 4.5, 0.5), Horizontal(14.5, 17.5, Gold), Gold, 0.8);
  Fill(p, Polygon({{11.5, 22.0}, {20.5, 22.0}, {22.5, 25.0}, {9.5, 25.0}}),
       Horizontal(9.5, 22.5, Gold), Gold, 0.9);
  Fill(p, RoundedRect(7.5, 25.0, 17.0, 5.0, 0.8), Vertical(25.0, 30.0, Wood), Wood);
  Fill(p, RoundedRect(12.5, 26.3, 7.0, 2.4, 0.3), Horizontal(12.5, 19.5, Gold), Gold, 0.5);
  Shine(p, QPointF(11.0, 7.5), 1.1);
}

void DrawSword(QPainter& p) {
  p.save();
  // The sword is drawn upright around the origin and then turned 45 degrees clockwise. From tip to
  // pommel it measures 18 + 17.2 = 35.2 units, too long for the 32-unit side but not for the
  // diagonal; the tip lands near (28.7, 3.3).
  p.translate(16.0, 16.0);
  p.rotate(45.0);
  // blade with its fuller
  QPainterPath blade =
      Polygon({{0.0, -18.0}, {2.4, -14.5}, {2.4, 5.0}, {-2.4, 5.0}, {-2.4, -14.5}});
  Fill(p, blade, Horizontal(-2.4, 2.4, Steel), Steel, 0.9);
  p.setPen(QPen(Steel.dark.lighter(140), 0.7));
  p.drawLine(QPointF(0.0, -13.0), QPointF(0.0, 3.5));
  // cross guard, grip, pommel
  Fill(p, RoundedRect(-7.0, 4.8, 14.0, 2.8, 1.2), Vertical(4.8, 7.6, Gold), Gold, 0.9);
  Fill(p, RoundedRect(-1.5, 7.6, 3.0, 5.8, 0.6), Horizontal(-1.5, 1.5, Wood), Wood, 0.8);
  p.setPen(QPen(Wood.dark, 0.6));
  for (qreal y : {9.2, 10.8, 12.2}) p.drawLine(QPointF(-1.4, y), QPointF(1.4, y - 0.6));
  QRadialGradient knob(QPointF(-0.6, 14.2), 2.6);
  knob.setColorAt(0, Gold.light);
  knob.setColorAt(1, Gold.base);
  Fill(
      p,
      [] {
        QPainterPath c;
        c.addEllipse(QPointF(0.0, 15.0), 2.2, 2.2);
        return c;
      }(),
      knob, Gold, 0.9);
  p.restore();
}

void DrawShield(QPainter& p) {
  const QPainterPath rim = ShieldPath(QRectF(4.0, 2.5, 24.0, 27.5));
  Fill(p, rim, Horizontal(4.0, 28.0, Steel), Steel);
  const QPainterPath field = ShieldPath(QRectF(6.5, 5.0, 19.0, 22.0));
  p.save();
  // The quarters and bands below are plain rectangles that run past the shield; this clip gives
  // them its shape.
  p.setClipPath(field);
  p.setPen(Qt::NoPen);
  p.setBrush(Vertical(4.0, 28.0, Blue));
  // Blue covers the whole field first, red then replaces the upper right and lower left quarters,
  // and the gold bands go last because they hide the seams at x = 16 and y = 15.
  p.drawRect(QRectF(0, 0, 32, 32));
  p.setBrush(Vertical(4.0, 28.0, Red));
  p.drawRect(QRectF(16.0, 0.0, 16.0, 15.0));
  p.drawRect(QRectF(0.0, 15.0, 16.0, 17.0));
  p.setBrush(Vertical(4.0, 28.0, Gold));
  p.drawRect(QRectF(14.6, 0.0, 2.8, 32.0));
  p.drawRect(QRectF(0.0, 13.6, 32.0, 2.8));
  p.restore();
  p.setPen(Outline(Steel, 0.8));
  p.setBrush(Qt::NoBrush);
  // Drawn after the clip is lifted, so the full width of the line shows and covers the edge where
  // the colours were cut.
  p.drawPath(field);
  // boss in the middle
  QRadialGradient boss(QPointF(15.2, 14.2), 3.0);
  boss.setColorAt(0, Steel.light);
  boss.setColorAt(1, Steel.base);
  Fill(
      p,
      [] {
        QPainterPath c;
        c.addEllipse(QPointF(16.0, 15.0), 2.6, 2.6);
        return c;
      }(),
      boss, Steel, 0.8);
}

void DrawPotion(QPainter& p) {
  QPainterPath flask;
  flask.addEllipse(QPointF(16.0, 20.5), 10.0, 9.5);
  flask.addRect(QRectF(12.8, 6.5, 6.4, 6.0));
  // Without merging, the outline drawn at the end would show the neck's lower edge and the top of
  // the belly crossing each other inside the flask.
  flask = flask.simplified();
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(220, 236, 248, 170));
  p.drawPath(flask);
  // the brew with its bubbles
  p.save();
  p.setClipPath(flask);
  QPainterPath brew;
  // The wavy line is the surface of the brew. The rest of the shape runs well past the flask, down
  // to 32, and is cut to it by the clip.
  brew.moveTo(4.0, 17.0);
  brew.cubicTo(9.0, 15.0, 12.0, 19.0, 16.0, 17.0);
  brew.cubicTo(20.0, 15.0, 23.0, 19.0, 28.0, 17.0);
  brew.lineTo(28.0, 32.0);
  brew.lineTo(4.0, 32.0);
  brew.closeSubpath();
  QRadialGradient potion(QPointF(13.0, 21.0), 11.0);
  potion.setColorAt(0, Red.light);
  potion.setColorAt(0.6, Red.base);
  potion.setColorAt(1, Red.dark);
  p.setBrush(potion);
  p.drawPath(brew);
  p.setBrush(QColor(255, 190, 170, 200));
  p.drawEllipse(QPointF(19.5, 23.0), 1.4, 1.4);
  p.drawEllipse(QPointF(15.0, 26.0), 0.9, 0.9);
  p.drawEllipse(QPointF(21.5, 19.5), 0.8, 0.8);
  p.restore();
  p.setPen(Outline(Steel, 1.0));
  p.setBrush(Qt::NoBrush);
  p.drawPath(flask);
  p.setPen(QPen(QColor(255, 255, 255, 230), 1.3, Qt::SolidLine, Qt::RoundCap));
  QPainterPath gleam;
  gleam.moveTo(9.0, 16.0);
  gleam.quadTo(10.0, 13.5, 12.5, 12.8);
  p.drawPath(gleam);
  // lip and cork
  Fill(p, RoundedRect(11.8, 5.5, 8.4, 2.5, 1.0), Vertical(5.5, 8.0, Steel), Steel, 0.8);
  Fill(p, RoundedRect(13.3, 1.5, 5.4, 4.5, 1.0), Horizontal(13.3, 18.7, Wood), Wood, 0.8);
}

void DrawSkull(QPainter& p) {
  QPainterPath skull;
  skull.addEllipse(QPointF(16.0, 13.0), 11.5, 10.5);
  skull.addRoundedRect(QRectF(9.5, 17.0, 13.0, 11.5), 3.0, 3.0);
  // Joins the cranium and the jaw, which overlap from 17 down, into one shape with a single
  // outline.
  skull = skull.simplified();
  QRadialGradient bone(QPointF(13.0, 9.0), 18.0);
  bone.setColorAt(0, Bone.light);
  bone.setColorAt(0.6, Bone.base);
  bone.setColorAt(1, Bone.base.darker(125));
  Fill(p, skull, bone, Bone);
  // eye sockets with a faint glow
  p.setPen(QPen(Bone.dark, 0.6));
  p.setBrush(Ink);
  p.drawEllipse(QPointF(11.3, 14.5), 3.6, 3.3);
  p.drawEllipse(QPointF(20.7, 14.5), 3.6, 3.3);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(236, 64, 40));
  p.drawEllipse(QPointF(11.8, 15.0), 0.9, 0.9);
  p.drawEllipse(QPointF(20.2, 15.0), 0.9, 0.9);
  // nose
  Fill(p, Polygon({{16.0, 18.0}, {14.4, 21.2}, {17.6, 21.2}}), Ink, Bone, 0.5);
  // teeth
  p.setPen(QPen(Bone.dark, 0.8, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(11.0, 24.5), QPointF(21.0, 24.5));
  for (qreal x : {12.8, 14.9, 17.1, 19.2}) p.drawLine(QPointF(x, 23.0), QPointF(x, 27.5));
  Shine(p, QPointF(10.5, 6.5), 1.5, 170);
}

void DrawProgramIcon(QPainter& p) {
  p.save();
  // Lets the 20-unit diskette fill the 32-unit picture, enlarging it 1.6 times. Its label then
  // spans 7.2 to 24.8 by 16.8 to 28, and the gem's coordinates, given after the restore in 32-unit
  // terms, are chosen to sit on it.
  p.scale(32.0 / 20.0, 32.0 / 20.0);
  DrawDiskette(p, false);
  p.restore();
  // a ruby on the label
  QPainterPath gem = Polygon({{16.0, 18.0}, {21.0, 22.5}, {16.0, 28.0}, {11.0, 22.5}});
  QLinearGradient ruby(11.0, 18.0, 21.0, 28.0);
  ruby.setColorAt(0, Red.light);
  ruby.setColorAt(0.5, Red.base);
  ruby.setColorAt(1, Red.dark);
  Fill(p, gem, ruby, Red, 0.9);
  p.setPen(QPen(QColor(255, 220, 210, 200), 0.6));
  p.drawLine(QPointF(11.0, 22.5), QPointF(21.0, 22.5));
  p.drawLine(QPointF(16.0, 18.0), QPointF(16.0, 28.0));
}

// ---------------------------------------------------------------------------
// Rendering.

using DrawFn = void (*)(QPainter&);

qreal ScreenRatio() {
  // Without an application object there is no screen to ask, and the ratio is taken as 1.
  return qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
}

// Whether the desktop's colours are light text on dark ground.
bool DarkPalette() {
  const QPalette palette = QGuiApplication::palette();
  // Compares the brightness of ground and text, so it works for whatever colours the desktop uses,
  // without knowing a theme's name. Equal brightness counts as light.
  return qGray(palette.color(QPalette::Window).rgb()) <
         qGray(palette.color(QPalette::WindowText).rgb());
}

// The size in device is real pixels, while draw works in logical units whatever the size: a
// 20-unit glyph at 16 pixels is scaled by 0.8. The result carries no pixel ratio and no rim;
// Render adds both.
QImage Drawn(DrawFn draw, qreal logical, int device) {
  QImage image(device, device, QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds undefined pixels, so it has to be cleared before anything is drawn with
  // transparency.
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(device / logical, device / logical);
  draw(p);
  // Ends the painting before the image is returned; left to the destructor, that would happen only
  // after the return value has been made.
  p.end();
  return image;
}

// The pictures are drawn in their own colours, many of them dark. On a dark
// palette each gets a rim in the palette's text colour, so that its outline
// stands out from the ground whatever its colours.
QImage WithRim(const QImage& picture, qreal ratio) {
  QImage rim(picture.size(), QImage::Format_ARGB32_Premultiplied);
  rim.fill(Qt::transparent);
  QPainter p(&rim);
  // The rim's thickness in device pixels, at least one: a ratio of 1 gives 1 and a ratio of 2
  // gives 2, so it looks equally thick on both screens.
  const int r = qMax(1, qRound(ratio));
  // Stamps the picture at every offset around its own place, 8 copies for a thickness of 1 and 24
  // for 2. Together they form its silhouette, widened by r on each side; what passes the image's
  // edge is cut off.
  for (int dx = -r; dx <= r; ++dx)
    for (int dy = -r; dy <= r; ++dy)
      if (dx || dy) p.drawImage(dx, dy, picture);
  // Replaces the colours of the stamped copies but keeps their coverage: transparent places stay
  // transparent and solid ones take the text colour at alpha 200.
  p.setCompositionMode(QPainter::CompositionMode_SourceIn);
  QColor colour = QGuiApplication::palette().color(QPalette::WindowText);
  colour.setAlpha(200);
  p.fillRect(rim.rect(), colour);
  // Back to normal drawing, so that the picture lies over the rim instead of being masked by it.
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  p.drawImage(0, 0, picture);
  p.end();
  return rim;
}

QPixmap Render(DrawFn draw, qreal logical, int size, qreal ratio) {
  // The given size is in layout pixels: 16 at a ratio of 1.5 is drawn at 24 real pixels. The ratio
  // set on the pixmap below makes it show as 16 wide again. The lower bound of 1 avoids an empty
  // image that could not be painted on.
  const int device = qMax(1, qRound(size * ratio));
  QImage image = Drawn(draw, logical, device);
  if (DarkPalette()) image = WithRim(image, ratio);
  QPixmap pixmap = QPixmap::fromImage(image);
  pixmap.setDevicePixelRatio(ratio);
  return pixmap;
}

// Grey, faded copy for disabled buttons.
QPixmap Faded(const QPixmap& source) {
  // Colour and alpha have to be separate for the arithmetic below. In the premultiplied format a
  // colour may not exceed its alpha, and changing one without the other would give wrong pixels.
  QImage image = source.toImage().convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      // Squeezes the brightness into 110 to 210, so black turns mid grey and white light grey. The
      // alpha drops to three fifths, 255 to 153, and transparent pixels stay transparent.
      const int grey = 110 + qGray(line[x]) * 100 / 255;
      line[x] = qRgba(grey, grey, grey, qAlpha(line[x]) * 3 / 5);
    }
  }
  QPixmap out = QPixmap::fromImage(image);
  out.setDevicePixelRatio(source.devicePixelRatio());
  return out;
}

// An icon drawn when a size of it is first asked for, at exactly that size
// and pixel ratio, and kept: a window shows a few of its sizes, so drawing
// them all up front only costs start-up time.
class DrawnIconEngine final : public QIconEngine {
 public:
  DrawnIconEngine(DrawFn draw, qreal logical, QList<QSize> sizes, bool withDisabled)
      : draw_(draw), logical_(logical), sizes_(std::move(sizes)), withDisabled_(withDisabled) {}

  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return scaledPixmap(size, mode, state, 1.0);
  }
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State /*state*/,
                       qreal scale) override {
    // The pictures are square, so the shorter side decides: a request for 24 x 16 is drawn at 16.
    // An empty size still yields one pixel.
    const int side = qMax(1, qMin(size.width(), size.height()));
    // An icon made without a disabled look answers a disabled request with its normal picture, and
    // both share one cache entry.
    const bool faded = withDisabled_ && mode == QIcon::Disabled;
    // Whatever changes the result has to be part of the key, or a wrong picture would be handed
    // out. The palette's darkness is in it so that a switch between light and dark draws the icon
    // anew; 16 pixels at ratio 1.5, enabled, on a light palette gives 16/1.5/0/0.
    const QString key =
        QStringLiteral("%1/%2/%3/%4").arg(side).arg(scale).arg(faded).arg(DarkPalette());
    auto found = cache_.constFind(key);
    if (found != cache_.constEnd()) return *found;
    QPixmap pixmap = Render(draw_, logical_, side, scale);
    if (faded) pixmap = Faded(pixmap);
    cache_.insert(key, pixmap);
    return pixmap;
  }
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    // The ratio comes from the surface painted on, not from the application, so the icon matches
    // the pixels it lands on.
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
    painter->drawPixmap(rect, scaledPixmap(rect.size(), mode, state, ratio));
  }
  QSize actualSize(const QSize& size, QIcon::Mode /*mode*/, QIcon::State /*state*/) override {
    const int side = qMin(size.width(), size.height());
    return QSize(side, side);
  }
  QList<QSize> availableSizes(QIcon::Mode /*mode*/, QIcon::State /*state*/) override {
    // These sizes are just the ones announced to whoever asks; scaledPixmap draws other sizes as
    // well.
    return sizes_;
  }
  // The copy takes the pictures drawn so far with it, since QHash shares its contents until one
  // side changes; after that the two caches go their own ways.
  QIconEngine* clone() const override { return new DrawnIconEngine(*this); }
  QString key() const override { return QStringLiteral("karvel-drawn"); }

 private:
  DrawFn draw_;
  qreal logical_;
  QList<QSize> sizes_;
  bool withDisabled_;
  QHash<QString, QPixmap> cache_;
};

QIcon MakeIcon(DrawFn draw, qreal logical, std::initializer_list<int> sizes, bool withDisabled) {
  QList<QSize> listed;
  for (int size : sizes) listed << QSize(size, size);
  // The QIcon takes ownership of the engine and deletes it. Nothing is drawn yet at this point.
  return QIcon(new DrawnIconEngine(draw, logical, std::move(listed), withDisabled));
}

DrawFn SpeedDrawer(SpeedGlyph which) {
  switch (which) {
    case SpeedGlyph::Open:
      return DrawOpen;
    case SpeedGlyph::Close:
      return DrawClose;
    case SpeedGlyph::Save:
      return DrawSave;
    case SpeedGlyph::Reload:
      return DrawReload;
    case SpeedGlyph::Exit:
      return DrawExit;
  }
  // Reached only by a value without a case above. Callers pass the result on unchecked, so a valid
  // function has to come back here, unlike in AboutDrawer.
  return DrawOpen;
}

DrawFn NavDrawer(NavGlyph which) {
  switch (which) {
    case NavGlyph::First:
      return DrawFirst;
    case NavGlyph::Previous:
      return DrawPrevious;
    case NavGlyph::Next:
      return DrawNext;
    case NavGlyph::Last:
      return DrawLast;
  }
  return DrawFirst;
}

DrawFn PageDrawer(PagePictureId id) {
  switch (id) {
    case PagePictureId::AttributesStats:
      return DrawArm;
    case PagePictureId::CorruptionEffects:
      return DrawCorruptedEye;
    case PagePictureId::HistoryScroll:
      return DrawScroll;
    case PagePictureId::HistoryQuill:
      return DrawQuill;
    case PagePictureId::NonIntrinsics:
      return DrawHourglass;
    case PagePictureId::Achievements:
      return DrawTrophy;
  }
  return DrawArm;
}

DrawFn AboutDrawer(int position, bool partner) {
  if (position == AboutPositionLeft) return partner ? DrawShield : DrawSword;
  if (position == AboutPositionRight) return partner ? DrawSkull : DrawPotion;
  // No picture belongs to another position. AboutPicture checks for this null and answers with an
  // empty pixmap instead of calling it.
  return nullptr;
}

}  // namespace

QIcon SpeedButtonGlyph(SpeedGlyph which) {
  return MakeIcon(SpeedDrawer(which), 20.0, {16, 20, 24}, true);
}

QIcon NavigationGlyph(NavGlyph which) {
  return MakeIcon(NavDrawer(which), 20.0, {16, 20, 24}, true);
}

QString NavigationToolTip(NavGlyph which) {
  switch (which) {
    case NavGlyph::First:
      return Sheet::tr("Show first item");
    case NavGlyph::Previous:
      return Sheet::tr("Show previous item");
    case NavGlyph::Next:
      return Sheet::tr("Show next item");
    case NavGlyph::Last:
      return Sheet::tr("Show last item");
  }
  return {};
}

// Drawn anew at each call, with the font scale, screen ratio and palette of that moment. Unlike an
// icon, the pixmap does not follow later changes, so the caller has to ask again after one.
QPixmap PagePicture(PagePictureId id) {
  // As large as the layout's 32 pixels have become at the desktop's font.
  return Render(PageDrawer(id), 32.0, Scaled(32, LayoutScale()), ScreenRatio());
}

// The bare picture at an exact pixel count: it goes past Render, so neither the palette nor the
// screen ratio affects it and it has no rim. A count below 1 is raised to 1.
QImage PagePictureImage(PagePictureId id, int pixels) {
  return Drawn(PageDrawer(id), 32.0, qMax(1, pixels));
}

QString PagePictureToolTip(PagePictureId id) {
  switch (id) {
    case PagePictureId::AttributesStats:
      return Sheet::tr("Muscles first, questions later");
    case PagePictureId::CorruptionEffects:
      return Sheet::tr("The chaos is watching you");
    case PagePictureId::HistoryScroll:
      return Sheet::tr("Every hero has a past");
    case PagePictureId::HistoryQuill:
      return Sheet::tr("...and pasts can be rewritten");
    case PagePictureId::NonIntrinsics:
      return Sheet::tr("Nothing lasts forever (except -1)");
    case PagePictureId::Achievements:
      return Sheet::tr("Glory to the survivors");
  }
  return {};
}

QPixmap AboutPicture(int position, bool partner) {
  const DrawFn draw = AboutDrawer(position, partner);
  return draw ? Render(draw, 32.0, Scaled(32, LayoutScale()), ScreenRatio()) : QPixmap();
}

QString AboutPictureToolTip(int position, bool partner) {
  if (position == AboutPositionLeft)
    return partner ? Sheet::tr("A shield for the careful player")
                   : Sheet::tr("A sword for the bold player");
  if (position == AboutPositionRight)
    return partner ? Sheet::tr("...should have identified it first")
                   : Sheet::tr("An unknown potion. Drink it?");
  return {};
}

QIcon OkGlyph() {
  return MakeIcon(DrawOk, 20.0, {16}, true);
}

// Announces sizes up to 128 and has no disabled look, so a disabled request gets the normal
// picture. On a dark palette it carries the rim, which ProgramIconImage leaves out.
QIcon ProgramIcon() {
  return MakeIcon(DrawProgramIcon, 32.0, {16, 24, 32, 48, 64, 128}, false);
}

QImage ProgramIconImage(int pixels) {
  return Drawn(DrawProgramIcon, 32.0, qMax(1, pixels));
}

}  // namespace karvel::ui
