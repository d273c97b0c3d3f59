// FormSETTEI "設定": search on or off, who plays each side (each side's frame names its
// navy), animations, sound effects and how long message boxes stay up. No close box; it
// closes only through its OK button (SetteiCommand1). Option buttons act at once; the rest
// is taken over when OK is pressed.
#pragma once

#include <array>

#include "ui/game_dialog.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace volcane::ui {

class SettingsWindow : public GameDialog {
  Q_OBJECT
 public:
  static constexpr int WIDTH = 4800, HEIGHT = 3300;  // twips

  SettingsWindow(QWidget* parent, gameState& gs);

  // Paints every control from gs.screen.shell.formSETTEI.
  void refresh() override;

  // Places the window at the model's position (twips from the main window's top left).
  void placeFromModel();

  QRadioButton* sakutekiOption(int index) const { return search_[index]; }   // 0, 1
  QRadioButton* player1Option(int index) const { return first_[index]; }     // 0, 1
  QRadioButton* player2Option(int index) const { return second_[index - 2]; }  // 2, 3
  QCheckBox* animeCheck() const { return anime_; }
  QCheckBox* seCheck() const { return sound_; }
  QComboBox* timewaitset() const { return time_; }
  QPushButton* okButton() const { return ok_; }
  // The navy of each side, in the frames "先攻" and "後攻".
  QLabel* player1Navy() const { return firstNavy_; }
  QLabel* player2Navy() const { return secondNavy_; }

 signals:
  void sakutekiOptionClicked(int index);  // 0 有効, 1 無効
  void player1OptionClicked(int index);   // 0 user, 1 computer
  void player2OptionClicked(int index);   // 2 user, 3 computer
  void animeCheckClicked(bool ticked);
  void seCheckClicked(bool ticked);
  void timewaitsetChosen(int index);      // list entry, 0 入力待ち .. 7 ５．０秒
  void okClicked();

 private:
  std::array<QRadioButton*, 2> search_{};
  std::array<QRadioButton*, 2> first_{};
  std::array<QRadioButton*, 2> second_{};
  QGroupBox* searchFrame_;
  QGroupBox* firstFrame_;
  QGroupBox* secondFrame_;
  QLabel* firstNavy_ = nullptr;
  QLabel* secondNavy_ = nullptr;
  QGroupBox* timeFrame_;
  QCheckBox* anime_;
  QCheckBox* sound_;
  QComboBox* time_;
  QPushButton* ok_;
  bool painting_ = false;
};

}  // namespace volcane::ui
