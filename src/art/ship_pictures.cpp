#include "art/ship_pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <system_error>

#include "art/art_common.h"

namespace volcane {

namespace {

using art::FixedRandom;

// ---- Frame layout. Each frame is painted in its own 152 x 112 window: the sky above the
// horizon, the sea below, the ship's waterline in the foreground.
constexpr int FRAME_W = SHIP_FRAME_SHOWN_WIDTH;
constexpr int FRAME_H = SHIP_FRAME_SHOWN_HEIGHT;
constexpr double HORIZON_Y = 66.0;
constexpr double WATER_Y = 94.0;
constexpr double SHIP_CX = 76.0;
// Upperworks are drawn a little taller than true scale, as ship portraits usually are, so
// that turrets, bridges and funnels read at this small size.
constexpr double VERTICAL = 1.22;

// The top of the sky and the bottom of the sea share one colour, so that where a frame
// runs into the next one (the information window shows a few rows more than one frame)
// no hard seam shows.
const QColor EDGE_COLOUR(58, 76, 94);

QColor withAlpha(QColor c, int alpha) {
  c.setAlpha(std::clamp(alpha, 0, 255));
  return c;
}

// ---- Paint schemes. Side 0 wears a light, cool blue-grey with a blue ensign, side 1 a
// darker, warm grey with a red-brown boot-topping and a red ensign, matching the colours of
// the two sides on the map.
struct Palette {
  QColor hull, upper, dark, boot, bottom, gun, ensign, ensignMark, funnelBand;
  QColor merchantUpper, merchantFunnel, merchantCap;
  bool showEnsign = true;
};

Palette paletteForSide(int side) {
  Palette p;
  if (side == 0) {
    p.hull = QColor(148, 162, 180);
    p.upper = QColor(180, 192, 206);
    p.dark = QColor(58, 66, 80);
    p.boot = QColor(34, 38, 46);
    p.bottom = QColor(150, 62, 48);
    p.gun = QColor(80, 88, 100);
    p.ensign = QColor(36, 70, 168);
    p.ensignMark = QColor(240, 240, 240);
    p.funnelBand = QColor(240, 240, 240);
    p.merchantUpper = QColor(214, 210, 198);
    p.merchantFunnel = QColor(196, 158, 98);
    p.merchantCap = QColor(30, 30, 32);
  } else {
    p.hull = QColor(104, 82, 74);
    p.upper = QColor(130, 112, 104);
    p.dark = QColor(46, 32, 28);
    p.boot = QColor(112, 46, 34);
    p.bottom = QColor(128, 50, 38);
    p.gun = QColor(58, 52, 52);
    p.ensign = QColor(196, 32, 30);
    p.ensignMark = QColor(250, 240, 230);
    p.funnelBand = QColor(168, 52, 40);
    p.merchantUpper = QColor(168, 156, 140);
    p.merchantFunnel = QColor(36, 34, 34);
    p.merchantCap = QColor(168, 52, 40);
  }
  return p;
}

// A neutral scheme for the pictures that stand for any ship.
Palette neutralPalette() {
  Palette p = paletteForSide(0);
  p.hull = QColor(112, 114, 116);
  p.upper = QColor(138, 140, 142);
  p.dark = QColor(46, 46, 48);
  p.boot = QColor(36, 36, 38);
  p.gun = QColor(70, 70, 72);
  p.showEnsign = false;
  return p;
}

// ---- Ship designs in side view. Lengths and heights are pixels; x runs from the stern
// (negative) to the bow (positive), h upwards from the waterline.
struct Turret {
  double x;
  double raise;  // barbette height above the deck (superfiring turrets stand higher)
  double size;
  int barrels;
  bool aft;  // trained aft
};
struct Block {
  double x0, x1;   // along the ship
  double h0, h1;   // above the deck
  bool windows;    // a row of bridge windows under the roof
  double inset;    // the roof is shorter than the base by this much at each end
};
struct Funnel {
  double x, w, h0, h1;  // h above the deck
};
struct Mast {
  double x, h0, h1;  // h above the deck
  bool tripod;
  bool top;      // a fighting or spotting top
  bool derricks; // cargo booms at its foot
};
struct LightGun {
  double x, raise;
  bool aft;
};
struct Tube {
  double x;
};
struct Boat {
  double x, raise, len;
};

struct Design {
  double length = 100;
  double bowFb = 8, midFb = 6, sternFb = 5;  // freeboard at bow, amidships, stern
  double fcsleFrom = 1e9, fcsleStep = 0;     // raised forecastle from x to the bow
  double poopTo = -1e9, poopStep = 0;        // raised poop from the stern to x
  bool merchant = false;
  bool ramBow = false;
  double rake = 0.0;  // funnels and masts lean aft by this much per pixel of height
  double gunLen = 10;
  double barrelW = 1.5;
  double flash = 8;   // radius of a main-gun muzzle flash
  double casemateFrom = 0, casemateTo = 0, casemateStep = 6;
  std::vector<Turret> turrets;
  std::vector<Block> blocks;
  std::vector<Funnel> funnels;
  std::vector<Mast> masts;
  std::vector<LightGun> lightGuns;
  std::vector<Tube> tubes;
  std::vector<Boat> boats;
  std::vector<double> hatches;
  bool portholes = false;
  bool catapult = false;
  double catapultX = 0;
};

double deckHeight(const Design& d, double x) {
  const double half = d.length / 2;
  double t = std::clamp(x / half, -1.0, 1.0);
  double h = t >= 0 ? d.midFb + (d.bowFb - d.midFb) * t * t
                    : d.midFb + (d.sternFb - d.midFb) * t * t;
  if (x >= d.fcsleFrom) h += d.fcsleStep;
  if (x <= d.poopTo) h += d.poopStep;
  return h;
}

Design battleship() {
  Design d;
  d.length = 126;
  d.bowFb = 9.5; d.midFb = 7; d.sternFb = 6.5;
  d.gunLen = 13; d.barrelW = 2.0; d.flash = 11;
  d.turrets = {{43, 0.5, 8, 2, false}, {31, 4.5, 8, 2, false},
               {-29, 4.5, 8, 2, true}, {-42, 0.5, 8, 2, true}};
  d.blocks = {{6, 25, 0, 6, false, 0},  {10, 23, 6, 11, true, 1},
              {13, 20, 11, 16, false, 1}, {14, 19, 16, 20, true, 0.5},
              {-21, -8, 0, 5, false, 0}, {-18, -11, 5, 8, true, 1}};
  d.funnels = {{1, 6.5, 6, 20}, {-6, 6.5, 5, 18}};
  d.masts = {{16.5, 20, 31, true, true, false}, {-15, 8, 24, true, false, false}};
  d.lightGuns = {{22, 6, false}, {-12, 8, true}};
  d.boats = {{-3, 6.5, 6}};
  d.casemateFrom = -20; d.casemateTo = 22; d.casemateStep = 6;
  return d;
}

Design battlecruiser() {
  Design d;
  d.length = 144;
  d.bowFb = 10; d.midFb = 6.5; d.sternFb = 5.5;
  d.fcsleFrom = -4; d.fcsleStep = 1.5;
  d.rake = 0.16;
  d.gunLen = 13; d.barrelW = 2.0; d.flash = 10;
  d.turrets = {{52, 0.5, 7.5, 2, false}, {41, 4.5, 7.5, 2, false},
               {-19, 0.5, 7.5, 2, true}, {-51, 0.5, 7.5, 2, true}};
  d.blocks = {{18, 32, 0, 5, false, 0}, {21, 30, 5, 9, true, 1},
              {23, 28, 9, 12, true, 0.5}, {-38, -28, 0, 4, false, 0}};
  d.funnels = {{10, 6, 4, 18}, {-4, 6, 3, 17}};
  d.masts = {{24, 12, 30, true, true, false}, {-32, 4, 22, false, false, false}};
  d.lightGuns = {{14, 5, false}, {-30, 4, true}};
  d.boats = {{3, 4, 5}};
  d.casemateFrom = -10; d.casemateTo = 32; d.casemateStep = 7;
  return d;
}

Design heavyCruiser() {
  Design d;
  d.length = 124;
  d.bowFb = 9; d.midFb = 5.5; d.sternFb = 5;
  d.fcsleFrom = 4; d.fcsleStep = 2;
  d.rake = 0.22;
  d.gunLen = 9.5; d.barrelW = 1.5; d.flash = 8;
  d.turrets = {{41, 0.5, 6, 2, false}, {31, 4, 6, 2, false}, {-34, 3, 6, 2, true},
               {-44, 0.3, 6, 2, true}};
  d.blocks = {{12, 26, 0, 7, false, 0}, {14, 25, 7, 12, true, 1},
              {16, 23, 12, 17, true, 1}, {18, 22, 17, 20, true, 0.5},
              {-24, -14, 0, 4, false, 0}};
  d.funnels = {{2, 9, 4, 17}};
  d.masts = {{21, 20, 30, true, true, false}, {-22, 4, 19, false, false, false}};
  d.lightGuns = {{8, 3, false}, {-10, 3, true}};
  d.boats = {{-6, 4, 5}};
  d.catapult = true; d.catapultX = -12;
  return d;
}

Design lightCruiser() {
  Design d;
  d.length = 112;
  d.bowFb = 8; d.midFb = 4.5; d.sternFb = 4;
  d.fcsleFrom = 14; d.fcsleStep = 1.5;
  d.rake = 0.08;
  d.gunLen = 7.5; d.barrelW = 1.2; d.flash = 6.5;
  d.turrets = {{38, 0.3, 4.8, 1, false}, {29, 3, 4.8, 1, false},
               {-30, 3, 4.8, 1, true}, {-41, 0.3, 4.8, 1, true}};
  d.blocks = {{16, 24, 0, 5, false, 0}, {17, 23, 5, 9, true, 1}, {-22, -15, 0, 3.5, false, 0}};
  d.funnels = {{7, 4, 2, 15}, {0, 4, 2, 15}, {-7, 4, 2, 15}};
  d.masts = {{20, 9, 26, false, true, false}, {-19, 3.5, 20, false, false, false}};
  d.lightGuns = {{12, 2, false}, {-12, 2, true}};
  d.tubes = {{-26}};
  d.boats = {{-3, 3, 5}};
  return d;
}

Design destroyer() {
  Design d;
  d.length = 88;
  d.bowFb = 6; d.midFb = 3.5; d.sternFb = 3.2;
  d.fcsleFrom = 16; d.fcsleStep = 2.5;
  d.rake = 0.12;
  d.gunLen = 5.5; d.barrelW = 1.1; d.flash = 5.5;
  d.turrets = {{33, 0.3, 3.6, 1, false}, {-36, 0.3, 3.6, 1, true}};
  d.blocks = {{18, 25, 0, 4, false, 0}, {19, 24.5, 4, 7, true, 0.5}};
  d.funnels = {{9, 4, 1, 11}, {0, 4, 1, 10}};
  d.masts = {{15, 7, 20, false, false, false}};
  d.lightGuns = {{-6, 1.5, true}};
  d.tubes = {{-15}, {-25}};
  return d;
}

Design merchantBase(double length) {
  Design d;
  d.length = length;
  d.merchant = true;
  d.bowFb = 10.5; d.midFb = 7.5; d.sternFb = 8;
  d.fcsleFrom = d.length / 2 - 13; d.fcsleStep = 1.5;
  d.poopTo = -d.length / 2 + 12; d.poopStep = 1.5;
  d.portholes = true;
  d.gunLen = 5; d.barrelW = 1.1; d.flash = 5;
  return d;
}

Design transport() {
  Design d = merchantBase(112);
  d.blocks = {{-8, 14, 0, 6, false, 0}, {2, 12, 6, 10, true, 1}, {-4, 2, 6, 8, false, 0}};
  d.funnels = {{-3, 7.5, 8, 21}};
  d.masts = {{31, 1, 23, false, false, true}, {-29, 1, 21, false, false, true}};
  d.hatches = {40, 22, -20, -40};
  d.boats = {{-5, 6, 5}, {9, 6, 4}};
  return d;
}

Design auxiliaryCruiser() {
  Design d = merchantBase(118);
  d.blocks = {{-28, 22, 0, 6, true, 0}, {-20, 18, 6, 10, true, 1}, {10, 18, 10, 13, true, 1}};
  d.funnels = {{2, 7, 10, 22}, {-12, 7, 10, 21}};
  d.masts = {{36, 1, 25, false, false, true}, {-38, 1, 23, false, false, true}};
  d.turrets = {{50, 0.3, 3.4, 1, false}, {29, 0.3, 3.4, 1, false},
               {-33, 0.3, 3.4, 1, true}, {-51, 0.3, 3.4, 1, true}};
  d.gunLen = 5.5;
  d.hatches = {42, -44};
  d.boats = {{-16, 10, 5}, {-6, 10, 5}, {6, 10, 5}};
  return d;
}

// The stand-in warship: an older, high-sided cruiser with a ram bow, tall funnels and
// fighting tops, so that it reads as "a warship" without being any one class.
Design genericWarship() {
  Design d;
  d.length = 116;
  d.bowFb = 8; d.midFb = 7; d.sternFb = 6;
  d.ramBow = true;
  d.gunLen = 10; d.barrelW = 1.7; d.flash = 8;
  d.turrets = {{37, 0.5, 6.5, 2, false}, {-37, 0.5, 6.5, 2, true}};
  d.blocks = {{14, 24, 0, 5, false, 0}, {16, 22, 5, 8, true, 1}, {-26, -16, 0, 4, true, 0}};
  d.funnels = {{4, 6, 3, 21}, {-6, 6, 3, 21}};
  d.masts = {{19, 8, 30, false, true, false}, {-21, 4, 28, false, true, false}};
  d.boats = {{-1, 3.5, 6}};
  d.casemateFrom = -22; d.casemateTo = 24; d.casemateStep = 5.5;
  return d;
}

// The stand-in merchant hull: a tramp steamer with one tall funnel and a gun on the poop.
Design genericMerchant() {
  Design d = merchantBase(104);
  d.blocks = {{-8, 8, 0, 6, false, 0}, {-1, 7, 6, 9.5, true, 0.5}};
  d.funnels = {{-5, 5, 6, 23}};
  d.masts = {{27, 1, 22, false, false, true}, {-26, 1, 20, false, false, true}};
  d.turrets = {{-47, 0.3, 3.2, 1, true}};
  d.hatches = {36, 18, -18, -36};
  d.boats = {{-4, 6, 4}};
  return d;
}

// ---- Painting the ship. The painter's transform puts the origin on the waterline at the
// middle of the ship, x towards the bow; a point (x, h) is drawn at (x, -h).
QPointF at(double x, double h) { return QPointF(x, -h); }

QPolygonF hullOutline(const Design& d, double keel) {
  const double half = d.length / 2;
  QPolygonF poly;
  // Stern: a cruiser stern on warships, an overhanging counter on merchant hulls.
  const double sternIn = d.merchant ? 7 : 3;
  poly << at(-half + sternIn, keel) << at(-half + sternIn, 0);
  poly << at(-half + sternIn * 0.35, deckHeight(d, -half) * 0.45);
  // Deck line from stern to bow, with the steps of forecastle and poop.
  for (double x = -half; x <= half + 0.01; x += 1.0) {
    double h = deckHeight(d, x);
    if (d.poopStep > 0 && x > d.poopTo && x - 1.0 <= d.poopTo) poly << at(x, h + d.poopStep);
    if (d.fcsleStep > 0 && x >= d.fcsleFrom && x - 1.0 < d.fcsleFrom)
      poly << at(x, h - d.fcsleStep);
    poly << at(x, h);
  }
  // Stem: raked on merchant hulls, almost upright on warships, a ram on old ones.
  if (d.merchant) {
    poly << at(half + 2.5, deckHeight(d, half)) << at(half - 4, 0) << at(half - 6, keel);
  } else if (d.ramBow) {
    poly << at(half - 1, deckHeight(d, half)) << at(half - 0.5, 2) << at(half + 2.5, 0)
         << at(half + 2, keel * 0.5) << at(half - 3, keel);
  } else {
    poly << at(half + 1.5, deckHeight(d, half)) << at(half - 1.5, 0) << at(half - 4, keel);
  }
  return poly;
}

struct Muzzle {
  QPointF point;  // ship coordinates, already as at(x, h)
  double dir;     // +1 towards the bow, -1 aft
  double flash;   // flash radius
};

void drawBlock(QPainter& p, const Design& d, const Palette& pal, const Block& b,
               const QColor& upper) {
  const double base = deckHeight(d, (b.x0 + b.x1) / 2);
  QPolygonF poly;
  poly << at(b.x0, base + b.h0 - 0.5) << at(b.x1, base + b.h0 - 0.5)
       << at(b.x1 - b.inset, base + b.h1) << at(b.x0 + b.inset, base + b.h1);
  QLinearGradient g(at(0, base + b.h1), at(0, base + b.h0));
  g.setColorAt(0, upper.lighter(112));
  g.setColorAt(1, upper.darker(112));
  p.setPen(QPen(pal.dark, 0.6));
  p.setBrush(g);
  p.drawPolygon(poly);
  if (b.windows && b.h1 - b.h0 >= 3) {
    p.setPen(Qt::NoPen);
    p.setBrush(withAlpha(pal.dark, 220));
    p.drawRect(QRectF(at(b.x0 + b.inset + 0.8, base + b.h1 - 1.0),
                      at(b.x1 - b.inset - 0.8, base + b.h1 - 2.1)));
  }
}

void drawMast(QPainter& p, const Design& d, const Palette& pal, const Mast& m) {
  const double base = deckHeight(d, m.x);
  const double lean = d.rake * (m.h1 - m.h0);
  const QPointF foot = at(m.x, base + m.h0);
  const QPointF head = at(m.x - lean, base + m.h1);
  // Stays to the ends of the ship, faint against the sky.
  p.setPen(QPen(withAlpha(pal.dark, 90), 0.45));
  const double half = d.length / 2;
  if (m.x > 0)
    p.drawLine(head, at(half - 2, deckHeight(d, half - 2)));
  else
    p.drawLine(head, at(-half + 2, deckHeight(d, -half + 2)));
  p.setPen(QPen(pal.dark, m.tripod ? 1.2 : 0.9, Qt::SolidLine, Qt::FlatCap));
  p.drawLine(foot, head);
  if (m.tripod) {
    p.setPen(QPen(pal.dark, 0.8));
    p.drawLine(at(m.x - 4, base + m.h0 - 2), at(m.x - lean * 0.6, base + m.h0 + (m.h1 - m.h0) * 0.6));
    p.drawLine(at(m.x + 4, base + m.h0 - 2), at(m.x - lean * 0.6, base + m.h0 + (m.h1 - m.h0) * 0.6));
  }
  // Yard.
  p.setPen(QPen(pal.dark, 0.7));
  const QPointF yard = at(m.x - lean * 0.85, base + m.h0 + (m.h1 - m.h0) * 0.85);
  p.drawLine(yard + QPointF(-3.5, 0), yard + QPointF(3.5, 0));
  if (m.top) {
    p.setPen(QPen(pal.dark, 0.5));
    p.setBrush(pal.upper.darker(108));
    const QPointF t = at(m.x - lean * 0.72, base + m.h0 + (m.h1 - m.h0) * 0.72);
    p.drawRect(QRectF(t.x() - 2.6, t.y() - 2.2, 5.2, 3.0));
  }
  if (m.derricks) {
    // Cargo booms resting at an angle towards the hatches, with their topping lifts.
    p.setPen(QPen(pal.dark, 0.8));
    const double dir = m.x > 0 ? 1 : -1;
    const QPointF heel = at(m.x, base + 3);
    const QPointF boomEnd = at(m.x + dir * 11, base + 11);
    const QPointF boomEnd2 = at(m.x - dir * 9, base + 9);
    p.drawLine(heel, boomEnd);
    p.drawLine(heel, boomEnd2);
    p.setPen(QPen(withAlpha(pal.dark, 120), 0.4));
    p.drawLine(head, boomEnd);
    p.drawLine(head, boomEnd2);
    // King posts.
    p.setPen(QPen(pal.dark, 0.9));
    p.drawLine(at(m.x + dir * 3, base), at(m.x + dir * 3, base + 6));
  }
}

void drawFunnel(QPainter& p, const Design& d, const Palette& pal, const Funnel& f,
                bool merchant) {
  const double base = deckHeight(d, f.x);
  const double lean = d.rake * (f.h1 - f.h0);
  QPolygonF poly;
  poly << at(f.x - f.w / 2, base + f.h0 - 0.5) << at(f.x + f.w / 2, base + f.h0 - 0.5)
       << at(f.x + f.w / 2 - lean, base + f.h1) << at(f.x - f.w / 2 - lean, base + f.h1);
  const QColor body = merchant ? pal.merchantFunnel : pal.upper.darker(104);
  QLinearGradient g(at(f.x - f.w / 2, 0), at(f.x + f.w / 2, 0));
  g.setColorAt(0, body.darker(118));
  g.setColorAt(0.45, body.lighter(110));
  g.setColorAt(1, body.darker(125));
  p.setPen(QPen(pal.dark, 0.6));
  p.setBrush(g);
  p.drawPolygon(poly);
  // Cap (and on merchant funnels the company band).
  auto band = [&](double from, double to, const QColor& c) {
    const double l0 = d.rake * (from - f.h0), l1 = d.rake * (to - f.h0);
    QPolygonF b;
    b << at(f.x - f.w / 2 - l0, base + from) << at(f.x + f.w / 2 - l0, base + from)
      << at(f.x + f.w / 2 - l1, base + to) << at(f.x - f.w / 2 - l1, base + to);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPolygon(b);
  };
  if (merchant) {
    band(f.h1 - 3.5, f.h1, pal.merchantCap);
  } else {
    band(f.h1 - 1.6, f.h1, QColor(32, 30, 30));
  }
}

QPointF drawTurret(QPainter& p, const Design& d, const Palette& pal, const Turret& t) {
  const double deck = deckHeight(d, t.x);
  const double base = deck + t.raise;
  const double s = t.size;
  const double dir = t.aft ? -1 : 1;
  if (t.raise > 1) {
    p.setPen(QPen(pal.dark, 0.6));
    p.setBrush(pal.upper.darker(115));
    p.drawRect(QRectF(at(t.x - s * 0.55, base), at(t.x + s * 0.55, deck - 0.5)));
  }
  const double hh = std::max(2.4, s * 0.7);
  // Barrels first, the gunhouse over their breeches.
  const double elev = 0.12;
  const QPointF start = at(t.x + dir * s * 0.55, base + hh * 0.55);
  const double len = d.gunLen * (s < 4 ? 0.9 : 1.0);
  const QPointF end = start + QPointF(dir * len, -len * elev);
  p.setPen(QPen(pal.gun.darker(120), d.barrelW * (t.barrels >= 2 ? 1.0 : 0.85),
                Qt::SolidLine, Qt::FlatCap));
  p.drawLine(start, end);
  if (t.barrels >= 2) {
    p.setPen(QPen(pal.gun.darker(150), 0.5));
    p.drawLine(start + QPointF(0, d.barrelW * 0.5), end + QPointF(0, d.barrelW * 0.5));
  }
  QPolygonF house;
  house << at(t.x - dir * s * 0.8, base) << at(t.x + dir * s * 0.85, base)
        << at(t.x + dir * s * 0.6, base + hh) << at(t.x - dir * s * 0.75, base + hh);
  QLinearGradient g(at(0, base + hh), at(0, base));
  g.setColorAt(0, pal.upper.lighter(104));
  g.setColorAt(0.25, pal.upper.darker(112));
  g.setColorAt(1, pal.upper.darker(140));
  p.setPen(QPen(pal.dark, 0.7));
  p.setBrush(g);
  p.drawPolygon(house);
  return end;
}

void drawLightGun(QPainter& p, const Design& d, const Palette& pal, const LightGun& lg) {
  const double base = deckHeight(d, lg.x) + lg.raise;
  const double dir = lg.aft ? -1 : 1;
  p.setPen(QPen(pal.gun.darker(120), 0.9, Qt::SolidLine, Qt::FlatCap));
  p.drawLine(at(lg.x, base + 1.2), at(lg.x + dir * 5, base + 1.8));
  p.setPen(QPen(pal.dark, 0.5));
  p.setBrush(pal.upper);
  QPolygonF shield;
  shield << at(lg.x - dir * 1.5, base) << at(lg.x + dir * 1.4, base)
         << at(lg.x + dir * 1.0, base + 2.2) << at(lg.x - dir * 1.2, base + 2.2);
  p.drawPolygon(shield);
}

void drawEnsign(QPainter& p, const Palette& pal, QPointF staffTop, double dir, double w,
                double h, int frame) {
  // The flag flies aft (away from dir) and ripples a little from frame to frame.
  const double flutter = (frame % 2 == 0) ? 0.5 : -0.5;
  QPolygonF flag;
  flag << staffTop << staffTop + QPointF(-dir * w * 0.5, flutter) << staffTop + QPointF(-dir * w, 0.3)
       << staffTop + QPointF(-dir * w, h + 0.3) << staffTop + QPointF(-dir * w * 0.5, h + flutter)
       << staffTop + QPointF(0, h);
  p.setPen(Qt::NoPen);
  p.setBrush(pal.ensign);
  p.drawPolygon(flag);
  p.setBrush(pal.ensignMark);
  p.drawRect(QRectF(staffTop + QPointF(-dir * w * 0.1, h * 0.4),
                    staffTop + QPointF(-dir * w * 0.95, h * 0.62)));
}

// The whole ship; returns the muzzles of the main guns for the flashes.
std::vector<Muzzle> drawShip(QPainter& p, const Design& d, const Palette& pal, int frame,
                             double keel = 0.0) {
  const double half = d.length / 2;
  const QColor upper = d.merchant ? pal.merchantUpper : pal.upper;
  std::vector<Muzzle> muzzles;

  for (const Mast& m : d.masts) drawMast(p, d, pal, m);
  for (const Funnel& f : d.funnels) drawFunnel(p, d, pal, f, d.merchant);

  // Boats on their davits.
  for (const Boat& b : d.boats) {
    const double base = deckHeight(d, b.x) + b.raise;
    p.setPen(QPen(pal.dark, 0.4));
    p.setBrush(QColor(222, 220, 210));
    p.drawRoundedRect(QRectF(at(b.x - b.len / 2, base + 2.0), at(b.x + b.len / 2, base + 0.6)),
                      1.0, 1.0);
  }
  for (const Block& b : d.blocks) drawBlock(p, d, pal, b, upper);

  if (d.catapult) {
    const double base = deckHeight(d, d.catapultX);
    p.setPen(QPen(pal.dark, 0.8));
    p.drawLine(at(d.catapultX - 7, base + 2.5), at(d.catapultX + 7, base + 2.5));
    // A floatplane on the catapult.
    p.setPen(QPen(pal.dark, 0.5));
    p.setBrush(pal.upper.lighter(105));
    p.drawEllipse(QRectF(at(d.catapultX - 4, base + 5.0), at(d.catapultX + 4, base + 3.2)));
    p.drawLine(at(d.catapultX - 1, base + 3.2), at(d.catapultX - 1, base + 2.5));
    p.drawLine(at(d.catapultX - 2.5, base + 5.6), at(d.catapultX + 1.5, base + 5.6));
    // The crane.
    p.setPen(QPen(pal.dark, 0.8));
    p.drawLine(at(d.catapultX - 9, base), at(d.catapultX - 9, base + 9));
    p.drawLine(at(d.catapultX - 9, base + 9), at(d.catapultX - 2, base + 6));
  }

  // Hull.
  const QPolygonF hull = hullOutline(d, keel);
  QLinearGradient hg(at(0, deckHeight(d, 0)), at(0, 0));
  hg.setColorAt(0, pal.hull.lighter(110));
  hg.setColorAt(1, pal.hull.darker(122));
  p.setPen(QPen(pal.dark, 0.6));
  p.setBrush(hg);
  p.drawPolygon(hull);
  if (keel < 0) {
    // Below the waterline: the antifouling red, seen only when the ship rolls over.
    QPainterPath hullPath;
    hullPath.addPolygon(hull);
    QPainterPath under;
    under.addRect(QRectF(at(-half - 10, 0), at(half + 10, keel - 2)));
    p.setPen(Qt::NoPen);
    p.setBrush(pal.bottom);
    p.drawPath(hullPath.intersected(under));
  }
  // Boot-topping along the waterline and a pale line along the deck edge.
  {
    QPainterPath hullPath;
    hullPath.addPolygon(hull);
    QPainterPath stripe;
    stripe.addRect(QRectF(at(-half - 10, 1.6), at(half + 10, -0.01)));
    p.setPen(Qt::NoPen);
    p.setBrush(pal.boot);
    p.drawPath(hullPath.intersected(stripe));
    QPolygonF edge;
    for (double x = -half + 1; x <= half; x += 1.0) edge << at(x, deckHeight(d, x) - 0.6);
    p.setPen(QPen(withAlpha(pal.hull.lighter(135), 200), 0.6));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(edge);
  }
  if (d.portholes) {
    p.setPen(Qt::NoPen);
    p.setBrush(withAlpha(pal.dark, 200));
    for (double x = -half + 10; x < half - 10; x += 3.0)
      p.drawRect(QRectF(at(x, deckHeight(d, x) - 2.0), QSizeF(0.9, 0.9)));
  }
  if (d.casemateTo > d.casemateFrom) {
    for (double x = d.casemateFrom; x <= d.casemateTo; x += d.casemateStep) {
      const double h = deckHeight(d, x) - 2.6;
      p.setPen(Qt::NoPen);
      p.setBrush(withAlpha(pal.dark, 200));
      p.drawRect(QRectF(at(x - 1.0, h + 0.8), QSizeF(2.0, 1.6)));
      p.setPen(QPen(pal.gun.darker(130), 0.7, Qt::SolidLine, Qt::FlatCap));
      p.drawLine(at(x + 0.8, h), at(x + 3.2, h + 0.2));
    }
  }
  // Anchor at the hawse.
  p.setPen(Qt::NoPen);
  p.setBrush(withAlpha(pal.dark, 210));
  p.drawEllipse(at(half - 6, deckHeight(d, half - 6) - 2.2), 1.0, 0.8);

  for (double x : d.hatches) {
    const double h = deckHeight(d, x);
    p.setPen(QPen(pal.dark, 0.4));
    p.setBrush(pal.merchantUpper.darker(130));
    p.drawRect(QRectF(at(x - 3, h + 1.4), at(x + 3, h - 0.2)));
  }
  for (const Tube& t : d.tubes) {
    const double h = deckHeight(d, t.x);
    p.setPen(QPen(pal.dark, 0.5));
    p.setBrush(pal.gun);
    p.drawRect(QRectF(at(t.x - 4.5, h + 2.6), at(t.x + 4.5, h + 1.2)));
    p.drawRect(QRectF(at(t.x - 1, h + 1.2), at(t.x + 1, h - 0.2)));
  }
  for (const LightGun& lg : d.lightGuns) drawLightGun(p, d, pal, lg);
  for (const Turret& t : d.turrets) {
    const QPointF end = drawTurret(p, d, pal, t);
    double r = d.flash;
    muzzles.push_back({end, t.aft ? -1.0 : 1.0, r});
  }

  // Jack staff and ensign: on the stern staff, and larger at the aftmost masthead.
  if (pal.showEnsign) {
    const double sx = -half + (d.merchant ? 1.5 : 2.0);
    const double sh = deckHeight(d, sx);
    p.setPen(QPen(pal.dark, 0.6));
    p.drawLine(at(sx, sh), at(sx, sh + 6));
    drawEnsign(p, pal, at(sx, sh + 6), 1, 4.5, 3.0, frame);
    if (!d.masts.empty()) {
      const Mast& m = d.masts.back();
      const double base = deckHeight(d, m.x);
      const double lean = d.rake * (m.h1 - m.h0);
      drawEnsign(p, pal, at(m.x - lean, base + m.h1), 1, 6.5, 4.0, frame + 1);
    }
  }
  return muzzles;
}

// ---- Smoke, fire and water.
void puff(QPainter& p, QPointF c, double r, const QColor& colour, int alpha) {
  if (r <= 0.2 || alpha <= 0) return;
  QRadialGradient g(c, r);
  g.setColorAt(0, withAlpha(colour, alpha));
  g.setColorAt(0.55, withAlpha(colour, alpha * 3 / 4));
  g.setColorAt(1, withAlpha(colour, 0));
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  p.drawEllipse(c, r, r);
}

void muzzleFlash(QPainter& p, QPointF m, double dir, double r) {
  // The fireball leaps out along the bore; a glare surrounds it.
  const QPointF c = m + QPointF(dir * r * 0.55, -r * 0.05);
  puff(p, c, r * 1.9, QColor(255, 170, 60), 90);
  QRadialGradient g(c, r);
  g.setColorAt(0, QColor(255, 255, 235, 255));
  g.setColorAt(0.3, QColor(255, 236, 120, 250));
  g.setColorAt(0.65, QColor(250, 140, 40, 220));
  g.setColorAt(1, QColor(220, 80, 20, 0));
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  p.drawEllipse(c, r * 1.25, r * 0.8);
}

// Cordite smoke of one gun: a cluster of puffs that swells and drifts aft and upwards.
void corditeSmoke(QPainter& p, QPointF m, double dir, double r, double age, std::uint32_t seed) {
  FixedRandom rnd(seed);
  const QColor smoke(196, 182, 160);
  const QColor dark(120, 108, 96);
  const int n = 6;
  for (int i = 0; i < n; ++i) {
    const double ox = rnd.range(-0.4, 1.4) * r;
    const double oy = rnd.range(-0.7, 0.4) * r;
    const double rr = r * rnd.range(0.55, 0.9);
    const QPointF c = m + QPointF(dir * ox * (1 + age * 0.6) - dir * age * r * 1.6,
                                  oy * (1 + age * 0.4) - age * r * 0.7);
    const double rad = rr * (1 + age * 0.7);
    const int a = static_cast<int>(230 * std::pow(0.52, age));
    puff(p, c + QPointF(0.6, 0.8), rad, dark, a / 2);
    puff(p, c, rad, smoke, a);
  }
}

void funnelSmoke(QPainter& p, const Design& d, const Funnel& f, int frame, const QColor& colour,
                 int strength, std::uint32_t seed) {
  const double base = deckHeight(d, f.x);
  const double lean = d.rake * (f.h1 - f.h0);
  const QPointF top = at(f.x - lean, base + f.h1 + 0.5);
  FixedRandom rnd(seed);
  // Puffs leave the funnel one after another and stream aft; each frame moves the stream
  // a quarter of the way from one puff to the next.
  const double spacing = 6.0;
  for (int i = 7; i >= 0; --i) {
    const double s = i + frame / 4.0;
    const double wob = rnd.range(-1.0, 1.0);
    const QPointF c = top + QPointF(-s * spacing - 1.0, -s * 1.6 - std::sqrt(s) * 2.0 + wob);
    const double r = f.w * 0.45 + s * 1.25;
    const int a = static_cast<int>(strength * std::pow(0.78, s));
    puff(p, c, r, colour, a);
  }
}

void paintSkyAndSea(QPainter& p, std::uint32_t seed, int frame, bool dusk) {
  QLinearGradient sky(0, 0, 0, HORIZON_Y);
  sky.setColorAt(0, EDGE_COLOUR);
  sky.setColorAt(0.55, dusk ? QColor(150, 140, 136) : QColor(132, 150, 166));
  sky.setColorAt(1, dusk ? QColor(222, 190, 150) : QColor(214, 210, 194));
  p.fillRect(QRectF(0, 0, FRAME_W, HORIZON_Y + 0.5), sky);

  // Clouds: soft banks lit from above, the same in every frame of a picture.
  FixedRandom rnd(seed * 2654435761u + 11u);
  for (int i = 0; i < 9; ++i) {
    const double cx = rnd.range(-10, FRAME_W + 10);
    const double cy = rnd.range(8, HORIZON_Y - 14);
    const double w = rnd.range(18, 46);
    const double h = rnd.range(3, 7);
    const int a = static_cast<int>(rnd.range(50, 110));
    QRadialGradient g(QPointF(cx, cy), w);
    g.setColorAt(0, QColor(236, 232, 222, a));
    g.setColorAt(1, QColor(236, 232, 222, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.save();
    p.translate(cx, cy);
    p.scale(1.0, h / w);
    p.translate(-cx, -cy);
    p.drawEllipse(QPointF(cx, cy), w, w);
    p.restore();
    QRadialGradient s(QPointF(cx + 4, cy + h * 0.8), w * 0.8);
    s.setColorAt(0, QColor(90, 100, 112, a / 3));
    s.setColorAt(1, QColor(90, 100, 112, 0));
    p.save();
    p.translate(cx, cy + h * 0.8);
    p.scale(1.0, 0.5 * h / w);
    p.translate(-cx, -(cy + h * 0.8));
    p.setBrush(s);
    p.drawEllipse(QPointF(cx + 4, cy + h * 0.8), w * 0.8, w * 0.8);
    p.restore();
  }

  QLinearGradient sea(0, HORIZON_Y, 0, FRAME_H);
  sea.setColorAt(0, QColor(112, 130, 138));
  sea.setColorAt(0.08, QColor(92, 112, 124));
  sea.setColorAt(1, EDGE_COLOUR);
  p.fillRect(QRectF(0, HORIZON_Y, FRAME_W, FRAME_H - HORIZON_Y), sea);
  // Haze along the horizon.
  QLinearGradient haze(0, HORIZON_Y - 4, 0, HORIZON_Y + 3);
  haze.setColorAt(0, QColor(226, 222, 206, 0));
  haze.setColorAt(0.6, QColor(226, 222, 206, 110));
  haze.setColorAt(1, QColor(226, 222, 206, 0));
  p.fillRect(QRectF(0, HORIZON_Y - 4, FRAME_W, 7), haze);

  // Wave crests: short strokes, longer and further apart towards the viewer; they travel
  // a little from frame to frame.
  FixedRandom waves(seed * 40503u + 7u);
  for (int i = 0; i < 150; ++i) {
    const double t = waves.next();
    const double y = HORIZON_Y + 1.5 + (FRAME_H - HORIZON_Y) * t * t;
    const double depth = (y - HORIZON_Y) / (FRAME_H - HORIZON_Y);
    const double len = 2 + depth * 10 * waves.range(0.5, 1.2);
    const double x = waves.range(-10, FRAME_W + 10) + frame * (0.5 + depth * 1.5);
    const bool light = waves.next() < 0.55;
    QColor c = light ? QColor(180, 196, 200) : QColor(40, 56, 70);
    c.setAlpha(static_cast<int>((light ? 70 : 90) + depth * 60));
    p.setPen(QPen(c, 0.5 + depth * 0.7, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(x, y), QPointF(x + len, y));
  }
}

// Bow wave, foam along the side and the wake astern. `speed` 0..1 scales it.
void paintWake(QPainter& p, const Design& d, int frame, double speed, std::uint32_t seed) {
  const double half = d.length / 2;
  FixedRandom rnd(seed * 9176u + static_cast<std::uint32_t>(frame) * 131u + 3u);
  const QColor foam(236, 240, 238);
  // Wake: a widening band of broken water astern.
  for (int i = 0; i < 40; ++i) {
    const double t = rnd.next();
    const double x = -half + 2 - t * 46 * speed;
    const double y = rnd.range(-0.6, 1.2 + t * 3.5);
    const double len = rnd.range(2, 6);
    p.setPen(QPen(withAlpha(foam, static_cast<int>(190 * (1 - t) + 20)), rnd.range(0.5, 1.3),
                  Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(x, y), QPointF(x - len, y + 0.2));
  }
  // Along the waterline.
  for (int i = 0; i < 30; ++i) {
    const double x = rnd.range(-half + 3, half - 6);
    const double len = rnd.range(2, 6);
    p.setPen(QPen(withAlpha(foam, static_cast<int>(rnd.range(80, 170) * speed)), 0.8,
                  Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(x, rnd.range(-0.2, 0.8)), QPointF(x + len, 0.2));
  }
  // Bow wave: white water thrown up at the stem and falling away aft.
  const double stem = half - (d.merchant ? 4 : 1.5);
  const double rise = (2.2 + 0.6 * (frame % 2)) * speed;
  QPolygonF wave;
  wave << QPointF(stem + 1.5, 0.8) << QPointF(stem + 0.5, -rise)
       << QPointF(stem - 4, -rise * 0.6) << QPointF(stem - 14 * speed - 2, 0.2)
       << QPointF(stem - 8, 1.2);
  QLinearGradient g(QPointF(stem, 0), QPointF(stem - 16, 0));
  g.setColorAt(0, withAlpha(foam, 240));
  g.setColorAt(1, withAlpha(foam, 0));
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  p.drawPolygon(wave);
}

// Dark reflection of the hull on the water just under it.
void paintReflection(QPainter& p, const Design& d) {
  const double half = d.length / 2;
  QLinearGradient g(0, 0, 0, 5);
  g.setColorAt(0, QColor(20, 28, 36, 150));
  g.setColorAt(1, QColor(20, 28, 36, 0));
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  p.drawRect(QRectF(-half + 4, 0, d.length - 8, 5));
}

void splash(QPainter& p, QPointF base, double h, int alpha) {
  QPolygonF col;
  col << base + QPointF(-1.6, 0) << base + QPointF(-0.7, -h) << base + QPointF(0.2, -h * 1.08)
      << base + QPointF(0.9, -h * 0.9) << base + QPointF(1.6, 0);
  QLinearGradient g(base + QPointF(0, -h), base);
  g.setColorAt(0, QColor(236, 240, 240, alpha / 2));
  g.setColorAt(1, QColor(240, 244, 244, alpha));
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  p.drawPolygon(col);
}

// Kind of picture.
enum class Kind { firing, steaming, sinking, unknown };

struct PictureLook {
  Kind kind;
  Design design;
  Palette palette;
};

bool lookFor(int n, PictureLook* out) {
  int side = -1, type = -1;
  if (n == 81 || (n >= 83 && n <= 88)) {
    side = 0;
    type = n - 80;
  } else if (n == 91 || (n >= 93 && n <= 98)) {
    side = 1;
    type = n - 90;
  }
  if (side >= 0) {
    out->palette = paletteForSide(side);
    out->kind = Kind::firing;
    switch (type) {
      case 8: out->design = battleship(); break;
      case 7: out->design = battlecruiser(); break;
      case 6: out->design = heavyCruiser(); break;
      case 5: out->design = lightCruiser(); break;
      case 4: out->design = destroyer(); break;
      case 3: out->design = transport(); out->kind = Kind::steaming; break;
      default: out->design = auxiliaryCruiser(); break;
    }
    return true;
  }
  switch (n) {
    case 0:
    case 1:
      out->palette = paletteForSide(n);
      out->design = genericWarship();
      out->kind = Kind::firing;
      return true;
    case 257:
    case 258:
      out->palette = paletteForSide(n - 257);
      out->design = genericMerchant();
      out->kind = Kind::firing;
      return true;
    case 255:
      out->palette = neutralPalette();
      out->design = genericWarship();
      out->kind = Kind::sinking;
      return true;
    case 256:
      out->palette = neutralPalette();
      out->design = genericWarship();
      out->kind = Kind::unknown;
      return true;
    default:
      return false;
  }
}

// Side 1 steams from right to left, side 0 from left to right: they face each other.
double facingFor(int n) {
  if (n == 1 || n == 258 || (n >= 91 && n <= 98)) return -1.0;
  return 1.0;
}

void paintFiringFrame(QPainter& p, const PictureLook& s, int n, int frame) {
  const Design& d = s.design;
  const double facing = facingFor(n);
  const std::uint32_t seed = static_cast<std::uint32_t>(n) * 7919u + 17u;
  const bool merchant = d.merchant;
  const QColor coalSmoke(64, 60, 58);

  // Distant fall of shot from the previous salvo, on the horizon ahead of the broadside.
  if (s.kind == Kind::firing && frame >= 2) {
    FixedRandom rnd(seed + 5u);
    const double x0 = SHIP_CX + facing * rnd.range(-30, 30);
    for (int i = 0; i < 3; ++i) {
      const double h = (frame == 2 ? 5.0 : 8.0) * rnd.range(0.7, 1.1);
      splash(p, QPointF(x0 + i * 4.0 - 4.0, HORIZON_Y + 1.0), h, frame == 2 ? 200 : 150);
    }
  }

  p.save();
  p.translate(SHIP_CX, WATER_Y);
  p.scale(facing, VERTICAL);
  paintReflection(p, d);
  paintWake(p, d, frame, merchant ? 0.7 : 1.0, seed);
  // Funnel smoke behind the upperworks.
  for (std::size_t i = 0; i < d.funnels.size(); ++i)
    funnelSmoke(p, d, d.funnels[i], frame, coalSmoke, merchant ? 200 : 150,
                seed + static_cast<std::uint32_t>(i) * 101u);
  const std::vector<Muzzle> muzzles = drawShip(p, d, s.palette, frame);

  if (s.kind == Kind::firing && frame >= 1) {
    // Frame 0 is the moment before (it is also the portrait the information window shows);
    // 1: the broadside; 2: the fireballs die in a burst of cordite smoke and the light guns
    // join in; 3: the smoke swells and drifts aft.
    for (std::size_t i = 0; i < muzzles.size(); ++i) {
      const Muzzle& m = muzzles[i];
      const std::uint32_t gs = seed + 1000u + static_cast<std::uint32_t>(i) * 37u;
      if (frame == 1) {
        corditeSmoke(p, m.point, m.dir, m.flash * 0.6, 0.0, gs);
        muzzleFlash(p, m.point, m.dir, m.flash);
      } else {
        corditeSmoke(p, m.point, m.dir, m.flash * 0.75, frame - 1.6, gs);
        if (frame == 2) muzzleFlash(p, m.point + QPointF(m.dir * m.flash * 0.9, 0), m.dir,
                                    m.flash * 0.45);
      }
    }
    for (std::size_t i = 0; i < d.lightGuns.size(); ++i) {
      const LightGun& lg = d.lightGuns[i];
      const double dir = lg.aft ? -1 : 1;
      const QPointF m = at(lg.x + dir * 5, deckHeight(d, lg.x) + lg.raise + 1.8);
      if (frame == 2) muzzleFlash(p, m, dir, 4.0);
      if (frame == 3)
        corditeSmoke(p, m, dir, 2.5, 0.9, seed + 3000u + static_cast<std::uint32_t>(i));
    }
    // The glare of the salvo on the water.
    if (frame == 1) {
      QRadialGradient glow(QPointF(0, 1), d.length * 0.55);
      glow.setColorAt(0, QColor(255, 190, 110, 40));
      glow.setColorAt(1, QColor(255, 190, 110, 0));
      p.setPen(Qt::NoPen);
      p.setBrush(glow);
      p.drawEllipse(QRectF(-d.length * 0.6, -1, d.length * 1.2, 6));
    }
  }
  p.restore();
}

void paintSinkingFrame(QPainter& p, const PictureLook& s, int n, int frame) {
  const Design& d = s.design;
  const std::uint32_t seed = static_cast<std::uint32_t>(n) * 7919u + 17u;
  // Going down by the stern: the bow rises and the hull slides under.
  static const double angle[4] = {4, 13, 27, 46};
  static const double sink[4] = {1.5, 5, 11, 21};
  static const double pivotX = 2;

  QTransform ship;
  ship.translate(SHIP_CX + pivotX, WATER_Y + sink[frame]);
  ship.rotate(-angle[frame]);
  ship.translate(-pivotX, 0);
  ship.scale(1.0, VERTICAL);

  // The ship on its own layer, cut off at the surface.
  QImage layer(FRAME_W, FRAME_H, QImage::Format_ARGB32_Premultiplied);
  layer.fill(Qt::transparent);
  {
    QPainter lp(&layer);
    lp.setRenderHint(QPainter::Antialiasing);
    lp.setTransform(ship);
    drawShip(lp, d, s.palette, frame, -7.0);
    // Fire amidships while she is still afloat.
    if (frame <= 2) {
      const QPointF fire = at(-6, deckHeight(d, -6) + 2);
      puff(lp, fire, 9 - frame * 2, QColor(255, 150, 40), 200);
      puff(lp, fire + QPointF(-2, -1), 5 - frame, QColor(255, 240, 160), 230);
    }
    lp.setCompositionMode(QPainter::CompositionMode_DestinationOut);
    lp.resetTransform();
    lp.fillRect(QRectF(0, WATER_Y + 0.6, FRAME_W, FRAME_H), Qt::black);
  }
  p.drawImage(0, 0, layer);

  // Where the hull meets the water: foam and a ring of disturbed sea.
  const QPolygonF outline = ship.map(hullOutline(d, -7.0));
  double left = 1e9, right = -1e9;
  for (int i = 0; i < outline.size(); ++i) {
    const QPointF a = outline[i], b = outline[(i + 1) % outline.size()];
    if ((a.y() - WATER_Y) * (b.y() - WATER_Y) <= 0 && a.y() != b.y()) {
      const double x = a.x() + (b.x() - a.x()) * (WATER_Y - a.y()) / (b.y() - a.y());
      left = std::min(left, x);
      right = std::max(right, x);
    }
  }
  FixedRandom rnd(seed + static_cast<std::uint32_t>(frame) * 71u);
  if (left <= right) {
    const double mid = (left + right) / 2;
    const double w = std::min((right - left) / 2, 26.0) + 4 + frame * 5;
    QRadialGradient g(QPointF(mid, WATER_Y + 1), w);
    g.setColorAt(0, QColor(236, 240, 238, 200));
    g.setColorAt(0.7, QColor(220, 230, 230, 120));
    g.setColorAt(1, QColor(220, 230, 230, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(QPointF(mid, WATER_Y + 1), w, 3.0 + frame * 0.8);
    for (int i = 0; i < 10 + frame * 6; ++i) {
      const double x = mid + rnd.range(-w, w);
      const double y = WATER_Y + rnd.range(-1.0, 3.5);
      p.setPen(QPen(QColor(245, 248, 246, static_cast<int>(rnd.range(120, 230))),
                    rnd.range(0.6, 1.4), Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(x, y), QPointF(x + rnd.range(1.5, 4.5), y));
    }
    // Spray thrown up as air bursts from the hull.
    if (frame >= 1) splash(p, QPointF(left + 2, WATER_Y + 0.5), 4 + frame * 2.5, 190);
    if (frame >= 2) splash(p, QPointF(mid + 3, WATER_Y + 0.5), 3 + frame * 1.5, 170);
  }
  // Wreckage afloat.
  for (int i = 0; i < 4 + frame * 3; ++i) {
    const double x = SHIP_CX + rnd.range(-60, 30);
    const double y = WATER_Y + rnd.range(1.0, 12.0);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(48, 40, 34, 220));
    p.drawRect(QRectF(x, y, rnd.range(1.0, 2.6), 0.9));
  }
  // A column of black smoke from the fires, leaning downwind.
  const QPointF source = ship.map(at(-6, deckHeight(d, -6) + 3));
  const QPointF base(source.x(), std::min(source.y(), WATER_Y - 1));
  FixedRandom billow(seed + 4242u);
  for (int i = 11; i >= 0; --i) {
    const double t = i + frame * 0.5;
    const double jx = billow.range(-2.5, 2.5), jy = billow.range(-2.0, 2.0);
    const double r = (4.0 + t * 1.5) * billow.range(0.8, 1.2);
    const QPointF c = base + QPointF(-t * 4.0 - t * t * 0.12 + jx, -t * 5.0 + jy);
    const int a = static_cast<int>((frame == 3 ? 150 : 215) * std::pow(0.85, t));
    puff(p, c + QPointF(1.2, 1.2), r * 1.1, QColor(18, 16, 16), a / 2);
    puff(p, c, r, QColor(46, 42, 40), a);
    puff(p, c + QPointF(-r * 0.3, -r * 0.35), r * 0.55, QColor(96, 90, 86), a / 3);
  }
}

void paintUnknownFrame(QPainter& p, const PictureLook& s, int n, int frame) {
  const Design& d = s.design;
  const std::uint32_t seed = static_cast<std::uint32_t>(n) * 7919u + 17u;
  p.save();
  p.translate(SHIP_CX, WATER_Y - 4);
  p.scale(0.85, 0.85);
  paintReflection(p, d);
  paintWake(p, d, frame, 0.6, seed);
  for (std::size_t i = 0; i < d.funnels.size(); ++i)
    funnelSmoke(p, d, d.funnels[i], frame, QColor(90, 90, 92), 130,
                seed + static_cast<std::uint32_t>(i) * 101u);
  drawShip(p, d, s.palette, frame);
  p.restore();
  // Sea mist drifting across: the ship is only a shape in it.
  FixedRandom rnd(seed + 77u);
  p.fillRect(QRectF(0, 0, FRAME_W, FRAME_H), QColor(196, 200, 202, 105));
  for (int i = 0; i < 12; ++i) {
    const double x = rnd.range(-20, FRAME_W + 20) + frame * 2.5;
    const double y = rnd.range(30, FRAME_H - 4);
    puff(p, QPointF(x, y), rnd.range(14, 30), QColor(214, 218, 218), 90);
  }
}

}  // namespace

int shipFrameTop(int frame) {
  return static_cast<int>(std::lround(frame * SHIP_FRAME_STEP_TWIPS / 15.0));
}

std::vector<int> shipPictureNumbers() {
  std::vector<int> numbers = {0, 1};
  for (int base : {80, 90})
    for (int type : {1, 3, 4, 5, 6, 7, 8}) numbers.push_back(base + type);
  for (int n : {255, 256, 257, 258}) numbers.push_back(n);
  return numbers;
}

QImage shipPicture(int n) {
  PictureLook look;
  if (!lookFor(n, &look)) return QImage();
  QImage strip(SHIP_PICTURE_WIDTH, SHIP_PICTURE_HEIGHT, QImage::Format_RGB32);
  strip.fill(EDGE_COLOUR);
  for (int frame = 0; frame < SHIP_PICTURE_FRAMES; ++frame) {
    QImage img(FRAME_W, FRAME_H, QImage::Format_RGB32);
    {
      QPainter p(&img);
      p.setRenderHint(QPainter::Antialiasing);
      // One sky and sea for every picture: the pictures differ only in what happens on it.
      paintSkyAndSea(p, 1905u, frame, look.kind == Kind::sinking);
      switch (look.kind) {
        case Kind::firing:
        case Kind::steaming: paintFiringFrame(p, look, n, frame); break;
        case Kind::sinking: paintSinkingFrame(p, look, n, frame); break;
        case Kind::unknown: paintUnknownFrame(p, look, n, frame); break;
      }
    }
    QPainter sp(&strip);
    const int top = shipFrameTop(frame);
    sp.drawImage(0, top, img);
    // The strip is wider than the window and the frames stand a little more than a window
    // apart: the columns and rows that are never shown carry on the frame's right edge and
    // the mean colour of its bottom row, so the strip reads as one picture.
    sp.drawImage(QRectF(FRAME_W, top, SHIP_PICTURE_WIDTH - FRAME_W, FRAME_H), img,
                 QRectF(FRAME_W - 1, 0, 1, FRAME_H));
    const int next = frame + 1 < SHIP_PICTURE_FRAMES ? shipFrameTop(frame + 1) : SHIP_PICTURE_HEIGHT;
    if (next > top + FRAME_H) {
      long r = 0, g = 0, b = 0;
      for (int x = 0; x < FRAME_W; ++x) {
        const QRgb px = img.pixel(x, FRAME_H - 1);
        r += qRed(px), g += qGreen(px), b += qBlue(px);
      }
      sp.fillRect(QRect(0, top + FRAME_H, SHIP_PICTURE_WIDTH, next - top - FRAME_H),
                  QColor(static_cast<int>(r / FRAME_W), static_cast<int>(g / FRAME_W),
                         static_cast<int>(b / FRAME_W)));
    }
  }
  return strip;
}

bool writeShipPictures(const std::filesystem::path& dir, std::string* error) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (!std::filesystem::is_directory(dir, ec)) {
    if (error) *error = "艦船画像のフォルダを作れません: " + dir.string();
    return false;
  }
  for (int n : shipPictureNumbers()) {
    const QImage strip = shipPicture(n).convertToFormat(QImage::Format_RGB888);
    if (!art::saveImage(strip, dir / ("unit" + std::to_string(n) + ".bmp"), "bmp", error))
      return false;
  }
  return true;
}

}  // namespace volcane
