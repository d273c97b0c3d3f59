// FormStaff: the credits shown when the player quits, the development staff by role and a
// line of thanks, in a read-only text box.
#pragma once

#include "ui/game_dialog.h"

class QPlainTextEdit;
class QPushButton;

namespace volcane::ui {

class StaffWindow : public GameDialog {
  Q_OBJECT
 public:
  static constexpr int WIDTH = 6600, HEIGHT = 5400;  // twips

  StaffWindow(QWidget* parent, gameState& gs);

  // Paints caption and lines from gs.screen.shell.formStaff.
  void refresh() override;

  QPlainTextEdit* text1() const { return text_; }
  QPushButton* command1() const { return close_; }

 private:
  QPlainTextEdit* text_;
  QPushButton* close_;
};

}  // namespace volcane::ui
