// The main window's two pop-up menus: a ship's order menu mnupopup1 (with its sub-menus
// popup1fire, popup_fleet and popupfleet_sousa) and the general menu mnupopup2. Every menu
// and item carries its control name as its object name; captions, enabled and visible
// states come from the screen model; choosing an item calls its rules command.
#pragma once

#include <QObject>
#include <QPoint>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "host/host.h"
#include "state/game_state.h"

class QAction;
class QMenu;
class QWidget;

namespace volcane {

class OrderMenus : public QObject {
  Q_OBJECT

 public:
  // afterCommand runs after every rules command an item called (the window repaints).
  OrderMenus(gameState& gs, Host& host, QWidget* parent, std::function<void()> afterCommand);
  ~OrderMenus() override;

  // Sets the menu from the model and pops it up at a global screen point; returns at once.
  // Nothing while a modal window waits for the player (one that opens over a menu closes
  // it).
  void popup(PopupMenuId id, const QPoint& globalPos);

  QMenu* menu(PopupMenuId id) const;
  // A menu item (or a sub-menu's own item) by its control name; nullptr for none.
  QAction* item(const std::string& name) const;
  // Captions, enabled and visible states of every item from the model.
  void sync();
  // The pointer moved over the map while a ship's menu is pending: its order menu opens
  // again, unless a menu is up already. True when it opened.
  bool followMenuRequests();
  // The widget a press beside an open menu still reaches (the map): the press closes the
  // menu and then acts on the map as if no menu had been up. Elsewhere a press beside a
  // menu only closes it.
  void setPressThrough(QWidget* target) { pressThrough_ = target; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QMenu* addSubMenu(QMenu* parent, const std::string& name);
  QAction* addItem(QMenu* parent, const std::string& name, std::function<void()> command);
  void run(const std::function<void()>& command);

  gameState& gs_;
  Host& host_;
  std::function<void()> afterCommand_;
  QMenu* orderMenu_ = nullptr;
  QMenu* generalMenu_ = nullptr;
  std::map<std::string, QAction*> items_;
  std::uint64_t seenMenuRequests_ = 0;
  std::vector<QMenu*> allMenus_;  // both menus and their sub-menus
  QWidget* pressThrough_ = nullptr;
};

}  // namespace volcane
