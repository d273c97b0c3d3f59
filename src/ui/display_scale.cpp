#include "ui/display_scale.h"

#include <QSettings>

#include <cmath>

namespace volcane::ui {

double displayScale() {
  const QSettings settings(QStringLiteral("Volcane"), QStringLiteral("volcane"));
  const double scale = settings.value(QStringLiteral("displayScale"), 1.0).toDouble();
  if (scale == 1.5 || scale == 2.0) return scale;
  return 1.0;
}

int twips(int length) {
  return static_cast<int>(std::lround(length * displayScale() / TWIPS_PER_PIXEL));
}

QSize twipsSize(int width, int height) { return {twips(width), twips(height)}; }

QFont gameFont(double pointSize, bool bold) {
  QFont font(QStringLiteral("IPAGothic"));
  font.setStyleHint(QFont::TypeWriter);
  font.setPointSizeF(pointSize * displayScale());
  font.setBold(bold);
  return font;
}

}  // namespace volcane::ui
