// The windows of the lists and reports: the own and enemy ship lists (FormUnitlist,
// FormElist), the battle record (FormUnitRec) and the war results table (FormMapreport).
// Each draws what the rules left in the screen model and hands clicks to the rules.
#pragma once

#include <QDialog>
#include <QWidget>

#include <functional>

#include "host/host.h"
#include "state/game_state.h"

class QScrollBar;
class QListWidget;
class QComboBox;
class QLabel;
class QTreeWidget;
class QPushButton;
class QKeyEvent;
class QWheelEvent;

namespace volcane::ui {

class ShipListWindow : public QWidget {
 public:
  // own: the own ship list, else the enemy list. afterRules runs after every call into
  // the rules.
  ShipListWindow(gameState& gs, Host& host, bool own, QWidget* parent, std::function<void()> afterRules);
  ShipListScreen& list() const;
  // Line height in pixels (the height of "A" in the window's font).
  int lineHeight() const;
  // Screen line i as the pointer sees it, and a press on it.
  void hoverLine(int i);
  void pressLine(int i);
  QScrollBar* scrollBar() const { return scroll_; }

 protected:
  void paintEvent(QPaintEvent*) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void moveEvent(QMoveEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  // The wheel moves the scroll bar by three lines a notch; Escape closes the window.
  void wheelEvent(QWheelEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  int slot() const;
  int lineAt(int y) const;
  gameState& gs_;
  Host& host_;
  bool own_;
  QScrollBar* scroll_;
  std::function<void()> afterRules_;
  bool syncing_ = false;
  int wheelEighths_ = 0;  // what the wheel turned short of a notch
};

// The fleet list Formfleetlist: the tree of the side's fleets.
class FleetListWindow : public QWidget {
 public:
  FleetListWindow(gameState& gs, Host& host, QWidget* parent, std::function<void()> afterRules);
  void fromModel();
  QTreeWidget* tree() const { return tree_; }

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;  // Escape closes the window

 private:
  gameState& gs_;
  Host& host_;
  QTreeWidget* tree_;
  std::function<void()> afterRules_;
};

// The battle record and the results table are modal; "閉じる" (with the focus, so Enter
// presses it), Escape and the close box close them.
class BattleRecordWindow : public QDialog {
 public:
  BattleRecordWindow(gameState& gs, QWidget* parent);
  void fromModel();
  QPushButton* closeButton() const { return close_; }

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  gameState& gs_;
  QListWidget* list_;
  QComboBox* turns_;
  QPushButton* close_;
};

class WarResultsWindow : public QDialog {
 public:
  WarResultsWindow(gameState& gs, QWidget* parent);
  void fromModel();
  QPushButton* closeButton() const { return close_; }

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  gameState& gs_;
  QLabel* country_[2];
  QLabel* counts_[2][7][4];
  QLabel* ton_[2];
  QPushButton* close_;
};

}  // namespace volcane::ui
