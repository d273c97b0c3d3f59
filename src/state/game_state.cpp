/*
 * Resets a game state to empty tables and appends records to its event log. allocateGameState
 * zero-initialises every fixed table, sizes the vector tables to their starting lengths and
 * empties both queues. ensureFleetParams later grows the fleet parameter rows as needed. logEvent
 * treats eventCount as the log's true length.
 */
#include "state/game_state.h"

namespace volcane {

namespace {
// Assigning a value-initialised T zeroes arrays, nested arrays and scalars alike.
template <typename T>
void zero(T& table) {
  table = T{};
}
}  // namespace

void allocateGameState(gameState& gs) {
  zero(gs.up);
  // FLEET_PARAMS rows of FLEET_SLOTS values, each zero.
  gs.fp.assign(FLEET_PARAMS, std::array<i16, FLEET_SLOTS>{});

  zero(gs.umap);
  zero(gs.hexmap);
  zero(gs.firemap);
  zero(gs.defmap);
  zero(gs.smokemap);
  zero(gs.watermap);
  zero(gs.cmdmap2);

  zero(gs.firect);
  zero(gs.firepx);
  zero(gs.firepy);
  zero(gs.firepp);
  zero(gs.fireunit);

  zero(gs.portX);
  zero(gs.portY);
  zero(gs.portCount);
  zero(gs.capitalX);
  zero(gs.capitalY);
  gs.countryName = {};
  gs.countryName2 = {};
  gs.countryName3 = {};
  zero(gs.shipsLeft);
  zero(gs.unitCount);
  zero(gs.priorityTarget);
  zero(gs.controller);
  zero(gs.autoSupply);
  zero(gs.openWindows);
  zero(gs.windowLeft);
  zero(gs.windowTop);
  zero(gs.unitNews);

  gs.unitName.assign(UNIT_SLOTS, std::string());
  gs.victoryScript.assign(MAX_SCRIPT_LINES, std::string());
  gs.comMsgLines.assign(COM_MSG_START, std::string());
  gs.comMsgCount = 0;

  zero(gs.neighbourTable);
  zero(gs.rangeRows);
  zero(gs.lineHexes);
  zero(gs.markLayer);
  zero(gs.blockedLayer);
  zero(gs.passLayer);
  zero(gs.pathCol);
  zero(gs.pathRow);
  zero(gs.pathDir);
  zero(gs.pathOccupant);
  zero(gs.portSchedule);
  zero(gs.contactLists);
  zero(gs.contactCount);
  zero(gs.typeCount);
  zero(gs.candidates);
  gs.candidateCount = 0;
  zero(gs.portCandidates);
  // clear followed by reserve empties each queue but keeps room for its starting size.
  gs.displayQueue.clear();
  gs.displayQueue.reserve(DISPLAY_QUEUE_START);
  gs.effectQueue.clear();
  gs.effectQueue.reserve(EFFECT_QUEUE_START);
}

// The table only ever grows; a smaller or equal count leaves it unchanged.
void ensureFleetParams(gameState& gs, int params) {
  if (params > static_cast<int>(gs.fp.size()))
    gs.fp.resize(static_cast<std::size_t>(params), std::array<i16, FLEET_SLOTS>{});
}

void logEvent(gameState& gs, int kind, int a, int b, int c) {
  // eventCount is the authority: a new game sets it to 0 and the log is written over from
  // the start; records past it belong to no game.
  if (gs.eventCount < 0) gs.eventCount = 0;
  // Records past eventCount are dropped before the append. For example, with eventCount 0 and 40
  // old records, the log is cut to none, the new record becomes record 0 and eventCount becomes 1.
  // Each field is narrowed through to16.
  gs.eventLog.resize(static_cast<std::size_t>(gs.eventCount));
  gs.eventLog.push_back(EventRecord{to16(kind), to16(a), to16(b), to16(c)});
  gs.eventCount = static_cast<int>(gs.eventLog.size());
}

}  // namespace volcane
