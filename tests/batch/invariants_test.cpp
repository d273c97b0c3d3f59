/*
 * Tests brokenInvariants, which inspects a gameState and returns one line of text per broken rule.
 * soundState hand-builds a small consistent position: three ships, two fleets, one port, a land
 * hex and four logged events. Each case breaks one rule in a fresh copy of that position and looks
 * for a fragment of the expected line. Ships appear in two views that must agree: the unit table
 * up, indexed by field and then unit, and the map umap, which holds unit number plus one at
 * [row][col] and 0 where no ship floats. A last test checks that a line limit caps the report and
 * adds a summary line.
 */
#include "sim/invariants.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "state/event_records.h"
#include "state/game_state.h"

namespace volcane {
namespace {

// Two ships of side 0 in one fleet, one of side 1 in a fleet of its own, on open sea with
// a stretch of land at (20,20) and a port of side 0 at (12,12); the first phase has begun.
std::unique_ptr<gameState> soundState() {
  // The state is heap-allocated and returned through unique_ptr; callers reach it through *gs.
  auto holder = std::make_unique<gameState>();
  gameState& gs = *holder;
  allocateGameState(gs);
  for (auto& row : gs.hexmap)
    for (auto& hex : row) hex = {2, 2};
  gs.hexmap[20][20] = {7, 7};
  gs.hexmap[12][12] = {7, 7};
  gs.portX[0][0] = 12;
  gs.portY[0][0] = 12;
  gs.portCount = {1, 0};
  gs.unitCount = {2, 1};
  gs.shipsLeft = {2, 1};
  // The ranges the broken cases quote follow from these values. Damage up[10] must stay in 0..9,
  // below up[7] = 10; main-gun ammunition up[18] stays in 0..4; action points up[21] stay in
  // 0..50; ship type up[31] = 8 is accepted while 9 is not.
  auto ship = [&](int u, int col, int row) {
    const auto c = static_cast<std::size_t>(u);
    gs.up[0][c] = static_cast<i16>(col);
    gs.up[1][c] = static_cast<i16>(row);
    gs.up[2][c] = 16;
    // Integer division gives side 0 for units 0 and 1 and side 1 for unit 51; that side must match
    // the half of the table the unit sits in.
    gs.up[3][c] = static_cast<i16>(u / UNITS_PER_SIDE);
    gs.up[7][c] = 10;
    gs.up[8][c] = 5;
    gs.up[14][c] = 4;
    gs.up[18][c] = 4;
    gs.up[15][c] = 2;
    gs.up[19][c] = 2;
    gs.up[21][c] = 50;
    gs.up[31][c] = 8;
    gs.up[42][c] = 5;
    // umap stores u + 1 so that 0 can mean an empty hex; unit 0 therefore shows as 1.
    gs.umap[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = static_cast<i16>(u + 1);
  };
  ship(0, 10, 10);
  ship(1, 11, 10);
  ship(51, 40, 40);
  // Fleet slot s records its fleet number in fp[1], its member index in fp[2] (0 marks the
  // flagship slot) and its unit plus one in fp[3]. Slots 0 and 1 form fleet 1 of side 0, and slot
  // 51 is fleet 1 of side 1.
  auto slot = [&](int s, int fleet, int member, int u) {
    gs.fp[1][static_cast<std::size_t>(s)] = static_cast<i16>(fleet);
    gs.fp[2][static_cast<std::size_t>(s)] = static_cast<i16>(member);
    gs.fp[3][static_cast<std::size_t>(s)] = static_cast<i16>(u + 1);
  };
  slot(0, 1, 0, 0);
  slot(1, 1, 1, 1);
  slot(51, 1, 0, 51);
  // fp[13] on a fleet's first slot holds its member count, which must equal the run of slots
  // carrying that fleet number.
  gs.fp[13][0] = 2;
  gs.fp[13][51] = 1;
  // The log opens with phase 0 and weather 1, then logs unit 0's start position before its
  // ship-state record. A ship-state record with no start position before it breaks a rule.
  for (const EventRecord& e : {EventRecord{EVENT_PHASE, 0, 0, 0}, EventRecord{EVENT_WEATHER, 0, 1, 0},
                               EventRecord{EVENT_START_AFLOAT, 0, 10, 10}, EventRecord{EVENT_SHIP_STATE, 0, 0, 0}})
    logEvent(gs, e.kind, e.a, e.b, e.c);
  return holder;
}

void moveShip(gameState& gs, int u, int col, int row) {
  const auto c = static_cast<std::size_t>(u);
  // The old hex is cleared first so umap never names the ship on two hexes. Coordinates are given
  // as (col,row), but umap is indexed [row][col].
  gs.umap[static_cast<std::size_t>(gs.up[1][c])][static_cast<std::size_t>(gs.up[0][c])] = 0;
  gs.up[0][c] = static_cast<i16>(col);
  gs.up[1][c] = static_cast<i16>(row);
  gs.umap[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = static_cast<i16>(u + 1);
}

// An empty result means no invariant is broken.
std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\n";
  return out;
}

TEST(Invariants, SoundStateHasNoneBrokenAndAShipInPortIsNotOnLand) {
  auto gs = soundState();
  EXPECT_EQ(joined(brokenInvariants(*gs)), "");
  // The port hex carries land code 7, yet a ship in port must not be reported as on land.
  moveShip(*gs, 0, 12, 12);  // the port hex is land code 7
  gs->up[12][1] = 1;          // a sunk ship keeps its hex but leaves umap
  gs->umap[10][11] = 0;
  // shipsLeft must equal the number of ships afloat per side, so the sinking lowers side 0's count
  // from 2 to 1.
  gs->shipsLeft[0] = 1;
  gs->up[10][1] = 25;         // and may have taken more than its durability
  EXPECT_EQ(joined(brokenInvariants(*gs)), "");
}

struct BrokenCase {
  const char* name;
  std::function<void(gameState&)> breakIt;
  const char* expected;  // a piece of the line that names the fault
};

TEST(Invariants, EachBrokenInvariantIsNamed) {
  // Each case breaks one rule of soundState and names a fragment of the line expected for it. Some
  // need two edits so that mainly the intended rule breaks: sinking unit 0 also clears its umap
  // hex, leaving shipsLeft as the fault. Moving unit 1 onto (10,10) clears its old umap hex.
  // Appended events get index 4, because the sound log holds events 0 to 3.
  const BrokenCase cases[] = {
      {"umap empty under a ship", [](gameState& gs) { gs.umap[10][10] = 0; }, "unit 0: afloat at (10,10) but umap there holds 0"},
      {"umap names a ship elsewhere", [](gameState& gs) { gs.umap[5][5] = 2; }, "umap at (5,5) holds 2, but unit 1 is at (11,10)"},
      {"umap names an empty slot", [](gameState& gs) { gs.umap[5][5] = 9; }, "umap at (5,5) holds 9, no unit"},
      {"umap names a sunk ship", [](gameState& gs) { gs.up[12][1] = 1; gs.shipsLeft[0] = 1; }, "holds 2, a sunk ship"},
      {"ships left too many", [](gameState& gs) { gs.shipsLeft[1] = 2; }, "side 1: ships left 2 but 1 afloat"},
      {"ships left after a sinking", [](gameState& gs) { gs.up[12][0] = 1; gs.umap[10][10] = 0; }, "side 0: ships left 2 but 1 afloat"},
      {"shells above capacity", [](gameState& gs) { gs.up[18][0] = 5; }, "main-gun ammunition up[18] = 5 outside 0..4"},
      {"torpedoes below zero", [](gameState& gs) { gs.up[19][51] = -1; }, "unit 51: torpedo salvoes"},
      {"secondary shells without capacity", [](gameState& gs) { gs.up[36][1] = 1; }, "secondary ammunition"},
      {"AP above a full phase", [](gameState& gs) { gs.up[21][0] = 51; }, "action points up[21] = 51 outside 0..50"},
      {"damage at durability afloat", [](gameState& gs) { gs.up[10][0] = 10; }, "damage up[10] = 10 outside 0..9"},
      {"speed loss above speed", [](gameState& gs) { gs.up[11][0] = 6; }, "speed loss"},
      {"experience above 500", [](gameState& gs) { gs.up[28][0] = 501; }, "experience"},
      {"repair materials above half", [](gameState& gs) { gs.up[42][0] = 6; }, "repair materials"},
      {"ship type beyond the table", [](gameState& gs) { gs.up[31][0] = 9; }, "ship type"},
      {"slot of the wrong side", [](gameState& gs) { gs.up[3][51] = 0; }, "unit 51: owning side up[3] = 0"},
      {"ship on land", [](gameState& gs) { moveShip(gs, 0, 20, 20); }, "unit 0: afloat on land at (20,20)"},
      {"ship off the map", [](gameState& gs) { gs.up[0][0] = 52; gs.umap[10][10] = 0; }, "unit 0: afloat at (52,10), off the map"},
      {"two ships on one hex", [](gameState& gs) { gs.up[0][1] = 10; gs.umap[10][11] = 0; }, "two ships afloat on (10,10)"},
      {"slot names an enemy ship", [](gameState& gs) { gs.fp[3][1] = 52; }, "fleet slot 1 names unit 51, no ship of side 0"},
      {"ship in two slots", [](gameState& gs) { gs.fp[3][1] = 1; }, "fleet slot 1 names unit 0, already in slot 0"},
      {"fleet without its flagship slot", [](gameState& gs) { gs.fp[2][0] = 1; }, "fleet slot 0: fleet 1 begins without its flagship slot"},
      {"two flagship slots", [](gameState& gs) { gs.fp[2][1] = 0; }, "a second flagship slot of fleet 1"},
      {"fleet number zero", [](gameState& gs) { gs.fp[1][1] = 0; }, "fleet slot 1: fleet number 0"},
      {"member count beside the run", [](gameState& gs) { gs.fp[13][0] = 3; }, "member count fp[13] = 3 but fleet 1 has 2 slots"},
      {"order stack deeper than the table", [](gameState& gs) { gs.fp[31][0] = 19; }, "order stack depth 19 outside 0..18"},
      {"more sunk members than members", [](gameState& gs) { gs.fp[28][0] = 3; }, "3 sunk members of a fleet of 2"},
      {"event count past the log", [](gameState& gs) { gs.eventCount = 5; }, "event count 5 but the log holds 4"},
      {"event names no unit", [](gameState& gs) { logEvent(gs, EVENT_SUNK, 120, 10, 10); }, "event 4 (kind 8): unit 120 outside 0..101"},
      {"event hex off the map", [](gameState& gs) { logEvent(gs, EVENT_MOVE, 0, 60, 3); }, "hex (60,3) off the map"},
      {"event of no kind", [](gameState& gs) { logEvent(gs, 42, 0, 0, 0); }, "event 4 (kind 42): no such kind"},
      {"phase record from the future", [](gameState& gs) { logEvent(gs, EVENT_PHASE, 5, 0, 0); }, "phase 5 after phase 0, now 0"},
      {"ship state without start", [](gameState& gs) { logEvent(gs, EVENT_SHIP_STATE, 0, 0, 0); }, "without its start position"},
      {"weather record out of range", [](gameState& gs) { logEvent(gs, EVENT_WEATHER, 0, 4, 0); }, "weather 4 outside 1..3"},
      {"port off the map", [](gameState& gs) { gs.portX[0][0] = -1; }, "side 0: port 0 at (-1,12) is off the map"},
  };
  for (const BrokenCase& c : cases) {
    // A fresh state per case keeps one case's break from leaking into the next.
    auto gs = soundState();
    c.breakIt(*gs);
    const std::string found = joined(brokenInvariants(*gs));
    // Only the expected fragment is required; other lines caused by the same break are allowed and
    // are printed on failure.
    EXPECT_NE(found.find(c.expected), std::string::npos) << c.name << ":\n" << found;
  }
}

TEST(Invariants, AWreckedStateIsReportedWithinTheLimit) {
  auto gs = soundState();
  // 77 names unit 76, an empty slot, on every hex, so far more than 10 rules break; the limit
  // keeps 10 lines and adds one starting "... and " for the rest.
  for (auto& row : gs->umap) row.fill(77);  // every hex names an empty slot
  const auto lines = brokenInvariants(*gs, 10);
  ASSERT_EQ(lines.size(), 11u);
  EXPECT_EQ(lines.back().rfind("... and ", 0), 0u) << lines.back();
}

}  // namespace
}  // namespace volcane
