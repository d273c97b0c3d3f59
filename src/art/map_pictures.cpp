/*
 * Draws the numbered map pictures with QPainter and writes each one as a multi-size Windows icon.
 * mapPicture scales the painter so every drawing works in the 32-unit picture space. It then
 * chooses by number: plain cells, the same cells under a yellow highlight, ship icons for two
 * sides, or single pictures such as the port, wreck, smoke and splash. Cells go through paintCell,
 * which fills and rims the shared hexOutline and clips a detail callback to it. saveIconFile lays
 * out the ICO bytes by hand, and writeMapPictures renders every number at each file size and saves
 * it as _hexN.ico.
 */
#include "art/map_pictures.h"

#include <QFile>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <functional>

#include "art/art_common.h"

namespace volcane::art {

namespace {

constexpr double CX = 16.0;  // centre of a picture
constexpr double CY = 16.0;

// ---- Palette -------------------------------------------------------------------------

const QColor kVoid(18, 18, 24);
const QColor kSea(18, 36, 84);           // unsearched: deep navy
const QColor kSeaSearched(34, 78, 142);  // searched: clearer blue
const QColor kShallows(52, 146, 176);
const QColor kLand(112, 108, 50);        // olive
const QColor kNeutral(74, 84, 96);
const QColor kHighlight(255, 222, 80);   // range highlight
const QColor kOwnZone(110, 240, 150);    // reachable inside the own watch zone

// Qt's darker takes a divisor in percent, so 10000 / factor maps a factor below 100 onto that
// scale. For example, factor 70 gives darker(142), about 70% brightness.
QColor shade(const QColor& c, int factor) {  // factor > 100 lighter, < 100 darker
  return factor >= 100 ? c.lighter(factor) : c.darker(10000 / factor);
}

// ---- The hex -------------------------------------------------------------------------

QPainterPath hexPath() {
  QPainterPath path;
  path.addPolygon(hexOutline());
  // closeSubpath joins the last vertex back to the top, so the rim stroke has no open corner.
  path.closeSubpath();
  return path;
}

QImage blankPicture(int pixels) {
  // Premultiplied while painting; mapPicture converts to plain ARGB32 before returning.
  QImage img(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  return img;
}

void prepare(QPainter& p) {
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setRenderHint(QPainter::SmoothPixmapTransform, true);
}

// A hex cell: the base colour reaches one pixel beyond the hex on every side, so that the
// cells painted after it (rows, then columns) cover every seam completely; `detail` paints
// inside the hex; a thin darker rim marks the hex grid.
void paintCell(QPainter& p, const QColor& base, const std::function<void(QPainter&)>& detail,
               int rimFactor = 145) {
  const QPainterPath hex = hexPath();
  p.save();
  // The 2-wide pen, centred on the outline, is what puts the base colour 1 unit outside the hex.
  p.setPen(QPen(base, 2.0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
  p.setBrush(base);
  p.drawPath(hex);
  // A soft light in the middle of the hex gives the board some depth.
  QRadialGradient glow(QPointF(CX - 3, CY - 5), 19);
  glow.setColorAt(0, QColor(255, 255, 255, 26));
  glow.setColorAt(1, QColor(255, 255, 255, 0));
  p.setPen(Qt::NoPen);
  p.setBrush(glow);
  p.drawPath(hex);
  // The detail is clipped to the hex so that waves or puffs never spill onto neighbouring cells.
  // Clipping is switched off again so that the rim is drawn whole.
  p.setClipPath(hex);
  if (detail) detail(p);
  p.setClipping(false);
  // The rim is the base shaded by rimFactor, at alpha 200: the default 145 and the land's 150 go
  // through lighter(), while the void's 70 goes through darker().
  QColor rim = shade(base, rimFactor);
  rim.setAlpha(200);
  p.setPen(QPen(rim, 1.0));
  p.setBrush(Qt::NoBrush);
  p.drawPath(hex);
  // restore undoes the pen, brush and clip changes, so callers can draw overlays after paintCell
  // with the painter as they left it.
  p.restore();
}

// A small wave: a shallow arc.
void wave(QPainter& p, double x, double y, double w, const QColor& c, double width = 1.0) {
  QPainterPath path;
  path.moveTo(x, y);
  // Two quadratic arcs, each rising 1.6 units above y because y grows downwards, make one wave w
  // wide.
  path.quadTo(x + w / 4, y - 1.6, x + w / 2, y);
  path.quadTo(x + 3 * w / 4, y - 1.6, x + w, y);
  p.setPen(QPen(c, width, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  p.drawPath(path);
}

void seaWaves(QPainter& p, const QColor& base, int alpha) {
  // The crests are the base lightened to 170% with the caller's alpha: 70 on unsearched sea, 95 on
  // searched sea, and 50 to 60 under other details.
  QColor c = base.lighter(170);
  c.setAlpha(alpha);
  wave(p, 6, 11, 7, c);
  wave(p, 17, 8, 6, c);
  wave(p, 12, 19, 8, c);
  wave(p, 21, 24, 6, c);
  wave(p, 5, 26, 5, c);
}

void drawSea(QPainter& p) {
  paintCell(p, kSea, [](QPainter& q) { seaWaves(q, kSea, 70); });
}

void drawSearchedSea(QPainter& p) {
  paintCell(p, kSeaSearched, [](QPainter& q) { seaWaves(q, kSeaSearched, 95); });
}

void drawShallows(QPainter& p) {
  paintCell(p, kShallows, [](QPainter& q) {
    // Sand banks under clear water and ripples over them.
    q.setPen(Qt::NoPen);
    q.setBrush(QColor(222, 206, 140, 110));
    q.drawEllipse(QPointF(11, 12), 6.5, 3.5);
    q.drawEllipse(QPointF(21, 21), 7.0, 3.8);
    q.setBrush(QColor(236, 224, 170, 120));
    q.drawEllipse(QPointF(11, 12), 3.5, 1.8);
    q.drawEllipse(QPointF(21, 21), 4.0, 2.0);
    QColor ripple(230, 250, 255, 120);
    wave(q, 5, 18, 7, ripple);
    wave(q, 18, 9, 7, ripple);
    wave(q, 10, 27, 6, ripple);
  }, 130);
}

void drawLand(QPainter& p) {
  paintCell(p, kLand, [](QPainter& q) {
    // Constructed with the same seed on every call. The patch positions and sizes all come from it
    // in the order drawn below: 7 scrub patches, then 6 grass patches, with centres between 3 and
    // 29.
    FixedRandom rnd(7);
    q.setPen(Qt::NoPen);
    // Patches of darker scrub and lighter grass.
    for (int i = 0; i < 7; ++i) {
      const double x = rnd.range(3, 29), y = rnd.range(3, 29);
      q.setBrush(QColor(78, 86, 34, 150));
      q.drawEllipse(QPointF(x, y), rnd.range(2.0, 3.6), rnd.range(1.4, 2.6));
    }
    for (int i = 0; i < 6; ++i) {
      const double x = rnd.range(3, 29), y = rnd.range(3, 29);
      q.setBrush(QColor(150, 146, 74, 140));
      q.drawEllipse(QPointF(x, y), rnd.range(1.4, 2.8), rnd.range(1.0, 1.8));
    }
  }, 150);
}

// The void has no detail, and its rim factor of 70 is below 100, so shade darkens it.
void drawVoid(QPainter& p) { paintCell(p, kVoid, nullptr, 70); }

void drawNeutral(QPainter& p) {
  paintCell(p, kNeutral, [](QPainter& q) {
    q.setPen(QPen(QColor(255, 255, 255, 40), 1.0));
    q.setBrush(Qt::NoBrush);
    q.drawEllipse(QPointF(CX, CY), 5, 5);
  });
}

// Rings of a search sweep around the centre.
void rings(QPainter& p, const QColor& c, std::initializer_list<double> radii, double width) {
  p.setBrush(Qt::NoBrush);
  for (double r : radii) {
    // Each ring is drawn twice: first a halo 2 units wider at alpha 70, then the ring itself over
    // it.
    QColor glow = c;
    glow.setAlpha(70);
    p.setPen(QPen(glow, width + 2.0));
    p.drawEllipse(QPointF(CX, CY), r, r);
    p.setPen(QPen(c, width));
    p.drawEllipse(QPointF(CX, CY), r, r);
  }
}

void drawSuspect(QPainter& p, int grade) {
  paintCell(p, kSeaSearched, [grade](QPainter& q) {
    seaWaves(q, kSeaSearched, 60);
    // Grade 1 gets one green ring; any other grade gets two cyan rings and a larger dot.
    if (grade == 1) {
      rings(q, QColor(90, 230, 90), {8.5}, 1.2);
      q.setPen(Qt::NoPen);
      q.setBrush(QColor(90, 230, 90));
      q.drawEllipse(QPointF(CX, CY), 1.8, 1.8);
    } else {
      rings(q, QColor(60, 235, 235), {5.0, 10.0}, 1.5);
      q.setPen(Qt::NoPen);
      q.setBrush(QColor(60, 235, 235));
      q.drawEllipse(QPointF(CX, CY), 2.2, 2.2);
    }
  });
}

void drawContact(QPainter& p) {
  paintCell(p, kSeaSearched, [](QPainter& q) {
    seaWaves(q, kSeaSearched, 60);
    const QColor red(255, 60, 44);
    rings(q, red, {8.0}, 1.6);
    // Cross hairs.
    q.setPen(QPen(red, 1.6, Qt::SolidLine, Qt::FlatCap));
    // The hair arms stop at 11 and start again at 21, leaving the middle clear around the centre
    // dot.
    q.drawLine(QPointF(CX, 3), QPointF(CX, 11));
    q.drawLine(QPointF(CX, 21), QPointF(CX, 29));
    q.drawLine(QPointF(3, CY), QPointF(11, CY));
    q.drawLine(QPointF(21, CY), QPointF(29, CY));
    q.setPen(Qt::NoPen);
    q.setBrush(red);
    q.drawEllipse(QPointF(CX, CY), 2.0, 2.0);
  });
}

void drawUndetected(QPainter& p) {
  paintCell(p, kSea, [](QPainter& q) {
    seaWaves(q, kSea, 50);
    // A dashed amber circle of radius 11.5 on unsearched sea. The dash pattern is in pen widths:
    // 2.2 on and 1.8 off.
    QPen pen(QColor(255, 190, 70, 230), 1.5, Qt::CustomDashLine, Qt::FlatCap);
    pen.setDashPattern({2.2, 1.8});
    q.setPen(pen);
    q.setBrush(Qt::NoBrush);
    q.drawEllipse(QPointF(CX, CY), 11.5, 11.5);
  });
}

void smokePuffs(QPainter& p) {
  struct Puff { double x, y, r; };
  const Puff puffs[] = {{11, 12, 7.0}, {20, 10, 6.5}, {22, 19, 7.5}, {12, 21, 7.0},
                        {16, 16, 6.0}, {8, 17, 5.0},  {17, 26, 5.0}};
  p.setPen(Qt::NoPen);
  for (const Puff& f : puffs) {
    // Each puff's gradient centre sits up and to the left of the puff and reaches 1.1 times its
    // radius, so every puff is lit from the upper left.
    QRadialGradient g(QPointF(f.x - f.r * 0.3, f.y - f.r * 0.35), f.r * 1.1);
    g.setColorAt(0, QColor(236, 236, 232, 245));
    g.setColorAt(0.65, QColor(176, 178, 180, 235));
    g.setColorAt(1, QColor(120, 124, 130, 200));
    p.setBrush(g);
    p.drawEllipse(QPointF(f.x, f.y), f.r, f.r);
  }
}

void drawSmoke(QPainter& p) {
  paintCell(p, kSeaSearched, [](QPainter& q) {
    seaWaves(q, kSeaSearched, 60);
    smokePuffs(q);
  });
}

void splashes(QPainter& p) {
  struct Splash { double x, y, r; };
  const Splash splashes[] = {{11, 12, 5.0}, {21, 15, 5.5}, {14, 22, 4.5}};
  for (const Splash& s : splashes) {
    // A ring of foam and a white column seen from above.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(200, 230, 255, 150), 1.2));
    p.drawEllipse(QPointF(s.x, s.y), s.r + 1.6, s.r + 1.6);
    QRadialGradient g(QPointF(s.x - 1, s.y - 1), s.r);
    g.setColorAt(0, QColor(255, 255, 255, 255));
    g.setColorAt(0.6, QColor(232, 244, 255, 240));
    g.setColorAt(1, QColor(160, 200, 235, 200));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(QPointF(s.x, s.y), s.r, s.r);
  }
}

void drawSplash(QPainter& p) {
  paintCell(p, kSeaSearched, [](QPainter& q) {
    seaWaves(q, kSeaSearched, 60);
    splashes(q);
  });
}

void drawWreck(QPainter& p) {
  paintCell(p, kSeaSearched, [](QPainter& q) {
    seaWaves(q, kSeaSearched, 50);
    // Oil slick.
    q.setPen(Qt::NoPen);
    q.setBrush(QColor(10, 12, 16, 185));
    q.drawEllipse(QPointF(15, 17), 10, 7);
    q.drawEllipse(QPointF(21, 13), 6, 4.5);
    q.drawEllipse(QPointF(10, 21), 5, 4);
    q.setBrush(QColor(120, 70, 140, 70));  // oily sheen
    q.drawEllipse(QPointF(13, 19), 4, 2);
    // The bow standing up out of the water.
    QPainterPath bow;
    bow.moveTo(12, 20);
    bow.lineTo(19, 7);
    bow.lineTo(21.5, 9);
    bow.lineTo(17, 21);
    bow.closeSubpath();
    q.setBrush(QColor(96, 100, 108));
    q.setPen(QPen(QColor(20, 20, 24), 1.0));
    q.drawPath(bow);
    // Fire and debris.
    QRadialGradient fire(QPointF(22, 19), 4.5);
    fire.setColorAt(0, QColor(255, 240, 150));
    fire.setColorAt(0.5, QColor(255, 140, 30, 230));
    fire.setColorAt(1, QColor(200, 40, 10, 0));
    q.setPen(Qt::NoPen);
    q.setBrush(fire);
    q.drawEllipse(QPointF(22, 19), 4.5, 4.5);
    q.setBrush(QColor(150, 120, 90));
    for (auto [x, y] : {std::pair{8.0, 13.0}, {25.0, 23.0}, {9.0, 25.0}, {24.0, 8.0}})
      q.drawRect(QRectF(x, y, 1.6, 1.2));
    // Foam around the sinking.
    q.setBrush(Qt::NoBrush);
    q.setPen(QPen(QColor(220, 240, 255, 140), 1.0));
    q.drawEllipse(QPointF(16, 17), 12, 9);
  });
}

void highlightOverlay(QPainter& p, const QColor& c) {
  const QPainterPath hex = hexPath();
  p.save();
  p.setClipPath(hex);
  QColor wash = c;
  // The wash is at alpha 48, so the cell underneath shows through.
  wash.setAlpha(48);
  p.setPen(Qt::NoPen);
  p.setBrush(wash);
  p.drawPath(hex);
  // A bright inner border, inset so that it stays inside the hex when cells overlap.
  QTransform inset;
  // Scales about the centre: vertex (30, 8) maps to (16 + 0.84 * 14, 16 - 0.86 * 8) = (27.76,
  // 9.12). That is about 2.2 inside the edge, room for the 1.8-wide border.
  inset.translate(CX, CY);
  inset.scale(0.84, 0.86);
  inset.translate(-CX, -CY);
  QColor border = c;
  border.setAlpha(235);
  p.setPen(QPen(border, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  p.drawPath(inset.map(hex));
  p.restore();
}

void drawBase(QPainter& p, int code) {
  // Codes 0 to 7 are the plain cells; any other code falls back to the neutral cell.
  switch (code) {
    case 0: drawVoid(p); break;
    case 1: drawSea(p); break;
    case 2: drawSearchedSea(p); break;
    case 3: drawShallows(p); break;
    case 4: drawSuspect(p, 1); break;
    case 5: drawSuspect(p, 2); break;
    case 6: drawContact(p); break;
    case 7: drawLand(p); break;
    default: drawNeutral(p); break;
  }
}

// ---- The port icon ---------------------------------------------------------------------

void drawPort(QPainter& p) {
  // A round badge with an anchor; it stands on a land cell.
  p.setPen(Qt::NoPen);
  // A soft shadow sits 0.8 right and 1.2 down of the badge and is drawn first, so the badge covers
  // most of it.
  p.setBrush(QColor(0, 0, 0, 90));
  p.drawEllipse(QPointF(CX + 0.8, CY + 1.2), 10, 10);
  QRadialGradient g(QPointF(CX - 3, CY - 3), 12);
  g.setColorAt(0, QColor(56, 92, 170));
  g.setColorAt(1, QColor(20, 40, 96));
  p.setBrush(g);
  p.setPen(QPen(QColor(250, 246, 230), 1.6));
  p.drawEllipse(QPointF(CX, CY), 9.5, 9.5);
  const QColor white(250, 246, 230);
  p.setPen(QPen(white, 1.7, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QPointF(CX, 9.8), 1.7, 1.7);   // ring
  p.drawLine(QPointF(CX, 11.6), QPointF(CX, 22.5));  // shank
  p.drawLine(QPointF(12.5, 13.8), QPointF(19.5, 13.8));  // stock
  QPainterPath arms;
  arms.moveTo(10.5, 18.5);
  arms.quadTo(11.5, 23, CX, 22.8);
  arms.quadTo(20.5, 23, 21.5, 18.5);
  p.drawPath(arms);
  p.setPen(Qt::NoPen);
  p.setBrush(white);
  // A filled arrowhead fluke sits at each end of the arms, x 10.5 and 21.5, where the arm curves
  // end.
  for (double x : {10.5, 21.5}) {
    QPainterPath fluke;
    fluke.moveTo(x - 1.6, 19.2);
    fluke.lineTo(x, 16.8);
    fluke.lineTo(x + 1.6, 19.2);
    fluke.closeSubpath();
    p.drawPath(fluke);
  }
}

// ---- Ship icons -------------------------------------------------------------------------

struct SideColours {
  QColor hull, deck, turret, barrel, bridge, funnel, outline;
  // The visible outline width. drawShip strokes at twice this and then paints the hull over the
  // inner half.
  double outlineWidth;
};

const SideColours kSide0{QColor(200, 212, 226), QColor(176, 190, 206), QColor(84, 98, 120),
                         QColor(60, 72, 90),    QColor(236, 242, 248), QColor(60, 68, 80),
                         QColor(10, 18, 30),    1.1};
// Side 1 has a light outline on a dark hull, and a slightly wider one: 1.3 against 1.1.
const SideColours kSide1{QColor(142, 58, 36),  QColor(120, 46, 28),  QColor(78, 28, 14),
                         QColor(50, 16, 8),    QColor(196, 110, 78), QColor(44, 20, 10),
                         QColor(255, 184, 72), 1.3};

// Hull seen from above, bow to the right, centred on the picture.
QPainterPath hullPath(double length, double beam, double bluff) {
  const double bow = CX + length / 2, stern = CX - length / 2, h = beam / 2;
  // run shortens as bluff grows. A battleship, length 28 and bluff 0, tapers over 9.52 units; a
  // transport, length 21 and bluff 1, tapers over 3.78.
  const double run = length * (0.34 - 0.16 * bluff);  // length of the tapering bow
  QPainterPath path;
  path.moveTo(bow, CY);
  // The first control point's distance from the centre line, h * (0.45 + 0.5 * bluff), grows with
  // bluff, so bluffer bows are fuller near the stem. The lower side mirrors this about CY.
  path.cubicTo(bow - run * 0.25, CY - h * (0.45 + 0.5 * bluff), bow - run * 0.7, CY - h,
               bow - run, CY - h);
  path.lineTo(stern + length * 0.09, CY - h);
  // The stern is rounded over the last 9% of the length.
  path.cubicTo(stern + length * 0.02, CY - h, stern, CY - h * 0.55, stern, CY);
  path.cubicTo(stern, CY + h * 0.55, stern + length * 0.02, CY + h, stern + length * 0.09,
               CY + h);
  path.lineTo(bow - run, CY + h);
  path.cubicTo(bow - run * 0.7, CY + h, bow - run * 0.25, CY + h * (0.45 + 0.5 * bluff),
               bow, CY);
  path.closeSubpath();
  return path;
}

void turret(QPainter& p, const SideColours& c, double x, double r, bool forward,
            int barrels = 2) {
  const double dir = forward ? 1.0 : -1.0;
  // Barrels run 1.9 radii from the turret centre and are drawn before the disc, so the disc hides
  // their inner ends. Twin barrels sit 0.35 radii either side of the centre line.
  const double len = r * 1.9;
  p.setPen(QPen(c.barrel, barrels > 1 ? 0.9 : 1.0, Qt::SolidLine, Qt::FlatCap));
  if (barrels > 1) {
    p.drawLine(QPointF(x, CY - r * 0.35), QPointF(x + dir * len, CY - r * 0.35));
    p.drawLine(QPointF(x, CY + r * 0.35), QPointF(x + dir * len, CY + r * 0.35));
  } else {
    p.drawLine(QPointF(x, CY), QPointF(x + dir * len, CY));
  }
  p.setPen(QPen(c.barrel, 0.7));
  p.setBrush(c.turret);
  p.drawEllipse(QPointF(x, CY), r, r);
}

void funnel(QPainter& p, const SideColours& c, double x, double rx, double ry) {
  p.setPen(QPen(c.barrel, 0.6));
  p.setBrush(c.funnel);
  p.drawEllipse(QPointF(x, CY), rx, ry);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(8, 8, 8));
  // The black inner ellipse at half size is the funnel's opening.
  p.drawEllipse(QPointF(x, CY), rx * 0.5, ry * 0.5);
}

void bridge(QPainter& p, const SideColours& c, double x0, double x1, double halfWidth) {
  p.setPen(QPen(c.barrel, 0.6));
  p.setBrush(c.bridge);
  p.drawRoundedRect(QRectF(x0, CY - halfWidth, x1 - x0, 2 * halfWidth), 1.0, 1.0);
}

void hatch(QPainter& p, const SideColours& c, double x, double w, double halfWidth) {
  p.setPen(QPen(c.barrel, 0.5));
  p.setBrush(c.turret);
  p.drawRect(QRectF(x - w / 2, CY - halfWidth, w, 2 * halfWidth));
}

void drawShip(QPainter& p, int side, int type) {
  const SideColours& c = side == 0 ? kSide0 : kSide1;
  // These defaults, with no fittings, serve any type that the switches do not name.
  double length = 22, beam = 6, bluff = 0;
  switch (type) {
    case SHIP_BATTLESHIP: length = 28; beam = 9; break;
    case SHIP_BATTLECRUISER: length = 28; beam = 6.6; break;
    case SHIP_HEAVY_CRUISER: length = 25; beam = 5.8; break;
    case SHIP_LIGHT_CRUISER: length = 22; beam = 4.8; break;
    case SHIP_DESTROYER: length = 18; beam = 3.8; break;
    case SHIP_TRANSPORT: length = 21; beam = 7.2; bluff = 1; break;
    case SHIP_AUX_CRUISER: length = 25; beam = 6.4; bluff = 0.7; break;
    default: break;
  }
  // Drawn a little larger than the layout numbers above, so that a ship fills its hex.
  beam *= 1.1;
  // The painter is scaled by 1.08 about the picture centre and not restored; mapPicture draws
  // nothing after the ship. A battleship's bow at 16 + 14 = 30 lands at 16 + 14 * 1.08 = 31.12.
  p.translate(CX, CY);
  p.scale(1.08, 1.08);
  p.translate(-CX, -CY);
  const QPainterPath hull = hullPath(length, beam, bluff);
  // Shadow on the water, then the hull with its outline.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, 95));
  p.drawPath(hull.translated(0.9, 1.3));
  // The hull is drawn twice: first in the outline colour with a doubled pen, then with the deck
  // gradient and no pen. This leaves outlineWidth of outline showing outside the hull.
  p.setPen(QPen(c.outline, c.outlineWidth * 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(c.outline);
  p.drawPath(hull);
  // The gradient runs across the beam: lightened hull along the upper side, plain hull in the
  // middle and deck colour along the lower side.
  QLinearGradient deck(0, CY - beam / 2, 0, CY + beam / 2);
  deck.setColorAt(0, c.hull.lighter(112));
  deck.setColorAt(0.5, c.hull);
  deck.setColorAt(1, c.deck);
  p.setPen(Qt::NoPen);
  p.setBrush(deck);
  p.drawPath(hull);

  // Every fitting is placed by its distance aft of the bow, so it follows the hull length chosen
  // above.
  const double b = CX + length / 2;  // bow
  switch (type) {
    case SHIP_BATTLESHIP:  // four heavy turrets, one big funnel, a massive bridge
      turret(p, c, b - 5.0, 2.7, true);
      turret(p, c, b - 10.0, 2.9, true);
      bridge(p, c, b - 15.5, b - 12.6, 2.8);
      funnel(p, c, b - 17.0, 1.9, 1.6);
      turret(p, c, b - 21.0, 2.9, false);
      turret(p, c, b - 25.2, 2.7, false);
      break;
    case SHIP_BATTLECRUISER:  // long and slim, three heavy turrets, two funnels
      turret(p, c, b - 5.5, 2.4, true);
      turret(p, c, b - 10.0, 2.5, true);
      bridge(p, c, b - 14.0, b - 12.2, 2.0);
      funnel(p, c, b - 15.6, 1.5, 1.4);
      funnel(p, c, b - 18.6, 1.5, 1.4);
      turret(p, c, b - 23.5, 2.5, false);
      break;
    case SHIP_HEAVY_CRUISER:  // three twin turrets, two raked funnels
      turret(p, c, b - 5.5, 2.0, true);
      turret(p, c, b - 9.2, 2.1, true);
      bridge(p, c, b - 12.8, b - 10.9, 1.8);
      funnel(p, c, b - 14.2, 1.3, 1.2);
      funnel(p, c, b - 16.6, 1.3, 1.2);
      turret(p, c, b - 20.8, 2.1, false);
      break;
    case SHIP_LIGHT_CRUISER:  // four small single mounts, three thin funnels
      turret(p, c, b - 4.8, 1.5, true, 1);
      turret(p, c, b - 7.8, 1.6, true, 1);
      bridge(p, c, b - 10.4, b - 9.0, 1.5);
      funnel(p, c, b - 11.6, 0.9, 0.95);
      funnel(p, c, b - 13.4, 0.9, 0.95);
      funnel(p, c, b - 15.2, 0.9, 0.95);
      turret(p, c, b - 17.4, 1.6, false, 1);
      turret(p, c, b - 20.0, 1.5, false, 1);
      break;
    case SHIP_DESTROYER: {  // slim, two guns, torpedo tubes amidships
      turret(p, c, b - 4.2, 1.2, true, 1);
      bridge(p, c, b - 6.8, b - 5.6, 1.2);
      funnel(p, c, b - 8.0, 0.8, 0.8);
      funnel(p, c, b - 9.7, 0.8, 0.8);
      p.setPen(QPen(c.barrel, 1.1, Qt::SolidLine, Qt::RoundCap));
      // A single diagonal stroke stands for the torpedo tubes.
      p.drawLine(QPointF(b - 13.6, CY - 0.9), QPointF(b - 11.2, CY + 0.9));
      turret(p, c, b - 15.6, 1.2, false, 1);
      break;
    }
    case SHIP_TRANSPORT:  // merchant hull: hatches forward, bridge and funnel aft
      hatch(p, c, b - 5.2, 2.6, 2.2);
      hatch(p, c, b - 9.0, 2.6, 2.4);
      hatch(p, c, b - 12.6, 2.6, 2.4);
      // The funnel is drawn after the bridge and within its span, so it stands on top of it.
      bridge(p, c, b - 17.2, b - 14.6, 2.5);
      funnel(p, c, b - 16.0, 1.4, 1.3);
      hatch(p, c, b - 19.0, 1.6, 1.8);
      break;
    case SHIP_AUX_CRUISER:  // a liner with guns: long central superstructure, two funnels
      turret(p, c, b - 3.8, 1.2, true, 1);
      hatch(p, c, b - 7.0, 2.2, 1.8);
      // A long bridge running from 9.2 to 17.4 aft of the bow carries both funnels, which are
      // drawn after it.
      bridge(p, c, b - 17.4, b - 9.2, 2.3);
      funnel(p, c, b - 12.0, 1.3, 1.3);
      funnel(p, c, b - 15.0, 1.3, 1.3);
      hatch(p, c, b - 19.6, 1.8, 1.6);
      turret(p, c, b - 22.6, 1.2, false, 1);
      break;
    default: break;
  }
}

}  // namespace

QPolygonF hexOutline() {
  // The six points of a pointy-topped hex 28 wide inside a 32-unit square, with flat sides at x 2
  // and 30 and points at y 0 and 32.
  return QPolygonF({QPointF(16, 0), QPointF(30, 8), QPointF(30, 24), QPointF(16, 32),
                    QPointF(2, 24), QPointF(2, 8)});
}

bool isShipIconPicture(int n) {
  // Ship icons are 80..99, with the units digit as the type: 97 is side 1, type 7, while 82 and
  // 100 are not ship icons.
  if (n < 80 || n >= 100) return false;
  const int type = n % 10;
  return type == 1 || (type >= 3 && type <= 8);
}

bool isCellPicture(int n) {
  // Everything in range except the port badge and the ship icons, which draw no cell of their own.
  if (n < 0 || n >= MAP_PICTURE_COUNT) return false;
  return n != PIC_PORT && !isShipIconPicture(n);
}

QImage mapPicture(int n, int pixels) {
  // An out-of-range number or a size of zero or less yields a null image.
  if (n < 0 || n >= MAP_PICTURE_COUNT || pixels <= 0) return QImage();
  QImage img = blankPicture(pixels);
  QPainter p(&img);
  prepare(p);
  // Every picture is drawn in the coordinates of the 32-pixel picture.
  p.scale(static_cast<double>(pixels) / MAP_PICTURE_SIZE,
          static_cast<double>(pixels) / MAP_PICTURE_SIZE);
  if (n <= PIC_LAND) {
    drawBase(p, n);
  } else if (n >= PIC_HIGHLIGHT_BASE && n <= PIC_HIGHLIGHT_BASE + PIC_LAND) {
    drawBase(p, n - PIC_HIGHLIGHT_BASE);
    highlightOverlay(p, kHighlight);
  } else if (isShipIconPicture(n)) {
    // Numbers below 90 are side 0 and the rest side 1; n % 10 is the type.
    drawShip(p, n < 90 ? 0 : 1, n % 10);
  } else {
    switch (n) {
      case PIC_UNDETECTED: drawUndetected(p); break;
      case PIC_OWN_ZONE_MOVE:
        drawSearchedSea(p);
        highlightOverlay(p, kOwnZone);
        break;
      case PIC_PORT: drawPort(p); break;
      case PIC_WRECK: drawWreck(p); break;
      case PIC_SMOKE: drawSmoke(p); break;
      case PIC_SMOKE_HIGHLIGHT:
        drawSmoke(p);
        highlightOverlay(p, kHighlight);
        break;
      case PIC_SPLASH: drawSplash(p); break;
      case PIC_SPLASH_HIGHLIGHT:
        drawSplash(p);
        highlightOverlay(p, kHighlight);
        break;
      default: drawNeutral(p); break;
    }
  }
  p.end();
  // Straight rather than premultiplied ARGB, so readers such as saveIconFile get plain colour and
  // alpha values.
  return img.convertToFormat(QImage::Format_ARGB32);
}

std::string mapPictureFileName(int n) { return "_hex" + std::to_string(n) + ".ico"; }

bool saveIconFile(const std::vector<QImage>& images, const std::filesystem::path& file,
                  std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = "画像を書き込めません: " + file.string() + " (" + why + ")";
    return false;
  };
  if (images.empty()) return fail("no image");
  // ICONDIR, one ICONDIRENTRY per image, then each image as a bottom-up 32-bit DIB (the
  // header's height counts the colour rows and the mask rows) with its AND mask.
  QByteArray out;
  auto u16 = [&out](int v) {
    out.append(static_cast<char>(v & 0xff));
    out.append(static_cast<char>((v >> 8) & 0xff));
  };
  auto u32 = [&out](quint32 v) {
    for (int k = 0; k < 4; ++k) out.append(static_cast<char>((v >> (8 * k)) & 0xff));
  };
  std::vector<QByteArray> bodies;
  for (const QImage& source : images) {
    // Each image must be square and no larger than 256, the largest size an ICO entry can state.
    // One bad image fails the whole file before anything is written.
    if (source.isNull() || source.width() != source.height() || source.width() > 256)
      return fail("unsuitable image");
    const QImage img = source.convertToFormat(QImage::Format_ARGB32);
    const int size = img.width();
    // Mask rows hold one bit per pixel, padded to 4 bytes: 32 pixels need 4 bytes and 48 need 8.
    const int maskStride = ((size + 31) / 32) * 4;
    QByteArray body;
    auto b32 = [&body](quint32 v) {
      for (int k = 0; k < 4; ++k) body.append(static_cast<char>((v >> (8 * k)) & 0xff));
    };
    auto b16 = [&body](int v) {
      body.append(static_cast<char>(v & 0xff));
      body.append(static_cast<char>((v >> 8) & 0xff));
    };
    // The 40-byte BITMAPINFOHEADER: width, doubled height, 1 plane, 32 bits, no compression and
    // the image size, with the resolution and palette fields left at 0.
    b32(40);
    b32(static_cast<quint32>(size));
    b32(static_cast<quint32>(size * 2));
    b16(1);
    b16(32);
    b32(0);
    // For 32 pixels this is 32 * 32 * 4 + 4 * 32 = 4224 bytes after the header.
    b32(static_cast<quint32>(size * size * 4 + maskStride * size));
    b32(0);
    b32(0);
    b32(0);
    b32(0);
    // Rows go bottom-up, as a DIB requires, so y runs from size - 1 down to 0.
    for (int y = size - 1; y >= 0; --y) {
      const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
      for (int x = 0; x < size; ++x) b32(line[x]);  // B, G, R, A in the file
    }
    for (int y = size - 1; y >= 0; --y) {
      const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
      QByteArray row(maskStride, '\0');
      for (int x = 0; x < size; ++x)
        if (qAlpha(line[x]) == 0) row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
      body.append(row);
    }
    bodies.push_back(body);
  }
  // ICONDIR: reserved 0, type 1 for an icon, then the image count.
  u16(0);
  u16(1);
  u16(static_cast<int>(images.size()));
  // Bodies start after the 6-byte directory and 16 bytes per entry, so with 3 images the first one
  // sits at 54.
  quint32 offset = 6 + 16 * static_cast<quint32>(images.size());
  for (std::size_t i = 0; i < images.size(); ++i) {
    const int size = images[i].width();
    // A width and height byte of 0 stands for 256.
    out.append(static_cast<char>(size == 256 ? 0 : size));
    out.append(static_cast<char>(size == 256 ? 0 : size));
    out.append('\0');  // no palette
    out.append('\0');
    u16(1);
    u16(32);
    u32(static_cast<quint32>(bodies[i].size()));
    u32(offset);
    offset += static_cast<quint32>(bodies[i].size());
  }
  for (const QByteArray& body : bodies) out.append(body);

  QFile f(QString::fromStdString(file.string()));
  // The file is built in memory first and written in one call; a short write counts as a failure.
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return fail(f.errorString().toStdString());
  if (f.write(out) != out.size()) return fail(f.errorString().toStdString());
  return true;
}

bool writeMapPictures(const std::filesystem::path& dir, std::string* error) {
  // One file per picture number, each holding the picture at every size in MAP_PICTURE_FILE_SIZES.
  // The first failed save stops the loop with its message.
  for (int n = 0; n < MAP_PICTURE_COUNT; ++n) {
    std::vector<QImage> sizes;
    for (const int pixels : MAP_PICTURE_FILE_SIZES) sizes.push_back(mapPicture(n, pixels));
    if (!saveIconFile(sizes, dir / mapPictureFileName(n), error)) return false;
  }
  return true;
}

}  // namespace volcane::art
