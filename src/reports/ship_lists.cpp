/*
 * Builds two scrolling ship lists held in gs.screen.reports. The own list copies each unit's up
 * values into its rows. The enemy list copies the side's report entries from unitNews and, when
 * search is off, every other ship of the other sides. After each build, startList resets scroll
 * and highlight. ownLineTexts and enemyLineTexts turn screen line i, which is list line scroll+i,
 * into placed and coloured texts, while scrollList, hoverList and the click handlers move the
 * highlight or act on a line's ship. Opening a list sets a bit in the side's openWindows, which
 * refreshOwnListRow and showEnemyList test; installShipLists registers the hooks that the rules
 * and the order menu call.
 */
#include "reports/ship_lists.h"

#include <algorithm>

#include "combat/shot.h"
#include "map/search.h"
#include "map/viewport.h"
#include "notice/messages.h"
#include "orders/order_menu.h"
#include "reports/battle_record.h"
#include "reports/unit_info.h"
#include "text/cp932.h"
#include "text/number_format.h"

namespace volcane {

namespace {

constexpr int SHOWN = ShipListScreen::SHOWN_LINES;

// The enemy list keeps the ship's sunk flag beside its damage: a scuttled ship's damage
// does not rise to its durability, yet it is gone.
constexpr int ENEMY_SUNK_COLUMN = 8;

// A line counts as sunk when its damage (column 4) reaches its durability (column 6) or its sunk
// flag is set.
bool enemySunk(const ShipListScreen& list, int k) {
  return list.value(4, k) >= list.value(6, k) || list.value(ENEMY_SUNK_COLUMN, k) != 0;
}

int sideIndex(const gameState& gs) { return gs.phaseSide == 1 ? 1 : 0; }

std::string nameOf(const gameState& gs, int u) {
  if (!isUnitSlot(u) || static_cast<std::size_t>(u) >= gs.unitName.size()) return {};
  return listName(gs.unitName[static_cast<std::size_t>(u)]);
}

// Returns 0 for a non-unit, so lines for invalid slots read as zeros.
int up(const gameState& gs, int param, int u) {
  return isUnitSlot(u) ? gs.up[static_cast<std::size_t>(param)][static_cast<std::size_t>(u)] : 0;
}

// A new line with a name; false when the list is full.
bool addLine(ShipListScreen& list, const std::string& name) {
  // Names and values have separate capacities, and the smaller of the two bounds the list.
  if (list.lineCount >= ShipListScreen::MAX_NAMES || list.lineCount >= ShipListScreen::VALUE_LINES) return false;
  list.names.push_back(name);
  ++list.lineCount;
  return true;
}

void startList(ShipListScreen& list, bool own) {
  list.scroll = 0;
  list.highlight = 0;
  // For example, 30 lines with 22 shown gives a scroll maximum of 8.
  list.scrollEnabled = list.lineCount > SHOWN;
  list.scrollMax = list.scrollEnabled ? list.lineCount - SHOWN : 0;
  // The texts are discarded here; the call is made for ownLineTexts' side effect of marking a
  // line's copy as sunk.
  if (own)
    for (int i = 0; i < SHOWN; ++i) ownLineTexts(list, i);
}

void copyOwnValues(const gameState& gs, ShipListScreen& list, int line, int u) {
  // Own-list column c is up row c, so columns 10, 7 and 12 read later are the unit's own up rows.
  for (int c = 0; c < ShipListScreen::VALUE_COLUMNS; ++c) list.setValue(c, line, up(gs, c, u));
}

}  // namespace

std::string listName(const std::string& nameLine) {
  const auto cp = toCp932(nameLine);
  // When conversion to code page 932 fails, the string itself is cut at 16 bytes instead.
  if (!cp) return nameLine.substr(0, std::min<std::size_t>(nameLine.size(), 16));
  return fromCp932(cutCp932Bytes(*cp, 1, 16));
}

void showOwnList(gameState& gs, Host& host) {
  const int side = sideIndex(gs);
  const int units = std::clamp<int>(gs.unitCount[static_cast<std::size_t>(side)], 0, UNITS_PER_SIDE);
  if (units == 0) return;
  ShipListScreen& list = gs.screen.reports.ownList;
  list.reset();
  // Line k is slot firstSlot+k; refreshOwnListRow and clickOwnList rely on this mapping.
  list.firstSlot = side * UNITS_PER_SIDE;
  for (int k = 0; k < units; ++k) {
    const int u = list.firstSlot + k;
    if (!addLine(list, nameOf(gs, u))) break;
    copyOwnValues(gs, list, k, u);
  }
  startList(list, true);
  list.visible = true;
  gs.openWindows[static_cast<std::size_t>(side)] =
      to16(gs.openWindows[static_cast<std::size_t>(side)] | OWN_LIST_OPEN_BIT);
  host.showWindow(WindowId::FormUnitlist);
}

namespace {

// The enemy list's lines from the side's reports (and, with search off, every other ship).
void buildEnemyLines(gameState& gs) {
  const int side = sideIndex(gs);
  ShipListScreen& list = gs.screen.reports.enemyList;
  const bool wasVisible = list.visible;
  list.reset();
  // reset clears visible, so it is restored here to keep a rebuilt open list showing.
  list.visible = wasVisible;
  // Marks reported ships, so the search-off pass does not list them a second time.
  std::vector<bool> listed(UNIT_SLOTS, false);
  for (int e = 0; e < NEWS_ENTRIES; ++e) {
    const int held = gs.unitNews[0][static_cast<std::size_t>(e)][static_cast<std::size_t>(side)];
    // Entries hold the unit number plus one, and a 0 ends the side's reports.
    if (held == 0) break;
    const int u = held - 1;
    if (!isUnitSlot(u)) continue;  // a damaged report names no ship: skipped
    if (!addLine(list, nameOf(gs, u))) break;
    listed[static_cast<std::size_t>(u)] = true;
    const int line = list.lineCount - 1;
    for (int c = 0; c <= 5; ++c)
      list.setValue(c, line, gs.unitNews[static_cast<std::size_t>(c)][static_cast<std::size_t>(e)][static_cast<std::size_t>(side)]);
    // This overwrites the reported column 4 with the ship's current damage; column 5 keeps the
    // report kind that enemyLineTexts and clickEnemyList read.
    list.setValue(4, line, up(gs, 10, u));
    list.setValue(6, line, up(gs, 7, u));
    // Column 7 drives the contact state: negative reads as unknown, 0 as lost, positive as contact
    // kept.
    list.setValue(7, line, up(gs, 13, u) + up(gs, 37, u));
    list.setValue(ENEMY_SUNK_COLUMN, line, up(gs, 12, u));
  }
  if (gs.searchOn == NO) {
    for (int o = 0; o < SIDES; ++o) {
      if (o == side) continue;
      const int units = std::clamp<int>(gs.unitCount[static_cast<std::size_t>(o)], 0, UNITS_PER_SIDE);
      for (int k = 0; k < units; ++k) {
        const int u = o * UNITS_PER_SIDE + k;
        if (listed[static_cast<std::size_t>(u)]) continue;
        // A full list only ends this side's loop, but every later addLine also fails.
        if (!addLine(list, nameOf(gs, u))) break;
        const int line = list.lineCount - 1;
        // Stored as unit plus one, as in the reports, so clickEnemyList subtracts one for both
        // kinds of line.
        list.setValue(0, line, u + 1);
        list.setValue(1, line, gs.phaseNo());
        list.setValue(2, line, up(gs, 0, u));
        list.setValue(3, line, up(gs, 1, u));
        list.setValue(4, line, up(gs, 10, u));
        list.setValue(ENEMY_SUNK_COLUMN, line, up(gs, 12, u));
        list.setValue(6, line, up(gs, 7, u));
        // -1 makes these lines read 不明 in enemyLineTexts.
        list.setValue(7, line, -1);
      }
    }
  }
}

}  // namespace

void showEnemyList(gameState& gs, Host& host, int showFirst) {
  const int side = sideIndex(gs);
  buildEnemyLines(gs);
  ShipListScreen& list = gs.screen.reports.enemyList;
  if (list.lineCount == 0) {
    postMessage(gs, host, "敵艦の情報はありません", "敵艦情報");
    return;
  }
  startList(list, false);
  const bool wasOpen = (gs.openWindows[static_cast<std::size_t>(side)] & ENEMY_LIST_OPEN_BIT) != 0;
  // From the menu (-1) the window is always shown; a rebuild of an already open list only
  // refreshes its data.
  if (showFirst == -1 || !wasOpen) {
    list.visible = true;
    gs.openWindows[static_cast<std::size_t>(side)] =
        to16(gs.openWindows[static_cast<std::size_t>(side)] | ENEMY_LIST_OPEN_BIT);
    host.showWindow(WindowId::FormElist);
  }
}

void refreshOwnListRow(gameState& gs, int unit) {
  const int side = sideIndex(gs);
  if ((gs.openWindows[static_cast<std::size_t>(side)] & OWN_LIST_OPEN_BIT) == 0) return;
  // Only the phase side's ships have lines in the own list that is open.
  if (!isUnitSlot(unit) || up(gs, 3, unit) != side) return;
  ShipListScreen& list = gs.screen.reports.ownList;
  const int k = unit - list.firstSlot;
  if (k < 0 || k >= list.lineCount) return;
  copyOwnValues(gs, list, k, unit);
  // The text is redrawn only when the line is on screen, using its screen index.
  if (k >= list.scroll && k < list.scroll + SHOWN) ownLineTexts(list, k - list.scroll);
}

void installShipLists() {
  ShipOrderHooks hooks = setShipOrderHooks({});
  hooks.showInfo = [](gameState& gs, Host& host, int unit) { showUnitInfo(gs, host, unit); };
  // The unit argument is ignored; showBattleRecord takes the ship from gs.selUnit.
  hooks.battleRecord = [](gameState& gs, Host& host, int, const std::string& kind) {
    showBattleRecord(gs, host, kind);
  };
  setShipOrderHooks(hooks);
  setOwnListRowUpdate(&refreshOwnListRow);
  // A report rebuilds the open list where it stands (it already has the reported line).
  setEnemyListRebuild([](gameState& gs) {
    buildEnemyLines(gs);
    // The rebuild shows no window and no message, but scroll and highlight return to the top.
    startList(gs.screen.reports.enemyList, false);
  });
}

std::vector<ListText> ownLineTexts(ShipListScreen& list, int i) {
  std::vector<ListText> out;
  const int k = list.scroll + i;
  const bool lit = i == list.highlight;
  // A line whose column 26 is 1 names a computer-controlled ship and draws in green.
  unsigned colour = list.value(26, k) == 1 ? LIST_COMPUTER : LIST_TEXT;
  if (lit) colour = LIST_HIGHLIGHTED;
  out.push_back({200, list.name(k), colour});
  // A screen line past the list's end gets only the name text.
  if (k >= list.lineCount) return out;
  colour = lit ? LIST_HIGHLIGHTED : LIST_TEXT;
  const int damage = list.value(10, k), durability = list.value(7, k);
  // The colour runs on from mark to state: a sunk ship's red "X" colours its state too.
  if (list.value(12, k) != 0) {
    colour = LIST_SUNK;
    out.push_back({20, "X", colour});
  } else {
    out.push_back({20, list.value(16, k) == 1 ? "E" : " ", colour});
    // Half durability or more counts as damaged; for example, 60 damage on a durability of 120
    // turns yellow.
    if (damage * 2 >= durability) colour = LIST_DAMAGED;
  }
  if (lit) colour = LIST_HIGHLIGHTED;
  // A ship whose damage has reached its durability is marked sunk in the line's copy before
  // the state is read, so its line says so at once.
  if (damage >= durability) list.setValue(12, k, 1);
  if (list.value(12, k) != 0) {
    out.push_back({1800, "沈 没", colour});
    return out;
  }
  // Unable to fight takes precedence over the smoke screen, which takes precedence over ready to
  // fight; 移動可能 below is decided separately by column 23.
  if (damage * 2 >= durability)
    out.push_back({1800, "戦闘不能", colour});
  else if (list.value(51, k) != 0)
    out.push_back({1800, "煙幕展開中", colour});
  else if (list.value(21, k) >= list.value(22, k))
    out.push_back({1800, "戦闘可能", colour});
  if (list.value(21, k) >= list.value(23, k)) out.push_back({2800, "移動可能", colour});
  if (list.value(13, k) > 0) out.push_back({4000, "被発見", colour});
  return out;
}

std::vector<ListText> enemyLineTexts(const ShipListScreen& list, int i) {
  std::vector<ListText> out;
  const int k = list.scroll + i;
  unsigned colour = i == list.highlight ? LIST_HIGHLIGHTED : LIST_TEXT;
  // Unlike the own list, a line past the end gets no texts at all.
  if (k >= list.lineCount) return out;
  const int damage = list.value(4, k), durability = list.value(6, k);
  const bool sunk = enemySunk(list, k);
  if (sunk) {
    colour = LIST_SUNK;
    out.push_back({20, "X", colour});
    out.push_back({4500, "沈没", colour});
  } else if (damage * 2 >= durability) {
    colour = LIST_DAMAGED;
  }
  out.push_back({200, list.name(k), colour});
  // Dividing the phase number by SIDES gives the turn, matching the numbering of phases within a
  // turn.
  out.push_back({1800, Str(list.value(1, k) / SIDES) + "Turn", colour});
  out.push_back({2600, "(" + Str(list.value(2, k)) + "," + Str(list.value(3, k)) + ")", colour});
  out.push_back({3400, "損害" + Str(damage) + " /" + Str(durability), colour});
  // Sunk lines carry no contact state, because 沈没 already fills that place.
  if (sunk) return out;
  const int contact = list.value(7, k);
  std::string state;
  if (contact < 0) state = "不明";
  else if (contact == 0) state = "失跡";
  else {
    switch (list.value(5, k)) {
      // Kinds 1 and 5 both read as contact; kinds not listed here give no state text.
      case 1: case 5: state = "触接"; break;
      case 2: state = "被弾"; break;
      case 3: state = "被雷"; break;
      default: break;
    }
  }
  if (!state.empty()) out.push_back({4500, state, colour});
  return out;
}

void scrollList(ShipListScreen& list, int v) {
  v = std::clamp(v, 0, std::max(0, list.lineCount - SHOWN));
  // The highlight moves against the scroll so the same list line stays lit; for example, scrolling
  // from 3 to 5 moves highlight 4 to 2, and a value outside 0..SHOWN-1 lights no line.
  list.highlight += list.scroll - v;
  list.scroll = v;
}

bool hoverList(ShipListScreen& list, int i) {
  // False for the line already lit, for a screen line out of range, or for one past the list's
  // end.
  if (i == list.highlight || i < 0 || i >= SHOWN || list.scroll + i >= list.lineCount) return false;
  list.highlight = i;
  return true;
}

void clickOwnList(gameState& gs, Host& host, int i) {
  ShipListScreen& list = gs.screen.reports.ownList;
  const int k = list.scroll + i;
  if (i < 0 || i >= SHOWN || k >= list.lineCount) return;
  const int u = list.firstSlot + k;
  if (!isUnitSlot(u)) return;
  // The map moves to the ship's place, up rows 0 and 1, before anything else.
  bringIntoView(gs, up(gs, 0, u), up(gs, 1, u));
  // A sunk ship only opens its info; an afloat ship in idle mode is selected and gets its order
  // menu; in any other mode the map only moves.
  if (up(gs, 12, u) != 0) {
    showUnitInfo(gs, host, u);
  } else if (gs.uiMode == 0) {
    gs.selUnit = to16(u);
    gs.uiMode = UI_UNIT_SELECTED;
    openOrderMenu(gs, host, u);
  }
}

void clickEnemyList(gameState& gs, Host& host, int i) {
  ShipListScreen& list = gs.screen.reports.enemyList;
  const int k = list.scroll + i;
  if (i < 0 || i >= SHOWN || k >= list.lineCount) return;
  const int u = list.value(0, k) - 1;
  if (!isUnitSlot(u)) return;
  showUnitInfo(gs, host, u);
  const int kind = list.value(5, k);
  const bool sunk = enemySunk(list, k);
  const bool contact = list.value(7, k) > 0 && (kind == 1 || kind == 2 || kind == 3 || kind == 5);
  // The map moves to the reported place only for a sunk ship, with search off, or while contact is
  // kept; otherwise only the info window opens.
  if (sunk || gs.searchOn == NO || contact) bringIntoView(gs, list.value(2, k), list.value(3, k));
}

}  // namespace volcane
