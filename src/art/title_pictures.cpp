#include "art/title_pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

#include "art/art_common.h"

namespace volcane::art {

namespace {

void prepare(QPainter& p) {
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setRenderHint(QPainter::SmoothPixmapTransform, true);
}

// A soft cloud of smoke or vapour: overlapping round puffs.
void smokeCloud(QPainter& p, FixedRandom& rnd, QPointF centre, double size, QColor light,
                QColor dark, int puffs) {
  p.setPen(Qt::NoPen);
  for (int i = 0; i < puffs; ++i) {
    const QPointF c = centre + QPointF(rnd.range(-size, size), rnd.range(-size * 0.5, size * 0.5));
    const double r = size * rnd.range(0.45, 0.85);
    QRadialGradient g(c - QPointF(r * 0.3, r * 0.4), r * 1.2);
    g.setColorAt(0, light);
    g.setColorAt(0.7, dark);
    QColor edge = dark;
    edge.setAlpha(0);
    g.setColorAt(1, edge);
    p.setBrush(g);
    p.drawEllipse(c, r, r);
  }
}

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

// A shell splash: a tall column of white water with a foaming base.
void splashColumn(QPainter& p, QPointF base, double height, double width, int alpha = 235) {
  QPainterPath col;
  col.moveTo(base.x() - width / 2, base.y());
  col.cubicTo(base.x() - width * 0.35, base.y() - height * 0.6, base.x() - width * 0.25,
              base.y() - height * 0.9, base.x() - width * 0.1, base.y() - height);
  col.quadTo(base.x() + width * 0.05, base.y() - height * 1.05, base.x() + width * 0.15,
             base.y() - height * 0.92);
  col.cubicTo(base.x() + width * 0.28, base.y() - height * 0.6, base.x() + width * 0.4,
              base.y() - height * 0.3, base.x() + width / 2, base.y());
  col.closeSubpath();
  QLinearGradient g(0, base.y() - height, 0, base.y());
  g.setColorAt(0, QColor(255, 255, 255, alpha / 2));
  g.setColorAt(0.4, QColor(250, 246, 240, alpha));
  g.setColorAt(1, QColor(220, 226, 236, alpha));
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  p.drawPath(col);
  p.setBrush(QColor(235, 240, 250, alpha * 2 / 3));
  p.drawEllipse(QPointF(base.x(), base.y()), width * 0.9, width * 0.18 + 1);
}

// Distant ship on the horizon, bow to the right.
void distantShip(QPainter& p, double x, double horizon, double length, const QColor& c) {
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
    const double y = horizon + 2 + t * t * (h - horizon);
    const double depth = (y - horizon) / (h - horizon);
    const double x = rnd.range(-10, w + 10);
    const double len = 3 + depth * rnd.range(8, 26);
    const bool light = rnd.next() < 0.55;
    QColor c = light ? (dusk ? QColor(170, 110, 110) : QColor(200, 220, 236))
                     : QColor(0, 6, 18);
    c.setAlpha(static_cast<int>((light ? 40 : 70) + depth * 60));
    p.setPen(QPen(c, 0.6 + depth * 1.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(x, y), QPointF(x + len, y + rnd.range(-0.5, 0.5)));
  }
}

// The battleship of the title, bow to the left, firing its forward turrets.
void battleship(QPainter& p, FixedRandom& rnd, double bowX, double sternX, double waterline) {
  const double L = sternX - bowX;
  auto X = [&](double f) { return bowX + f * L; };
  const double y0 = waterline;
  const QColor hull(20, 20, 28);
  const QColor rim(255, 150, 80, 150);

  // Smoke from the funnels, drifting astern.
  for (int i = 0; i < 9; ++i) {
    const double k = i / 8.0;
    smokeCloud(p, rnd, QPointF(X(0.56) + k * 150, y0 - 72 - k * 40), 10 + k * 16,
               QColor(70, 62, 70, 150), QColor(38, 34, 44, 120), 4);
  }

  QPainterPath body;
  body.moveTo(bowX, y0 - 24);
  body.quadTo(X(0.12), y0 - 19, X(0.25), y0 - 17);
  body.lineTo(X(0.96), y0 - 15);
  body.lineTo(sternX, y0 - 13);
  body.quadTo(sternX - 2, y0 - 4, sternX - 8, y0);
  body.lineTo(bowX + 16, y0);
  body.quadTo(bowX + 6, y0 - 10, bowX, y0 - 24);
  body.closeSubpath();
  // Superstructure, turrets and barbettes, all one silhouette.
  QPainterPath top;
  top.addRect(QRectF(X(0.22), y0 - 23, X(0.78) - X(0.22), 7));  // casemate deck
  top.addRect(QRectF(X(0.33), y0 - 40, X(0.47) - X(0.33), 18)); // bridge block
  top.addRect(QRectF(X(0.36), y0 - 56, X(0.44) - X(0.36), 17)); // pagoda tiers
  top.addRect(QRectF(X(0.375), y0 - 70, X(0.425) - X(0.375), 15));
  top.addRect(QRectF(X(0.385), y0 - 82, X(0.415) - X(0.385), 13));
  top.addRect(QRectF(X(0.65), y0 - 36, X(0.72) - X(0.65), 14)); // after control
  // Funnels, raked aft.
  for (double f : {0.50, 0.585}) {
    QPainterPath fun;
    fun.moveTo(X(f), y0 - 22);
    fun.lineTo(X(f) + 6, y0 - 66);
    fun.lineTo(X(f) + 20, y0 - 66);
    fun.lineTo(X(f) + 15, y0 - 22);
    fun.closeSubpath();
    top.addPath(fun);
  }
  struct Turret { double f, base; bool forward; };
  const Turret turrets[] = {{0.16, 18, true}, {0.25, 29, true}, {0.75, 29, false},
                            {0.85, 19, false}};
  for (const Turret& t : turrets) {
    top.addRect(QRectF(X(t.f) - 7, y0 - t.base - 3, 14, 6));  // barbette
    QPainterPath house;
    house.moveTo(X(t.f) - 13, y0 - t.base - 2);
    house.lineTo(X(t.f) - 10, y0 - t.base - 10);
    house.lineTo(X(t.f) + 11, y0 - t.base - 10);
    house.lineTo(X(t.f) + 13, y0 - t.base - 2);
    house.closeSubpath();
    top.addPath(house);
  }
  p.setPen(Qt::NoPen);
  p.setBrush(hull);
  p.drawPath(body.united(top));
  // Masts and rigging.
  p.setPen(QPen(hull, 2.0));
  p.drawLine(QPointF(X(0.40), y0 - 82), QPointF(X(0.40), y0 - 112));
  p.drawLine(QPointF(X(0.68), y0 - 36), QPointF(X(0.68), y0 - 88));
  p.setPen(QPen(hull, 1.2));
  p.drawLine(QPointF(X(0.40) - 9, y0 - 100), QPointF(X(0.40) + 9, y0 - 100));
  p.drawLine(QPointF(X(0.68) - 7, y0 - 76), QPointF(X(0.68) + 7, y0 - 76));
  p.setPen(QPen(QColor(20, 20, 28, 150), 0.7));
  p.drawLine(QPointF(X(0.40), y0 - 110), QPointF(X(0.68), y0 - 86));
  p.drawLine(QPointF(X(0.40), y0 - 110), QPointF(bowX + 2, y0 - 24));
  p.drawLine(QPointF(X(0.68), y0 - 86), QPointF(sternX - 4, y0 - 13));
  // Rim light from the low sun astern.
  p.setPen(QPen(rim, 1.0));
  p.drawLine(QPointF(X(0.25), y0 - 17), QPointF(X(0.96), y0 - 15));
  for (double f : {0.50, 0.585}) p.drawLine(QPointF(X(f) + 15, y0 - 24), QPointF(X(f) + 20, y0 - 66));
  p.drawLine(QPointF(X(0.44), y0 - 56), QPointF(X(0.44), y0 - 40));
  // Portholes and casemate guns.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 190, 120, 120));
  for (int i = 0; i < 22; ++i) p.drawEllipse(QPointF(X(0.2 + i * 0.032), y0 - 9), 0.7, 0.7);
  // Barrels, elevated and trained over the bow.
  for (const Turret& t : turrets) {
    const double dir = t.forward ? -1 : 1;
    const double ang = t.forward ? 0.16 : 0.10;
    const QPointF from(X(t.f) + dir * 10, y0 - t.base - 6);
    const QPointF to = from + QPointF(dir * 34 * std::cos(ang), -34 * std::sin(ang));
    p.setPen(QPen(hull, 2.4, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(from, to);
    p.drawLine(from + QPointF(0, 2.4), to + QPointF(0, 2.4));
    if (t.forward) {
      // The salvo: flash, blast smoke and the glow on the water below.
      smokeCloud(p, rnd, to + QPointF(-22, -4), 14, QColor(200, 170, 150, 150),
                 QColor(90, 70, 70, 120), 6);
      muzzleFlash(p, to + QPointF(-8, 0), 16);
      muzzleFlash(p, to + QPointF(-2, 1), 7);
    }
  }
  // Glow of the salvo on the water.
  QRadialGradient glow(QPointF(bowX - 10, y0 + 8), 60);
  glow.setColorAt(0, QColor(255, 170, 70, 110));
  glow.setColorAt(1, QColor(255, 120, 40, 0));
  p.setPen(Qt::NoPen);
  p.setBrush(glow);
  p.drawEllipse(QPointF(bowX - 10, y0 + 8), 80, 18);
  // Bow wave and wake.
  p.setBrush(QColor(230, 220, 220, 170));
  QPainterPath bowWave;
  bowWave.moveTo(bowX + 20, y0 - 1);
  bowWave.quadTo(bowX + 6, y0 - 6, bowX - 6, y0 + 2);
  bowWave.quadTo(bowX + 14, y0 + 4, bowX + 60, y0 + 2);
  bowWave.closeSubpath();
  p.drawPath(bowWave);
  p.setBrush(QColor(200, 190, 200, 90));
  p.drawEllipse(QPointF(sternX + 10, y0 + 1), 30, 3);
}

}  // namespace

QImage titlePicture() {
  const int w = TITLE_WIDTH, h = TITLE_HEIGHT;
  QImage img(w, h, QImage::Format_RGB32);
  QPainter p(&img);
  prepare(p);
  FixedRandom rnd(1905);
  const double horizon = h * 0.70;
  sky(p, w, horizon, true);
  // The low sun behind the clouds.
  QRadialGradient sun(QPointF(w * 0.80, horizon - 6), 140);
  sun.setColorAt(0, QColor(255, 220, 150, 230));
  sun.setColorAt(0.15, QColor(255, 170, 80, 160));
  sun.setColorAt(1, QColor(255, 100, 40, 0));
  p.setPen(Qt::NoPen);
  p.setBrush(sun);
  p.drawEllipse(QPointF(w * 0.80, horizon - 6), 220, 120);
  // Cloud banks, dark against the glow; the band in the middle stays calm for the title.
  for (int i = 0; i < 26; ++i) {
    const double y = i < 13 ? rnd.range(10, 70) : rnd.range(horizon - 50, horizon - 18);
    smokeCloud(p, rnd, QPointF(rnd.range(-20, w + 20), y), rnd.range(14, 30),
               QColor(70, 46, 70, 110), QColor(30, 22, 44, 90), 3);
  }
  sea(p, w, h, horizon, true, rnd);
  // The sun's path on the water.
  for (int i = 0; i < 60; ++i) {
    const double t = rnd.next();
    const double y = horizon + 2 + t * t * (h - horizon) * 0.8;
    const double spread = 6 + (y - horizon) * 0.5;
    const double x = w * 0.80 + rnd.range(-spread, spread);
    p.setPen(QPen(QColor(255, 200, 120, static_cast<int>(150 - t * 100)), 1.2));
    p.drawLine(QPointF(x, y), QPointF(x + 4 + t * 10, y));
  }
  // The enemy line on the horizon, under fire.
  for (int i = 0; i < 4; ++i)
    distantShip(p, 22 + i * 34, horizon + 1, 26 - i * 2, QColor(40, 30, 44));
  for (auto [x, ht] : {std::pair{30.0, 22.0}, {52.0, 30.0}, {61.0, 18.0}, {96.0, 26.0},
                       {118.0, 16.0}})
    splashColumn(p, QPointF(x, horizon + 2), ht, 5, 210);
  // Enemy shells falling short of the battleship.
  splashColumn(p, QPointF(w * 0.16, h - 42), 70, 14);
  splashColumn(p, QPointF(w * 0.22, h - 38), 52, 11);
  splashColumn(p, QPointF(w * 0.96, h - 60), 44, 10, 200);
  battleship(p, rnd, w * 0.24, w * 0.92, h - 50);
  // Darken the edges a little.
  QRadialGradient vignette(QPointF(w / 2.0, h / 2.0), w * 0.75);
  vignette.setColorAt(0.6, QColor(0, 0, 0, 0));
  vignette.setColorAt(1, QColor(0, 0, 0, 120));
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
  const double horizon = h * 0.58;
  sky(p, w, horizon, false);
  for (int i = 0; i < 10; ++i)
    smokeCloud(p, rnd, QPointF(rnd.range(0, w), rnd.range(20, horizon - 30)), rnd.range(10, 22),
               QColor(250, 250, 252, 120), QColor(220, 226, 236, 80), 3);
  sea(p, w, h, horizon, false, rnd);
  // A destroyer at full speed, bow to the right, low in the lower right.
  const double y0 = h - 48, bx = w - 26, sx = w * 0.40;
  const QColor grey(66, 74, 86);
  // Wake and bow wave.
  p.setPen(Qt::NoPen);
  QLinearGradient wake(sx - 120, 0, sx + 40, 0);
  wake.setColorAt(0, QColor(255, 255, 255, 0));
  wake.setColorAt(1, QColor(250, 252, 255, 200));
  p.setBrush(wake);
  QPainterPath wk;
  wk.moveTo(sx + 30, y0 - 2);
  wk.lineTo(sx - 150, y0 - 6);
  wk.lineTo(sx - 150, y0 + 10);
  wk.lineTo(sx + 30, y0 + 4);
  wk.closeSubpath();
  p.drawPath(wk);
  QPainterPath hull;
  hull.moveTo(bx, y0 - 16);
  hull.lineTo(bx - 60, y0 - 10);
  hull.lineTo(sx, y0 - 8);
  hull.lineTo(sx, y0 + 2);
  hull.lineTo(bx - 30, y0 + 3);
  hull.closeSubpath();
  hull.addRect(QRectF(bx - 78, y0 - 26, 22, 17));  // bridge
  hull.addRect(QRectF(bx - 74, y0 - 34, 12, 9));
  for (double fx : {bx - 104, bx - 128}) {  // funnels
    QPainterPath f;
    f.moveTo(fx, y0 - 9);
    f.lineTo(fx + 4, y0 - 32);
    f.lineTo(fx + 14, y0 - 32);
    f.lineTo(fx + 12, y0 - 9);
    f.closeSubpath();
    hull.addPath(f);
  }
  hull.addRect(QRectF(bx - 48, y0 - 18, 9, 6));   // forward gun
  hull.addRect(QRectF(sx + 14, y0 - 15, 9, 6));   // after gun
  hull.addRect(QRectF(sx + 44, y0 - 12, 26, 3));  // torpedo tubes
  p.setBrush(grey);
  p.drawPath(hull);
  p.setPen(QPen(grey, 1.5));
  p.drawLine(QPointF(bx - 68, y0 - 34), QPointF(bx - 66, y0 - 58));
  p.drawLine(QPointF(bx - 48, y0 - 15), QPointF(bx - 30, y0 - 17));
  p.setPen(QPen(QColor(230, 236, 244), 1.0));
  p.drawLine(QPointF(bx - 60, y0 - 10), QPointF(sx, y0 - 8));
  for (int i = 0; i < 6; ++i)
    smokeCloud(p, rnd, QPointF(bx - 120 - i * 26, y0 - 42 - i * 4), 7 + i * 2.5,
               QColor(120, 120, 126, 140), QColor(80, 82, 90, 90), 3);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, 220));
  QPainterPath bowWave;
  bowWave.moveTo(bx + 4, y0 - 6);
  bowWave.quadTo(bx - 20, y0 - 14, bx - 60, y0 - 2);
  bowWave.quadTo(bx - 20, y0 + 6, bx + 8, y0 + 2);
  bowWave.closeSubpath();
  p.drawPath(bowWave);
  p.end();
  return img;
}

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
  p.drawEllipse(QPointF(c + 0.5, c + 0.5), 6.5, 6.5);
  p.setPen(QPen(white, 1.3));
  p.drawEllipse(QPointF(c + 0.5, c + 0.5), 6.5, 6.5);
  p.setRenderHint(QPainter::Antialiasing, false);
  for (const Arm& a : arms) p.fillRect(a.x, a.y, a.w, a.h, white);
  // The hot spot itself.
  p.fillRect(c - 1, c - 1, 3, 3, dark);
  p.fillRect(c, c, 1, 1, white);
  p.end();
  return img;
}

bool writeTitlePicture(const std::filesystem::path& dir, std::string* error) {
  return saveImage(titlePicture().convertToFormat(QImage::Format_RGB888), dir / "qrntitle.bmp",
                   "bmp", error);
}

bool writeVersionPicture(const std::filesystem::path& dir, std::string* error) {
  return saveImage(versionPicture().convertToFormat(QImage::Format_RGB888), dir / "speed007.bmp",
                   "bmp", error);
}

bool writeCursor(const std::filesystem::path& dir, std::string* error) {
  return saveImage(cursorPicture(), dir / "cusol.ico", "ico", error);
}

}  // namespace volcane::art
