/*
 * Checks a loaded or played gameState against the invariants the fuzz targets rely on and reports
 * the first one that fails as text, or an empty string when all hold. checkTables bounds-checks
 * every count, index and code against its table. checkPositions cross-checks the up rows against
 * umap in both directions. checkGame runs the table checks first and the position checks only on
 * request, prefixing any failure with the caller's `when`.
 */
#include "fuzz_invariants.h"

namespace volcane::fuzz {

namespace {

// Builds "what a", adding " b" only when b is not negative; e.g. where("umap value out of range
// at", 4, 7) gives "umap value out of range at 4 7".
std::string where(const char* what, int a, int b = -1) {
  std::string s = what;
  s += " " + std::to_string(a);
  if (b >= 0) s += " " + std::to_string(b);
  return s;
}

// Inclusive at both ends.
bool within(int v, int lo, int hi) { return v >= lo && v <= hi; }

}  // namespace

std::string checkTables(const gameState& gs) {
  // Each check returns at once, so a report names only the first invariant that fails.
  if (!within(gs.phaseSide, 0, SIDES - 1)) return where("phaseSide out of range:", gs.phaseSide);
  if (!within(gs.turnNo, 0, DEFAULT_MAX_TURNS)) return where("turnNo out of range:", gs.turnNo);
  if (!within(gs.weather, 1, 3)) return where("weather out of range:", gs.weather);
  for (int s = 0; s < SIDES; ++s) {
    if (!within(gs.unitCount[s], 0, UNITS_PER_SIDE)) return where("unitCount out of range, side", s);
    if (!within(gs.portCount[s], 0, PORTS_PER_SIDE)) return where("portCount out of range, side", s);
    if (!within(gs.priorityTarget[s], 0, UNIT_SLOTS)) return where("priorityTarget out of range, side", s);
  }
  // A longer fleet table is accepted; only a short one is reported.
  if (gs.fp.size() < static_cast<std::size_t>(FLEET_PARAMS)) return "fleet table shorter than its parameters";
  for (int r = 0; r < MAP_ROWS; ++r)
    for (int c = 0; c < MAP_COLS; ++c)
      if (!within(gs.umap[r][c], 0, UNIT_SLOTS)) return where("umap value out of range at", c, r);
  // A count may equal its container's size but not exceed it; a negative count is rejected before
  // the cast, where it would wrap to a huge size_t.
  if (gs.eventCount < 0 || static_cast<std::size_t>(gs.eventCount) > gs.eventLog.size())
    return where("eventCount beyond the event log:", gs.eventCount);
  if (gs.comMsgCount < 0 || static_cast<std::size_t>(gs.comMsgCount) > gs.comMsgLines.size())
    return where("comMsgCount beyond the message buffer:", gs.comMsgCount);
  // victoryLines must fit both the fixed limit and the script vector actually held.
  if (!within(gs.victoryLines, 0, MAX_SCRIPT_LINES) ||
      gs.victoryScript.size() < static_cast<std::size_t>(gs.victoryLines))
    return where("victoryLines out of range:", gs.victoryLines);
  if (gs.unitName.size() < static_cast<std::size_t>(UNIT_SLOTS)) return "unit names shorter than the slots";
  for (int s = 0; s < CONTACT_LISTS; ++s)
    if (!within(gs.contactCount[s], 0, MAP_HEXES)) return where("contact list count out of range:", s);
  if (!within(gs.candidateCount, 0, MAP_HEXES)) return where("candidateCount out of range:", gs.candidateCount);
  return {};
}

std::string checkPositions(const gameState& gs) {
  for (int u = 0; u < UNIT_SLOTS; ++u) {
    // Slots with up[2] not positive or up[12] nonzero are skipped.
    if (gs.up[2][u] <= 0 || gs.up[12][u] != 0) continue;
    const int col = gs.up[0][u], row = gs.up[1][u];
    if (!onMap(col, row)) return where("ship afloat off the map:", u);
    // umap holds the slot number plus one, so 0 can mark a hex naming no slot; e.g. slot 4 on its
    // hex needs umap 5.
    if (gs.umap[row][col] != u + 1) return where("umap does not name the ship on its hex:", u);
  }
  // The reverse direction: every nonzero hex must name a slot whose up rows point back to that
  // same hex.
  for (int r = 0; r < MAP_ROWS; ++r)
    for (int c = 0; c < MAP_COLS; ++c) {
      const int v = gs.umap[r][c];
      if (v == 0) continue;
      const int u = v - 1;
      // isUnitSlot is tested first, so a bad umap value never indexes up out of range.
      if (!isUnitSlot(u) || gs.up[2][u] <= 0 || gs.up[0][u] != c || gs.up[1][u] != r)
        return where("umap names a ship that is not there at", c, r);
    }
  return {};
}

std::string checkGame(const gameState& gs, bool positions, const std::string& when) {
  // e.g. with when "after a phase of play", a weather of 0 reports "after a phase of play: weather
  // out of range: 0".
  if (auto broken = checkTables(gs); !broken.empty()) return when + ": " + broken;
  if (!positions) return {};
  if (auto broken = checkPositions(gs); !broken.empty()) return when + ": " + broken;
  return {};
}

}  // namespace volcane::fuzz
