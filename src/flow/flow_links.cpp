#include "flow/flow_links.h"

#include "flow/career.h"
#include "map/search.h"
#include "orders/fleets.h"
#include "reports/messages.h"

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

// The list windows, the results table and the battle record come with the reports; until
// then these steps of the phase cycle change nothing.
void rebuildEnemyList(gameState&, Host&) {}
void rebuildOwnList(gameState&, Host&) {}
void rebuildFleetList(gameState&, Host&) {}
void showUnitInfo(gameState&, Host&, int) {}
void showResultsTable(gameState&, Host&) {}
void buildGameBattleRecord(gameState&, Host&) {}

}  // namespace volcane
