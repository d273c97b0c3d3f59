// FormTextview: a list of text lines under a caption set by whoever fills it: the message
// log "ﾒｯｾｰｼﾞﾛｸﾞ", a scenario's description "マップ詳細", the end of a game "ゲームの終了".
// "閉じる", the close box and Escape close it.
#pragma once

#include "ui/game_dialog.h"

class QListWidget;
class QPushButton;

namespace volcane::ui {

class TextViewWindow : public GameDialog {
  Q_OBJECT
 public:
  static constexpr int WIDTH = 7200, HEIGHT = 4800;  // twips

  TextViewWindow(QWidget* parent, gameState& gs);

  // Paints caption, lines and enabled state from gs.screen.shell.formTextview; the view
  // follows the selected line (the newest message), or starts at the first line when none
  // is selected.
  void refresh() override;

  QListWidget* list1() const { return list_; }
  QPushButton* closeButton() const { return close_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QListWidget* list_;
  QPushButton* close_;
  int shownSelected_ = -1;
};

}  // namespace volcane::ui
