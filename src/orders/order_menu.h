// The user's side of giving orders: the two pop-up menus (a ship's order menu and the
// general menu), which order items are enabled for which ship, the menu commands, the
// next-ship and next-fleet commands, and the marks of the order being given.
//
// The menus' items live in gs.screen.orderMenus; the window shows them and calls the
// commands below when an item is chosen. The clicks on ship icons, map cells and port icons
// are in orders/order_clicks.h.
#pragma once

#include <string>

#include "host/host.h"
#include "state/game_state.h"
#include "units/ship_checks.h"

namespace volcane {

// Sets the order menu for ship u (full or reduced), selects it and pops the menu up beside
// it. Nothing for a number outside the unit table; a ship no longer afloat is selected but
// gets no menu, and the mode returns to idle.
void openOrderMenu(gameState& gs, Host& host, int u);
// The order menu of the selected ship again (installed for the end of the animations).
void reopenOrderMenu(gameState& gs, Host& host);
// Installs reopenOrderMenu where the message log and the animations ask for the menu.
void installOrderMenus();

// The general menu at the mouse pointer.
void openGeneralMenu(gameState& gs, Host& host);

// The next ship of the phase side that still has orders; the next user (kind 0) or
// computer (kind 1) fleet with a ship afloat.
void selectNextShip(gameState& gs, Host& host);
void selectNextFleet(gameState& gs, Host& host, int kind);

// The order menu's commands, acting on selUnit.
void orderMove(gameState& gs, Host& host);        // 移  動
void orderFleetMove(gameState& gs, Host& host);   // 艦隊機動
void fireMenuOpened(gameState& gs);               // opening the sub-menu 攻  撃
void orderFire(gameState& gs, Host& host, int weapon);  // 主  砲 (0), 魚  雷 (1), 副  砲 (2)
void orderFleetFire(gameState& gs, Host& host);   // 嚮導射撃
void orderInfo(gameState& gs, Host& host);        // 情  報
void orderSupply(gameState& gs, Host& host);      // 補  給
void orderRepair(gameState& gs, Host& host);      // 修  理
void orderSmoke(gameState& gs, Host& host);       // 煙  幕
void orderRecord(gameState& gs, Host& host);      // 戦闘記録
void orderScuttle(gameState& gs, Host& host);     // 処  分
void orderFleetControl(gameState& gs, Host& host, bool computer);  // ユーザー / ｺﾝﾋﾟｭｰﾀｰ
// What the ship information window and the ship's battle record do; until those windows
// install theirs, the items do nothing. (Supply and repair are rules and are called directly.)
struct ShipOrderHooks {
  void (*showInfo)(gameState&, Host&, int unit) = nullptr;
  void (*battleRecord)(gameState&, Host&, int unit, const std::string& kind) = nullptr;
};
// Installs the hooks; returns the previous ones.
ShipOrderHooks setShipOrderHooks(const ShipOrderHooks& hooks);

// A ship's short name with the blank that stands in front of it in every order text.
std::string shortNameText(const gameState& gs, int u);

}  // namespace volcane
