// FormAnime: the small borderless window that shows a ship's firing or sinking strip beside
// its hex. No caption, no control box, no task-bar button; 2280 x 1680 twips at the display
// scale. It shows the frame of the strip "unit" + picture + ".bmp" that the model names
// (gs.screen.shell.formAnime), placed relative to the main window's top-left corner. The
// frames are stepped by FormAnime's timer in the rules; the window only follows the model.
#pragma once

#include <QImage>
#include <QWidget>

#include <filesystem>

#include "state/game_state.h"

namespace volcane::ui {

class AnimeWindow : public QWidget {
  Q_OBJECT
 public:
  // mainWindow: the window the position is measured from (also the owner); dir: the
  // working directory with the ship pictures.
  AnimeWindow(QWidget* mainWindow, const gameState& gs, std::filesystem::path dir);

  // Loads the strip when it changed, moves beside the ship and repaints at once.
  void follow();

  // The frame shown as it is painted (tests, screenshots).
  QImage frameImage() const;
  // The strip's top pixel row of frame k (0..3): round(k x 1686.562 / 15).
  static int frameTop(int frame);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const gameState& gs_;
  QWidget* main_;
  std::filesystem::path dir_;
  int loaded_ = -1;  // the picture number whose strip is in strip_
  QImage strip_;     // null when the file is missing or broken
};

}  // namespace volcane::ui
