// FormVer "ﾊﾞｰｼﾞｮﾝ情報": the product and version lines, the player's rank line (admiral),
// the maker's lines, over the picture speed007.bmp (loaded anew each time it opens).
#pragma once

#include "ui/game_dialog.h"

class QLabel;

namespace volcane::ui {

class VersionWindow : public GameDialog {
  Q_OBJECT
 public:
  VersionWindow(QWidget* parent, gameState& gs);

  // Paints from gs.screen.shell.formVer; the picture is read when the window opens.
  void refresh() override;

  QLabel* label1() const { return label1_; }
  QLabel* label2() const { return label2_; }
  QLabel* admiral() const { return admiral_; }
  QLabel* image() const { return image_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // Reads the picture and sizes it to the window (each time the window opens: the window is
  // refreshed after every move of the game, open or not).
  void loadPicture();

  QLabel* image_;
  QLabel* label1_;
  QLabel* label2_;
  QLabel* admiral_;
  QLabel* maker_;
};

}  // namespace volcane::ui
