// The ship information window FormUnitinfo: the ship's portrait, its labels and the two
// grey panels of bar gauges, as the rules left them in the screen model.
#pragma once

#include <QImage>
#include <QWidget>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "state/game_state.h"

class QLabel;

namespace volcane::ui {

class UnitInfoWindow : public QWidget {
 public:
  UnitInfoWindow(gameState& gs, QWidget* parent, std::filesystem::path dir);
  // Copies the model's texts into the labels and repaints when they changed.
  void fromModel();
  QLabel* label(const std::string& name) const;
  // The portrait as drawn: frame 0 of the ship's picture strip.
  const QImage& portrait() const { return portrait_; }

 protected:
  void paintEvent(QPaintEvent*) override;
  void showEvent(QShowEvent* e) override;
  void moveEvent(QMoveEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;  // Escape closes the window

 private:
  QLabel* addLabel(const std::string& name, int x, int y, int w);
  gameState& gs_;
  std::filesystem::path dir_;
  std::map<std::string, QLabel*> labels_;
  std::vector<QLabel*> secondaryCaptions_, torpedoCaptions_;
  std::vector<InfoLabel> shown_;
  std::string pictureShown_;
  QImage portrait_;
};

}  // namespace volcane::ui
