// FormMapsel: the list of installed scenarios (new map) and of the saved-game slots (load,
// save). LISTBOX holds one line per entry in a fixed-pitch font; Command1 carries out the
// chosen entry ("戦闘開始" or "実  行"), Command2 "取  消" cancels, Command3 "詳  細" shows
// the scenario's description. No close box.
#pragma once

#include "ui/game_dialog.h"

class QListWidget;
class QPushButton;

namespace volcane::ui {

class ScenarioListWindow : public GameDialog {
  Q_OBJECT
 public:
  ScenarioListWindow(QWidget* parent, gameState& gs);

  // Paints caption, lines, selection and button states from gs.screen.shell.formMapsel.
  void refresh() override;

  QListWidget* listBox() const { return list_; }
  QPushButton* command1() const { return command1_; }
  QPushButton* command2() const { return command2_; }
  QPushButton* command3() const { return command3_; }

 signals:
  void command1Clicked();
  void command2Clicked();
  void command3Clicked();
  void entrySelected(int index);       // click, left button or keys on the list
  void entryDoubleClicked(int index);
  void rightButtonPressed();           // right button on the list

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  // As wide as the whole caption (the free space figure is never cut) and the widest line.
  QSize contentsNeed() const override;

 private:
  QListWidget* list_;
  QPushButton* command1_;
  QPushButton* command2_;
  QPushButton* command3_;
  bool painting_ = false;
};

}  // namespace volcane::ui
