/*
 * Checks a game state for broken invariants and describes each one as a line of text.
 * brokenInvariants runs, in order, the game-wide checks, one check for each used unit slot, the
 * map against the units, the fleet table and the event log. All of them add to one Findings, which
 * keeps at most limit lines and then a count of the rest. Every check only reads gs. Unit slots of
 * side s begin at s * UNITS_PER_SIDE. A slot is used when its up[2] is positive, and its ship is
 * afloat when up[12] is 0 as well.
 */
#include "sim/invariants.h"

#include <array>
#include <string>

#include "state/event_records.h"

namespace volcane {

namespace {

// These are the upper bounds that checkUnit applies to experience up[28] and exposure up[13].
constexpr int MAX_EXPERIENCE = 500;
constexpr int MAX_EXPOSURE = 3;
// The fp parameters from this index on form the order stack, so the room left in the table bounds
// a fleet's stack depth.
constexpr int ORDER_STACK_FIRST = 32;  // fp index of the order stack's first entry

// Collects the broken invariants, stopping at the limit but still counting.
class Findings {
 public:
  explicit Findings(std::size_t limit) : limit_(limit) {}
  // Past the limit the text is thrown away but still counted.
  void add(std::string text) {
    if (lines_.size() < limit_) lines_.push_back(std::move(text));
    else ++dropped_;
  }
  std::vector<std::string> take() {
    // With limit 3 and 5 findings, take returns 3 lines and "... and 2 more". It moves the lines
    // out, so it is meant to be called once.
    if (dropped_ > 0) lines_.push_back("... and " + std::to_string(dropped_) + " more");
    return std::move(lines_);
  }

