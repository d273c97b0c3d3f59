// FormVer "ﾊﾞｰｼﾞｮﾝ情報": the product and version lines, the player's rank line (admiral),
// the maker's lines, over the picture speed007.bmp (loaded anew each time it opens).
#pragma once

#include <QSize>
#include <QString>

#include "ui/game_dialog.h"

class QLabel;

namespace volcane::ui {

class VersionWindow : public GameDialog {
  Q_OBJECT
 public:
  VersionWindow(QWidget* parent, gameState& gs);

  // Paints from gs.screen.shell.formVer, loading the picture again.
  void refresh() override;

  QLabel* label1() const { return label1_; }
  QLabel* label2() const { return label2_; }
  QLabel* admiral() const { return admiral_; }
  QLabel* image() const { return image_; }

 private:
  QLabel* image_;
  QLabel* label1_;
  QLabel* label2_;
  QLabel* admiral_;
  QLabel* maker_;
  QString shownFile_;  // the picture shown and the room it was sized for
  QSize shownRoom_;
};

}  // namespace volcane::ui
