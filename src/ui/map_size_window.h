// The size window formMAPSIZE: the seven view sizes, applied as soon as one is clicked, the
// display scale of the game's windows, and "O  K" to close.
#pragma once

#include <QDialog>

#include <array>

#include "map/map_layout.h"
#include "state/game_state.h"

class QRadioButton;
class QPushButton;

namespace volcane {

constexpr int DISPLAY_SCALES = 3;
constexpr std::array<double, DISPLAY_SCALES> DISPLAY_SCALE_VALUES = {1.0, 1.5, 2.0};

class MapSizeForm : public QDialog {
  Q_OBJECT

 public:
  MapSizeForm(gameState& gs, QWidget* parent);

  // Marks the option of the model and the current display scale; enables only the sizes
  // that fit the screen at that scale and the scales under which the current size fits.
  void sync(double scale);
  void applyScale(double scale);

  QRadioButton* option(int index) const { return options_[index]; }
  QRadioButton* scaleOption(int index) const { return scales_[index]; }
  QPushButton* okButton() const { return ok_; }

 signals:
  void rulesCalled();
  void scaleChosen(double scale);

 protected:
  void reject() override;

 private:
  void build();
  gameState& gs_;
  std::array<QRadioButton*, MAP_SIZE_OPTIONS> options_{};
  std::array<QRadioButton*, DISPLAY_SCALES> scales_{};
  QPushButton* ok_ = nullptr;
  double scale_ = 1.0;
};

}  // namespace volcane
