// FormText: the battle-information box. The caption is the message title, the label text1
// the message, Command1 "了  解" acknowledges it. The rules close it through the timers
// (TextTimer, and the box's own Timer1) or when Command1 is pressed.
#pragma once

#include "ui/game_dialog.h"

class QLabel;
class QPushButton;

namespace volcane::ui {

class InfoBox : public GameDialog {
  Q_OBJECT
 public:
  static constexpr int WIDTH = 5400, HEIGHT = 2100;  // twips

  InfoBox(QWidget* parent, gameState& gs);

  // Paints from gs.screen.shell.formText.
  void refresh() override;

  QLabel* text1() const { return text1_; }
  QPushButton* command1() const { return command1_; }

 signals:
  // Command1 or the close box.
  void command1Clicked();

 private:
  QLabel* text1_;
  QLabel* image1_;
  QPushButton* command1_;
};

}  // namespace volcane::ui
