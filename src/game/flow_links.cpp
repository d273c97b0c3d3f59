#include "game/flow_links.h"

#include "game/career.h"
#include "map/search.h"
#include "notice/messages.h"
#include "reports/battle_record.h"
#include "reports/fleet_list.h"
#include "reports/ship_lists.h"
#include "reports/war_results.h"
#include "units/fleets.h"

namespace volcane {

void searchForSide(gameState& gs, Host&, int side) { runSearch(gs, side); }

void reportSighting(gameState& gs, int kind, int col, int row, int unit) {
  reportUnit(gs, kind, col, row, unit);
}

void postGameMessage(gameState& gs, Host& host, const std::string& text, const std::string& title) {
  postMessage(gs, host, text, title);
}

void showQueuedMessages(gameState& gs, Host& host) { showDisplayQueue(gs, host); }

void recordUserWin(gameState& gs, Host& host) { recordWin(gs, host); }

void handOverFlagships(gameState& gs) { succeedFlagships(gs); }

void rebuildEnemyList(gameState& gs, Host& host) { showEnemyList(gs, host, -1); }
void rebuildOwnList(gameState& gs, Host& host) { showOwnList(gs, host); }
void rebuildFleetList(gameState& gs, Host& host) { showFleetList(gs, host); }
// showUnitInfo is defined with the information window (reports/unit_info.cpp).
void showResultsTable(gameState& gs, Host& host) { showWarResults(gs, host); }
// At a game's end the record opens at the last turn; its list offers every turn.
void buildGameBattleRecord(gameState& gs, Host& host) { showBattleRecord(gs, host, "TURN"); }

}  // namespace volcane
