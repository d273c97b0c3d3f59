/*
 * Paints the title picture, the version picture and the mouse cursor with QPainter, and writes
 * them out as two bitmaps and an icon. The two pictures are built back to front: sky, a blurred
 * cloud layer, the sea with its wave strokes, then ships, splashes and effects, each later layer
 * covering the earlier ones. One FixedRandom seeded with a constant is passed by reference through
 * the helpers, so adding, removing or reordering any draw changes every random value taken after
 * it. softLayer gives clouds and smoke their haze by painting at quarter size and enlarging.
 * splashColumn uses its own generator, so splashes leave the shared sequence untouched.
 */
#include "art/title_pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

#include "art/art_common.h"

namespace volcane::art {

namespace {

// Smooth pixmap transform matters for softLayer, where it filters the enlarged quarter-size layer
// into a blur; cursorPicture does not call this and switches antialiasing itself.
void prepare(QPainter& p) {
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setRenderHint(QPainter::SmoothPixmapTransform, true);
}

// A soft cloud of smoke or vapour: overlapping round puffs.
void smokeCloud(QPainter& p, FixedRandom& rnd, QPointF centre, double size, QColor light,
                QColor dark, int puffs) {
  // Each puff centre lies within ±size across and ±size/2 up or down; its radius is 0.45 to 0.85
  // of size.
  p.setPen(Qt::NoPen);
  for (int i = 0; i < puffs; ++i) {
    const QPointF c = centre + QPointF(rnd.range(-size, size), rnd.range(-size * 0.5, size * 0.5));
    const double r = size * rnd.range(0.45, 0.85);
    // The gradient centre sits up and to the left of the puff, so each puff looks lit from the
    // upper left. The gradient's radius of 1.2r lets the far edge reach the transparent stop.
    QRadialGradient g(c - QPointF(r * 0.3, r * 0.4), r * 1.2);
    g.setColorAt(0, light);
    g.setColorAt(0.7, dark);
    // The edge keeps the dark colour with zero alpha, so the fade thins out without drifting
    // towards black.
    QColor edge = dark;
    edge.setAlpha(0);
    g.setColorAt(1, edge);
    p.setBrush(g);
    p.drawEllipse(c, r, r);
  }
}

// The ellipse is 1.4·size wide but only 0.8·size high, while the gradient radius is size. The left
// and right ends therefore reach the fully transparent last stop, leaving a flat horizontal flare.
void muzzleFlash(QPainter& p, QPointF at, double size) {
  QRadialGradient g(at, size);
  g.setColorAt(0, QColor(255, 255, 235, 255));
  g.setColorAt(0.25, QColor(255, 230, 120, 245));
  g.setColorAt(0.55, QColor(255, 130, 30, 190));
  g.setColorAt(1, QColor(220, 60, 10, 0));
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  p.drawEllipse(at, size * 1.4, size * 0.8);
}

// A shell splash: a column of white water that widens as it rises and breaks into spray at
// the top, with a foaming base. `seed` varies the spray.
void splashColumn(QPainter& p, QPointF base, double height, double width, int alpha = 235,
                  std::uint32_t seed = 1) {
  // A local generator seeded from seed, independent of the caller's rnd, so the same seed always
  // gives the same spray.
  FixedRandom rnd(seed);
  const double x = base.x(), y = base.y();
  QPainterPath col;
  // The column is 0.56·width wide at the base and widens to 1.2·width at 0.82·height. For width 20
  // that is 11.2 px at the water and 24 px at the top.
  col.moveTo(x - width * 0.28, y);
  col.cubicTo(x - width * 0.3, y - height * 0.4, x - width * 0.45, y - height * 0.7,
              x - width * 0.6, y - height * 0.82);
  col.lineTo(x + width * 0.6, y - height * 0.82);
  col.cubicTo(x + width * 0.45, y - height * 0.7, x + width * 0.3, y - height * 0.4,
              x + width * 0.28, y);
  col.closeSubpath();
  // The gradient runs across the column, from warm on the left to shadowed on the right.
  QLinearGradient g(x - width / 2, 0, x + width / 2, 0);
  g.setColorAt(0, QColor(255, 232, 206, alpha));
  g.setColorAt(0.55, QColor(236, 236, 244, alpha));
  g.setColorAt(1, QColor(140, 140, 170, alpha));
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  p.drawPath(col);
  // The broken top: many small, half-transparent puffs.
  for (int i = 0; i < 14; ++i) {
    // One t drives both height and spread. At t=0 a puff sits at 0.78·height within ±0.36·width;
    // at t=1 it sits at 1.02·height within ±0.72·width, so the top flares out.
    const double t = rnd.next();
    const QPointF at(x + rnd.range(-0.6, 0.6) * width * (0.6 + t * 0.6),
                     y - height * (0.78 + t * 0.24));
    const double r = width * rnd.range(0.16, 0.32);
    QRadialGradient rg(at - QPointF(r * 0.4, r * 0.4), r * 1.4);
    // Integer arithmetic: with alpha 235 the core is 188 and the rim 78.
    rg.setColorAt(0, QColor(255, 248, 238, alpha * 4 / 5));
    rg.setColorAt(1, QColor(170, 170, 196, alpha / 3));
    p.setBrush(rg);
    p.drawEllipse(at, r, r);
  }
  // Falling spray.
  p.setBrush(QColor(240, 240, 250, alpha / 2));
  // Ten drops, each 0.6 by 0.9 px, scattered between 20% and 80% of the height and ±0.9·width to
  // either side.
  for (int i = 0; i < 10; ++i)
    p.drawEllipse(QPointF(x + rnd.range(-0.9, 0.9) * width, y - height * rnd.range(0.2, 0.8)),
                  0.6, 0.9);
  p.setBrush(QColor(235, 240, 250, alpha * 2 / 3));
  // The +1 keeps the foam at least a pixel tall on narrow columns; width 5 gives 1.8 px.
  p.drawEllipse(QPointF(x, y), width * 1.1, width * 0.16 + 1);
}

// Distant ship on the horizon, bow to the right.
void distantShip(QPainter& p, double x, double horizon, double length, const QColor& c) {
  // Every coordinate is a multiple of length, so the silhouette scales as one piece. Its tallest
  // point is 0.2·length above the horizon, at 0.58 to 0.66 along.
  QPainterPath s;
  s.moveTo(x, horizon);
  s.lineTo(x + length, horizon);
  s.lineTo(x + length * 1.04, horizon - length * 0.07);
  s.lineTo(x + length * 0.72, horizon - length * 0.06);
  s.lineTo(x + length * 0.66, horizon - length * 0.2);
  s.lineTo(x + length * 0.58, horizon - length * 0.2);
  s.lineTo(x + length * 0.55, horizon - length * 0.1);
  s.lineTo(x + length * 0.45, horizon - length * 0.1);
  s.lineTo(x + length * 0.42, horizon - length * 0.17);
  s.lineTo(x + length * 0.37, horizon - length * 0.17);
  s.lineTo(x + length * 0.35, horizon - length * 0.06);
  s.lineTo(x - length * 0.02, horizon - length * 0.06);
  s.closeSubpath();
  p.setPen(Qt::NoPen);
  p.setBrush(c);
  p.drawPath(s);
}

void sky(QPainter& p, int w, double horizon, bool dusk) {
  QLinearGradient g(0, 0, 0, horizon);
  if (dusk) {
    g.setColorAt(0, QColor(10, 12, 34));
    g.setColorAt(0.45, QColor(36, 30, 70));
    g.setColorAt(0.75, QColor(118, 56, 62));
    g.setColorAt(1, QColor(232, 128, 60));
  } else {
    g.setColorAt(0, QColor(86, 128, 178));
    g.setColorAt(0.6, QColor(160, 190, 214));
    g.setColorAt(1, QColor(222, 226, 222));
  }
  // Filling to horizon + 1 overlaps the sea by a row, so a fractional horizon leaves no gap.
  p.fillRect(QRectF(0, 0, w, horizon + 1), g);
}

void sea(QPainter& p, int w, int h, double horizon, bool dusk, FixedRandom& rnd) {
  QLinearGradient g(0, horizon, 0, h);
  if (dusk) {
    g.setColorAt(0, QColor(96, 60, 70));
    g.setColorAt(0.12, QColor(40, 40, 68));
    g.setColorAt(1, QColor(6, 14, 30));
  } else {
    g.setColorAt(0, QColor(120, 150, 170));
    g.setColorAt(0.2, QColor(52, 88, 126));
    g.setColorAt(1, QColor(18, 42, 78));
  }
  p.fillRect(QRectF(0, horizon, w, h - horizon), g);
  // Wave crests: short strokes, longer and brighter towards the viewer.
  for (int i = 0; i < 420; ++i) {
    const double t = rnd.next();
    // Squaring t crowds strokes towards the horizon, as perspective would. For example t=0.5 puts
    // a stroke only a quarter of the way down the sea.
    const double y = horizon + 2 + t * t * (h - horizon);
    // depth runs from about 0 at the horizon to about 1 at the bottom and scales stroke length,
    // width and opacity.
    const double depth = (y - horizon) / (h - horizon);
    const double x = rnd.range(-10, w + 10);
    const double len = 3 + depth * rnd.range(8, 26);
    const bool light = rnd.next() < 0.55;
    QColor c = light ? (dusk ? QColor(170, 110, 110) : QColor(200, 220, 236))
                     : QColor(0, 6, 18);
    // Light strokes get alpha 40 to 100 and dark ones 70 to 130, stronger nearer the viewer.
    c.setAlpha(static_cast<int>((light ? 40 : 70) + depth * 60));
    p.setPen(QPen(c, 0.6 + depth * 1.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(x, y), QPointF(x + len, y + rnd.range(-0.5, 0.5)));
  }
}

// Paints `draw` at a quarter of the resolution and lays it over the picture enlarged, which
// softens clouds and smoke the way distance and haze do.
template <typename Draw>
void softLayer(QPainter& p, int w, int h, Draw draw) {
  // The extra row and column cover what integer division drops. For example w=642 gives a 161 px
  // layer that spans 644 px once enlarged.
  const int f = 4;
  QImage layer(w / f + 1, h / f + 1, QImage::Format_ARGB32_Premultiplied);
  layer.fill(Qt::transparent);
  {
    // The inner scope ends this painter before the layer is drawn, so painting on the layer is
    // finished first.
    QPainter q(&layer);
    prepare(q);
    // The scale lets draw use full-picture coordinates while painting at quarter size.
    q.scale(1.0 / f, 1.0 / f);
    draw(q);
  }
  // Enlarging by f through p, which prepare set to filter smoothly, produces the blur.
  p.drawImage(QRectF(0, 0, layer.width() * f, layer.height() * f), layer);
}

// The battleship of the title, bow to the left, firing its forward turrets.
void battleship(QPainter& p, FixedRandom& rnd, int w, int h, double bowX, double sternX,
                double waterline) {
  // X(f) maps a fraction of the length from the bow (0) to the stern (1).
  const double L = sternX - bowX;
  auto X = [&](double f) { return bowX + f * L; };
  const double y0 = waterline;
  // Heights are in units of L/330, so a 330 px ship gets one pixel per unit. Y(up) counts those
  // units up from the waterline.
  const double k = L / 330.0;  // height scale
  auto Y = [&](double up) { return y0 - up * k; };
  const QColor hull(18, 18, 26);
  const QColor rim(255, 160, 90, 170);

  // Funnel smoke, drifting astern and rising, soft.
  softLayer(p, w, h, [&](QPainter& q) {
    for (int i = 0; i < 14; ++i) {
      const double t = i / 13.0;
      // The 14 clouds run from the funnels 170 px astern and 46 px upward. Their size grows from 9
      // to 29 units, times 1.2k.
      smokeCloud(q, rnd, QPointF(X(0.57) + t * 170, Y(78) - t * 46), (9 + t * 20) * k * 1.2,
                 QColor(64, 56, 66, 200), QColor(34, 30, 40, 170), 4);
    }
  });

  QPainterPath body;  // hull with a raised forecastle
  body.moveTo(bowX, Y(34));
  body.quadTo(X(0.10), Y(30), X(0.20), Y(29));
  body.lineTo(X(0.48), Y(28));
  body.lineTo(X(0.49), Y(22));
  body.lineTo(X(0.97), Y(20));
  body.quadTo(sternX, Y(19), sternX, Y(16));
  // The stern curves under to meet the waterline 12 units ahead of sternX.
  body.quadTo(sternX - 3 * k, Y(4), sternX - 12 * k, y0);
  body.lineTo(bowX + 20 * k, y0);
  body.quadTo(bowX + 7 * k, Y(12), bowX, Y(34));
  body.closeSubpath();
  // The upperworks, together with the hull and barrels, are united into one path below.
  // Overlapping pieces therefore fill once, in one colour, with no seams.
  QPainterPath top;
  // Bridge and the pagoda foremast, narrowing upwards.
  top.addRect(QRectF(X(0.30), Y(46), X(0.42) - X(0.30), 18 * k));
  top.addRect(QRectF(X(0.32), Y(60), X(0.41) - X(0.32), 15 * k));
  top.addRect(QRectF(X(0.335), Y(74), X(0.40) - X(0.335), 15 * k));
  top.addRect(QRectF(X(0.345), Y(86), X(0.39) - X(0.345), 13 * k));
  top.addRect(QRectF(X(0.33), Y(92), X(0.40) - X(0.33), 6 * k));  // top platform
  top.addRect(QRectF(X(0.42), Y(38), X(0.70) - X(0.42), 12 * k)); // boat deck
  top.addRect(QRectF(X(0.66), Y(50), X(0.72) - X(0.66), 14 * k)); // after control
  for (double f : {0.47, 0.555}) {  // funnels, raked aft
    QPainterPath fun;
    fun.moveTo(X(f), Y(36));
    fun.lineTo(X(f) + 7 * k, Y(80));
    fun.lineTo(X(f) + 24 * k, Y(80));
    fun.lineTo(X(f) + 18 * k, Y(36));
    fun.closeSubpath();
    top.addPath(fun);
  }
  // f is the position as a fraction of the length, base is the deck height in units, and forward
  // sets which way the guns point.
  struct Turret { double f, base; bool forward; };
  const Turret turrets[] = {{0.12, 31, true}, {0.22, 40, true}, {0.76, 31, false},
                            {0.86, 22, false}};
  for (const Turret& t : turrets) {
    top.addRect(QRectF(X(t.f) - 8 * k, Y(t.base + 2), 16 * k, 6 * k));  // barbette
    QPainterPath house;
    const double s = t.forward ? 1 : -1;  // sloped face towards the guns
    house.moveTo(X(t.f) - s * 15 * k, Y(t.base + 1));
    house.lineTo(X(t.f) - s * 11 * k, Y(t.base + 11));
    house.lineTo(X(t.f) + s * 12 * k, Y(t.base + 11));
    house.lineTo(X(t.f) + s * 14 * k, Y(t.base + 1));
    house.closeSubpath();
    top.addPath(house);
  }
  // Barrels, elevated; the forward turrets fire over the bow.
  QPainterPath barrels;
  std::vector<QPointF> muzzles;
  for (const Turret& t : turrets) {
    // Forward guns point towards the bow on the left, raised 0.17 rad; the after guns point right,
    // raised 0.12 rad.
    const double dir = t.forward ? -1 : 1;
    const double ang = t.forward ? 0.17 : 0.12;
    const QPointF from(X(t.f) + dir * 11 * k, Y(t.base + 6));
    // A unit vector along the barrel; the negative y points up on screen.
    const QPointF along(dir * std::cos(ang), -std::sin(ang));
    const QPointF to = from + along * 40 * k;
    // Each turret gets two barrels 3.2 units apart vertically, each tapering from 2.6 units thick
    // at the breech to 2 at the muzzle.
    for (double off : {-1.6, 1.6}) {
      QPainterPath b;
      const QPointF n(0, off * k);
      b.moveTo(from + n + QPointF(0, -1.3 * k));
      b.lineTo(to + n + QPointF(0, -1.0 * k));
      b.lineTo(to + n + QPointF(0, 1.0 * k));
      b.lineTo(from + n + QPointF(0, 1.3 * k));
      b.closeSubpath();
      barrels.addPath(b);
    }
    // Only the two forward turrets fire, so muzzles ends with two points.
    if (t.forward) muzzles.push_back(to);
  }
  p.setPen(Qt::NoPen);
  p.setBrush(hull);
  p.drawPath(body.united(top).united(barrels));
  // Masts: a tripod foremast above the pagoda and a pole mainmast.
  p.setPen(QPen(hull, 2.2 * k));
  p.drawLine(QPointF(X(0.365), Y(92)), QPointF(X(0.365), Y(126)));
  p.drawLine(QPointF(X(0.69), Y(50)), QPointF(X(0.69), Y(104)));
  p.setPen(QPen(hull, 1.3 * k));
  p.drawLine(QPointF(X(0.365) - 12 * k, Y(112)), QPointF(X(0.365) + 12 * k, Y(112)));
  p.drawLine(QPointF(X(0.69) - 9 * k, Y(92)), QPointF(X(0.69) + 9 * k, Y(92)));
  // The stays use a fixed 0.8 px width rather than k, so they stay hairlines at any size.
  p.setPen(QPen(QColor(18, 18, 26, 170), 0.8));
  p.drawLine(QPointF(X(0.365), Y(124)), QPointF(X(0.69), Y(102)));
  p.drawLine(QPointF(X(0.365), Y(124)), QPointF(bowX + 2, Y(34)));
  p.drawLine(QPointF(X(0.69), Y(102)), QPointF(sternX - 4, Y(18)));
  // Rim light from the low sun astern.
  p.setPen(QPen(rim, 1.0));
  p.drawLine(QPointF(X(0.49), Y(22)), QPointF(X(0.97), Y(20)));
  p.drawLine(QPointF(X(0.20), Y(29)), QPointF(X(0.48), Y(28)));
  for (double f : {0.47, 0.555}) p.drawLine(QPointF(X(f) + 18 * k, Y(37)), QPointF(X(f) + 24 * k, Y(80)));
  p.drawLine(QPointF(X(0.41), Y(60)), QPointF(X(0.41), Y(46)));
  p.drawLine(QPointF(X(0.40), Y(74)), QPointF(X(0.40), Y(61)));
  // Scuttles along the hull.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 190, 120, 110));
  // The 26 scuttles are spaced from 0.12 to 0.895 of the length, 12 units above the water.
  for (int i = 0; i < 26; ++i) p.drawEllipse(QPointF(X(0.12 + i * 0.031), Y(12)), 0.8, 0.8);
  // The salvo: blast smoke, flash, and its glow on the water.
  for (const QPointF& m : muzzles)
    smokeCloud(p, rnd, m + QPointF(-26 * k, -6 * k), 16 * k, QColor(210, 176, 150, 150),
               QColor(96, 74, 74, 110), 7);
  for (const QPointF& m : muzzles) {
    muzzleFlash(p, m + QPointF(-12 * k, -1 * k), 22 * k);
    muzzleFlash(p, m + QPointF(-3 * k, 0), 9 * k);
  }
  // save and restore confine the transform. The 0.25 vertical scale flattens the 90 px glow circle
  // into a 90 by 22.5 px patch on the water ahead of the bow.
  p.save();
  p.translate(bowX - 20, y0 + 10);
  p.scale(1.0, 0.25);
  QRadialGradient glow(QPointF(0, 0), 90);
  glow.setColorAt(0, QColor(255, 170, 70, 120));
  glow.setColorAt(1, QColor(255, 120, 40, 0));
  p.setBrush(glow);
  p.drawEllipse(QPointF(0, 0), 90, 90);
  p.restore();
  // Bow wave and wake.
  p.setBrush(QColor(235, 222, 220, 190));
  QPainterPath bowWave;
  bowWave.moveTo(bowX + 26 * k, y0 - 1);
  bowWave.quadTo(bowX + 8 * k, y0 - 9 * k, bowX - 8 * k, y0 + 2);
  bowWave.quadTo(bowX + 20 * k, y0 + 6 * k, bowX + 80 * k, y0 + 2);
  bowWave.closeSubpath();
  p.drawPath(bowWave);
  p.setBrush(QColor(200, 190, 200, 90));
  // The stern wake is sized in plain pixels, not in k units.
  p.drawEllipse(QPointF(sternX + 14, y0 + 1), 36, 3.5);
}

}  // namespace

QImage titlePicture() {
  const int w = TITLE_WIDTH, h = TITLE_HEIGHT;
  QImage img(w, h, QImage::Format_RGB32);
  QPainter p(&img);
  prepare(p);
  // rnd is consumed in order by the clouds, the sea, the sun's path and then the battleship's
  // smoke and salvo.
  FixedRandom rnd(1905);
  const double horizon = h * 0.70;
  sky(p, w, horizon, true);
  // The low sun astern of the ship.
  const QPointF sunAt(w * 0.86, horizon - 4);
  QRadialGradient sun(sunAt, 180);
  sun.setColorAt(0, QColor(255, 226, 160, 240));
  sun.setColorAt(0.08, QColor(255, 186, 96, 190));
  sun.setColorAt(0.4, QColor(240, 120, 60, 70));
  sun.setColorAt(1, QColor(200, 80, 40, 0));
  p.setPen(Qt::NoPen);
  p.setBrush(sun);
  // The sun gradient covers the whole sky, and beyond 180 px it is fully transparent.
  p.drawRect(QRectF(0, 0, w, horizon));
  // Cloud banks, flat and soft; the band in the middle stays calm for the title.
  softLayer(p, w, h, [&](QPainter& q) {
    for (int i = 0; i < 34; ++i) {
      // The first 16 clouds lie 4 to 60 px from the top and the other 18 lie 14 to 44 px above the
      // horizon, leaving the middle band clear.
      const bool high = i < 16;
      const double y = high ? rnd.range(4, 60) : rnd.range(horizon - 44, horizon - 14);
      const QPointF c(rnd.range(-30, w + 30), y);
      const double rx = rnd.range(30, 70), ry = rx * rnd.range(0.18, 0.3);
      QRadialGradient g(c, rx);
      g.setColorAt(0, high ? QColor(60, 40, 70, 150) : QColor(80, 40, 56, 150));
      g.setColorAt(1, QColor(40, 24, 50, 0));
      q.setPen(Qt::NoPen);
      q.setBrush(g);
      q.drawEllipse(c, rx, ry);
    }
  });
  sea(p, w, h, horizon, true, rnd);
  // The sun's path on the water.
  for (int i = 0; i < 70; ++i) {
    const double t = rnd.next();
    // The 0.8 factor keeps the glitter in the upper 80% of the sea.
    const double y = horizon + 2 + t * t * (h - horizon) * 0.8;
    // The spread widens by 0.45 px for each pixel below the horizon, giving a cone that opens
    // towards the viewer.
    const double spread = 5 + (y - horizon) * 0.45;
    const double x = sunAt.x() + rnd.range(-spread, spread);
    // Opacity falls from 160 near the horizon to 50 at t=1.
    p.setPen(QPen(QColor(255, 200, 120, static_cast<int>(160 - t * 110)), 1.2));
    p.drawLine(QPointF(x, y), QPointF(x + 4 + t * 10, y));
  }
  // The enemy line on the horizon, under fire.
  for (int i = 0; i < 4; ++i)
    distantShip(p, 14 + i * 30, horizon + 1, 24 - i * 2, QColor(44, 30, 44));
  // Using x as the seed gives each splash a different spray.
  for (auto [x, ht] : {std::pair{22.0, 20.0}, {41.0, 28.0}, {50.0, 16.0}, {83.0, 24.0},
                       {104.0, 15.0}})
    splashColumn(p, QPointF(x, horizon + 2), ht, 5, 210, static_cast<std::uint32_t>(x));
  // Enemy shells falling short of the battleship.
  splashColumn(p, QPointF(w * 0.10, h - 26), 80, 20, 235, 11);
  splashColumn(p, QPointF(w * 0.165, h - 22), 56, 15, 235, 12);
  splashColumn(p, QPointF(w * 0.97, h - 58), 42, 11, 200, 13);
  // Bow at 20% of the width, stern at 93%, and the waterline 44 px above the bottom.
  battleship(p, rnd, w, h, w * 0.20, w * 0.93, h - 44);
  // Darken the edges a little.
  QRadialGradient vignette(QPointF(w / 2.0, h / 2.0), w * 0.75);
  vignette.setColorAt(0.6, QColor(0, 0, 0, 0));
  vignette.setColorAt(1, QColor(0, 0, 0, 120));
  p.setPen(Qt::NoPen);
  p.setBrush(vignette);
  p.drawRect(img.rect());
  p.end();
  return img;
}

QImage versionPicture() {
  const int w = VERSION_WIDTH, h = VERSION_HEIGHT;
  QImage img(w, h, QImage::Format_RGB32);
  QPainter p(&img);
  prepare(p);
  FixedRandom rnd(7);
  // The horizon sits at 60% of the height here, against 70% on the title picture.
  const double horizon = h * 0.60;
  sky(p, w, horizon, false);
  softLayer(p, w, h, [&](QPainter& q) {  // fair-weather clouds, flat and soft
    for (int i = 0; i < 16; ++i) {
      const QPointF c(rnd.range(-20, w + 20), rnd.range(10, horizon - 20));
      const double rx = rnd.range(24, 60), ry = rx * rnd.range(0.2, 0.35);
      QRadialGradient g(c, rx);
      g.setColorAt(0, QColor(255, 255, 255, 170));
      g.setColorAt(1, QColor(255, 255, 255, 0));
      q.setPen(Qt::NoPen);
      q.setBrush(g);
      q.drawEllipse(c, rx, ry);
    }
  });
  sea(p, w, h, horizon, false, rnd);
  // A destroyer at full speed, bow to the right, in the lower part of the picture.
  const double bowX = w * 0.93, sternX = w * 0.30, y0 = h - 52;
  const double L = bowX - sternX;
  // The bow is on the right, so X moves left as f grows and f=1 is the stern.
  auto X = [&](double f) { return bowX - f * L; };  // f from the bow
  const QColor grey(62, 70, 84), light(150, 162, 178);
  // Smoke streaming aft.
  softLayer(p, w, h, [&](QPainter& q) {
    for (int i = 0; i < 10; ++i) {
      const double t = i / 9.0;
      smokeCloud(q, rnd, QPointF(X(0.45) - t * 150, y0 - 46 - t * 18), 6 + t * 14,
                 QColor(110, 110, 118, 190), QColor(76, 78, 88, 150), 3);
    }
  });
  // Wake.
  p.setPen(Qt::NoPen);
  // The gradient runs from transparent 140 px astern of the stern to nearly opaque just ahead of
  // it, so the wake thins out with distance.
  QLinearGradient wake(sternX - 140, 0, sternX + 20, 0);
  wake.setColorAt(0, QColor(255, 255, 255, 0));
  wake.setColorAt(1, QColor(248, 252, 255, 210));
  p.setBrush(wake);
  QPainterPath wk;
  wk.moveTo(sternX + 20, y0 - 3);
  wk.quadTo(sternX - 60, y0 - 6, sternX - 150, y0 - 4);
  wk.lineTo(sternX - 150, y0 + 8);
  wk.quadTo(sternX - 60, y0 + 9, sternX + 20, y0 + 4);
  wk.closeSubpath();
  p.drawPath(wk);
  QPainterPath ship;
  ship.moveTo(bowX, y0 - 20);            // stem head
  ship.quadTo(X(0.15), y0 - 17, X(0.30), y0 - 16);
  ship.lineTo(X(0.31), y0 - 12);         // break of the forecastle
  ship.lineTo(X(1.0), y0 - 10);
  ship.lineTo(X(1.0) + 2, y0);
  ship.lineTo(bowX - 14, y0 + 1);
  ship.closeSubpath();
  // Because X falls as f rises, X(0.24) − X(0.33) is a positive width.
  ship.addRect(QRectF(X(0.33), y0 - 30, X(0.24) - X(0.33), 15));  // bridge
  ship.addRect(QRectF(X(0.31), y0 - 36, X(0.26) - X(0.31), 7));
  // Each funnel's top is set 3 to 14 px further aft than its base, so it rakes aft.
  for (double f : {0.42, 0.53}) {  // funnels
    QPainterPath fun;
    fun.moveTo(X(f), y0 - 12);
    fun.lineTo(X(f) - 3, y0 - 40);
    fun.lineTo(X(f) - 14, y0 - 40);
    fun.lineTo(X(f) - 13, y0 - 12);
    fun.closeSubpath();
    ship.addPath(fun);
  }
  ship.addRect(QRectF(X(0.14), y0 - 23, 10, 6));   // forward gun
  ship.addRect(QRectF(X(0.86), y0 - 17, 10, 6));   // after gun
  ship.addRect(QRectF(X(0.70), y0 - 15, 22, 4));   // torpedo tubes
  p.setBrush(grey);
  p.drawPath(ship);
  p.setPen(QPen(grey, 1.4));
  p.drawLine(QPointF(X(0.285), y0 - 36), QPointF(X(0.285), y0 - 62));
  p.drawLine(QPointF(X(0.14) + 10, y0 - 21), QPointF(X(0.14) + 24, y0 - 23));
  p.drawLine(QPointF(X(0.86), y0 - 15), QPointF(X(0.86) - 14, y0 - 16));
  p.setPen(QPen(light, 1.0));  // the sunlit edge of the deck
  p.drawLine(QPointF(bowX, y0 - 20), QPointF(X(0.30), y0 - 16));
  p.drawLine(QPointF(X(0.31), y0 - 12), QPointF(X(1.0), y0 - 10));
  // Bow wave along the forefoot.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, 230));
  QPainterPath bowWave;
  bowWave.moveTo(bowX + 3, y0 - 2);
  bowWave.quadTo(bowX - 10, y0 - 9, X(0.32), y0 - 2);
  bowWave.quadTo(bowX - 20, y0 + 5, bowX + 6, y0 + 3);
  bowWave.closeSubpath();
  p.drawPath(bowWave);
  p.end();
  return img;
}

// ARGB32 keeps the transparency that the icon needs. Each arm's dark border is filled one pixel
// larger on every side before the ring is drawn, and the white cores come after the ring, so they
// sit on top of it.
QImage cursorPicture() {
  QImage img(CURSOR_SIZE, CURSOR_SIZE, QImage::Format_ARGB32);
  img.fill(Qt::transparent);
  QPainter p(&img);
  const QColor dark(16, 20, 28), white(255, 255, 255);
  const int c = CURSOR_HOTSPOT_X;  // also the y of the centre
  // Four arms with a gap at the centre: a dark border round a white core, pixel-exact.
  struct Arm { int x, y, w, h; };
  const Arm arms[] = {{c, 1, 1, 10}, {c, 20, 1, 10}, {1, c, 10, 1}, {20, c, 10, 1}};
  for (const Arm& a : arms) p.fillRect(a.x - 1, a.y - 1, a.w + 2, a.h + 2, dark);
  // A ring round the centre.
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(dark, 3.2));
  // The +0.5 centres the ring on the middle of pixel c. A dark 3.2 px stroke and then a white 1.3
  // px stroke on the same circle leave a white line outlined in dark.
  p.drawEllipse(QPointF(c + 0.5, c + 0.5), 6.5, 6.5);
  p.setPen(QPen(white, 1.3));
  p.drawEllipse(QPointF(c + 0.5, c + 0.5), 6.5, 6.5);
  // Antialiasing is turned off again so the following rectangles stay pixel-exact.
  p.setRenderHint(QPainter::Antialiasing, false);
  for (const Arm& a : arms) p.fillRect(a.x, a.y, a.w, a.h, white);
  // The hot spot itself.
  p.fillRect(c - 1, c - 1, 3, 3, dark);
  p.fillRect(c, c, 1, 1, white);
  p.end();
  return img;
}

// Converting to 24-bit RGB888 drops the alpha channel before the bitmap is written; saveImage's
// result is returned as it is.
bool writeTitlePicture(const std::filesystem::path& dir, std::string* error) {
  return saveImage(titlePicture().convertToFormat(QImage::Format_RGB888), dir / "qrntitle.bmp",
                   "bmp", error);
}

bool writeVersionPicture(const std::filesystem::path& dir, std::string* error) {
  return saveImage(versionPicture().convertToFormat(QImage::Format_RGB888), dir / "speed007.bmp",
                   "bmp", error);
}

// The cursor keeps its alpha channel, so the icon stays transparent around the crosshair.
bool writeCursor(const std::filesystem::path& dir, std::string* error) {
  return saveImage(cursorPicture(), dir / "cusol.ico", "ico", error);
}

}  // namespace volcane::art
