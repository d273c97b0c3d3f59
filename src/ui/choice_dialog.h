// FormSelect: the two-button question. The label text1 holds the question, CommandOK (left)
// and CommandNO (right) carry the captions of the kind of question. Its close box and
// Escape answer like CommandNO.
#pragma once

#include "ui/game_dialog.h"

class QLabel;
class QPushButton;

namespace volcane::ui {

class ChoiceDialog : public GameDialog {
  Q_OBJECT
 public:
  static constexpr int WIDTH = 5400, HEIGHT = 2100;  // twips

  ChoiceDialog(QWidget* parent, gameState& gs);

  // Asks modally with the given texts; true when CommandOK was pressed.
  bool ask(const std::string& text, const std::string& title, const std::string& firstButton,
           const std::string& secondButton);

  // Paints caption, text and button captions from gs.screen.shell.formSelect.
  void refresh() override;

  // The close box and Escape: CommandNO.
  void reject() override;

  QLabel* text1() const { return text1_; }
  QPushButton* commandOK() const { return ok_; }
  QPushButton* commandNO() const { return no_; }

 signals:
  void okClicked();
  void noClicked();

 private:
  void paint(const QString& caption, const QString& text, const QString& first,
             const QString& second);
  QLabel* text1_;
  QLabel* image1_;
  QPushButton* ok_;
  QPushButton* no_;
};

}  // namespace volcane::ui