 private:
  std::size_t limit_;
  std::size_t dropped_ = 0;
  std::vector<std::string> lines_;
};

std::string hexText(int col, int row) {
  return "(" + std::to_string(col) + "," + std::to_string(row) + ")";
}

// There is no bounds check here; callers pass a valid parameter and slot.
int upAt(const gameState& gs, int param, int u) {
  return gs.up[static_cast<std::size_t>(param)][static_cast<std::size_t>(u)];
}

int fpAt(const gameState& gs, int param, int slot) {
  // A parameter the fleet table lacks reads as 0, the same as an empty field.
  if (param < 0 || param >= static_cast<int>(gs.fp.size())) return 0;
  return gs.fp[static_cast<std::size_t>(param)][static_cast<std::size_t>(slot)];
}

bool slotUsed(const gameState& gs, int u) { return upAt(gs, 2, u) > 0; }
bool afloat(const gameState& gs, int u) { return slotUsed(gs, u) && upAt(gs, 12, u) == 0; }

// Clamps a count into 0..most, so the loops over ports and slots stay inside their arrays even
// when the count itself is out of range, which checkGame reports on its own.
int sideCount(int n, int most) { return n < 0 ? 0 : (n > most ? most : n); }

// Terrain a ship cannot stand on: codes 3 and 7, which no search or attack mark overwrites
// in either side's view. Ports lie on code 7, so a port hex of either side is no land to a
// ship standing in it.
bool isPortHex(const gameState& gs, int col, int row) {
  // The port coordinates are indexed [port][side].
  for (std::size_t s = 0; s < SIDES; ++s) {
    const int ports = sideCount(gs.portCount[s], PORTS_PER_SIDE);
    for (std::size_t p = 0; p < static_cast<std::size_t>(ports); ++p)
      if (gs.portX[p][s] == col && gs.portY[p][s] == row) return true;
  }
  return false;
}
bool isLand(const gameState& gs, int col, int row) {
  // A hex holds several codes; any 3 or 7 among them makes it land, unless a port of either side
  // stands there.
  const auto& hex = gs.hexmap[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
  for (const i16 code : hex)
    if (code == 3 || code == 7) return !isPortHex(gs, col, row);
  return false;
}

void checkGame(const gameState& gs, Findings& out) {
  if (gs.phaseSide < 0 || gs.phaseSide >= SIDES) out.add("phase side " + std::to_string(gs.phaseSide) + " is no side");
  // Turns count from 0, so the last valid turn is MAX_TURNS - 1.
  if (gs.turnNo < 0 || gs.turnNo >= gs.MAX_TURNS)
    out.add("turn " + std::to_string(gs.turnNo) + " outside 0.." + std::to_string(gs.MAX_TURNS - 1));
  if (gs.weather < 1 || gs.weather > 3) out.add("weather " + std::to_string(gs.weather) + " outside 1..3");
  for (std::size_t s = 0; s < SIDES; ++s) {
    const std::string side = "side " + std::to_string(s);
    if (gs.unitCount[s] < 0 || gs.unitCount[s] > UNITS_PER_SIDE)
      out.add(side + ": unit count " + std::to_string(gs.unitCount[s]) + " outside 0..51");
    if (gs.portCount[s] < 0 || gs.portCount[s] > PORTS_PER_SIDE)
      out.add(side + ": port count " + std::to_string(gs.portCount[s]) + " outside 0..20");
    // The count is clamped before the port positions are read, so a bad count is reported once
    // above and still cannot send the loop out of range.
    const int ports = sideCount(gs.portCount[s], PORTS_PER_SIDE);
    for (std::size_t p = 0; p < static_cast<std::size_t>(ports); ++p)
      if (!onMap(gs.portX[p][s], gs.portY[p][s]))
        out.add(side + ": port " + std::to_string(p) + " at " + hexText(gs.portX[p][s], gs.portY[p][s]) +
                " is off the map");
  }
}

// Ranges of one unit's values, its place on the map and its hex in umap.
void checkUnit(const gameState& gs, int u, Findings& out) {
  const std::string who = "unit " + std::to_string(u);
  // Bounds are inclusive. Some upper bounds come from the unit's own fields: the speed loss may be
  // at most the speed up[8], and each ammunition count at most its capacity.
  auto range = [&](int param, const char* what, int low, int high) {
    const int v = upAt(gs, param, u);
    if (v < low || v > high)
      out.add(who + ": " + what + " up[" + std::to_string(param) + "] = " + std::to_string(v) + " outside " +
              std::to_string(low) + ".." + std::to_string(high));
  };
  const int side = u / UNITS_PER_SIDE;
  // A slot's side follows from its index, so slot UNITS_PER_SIDE + 3 must have up[3] equal to 1.
  if (upAt(gs, 3, u) != side)
    out.add(who + ": owning side up[3] = " + std::to_string(upAt(gs, 3, u)) + " in a slot of side " +
            std::to_string(side));
  range(12, "sunk flag", 0, 1);
  range(31, "ship type", 0, SHIP_TYPES - 1);
  range(7, "durability", 1, 32767);
  range(8, "speed", 0, 32767);
  range(11, "speed loss", 0, upAt(gs, 8, u));
  range(18, "main-gun ammunition", 0, upAt(gs, 14, u));
  range(19, "torpedo salvoes", 0, upAt(gs, 15, u));
  range(36, "secondary ammunition", 0, upAt(gs, 35, u));
  // The action points may be at most speed times durability, for example 240 for speed 6 and
  // durability 40.
  range(21, "action points", 0, upAt(gs, 8, u) * upAt(gs, 7, u));
  range(28, "experience", 0, MAX_EXPERIENCE);
  range(13, "exposure", 0, MAX_EXPOSURE);
  range(41, "damage repairable at sea", 0, 32767);
  // Repair materials may be at most half the durability, rounded up: 21 for durability 41.
  range(42, "repair materials", 0, (upAt(gs, 7, u) + 1) / 2);
  // For a sunk ship only a damage that is not negative is required, and its position is not
  // checked.
  if (upAt(gs, 12, u) != 0) {
    range(10, "damage", 0, 32767);  // a sunk ship may have taken more than it could bear
    return;
  }
  range(10, "damage", 0, upAt(gs, 7, u) - 1);  // at its durability it would have sunk
  const int col = upAt(gs, 0, u), row = upAt(gs, 1, u);
  if (!onMap(col, row)) {
    out.add(who + ": afloat at " + hexText(col, row) + ", off the map");
    return;
  }
  // umap holds the unit index plus one, with 0 meaning an empty hex.
  const int held = gs.umap[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
  if (held != u + 1)
    out.add(who + ": afloat at " + hexText(col, row) + " but umap there holds " + std::to_string(held));
  if (isLand(gs, col, row)) out.add(who + ": afloat on land at " + hexText(col, row));
}

// Every ship in umap stands where it says, afloat; no hex holds two ships afloat; every
// side's remaining-ships count is its ships afloat.
void checkMap(const gameState& gs, Findings& out) {
  // This counts the ships afloat on each hex. A hex is reported when the count reaches exactly 2,
  // so a third ship there adds no second line.
  MapLayer afloatHere{};
  std::array<int, SIDES> afloatCount{};
  for (int u = 0; u < UNIT_SLOTS; ++u) {
    if (!afloat(gs, u)) continue;
    ++afloatCount[static_cast<std::size_t>(u / UNITS_PER_SIDE)];
    const int col = upAt(gs, 0, u), row = upAt(gs, 1, u);
    // A ship off the map still counts towards its side's afloat total, but only checkUnit reports
    // its position.
    if (!onMap(col, row)) continue;
    if (++afloatHere[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] == 2)
      out.add("two ships afloat on " + hexText(col, row));
  }
  for (int row = 0; row < MAP_ROWS; ++row)
    for (int col = 0; col < MAP_COLS; ++col) {
      const int v = gs.umap[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
      if (v == 0) continue;
      const int u = v - 1;
      const std::string where = "umap at " + hexText(col, row) + " holds " + std::to_string(v);
      // isUnitSlot is tested first, so slotUsed is only asked about a valid slot.
      if (!isUnitSlot(u) || !slotUsed(gs, u)) out.add(where + ", no unit");
      else if (!afloat(gs, u)) out.add(where + ", a sunk ship");
      else if (upAt(gs, 0, u) != col || upAt(gs, 1, u) != row)
        out.add(where + ", but unit " + std::to_string(u) + " is at " + hexText(upAt(gs, 0, u), upAt(gs, 1, u)));
    }
  for (std::size_t s = 0; s < SIDES; ++s)
    if (gs.shipsLeft[s] != afloatCount[s])
      out.add("side " + std::to_string(s) + ": ships left " + std::to_string(gs.shipsLeft[s]) + " but " +
              std::to_string(afloatCount[s]) + " afloat");
}

// The slots of each side: each names a ship of its own side at most once, each fleet is
// one run of slots headed by its only flagship slot, whose member count is the run's length
// (the computer player walks a fleet's members by it), and the other counts fit the run.
void checkFleets(const gameState& gs, Findings& out) {
  // Below 32 parameters the order stack has no room to measure, so the fleet checks stop here.
  if (gs.fp.size() < static_cast<std::size_t>(ORDER_STACK_FIRST)) {
    out.add("fleet table holds " + std::to_string(gs.fp.size()) + " parameters, fewer than 32");
    return;
  }
  const int stackRoom = static_cast<int>(gs.fp.size()) - ORDER_STACK_FIRST;
  for (int s = 0; s < SIDES; ++s) {
    const int first = s * UNITS_PER_SIDE;
    // Only the first unitCount slots of the side are walked, clamped to the side's range.
    const int end = first + sideCount(gs.unitCount[static_cast<std::size_t>(s)], UNITS_PER_SIDE);
    // slotOf remembers which fleet slot first named each unit, to catch a unit named twice.
    std::array<int, UNIT_SLOTS> slotOf{};
    slotOf.fill(-1);
    int runFleet = -1;  // fleet of the slot before
    // ended is indexed by fleet number, and the range check below bounds that number before any
    // use.
    std::array<bool, 256> ended{};  // fleets whose run has ended
    for (int slot = first; slot < end; ++slot) {
      const std::string where = "fleet slot " + std::to_string(slot);
      // fp[3] holds the unit index plus one. A slot without a unit is skipped whole, fleet fields
      // included, and does not break the run.
      const int u = fpAt(gs, 3, slot) - 1;
      if (u < 0) continue;
      if (u < first || u >= first + UNITS_PER_SIDE || !slotUsed(gs, u)) {
        out.add(where + " names unit " + std::to_string(u) + ", no ship of side " + std::to_string(s));
      } else if (slotOf[static_cast<std::size_t>(u)] >= 0) {
        out.add(where + " names unit " + std::to_string(u) + ", already in slot " +
                std::to_string(slotOf[static_cast<std::size_t>(u)]));
      } else {
        slotOf[static_cast<std::size_t>(u)] = slot;
      }
      const int f = fpAt(gs, 1, slot);
      if (f < 1 || f > UNITS_PER_SIDE) {
        out.add(where + ": fleet number " + std::to_string(f) + " outside 1..51");
        // A bad fleet number ends the current run, so the next slot starts a new one.
        runFleet = -1;
        continue;
      }
      // A slot with fp[2] equal to 0 is its fleet's flagship slot.
      const bool heads = fpAt(gs, 2, slot) == 0;
      if (f != runFleet) {
        if (ended[static_cast<std::size_t>(f)])
          out.add(where + ": fleet " + std::to_string(f) + " resumes after other fleets' slots");
        else if (!heads)
          out.add(where + ": fleet " + std::to_string(f) + " begins without its flagship slot");
        // When another fleet begins, the previous fleet's run is marked ended, so meeting that
        // fleet again later is reported.
        if (runFleet > 0) ended[static_cast<std::size_t>(runFleet)] = true;
        runFleet = f;
      } else if (heads) {
        out.add(where + ": a second flagship slot of fleet " + std::to_string(f));
      }
      if (!heads) continue;
      // The run is the flagship slot plus the non-flagship slots of the same fleet that directly
      // follow it: a flagship at slot 10 with members at 11 and 12, then another fleet at 13,
      // gives a run of 3.
      int run = 1;
      while (slot + run < end && fpAt(gs, 1, slot + run) == f && fpAt(gs, 2, slot + run) != 0) ++run;
      if (fpAt(gs, 13, slot) != run)
        out.add(where + ": member count fp[13] = " + std::to_string(fpAt(gs, 13, slot)) + " but fleet " +
                std::to_string(f) + " has " + std::to_string(run) + " slots");
      const int depth = fpAt(gs, 31, slot);
      // The depth fp[31] may be at most the room stackRoom beyond the stack's first index.
      if (depth < 0 || depth > stackRoom)
        out.add(where + ": order stack depth " + std::to_string(depth) + " outside 0.." + std::to_string(stackRoom));
      const int sunk = fpAt(gs, 28, slot);
      // The fleet's count of sunk members fp[28] may not exceed its run.
      if (sunk < 0 || sunk > run)
        out.add(where + ": " + std::to_string(sunk) + " sunk members of a fleet of " + std::to_string(run));
    }
  }
}

// These are the record kinds whose field a names a unit slot.
bool unitRecord(int kind) {
  switch (kind) {
    case EVENT_MOVE: case EVENT_MAIN_ATTACK: case EVENT_TORPEDO_ATTACK: case EVENT_SUPPLY:
    case EVENT_PORT_REPAIR: case EVENT_DAMAGE: case EVENT_SUNK: case EVENT_START_AFLOAT:
    case EVENT_START_SUNK: case EVENT_SECONDARY_ATTACK: case EVENT_SCUTTLED: case EVENT_REACHED:
    case EVENT_EMERGENCY_REPAIR:
      return true;
    default:
      return false;
  }
}
// Of those kinds, all but damage and reached also name a hex in b and c.
bool hexRecord(int kind) { return unitRecord(kind) && kind != EVENT_DAMAGE && kind != EVENT_REACHED; }

// The log holds eventCount records of the kinds the rules write, each naming a unit slot,
// a hex on the map, a phase already begun or a weather there is; a ship's state follows its
// start position.
void checkEvents(const gameState& gs, Findings& out) {
  // A count outside the log stops the event checks, since the loop below reads eventCount records.
  if (gs.eventCount < 0 || gs.eventCount > static_cast<int>(gs.eventLog.size())) {
    out.add("event count " + std::to_string(gs.eventCount) + " but the log holds " +
            std::to_string(gs.eventLog.size()) + " records");
    return;
  }
  int lastPhase = -1;
  for (int i = 0; i < gs.eventCount; ++i) {
    const EventRecord& e = gs.eventLog[static_cast<std::size_t>(i)];
    const std::string where = "event " + std::to_string(i) + " (kind " + std::to_string(e.kind) + ")";
    if (unitRecord(e.kind)) {
      if (!isUnitSlot(e.a)) out.add(where + ": unit " + std::to_string(e.a) + " outside 0..101");
      if (hexRecord(e.kind) && !onMap(e.b, e.c)) out.add(where + ": hex " + hexText(e.b, e.c) + " off the map");
      continue;
    }
    switch (e.kind) {
      case EVENT_PHASE:
        // Phase records may not go backwards or name a phase later than the current one.
        if (e.a < lastPhase || e.a > gs.phaseNo())
          out.add(where + ": phase " + std::to_string(e.a) + " after phase " + std::to_string(lastPhase) +
                  ", now " + std::to_string(gs.phaseNo()));
        lastPhase = e.a;
        break;
      case EVENT_WEATHER:
        if (e.b < 1 || e.b > 3) out.add(where + ": weather " + std::to_string(e.b) + " outside 1..3");
        break;
      case EVENT_SHIP_STATE: {
        // A ship-state record must come directly after a start-position record; at index 0 nothing
        // comes before it, so that record is always reported.
        const int before = i > 0 ? gs.eventLog[static_cast<std::size_t>(i - 1)].kind : 0;
        if (before != EVENT_START_AFLOAT && before != EVENT_START_SUNK)
          out.add(where + ": a ship's state without its start position before it");
        break;
      }
      default:
        // Any kind not handled above is reported.
        out.add(where + ": no such kind");
    }
  }
}

}  // namespace

std::vector<std::string> brokenInvariants(const gameState& gs, std::size_t limit) {
  Findings out(limit);
  checkGame(gs, out);
  // Only used slots get the unit checks.
  for (int u = 0; u < UNIT_SLOTS; ++u)
    if (slotUsed(gs, u)) checkUnit(gs, u, out);
  checkMap(gs, out);
  checkFleets(gs, out);
  checkEvents(gs, out);
  return out.take();
}

}  // namespace volcane
