#include "ui/order_menus.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QWindow>

#include "game/phase_cycle.h"
#include "orders/order_menu.h"
#include "screen/order_menu_screen.h"
#include "ui/display_scale.h"

namespace volcane {

namespace {

QString qs(const std::string& s) { return QString::fromUtf8(s.c_str()); }

// Every item of both menus with its place in the model.
struct ModelEntry {
  const char* name;
  ShellMenuItem OrderMenu::*order;
  ShellMenuItem GeneralMenu::*general;
};

const ModelEntry MODEL_ENTRIES[] = {
    {"popup1move", &OrderMenu::popup1move, nullptr},
    {"popup1fire", &OrderMenu::popup1fire, nullptr},
    {"popupfire_main", &OrderMenu::popupfire_main, nullptr},
    {"popupfire_sub", &OrderMenu::popupfire_sub, nullptr},
    {"popupfire_fish", &OrderMenu::popupfire_fish, nullptr},
    {"popup_fleet", &OrderMenu::popup_fleet, nullptr},
    {"popupfleet_move", &OrderMenu::popupfleet_move, nullptr},
    {"popupfleet_fire", &OrderMenu::popupfleet_fire, nullptr},
    {"popupfleet_sousa", &OrderMenu::popupfleet_sousa, nullptr},
    {"popupfleets_usr", &OrderMenu::popupfleets_usr, nullptr},
    {"popupfleets_com", &OrderMenu::popupfleets_com, nullptr},
    {"popup_info", &OrderMenu::popup_info, nullptr},
    {"popup_suply", &OrderMenu::popup_suply, nullptr},
    {"popup_repair", &OrderMenu::popup_repair, nullptr},
    {"popup_smoke", &OrderMenu::popup_smoke, nullptr},
    {"popup_record", &OrderMenu::popup_record, nullptr},
    {"popup_sunk", &OrderMenu::popup_sunk, nullptr},
    {"popup2next", nullptr, &GeneralMenu::popup2next},
    {"popup2nextfleet", nullptr, &GeneralMenu::popup2nextfleet},
    {"popup2fleetcom", nullptr, &GeneralMenu::popup2fleetcom},
    {"popup2bar1", nullptr, &GeneralMenu::popup2bar1},
    {"popupmnu2fend", nullptr, &GeneralMenu::popupmnu2fend},
};

}  // namespace

OrderMenus::OrderMenus(gameState& gs, Host& host, QWidget* parent,
                       std::function<void()> afterCommand)
    : QObject(parent), gs_(gs), host_(host), afterCommand_(std::move(afterCommand)) {
  const OrderMenuScreen& model = gs_.screen.orderMenus;

  orderMenu_ = new QMenu(qs(model.order.mnupopup1.caption), parent);
  orderMenu_->setObjectName("mnupopup1");
  addItem(orderMenu_, "popup1move", [this] { orderMove(gs_, host_); });
  QMenu* fire = addSubMenu(orderMenu_, "popup1fire");
  connect(fire, &QMenu::aboutToShow, this, [this] {
    fireMenuOpened(gs_);
    sync();
  });
  addItem(fire, "popupfire_main", [this] { orderFire(gs_, host_, 0); });
  addItem(fire, "popupfire_sub", [this] { orderFire(gs_, host_, 2); });
  addItem(fire, "popupfire_fish", [this] { orderFire(gs_, host_, 1); });
  QMenu* fleet = addSubMenu(orderMenu_, "popup_fleet");
  addItem(fleet, "popupfleet_move", [this] { orderFleetMove(gs_, host_); });
  addItem(fleet, "popupfleet_fire", [this] { orderFleetFire(gs_, host_); });
  QMenu* control = addSubMenu(fleet, "popupfleet_sousa");
  addItem(control, "popupfleets_usr", [this] { orderFleetControl(gs_, host_, false); });
  addItem(control, "popupfleets_com", [this] { orderFleetControl(gs_, host_, true); });
  addItem(orderMenu_, "popup_info", [this] { orderInfo(gs_, host_); });
  addItem(orderMenu_, "popup_suply", [this] { orderSupply(gs_, host_); });
  addItem(orderMenu_, "popup_repair", [this] { orderRepair(gs_, host_); });
  addItem(orderMenu_, "popup_smoke", [this] { orderSmoke(gs_, host_); });
  addItem(orderMenu_, "popup_record", [this] { orderRecord(gs_, host_); });
  addItem(orderMenu_, "popup_sunk", [this] { orderScuttle(gs_, host_); });

  generalMenu_ = new QMenu(qs(model.general.mnupopup2.caption), parent);
  generalMenu_->setObjectName("mnupopup2");
  addItem(generalMenu_, "popup2next", [this] { selectNextShip(gs_, host_); });
  addItem(generalMenu_, "popup2nextfleet", [this] { selectNextFleet(gs_, host_, 0); });
  addItem(generalMenu_, "popup2fleetcom", [this] { selectNextFleet(gs_, host_, 1); });
  QAction* bar = generalMenu_->addSeparator();
  bar->setObjectName("popup2bar1");
  items_["popup2bar1"] = bar;
  // フェイズ終了 ends the phase: the game's phase cycle, not an order of a ship.
  addItem(generalMenu_, "popupmnu2fend", [this] { userEndsPhase(gs_, host_); });
  seenMenuRequests_ = gs_.screen.map.orderMenuRequests;
  for (QMenu* m : {orderMenu_, generalMenu_}) {
    allMenus_.push_back(m);
    for (QMenu* sub : m->findChildren<QMenu*>()) allMenus_.push_back(sub);
  }
  for (QMenu* m : allMenus_) m->installEventFilter(this);
  sync();
}

OrderMenus::~OrderMenus() = default;

QMenu* OrderMenus::addSubMenu(QMenu* parent, const std::string& name) {
  QMenu* sub = parent->addMenu(QString());
  sub->setObjectName(qs(name));
  sub->menuAction()->setObjectName(qs(name));
  items_[name] = sub->menuAction();
  return sub;
}

QAction* OrderMenus::addItem(QMenu* parent, const std::string& name,
                             std::function<void()> command) {
  QAction* a = parent->addAction(QString());
  a->setObjectName(qs(name));
  connect(a, &QAction::triggered, this, [this, command] { run(command); });
  items_[name] = a;
  return a;
}

void OrderMenus::run(const std::function<void()>& command) {
  command();
  sync();
  if (afterCommand_) afterCommand_();
}

QMenu* OrderMenus::menu(PopupMenuId id) const {
  return id == PopupMenuId::mnupopup1 ? orderMenu_ : generalMenu_;
}

QAction* OrderMenus::item(const std::string& name) const {
  const auto it = items_.find(name);
  return it == items_.end() ? nullptr : it->second;
}

void OrderMenus::sync() {
  const OrderMenuScreen& model = gs_.screen.orderMenus;
  for (const ModelEntry& e : MODEL_ENTRIES) {
    QAction* a = item(e.name);
    if (a == nullptr) continue;
    const ShellMenuItem& m = e.order ? model.order.*(e.order) : model.general.*(e.general);
    if (!a->isSeparator() && a->text() != qs(m.caption)) a->setText(qs(m.caption));
    if (a->isEnabled() != m.enabled) a->setEnabled(m.enabled);
    if (a->isVisible() != m.visible) a->setVisible(m.visible);
  }
}

bool OrderMenus::followMenuRequests() {
  const std::uint64_t requests = gs_.screen.map.orderMenuRequests;
  if (requests == seenMenuRequests_) return false;
  seenMenuRequests_ = requests;
  if (orderMenu_->isVisible() || generalMenu_->isVisible()) return false;
  if (gs_.uiMode != UI_UNIT_SELECTED) return false;
  reopenOrderMenu(gs_, host_);
  return true;
}

bool OrderMenus::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::MouseButtonPress || pressThrough_ == nullptr) return false;
  auto* menu = qobject_cast<QMenu*>(watched);
  if (menu == nullptr) return false;
  const auto* press = static_cast<QMouseEvent*>(event);
  const QPoint global = press->globalPosition().toPoint();
  for (QMenu* m : allMenus_)
    if (m->isVisible() && m->geometry().contains(global)) return false;
  // The order menu opens again whenever the pointer crosses the map with a ship selected, so
  // a press on the map often finds it up: the menu closes, as any press beside it closes it,
  // and the press goes on to the map, on every platform alike (some give a press that closed
  // a menu to the window below, others do not).
  QWidget* below = QApplication::widgetAt(global);
  if (below == nullptr || (below != pressThrough_ && !pressThrough_->isAncestorOf(below))) return false;
  QWindow* window = pressThrough_->window()->windowHandle();
  if (window == nullptr) return false;
  menu->setAttribute(Qt::WA_NoMouseReplay);  // the window system's own replay, where it has one
  const QPointF local = window->mapFromGlobal(press->globalPosition());
  QCoreApplication::postEvent(window, new QMouseEvent(QEvent::MouseButtonPress, local, local, press->globalPosition(),
                                                      press->button(), press->buttons(), press->modifiers(),
                                                      press->pointingDevice()));
  return false;
}

void OrderMenus::popup(PopupMenuId id, const QPoint& globalPos) {
  // No menu opens while a window waits for the player: the end of a computer phase's effects
  // or a message asks for the selected ship's menu again while the hand-over box, the message
  // log or a message box is up; the pointer over the map opens it later if it is still wanted.
  if (const QWidget* modal = QApplication::activeModalWidget(); modal != nullptr && modal->isVisible()) return;
  sync();
  // The game's font at the display scale, in every menu and sub-menu.
  const QFont font = ui::gameFont();
  for (QMenu* m : {orderMenu_, generalMenu_}) {
    m->setFont(font);
    for (QMenu* sub : m->findChildren<QMenu*>()) sub->setFont(font);
  }
  menu(id)->setAttribute(Qt::WA_NoMouseReplay, false);
  menu(id)->popup(globalPos);
}

}  // namespace volcane
