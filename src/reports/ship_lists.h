// The own and enemy ship lists: one ship per line, 22 lines shown at a time, the line
// under the pointer highlighted. The own list shows every ship of the phase side with its
// state; the enemy list the enemy ships the side has reports of, with the turn and place
// of the last report, the damage and whether contact is kept.
#pragma once

#include <string>
#include <vector>

#include "host/host.h"
#include "state/game_state.h"

namespace volcane {

constexpr int OWN_LIST_OPEN_BIT = 2;

// Colours of the list texts (0xRRGGBB).
constexpr unsigned LIST_TEXT = 0x010101;
constexpr unsigned LIST_COMPUTER = 0x008000;
constexpr unsigned LIST_HIGHLIGHTED = 0xFFFFFF;
constexpr unsigned LIST_SUNK = 0xFF0000;
constexpr unsigned LIST_DAMAGED = 0xFFFF00;

// A ship's name as the lists show it: the first 16 bytes of its name line in code page
// 932; a character cut in two at byte 16 is dropped.
std::string listName(const std::string& nameLine);

// Builds and shows the own list of the phase side (nothing when the side has no ship).
void showOwnList(gameState& gs, Host& host);
// Builds and shows the enemy list; showFirst is -1 from the menu and when reopened, 0 when
// a new report rebuilds the open list.
void showEnemyList(gameState& gs, Host& host, int showFirst);
// Copies the ship's values into its own-list line when the list is open and the ship is
// the phase side's. Installed as the row refresh the rules call.
void refreshOwnListRow(gameState& gs, int unit);
// Installs the row refresh and the enemy-list rebuild where the rules call them.
void installShipLists();

// The texts of screen line i (0..21) of each list. Drawing an own line whose ship has
// damage at or above its durability marks the line's copy as sunk, as the list does.
std::vector<ListText> ownLineTexts(ShipListScreen& list, int i);
std::vector<ListText> enemyLineTexts(const ShipListScreen& list, int i);

// The scroll bar moved to v: the same list line stays highlighted.
void scrollList(ShipListScreen& list, int v);
// The pointer over screen line i; true when the highlight moved.
bool hoverList(ShipListScreen& list, int i);

// A click on screen line i of each list.
void clickOwnList(gameState& gs, Host& host, int i);
void clickEnemyList(gameState& gs, Host& host, int i);

}  // namespace volcane
