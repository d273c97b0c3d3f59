// FormPlayer: who plays the next side. Its caption names the side ("… の操作"), repeated in
// the label above the button (a window manager shortens a caption this narrow), its one
// button Command1 shows the next controller and toggles it, and its timer Timer1 closes the
// window after five seconds, leaving the controller as shown. Painted from
// gs.screen.shell.formPlayer; the button and the timer call the rules.
//
// The window opens where the phase-end question stood a moment before: a press that
// arrives within a double-click interval of the window's showing was meant for that
// question and leaves the button alone.
#pragma once

#include <QElapsedTimer>

#include "host/host.h"
#include "ui/game_dialog.h"

class QLabel;
class QPushButton;
class QTimer;

namespace volcane::ui {

class HandOverWindow : public GameDialog {
  Q_OBJECT
 public:
  static constexpr int WIDTH = 2100, HEIGHT = 915;  // twips

  HandOverWindow(QWidget* parent, gameState& gs, Host& host);

  // Caption, button caption and the timer as the model has them.
  void refresh() override;

  QPushButton* command1() const { return command1_; }
  QLabel* sideLabel() const { return label_; }
  QTimer* timer1() const { return timer1_; }

 public slots:
  // Timer1 elapsed (also for tests that do not want to wait five seconds).
  void timer1Elapsed();

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Host& host_;
  QLabel* label_;
  QPushButton* command1_;
  QTimer* timer1_;
  QElapsedTimer shownFor_;
};

}  // namespace volcane::ui
