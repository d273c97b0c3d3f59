// The game's screenshot mode: the main window with every window of the game that is open
// over it (tool windows, dialogs, pop-up menus), each with a plain caption bar, laid out as
// they stand on the screen. Works on every platform, the offscreen one included, because
// each window paints itself into the picture rather than the screen being read.
#pragma once

#include <QImage>
#include <QString>

class QWidget;

namespace volcane::ui {

// The picture of `main` and the game's other visible top-level windows.
QImage screenshot(QWidget& main);

// Saves screenshot(main) as a PNG file; false when it cannot be written.
bool saveScreenshot(QWidget& main, const QString& file);

}  // namespace volcane::ui
