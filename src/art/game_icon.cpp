#include "art/game_icon.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <system_error>

#include "art/art_common.h"

namespace volcane::art {

namespace {

// A hex with flat sides left and right (pointy top), as the map's cells stand, filling the
// unit square's height.
QPolygonF iconHex() {
  QPolygonF hex;
  const double r = 0.5, cx = 0.5, cy = 0.5;
  for (int i = 0; i < 6; ++i) {
    const double a = (60.0 * i - 90.0) * 3.14159265358979323846 / 180.0;
    hex << QPointF(cx + r * std::cos(a), cy + r * std::sin(a));
  }
  return hex;
}

// The battleship in profile, bow to the right, on a waterline at y = 0, one unit long.
QPainterPath shipProfile() {
  QPainterPath s;
  s.setFillRule(Qt::WindingFill);  // overlapping parts fill, never cut holes
  s.moveTo(0.00, -0.055);  // stern
  s.lineTo(0.96, -0.075);
  s.lineTo(1.00, -0.095);  // raked bow
  s.lineTo(0.93, 0.0);
  s.lineTo(0.05, 0.0);
  s.closeSubpath();
  // Superstructure: bridge tower forward, two funnels, after control position.
  auto box = [&](double x0, double x1, double top) {
    s.addRect(QRectF(QPointF(x0, -top), QPointF(x1, -0.05)));
  };
  box(0.56, 0.66, 0.16);   // bridge
  box(0.60, 0.63, 0.25);   // foremast
  box(0.46, 0.51, 0.21);   // fore funnel
  box(0.37, 0.42, 0.20);   // after funnel
  box(0.24, 0.30, 0.13);   // after control
  box(0.26, 0.275, 0.19);  // mainmast
  // Turrets: two forward, two aft, each with a barrel pointing outwards.
  auto turret = [&](double x, double dir) {
    s.addRect(QRectF(QPointF(x - 0.035, -0.11), QPointF(x + 0.035, -0.06)));
    s.addRect(QRectF(QPointF(dir > 0 ? x : x - 0.11, -0.095), QPointF(dir > 0 ? x + 0.11 : x, -0.085)));
  };
  turret(0.74, 1);
  turret(0.84, 1);
  turret(0.17, -1);
  turret(0.08, -1);
  return s.simplified();
}

}  // namespace

const std::vector<int>& gameIconSizes() {
  static const std::vector<int> sizes{48, 64, 128, 256};
  return sizes;
}

QImage gameIcon(int pixels) {
  QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.scale(pixels, pixels);
  const double px = 1.0 / pixels;  // one pixel in the unit square

  // The hex of night sea with a light rim, so it stands on dark and light panels alike.
  const QPolygonF hex = iconHex();
  QLinearGradient sea(0, 0, 0, 1);
  sea.setColorAt(0.0, QColor(22, 30, 64));
  sea.setColorAt(0.52, QColor(74, 52, 86));
  sea.setColorAt(0.60, QColor(28, 52, 92));
  sea.setColorAt(1.0, QColor(8, 20, 44));
  p.setPen(QPen(QColor(226, 214, 170), std::max(1.5 * px, 0.022), Qt::SolidLine, Qt::RoundCap,
                Qt::RoundJoin));
  p.setBrush(sea);
  p.drawPolygon(hex);

  p.save();
  QPainterPath clip;
  clip.addPolygon(hex);
  p.setClipPath(clip);

  // Horizon glow behind the ship.
  QRadialGradient glow(QPointF(0.5, 0.58), 0.42);
  glow.setColorAt(0, QColor(255, 150, 70, 150));
  glow.setColorAt(1, QColor(255, 150, 70, 0));
  p.setPen(Qt::NoPen);
  p.setBrush(glow);
  p.drawRect(QRectF(0, 0.2, 1, 0.5));

  // Wave crests below the horizon: fewer at small sizes, where they would only blur.
  const int rows = pixels >= 128 ? 5 : 3;
  for (int i = 0; i < rows; ++i) {
    const double y = 0.70 + i * 0.26 / rows;
    QColor c(170, 196, 230, 90 + 20 * i);
    p.setPen(QPen(c, std::max(px, 0.012), Qt::SolidLine, Qt::RoundCap));
    for (int k = 0; k < 3; ++k) {
      const double x = 0.16 + k * 0.26 + (i % 2) * 0.12;
      p.drawLine(QPointF(x, y), QPointF(x + 0.10, y));
    }
  }

  // The ship, black against the glow.
  p.save();
  p.translate(0.08, 0.63);
  p.scale(0.84, 1.0);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(12, 12, 18));
  p.drawPath(shipProfile());
  p.restore();

  // The forward turrets' flash and a splash off the bow.
  const QPointF muzzle(0.08 + 0.84 * 0.96, 0.63 - 0.09);
  QRadialGradient flash(muzzle, 0.10);
  flash.setColorAt(0, QColor(255, 255, 230, 255));
  flash.setColorAt(0.3, QColor(255, 210, 90, 240));
  flash.setColorAt(1, QColor(255, 90, 20, 0));
  p.setPen(Qt::NoPen);
  p.setBrush(flash);
  p.drawEllipse(muzzle, 0.10, 0.06);
  p.restore();

  // The rim once more over the clipped picture, so its edge stays clean.
  p.setPen(QPen(QColor(226, 214, 170), std::max(1.5 * px, 0.022), Qt::SolidLine, Qt::RoundCap,
                Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  p.drawPolygon(hex);
  p.end();
  return image.convertToFormat(QImage::Format_ARGB32);
}

bool writeGameIcons(const std::filesystem::path& dir, const std::string& name,
                    std::string* error) {
  for (int size : gameIconSizes()) {
    const std::string sz = std::to_string(size);
    const std::filesystem::path folder = dir / "hicolor" / (sz + "x" + sz) / "apps";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
      if (error) *error = "フォルダを作れません: " + folder.string() + " (" + ec.message() + ")";
      return false;
    }
    if (!saveImage(gameIcon(size), folder / (name + ".png"), "png", error)) return false;
  }
  return true;
}

}  // namespace volcane::art
