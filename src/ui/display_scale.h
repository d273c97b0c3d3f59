// Sizes of the game's windows on the screen. Window and control geometry is kept in twips
// (15 twips to a pixel at 1×); the player's display scale (1×, 1.5× or 2×, remembered under
// "Volcane"/"volcane" key "displayScale") multiplies it, and the text size with it.
#pragma once

#include <QFont>
#include <QSize>

class QMessageBox;
class QWidget;

namespace volcane::ui {

constexpr int TWIPS_PER_PIXEL = 15;

// The remembered display scale: 1.0, 1.5 or 2.0 (anything else reads as 1.0).
double displayScale();

// While one of these lives, the display scale is read once and kept: building the game's
// windows asks for it hundreds of times, each a read of the settings, and nothing changes it
// meanwhile. On the thread of the windows only.
class DisplayScaleHeld {
 public:
  DisplayScaleHeld();
  ~DisplayScaleHeld();
  DisplayScaleHeld(const DisplayScaleHeld&) = delete;
  DisplayScaleHeld& operator=(const DisplayScaleHeld&) = delete;
};

// Pixels on the screen for a length in twips, at the display scale.
int twips(int length);
QSize twipsSize(int width, int height);

// The game's fixed-pitch Japanese font (IPAGothic) at a point size, at the display scale.
QFont gameFont(double pointSize = 9.0, bool bold = false);

// The option buttons' and check boxes' marks inside `window` at the display scale (the
// style draws them at one size otherwise).
void scaleIndicators(QWidget* window, double scale);

// A message box in the game's font, its icon at the display scale.
void scaleMessageBox(QMessageBox& box);

}  // namespace volcane::ui
