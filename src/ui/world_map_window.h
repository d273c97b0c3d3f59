// The world map window WmapForm: the whole map at three pixels a hex with the frame of the
// main window's view, always on top. Dragging with the left button moves the frame; the
// release scrolls the main map (the rules decide both).
#pragma once

#include <QImage>
#include <QWidget>

#include <cstdint>

#include "state/game_state.h"

namespace volcane {

class WorldMapPicture;

class WorldMapWindow : public QWidget {
  Q_OBJECT

 public:
  WorldMapWindow(gameState& gs, QWidget* parent);

  // Follows the model: shown or hidden, placed, picture repainted when it changed.
  void sync();
  void setScale(double scale);
  double scale() const { return scale_; }
  QWidget* picture() const;

 signals:
  // Something the rules changed: the main window follows.
  void rulesCalled();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  friend class WorldMapPicture;
  gameState& gs_;
  WorldMapPicture* picture_;
  double scale_ = 1.0;
  bool placed_ = false;
  int placedLeft_ = -1, placedTop_ = -1;
};

}  // namespace volcane
