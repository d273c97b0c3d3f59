/*
 * Converts lengths in twips and font point sizes into screen sizes at the player's display scale,
 * which is kept in QSettings, and scales the style's option marks and message-box icons to match.
 * displayScale reads the settings on every call unless a DisplayScaleHeld is alive. The first
 * holder caches the value and nested holders share it; after the last one is destroyed, calls read
 * the settings again. twips, twipsSize, gameFont and scaleMessageBox all take their scale through
 * displayScale.
 */
#include "ui/display_scale.h"

#include <QApplication>
#include <QMessageBox>
#include <QSettings>
#include <QStyle>
#include <QWidget>

#include <cmath>

namespace volcane::ui {

namespace {
// Count of live DisplayScaleHeld objects; heldScale is valid only while this is above zero.
int heldDepth = 0;
double heldScale = 1.0;

double readDisplayScale() {
  const QSettings settings(QStringLiteral("Volcane"), QStringLiteral("volcane"));
  const double scale = settings.value(QStringLiteral("displayScale"), 1.0).toDouble();
  // Only the exact values 1.5 and 2.0 pass; 1.25, a missing key or a non-number all fall back to
  // 1.0.
  if (scale == 1.5 || scale == 2.0) return scale;
  return 1.0;
}
}  // namespace

double displayScale() { return heldDepth > 0 ? heldScale : readDisplayScale(); }

DisplayScaleHeld::DisplayScaleHeld() {
  // Only the outermost holder reads the settings, so nested holders see the scale captured when
  // the first was made.
  if (heldDepth++ == 0) heldScale = readDisplayScale();
}

DisplayScaleHeld::~DisplayScaleHeld() { --heldDepth; }

int twips(int length) {
  // For example, 1500 twips at scale 1.5 gives 1500 × 1.5 / 15 = 150 px, and 7 twips at 1.0 gives
  // 0.47, which rounds to 0.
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

void scaleIndicators(QWidget* window, double scale) {
  const int side = static_cast<int>(std::lround(
      QApplication::style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth) * scale));
  // At 1.0 the sheet is empty, which clears any earlier enlargement.
  const QString sheet = scale == 1.0 ? QString()
                        : QStringLiteral("QRadioButton::indicator, QCheckBox::indicator "
                                         "{ width: %1px; height: %1px; }")
                              .arg(side);
  if (window->styleSheet() != sheet) window->setStyleSheet(sheet);
}

void scaleMessageBox(QMessageBox& box) {
  box.setFont(gameFont());
  const double scale = displayScale();
  // With no icon, or at 1.0, the style's own icon stays; only the font changes.
  if (scale == 1.0 || box.icon() == QMessageBox::NoIcon) return;
  // Information is the fallback for any icon kind not matched below.
  QStyle::StandardPixmap pixmap = QStyle::SP_MessageBoxInformation;
  switch (box.icon()) {
    case QMessageBox::Critical: pixmap = QStyle::SP_MessageBoxCritical; break;
    case QMessageBox::Warning: pixmap = QStyle::SP_MessageBoxWarning; break;
    case QMessageBox::Question: pixmap = QStyle::SP_MessageBoxQuestion; break;
    default: break;
  }
  // A style icon size of 32 at scale 1.5 becomes 48 px.
  const int side = static_cast<int>(std::lround(
      box.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box) * scale));
  box.setIconPixmap(box.style()->standardIcon(pixmap, nullptr, &box).pixmap(side, side));
}

}  // namespace volcane::ui
