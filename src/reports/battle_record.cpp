/*
 * Turns the game's event log into readable lines for one turn, either for a navy or for one ship.
 * walkTurn finds the turn's first phase record and hands each record, with the record after it, to
 * a callback until a kind-0 record, the end of the log, or a phase of a later turn. The fill
 * functions choose lines by record kind and both look one record ahead: an attack is printed only
 * when the next record is a reached record, and a reached record that is not followed by damage
 * reports no damage. showBattleRecord and showRecordTurn set the window's shown turn and unit, and
 * fillShown then rebuilds the lines from them.
 */
#include "reports/battle_record.h"

#include <algorithm>

#include "state/event_records.h"
#include "text/cp932.h"
#include "text/number_format.h"

namespace volcane {

namespace {

// The record at index i; past the end of the log there is none, which reads as kind 0
// (the end of the walk) rather than as whatever follows the table.
EventRecord recordAt(const gameState& gs, int i) {
  // eventCount and the vector's size are taken at their smaller, so a count larger than the table
  // never indexes past it; a negative count gives an empty log.
  const int count = std::min<int>(gs.eventCount, static_cast<int>(gs.eventLog.size()));
  if (i < 0 || i >= count) return {};
  return gs.eventLog[static_cast<std::size_t>(i)];
}

std::string shortOf(const gameState& gs, int u) {
  // An invalid or unnamed slot gives an empty name, so its line is still printed, without the
  // name.
  if (!isUnitSlot(u) || static_cast<std::size_t>(u) >= gs.unitName.size()) return {};
  return shortName(gs.unitName[static_cast<std::size_t>(u)]);
}

// -1 never equals a side index, so an invalid unit never counts as belonging to the side being
// shown.
int sideOf(const gameState& gs, int u) { return isUnitSlot(u) ? gs.up[3][static_cast<std::size_t>(u)] : -1; }

int durabilityOf(const gameState& gs, int u) { return isUnitSlot(u) ? gs.up[7][static_cast<std::size_t>(u)] : 0; }

std::string phaseLine(const gameState& gs, int phase) {
  // Both modulos keep the index in 0..SIDES-1 even for a negative phase; for example, phase -1
  // maps to SIDES-1.
  const int side = ((phase % SIDES) + SIDES) % SIDES;
  return "☆☆☆ " + gs.countryName[static_cast<std::size_t>(side)] + " フェイズ ☆☆☆ ";
}

const char* attackWords(int kind) {
  switch (kind) {
    case EVENT_MAIN_ATTACK: return " の主砲砲撃";
    case EVENT_TORPEDO_ATTACK: return " の雷撃";
    case EVENT_SECONDARY_ATTACK: return " の副砲砲撃";
    case EVENT_REACTION_MAIN: return " の臨射（主砲砲撃）";
    case EVENT_RETURN_MAIN: return " の応射（主砲砲撃）";
    case EVENT_REACTION_SECONDARY: return " の臨射（副砲砲撃）";
    case EVENT_RETURN_SECONDARY: return " の応射（副砲砲撃）";
    default: return nullptr;
  }
}

// For example, 30 points on a ship of durability 120 reads "name の損害 30/120".
std::string damageLine(const gameState& gs, int u, int points) {
  return shortOf(gs, u) + " の損害 " + Str(points) + "/" + Str(durabilityOf(gs, u));
}

// Phase, weather and ship-state records carry something other than a unit in field a, so walkTurn
// does not check them as slots.
bool namesUnit(int kind) {
  return kind != 0 && kind != EVENT_PHASE && kind != EVENT_WEATHER && kind != EVENT_SHIP_STATE;
}

// Index of the turn's first phase record, or -1 when the turn has none.
int turnStart(const gameState& gs, int turn) {
  const int count = std::min<int>(gs.eventCount, static_cast<int>(gs.eventLog.size()));
  for (int i = 0; i < count; ++i) {
    const EventRecord& r = gs.eventLog[static_cast<std::size_t>(i)];
    // Each turn has SIDES phases numbered from turn*SIDES, so turn 3 opens with phase 3*SIDES.
    if (r.kind == EVENT_PHASE && r.a == turn * SIDES) return i;
  }
  return -1;
}

// Walks the turn's records, calling line(current, next) until kind 0 or the next turn.
template <typename F>
void walkTurn(const gameState& gs, int turn, F&& each) {
  const int start = turnStart(gs, turn);
  if (start < 0) return;
  // Any phase record numbered above this value belongs to a later turn and ends the walk.
  const int lastPhase = turn * SIDES + SIDES - 1;
  for (int i = start;; ++i) {
    const EventRecord r = recordAt(gs, i);
    if (r.kind == 0) return;
    if (r.kind == EVENT_PHASE && r.a > lastPhase) return;
    // A record naming a ship outside the unit table (damaged data) gives no line.
    if (namesUnit(r.kind) && !isUnitSlot(r.a)) continue;
    // next is passed unfiltered, so it may be a record that is itself skipped, or kind 0 past the
    // log's end.
    each(r, recordAt(gs, i + 1));
  }
}

}  // namespace

namespace {

void fillNavyRecordOf(const gameState& gs, int side, int turn, std::vector<std::string>& lines) {
  walkTurn(gs, turn, [&](const EventRecord& r, const EventRecord& next) {
    switch (r.kind) {
      case EVENT_PHASE: lines.push_back(phaseLine(gs, r.a)); break;
      case EVENT_DAMAGE: lines.push_back(damageLine(gs, r.a, r.b)); break;
      case EVENT_SUNK: lines.push_back(shortOf(gs, r.a) + " は撃沈されました"); break;
      case EVENT_SCUTTLED: lines.push_back(shortOf(gs, r.a) + " は自沈しました"); break;
      case EVENT_REACHED:
        // A reached record followed by damage prints nothing here, because the damage record
        // prints that line.
        if (next.kind != EVENT_DAMAGE) lines.push_back(shortOf(gs, r.a) + " の損害はありません");
        break;
      default:
        if (const char* words = attackWords(r.kind)) {
          // An attack is shown only if it reached a ship and either the attacker or the ship named
          // by the reached record is on the given side.
          if (next.kind == EVENT_REACHED && (sideOf(gs, r.a) == side || sideOf(gs, next.a) == side))
            lines.push_back(shortOf(gs, r.a) + words);
        }
        break;
    }
  });
}

}  // namespace

void fillNavyRecord(const gameState& gs, int turn, std::vector<std::string>& lines) {
  fillNavyRecordOf(gs, gs.phaseSide, turn, lines);
}

void fillShipRecord(const gameState& gs, int ship, int turn, std::vector<std::string>& lines) {
  // Holds field a of the latest attack record seen in the walk; it carries over from one record to
  // the next.
  int lastAttacker = 0;
  walkTurn(gs, turn, [&](const EventRecord& r, const EventRecord& next) {
    // True while the shown ship made the latest attack, so the damage, sinking and no-damage lines
    // that follow are the results of its fire.
    const bool attacked = ship == lastAttacker;
    switch (r.kind) {
      case EVENT_PHASE: lines.push_back(phaseLine(gs, r.a)); break;
      case EVENT_PORT_REPAIR:
        if (r.a == ship) lines.push_back(shortOf(gs, r.a) + " の修理");
        break;
      case EVENT_EMERGENCY_REPAIR:
        if (r.a == ship) lines.push_back(shortOf(gs, r.a) + " の応急修理");
        break;
      case EVENT_DAMAGE:
        if (attacked) lines.push_back(damageLine(gs, r.a, r.b));
        if (r.a == ship) lines.push_back(damageLine(gs, ship, r.b) + "    ★★★★");
        break;
      case EVENT_SUNK:
        if (r.a == ship || attacked) lines.push_back(shortOf(gs, r.a) + " は撃沈されました");
        break;
      case EVENT_SCUTTLED:
        if (r.a == ship) lines.push_back(shortOf(gs, r.a) + " は自沈しました");
        break;
      case EVENT_REACHED:
        if (next.kind != EVENT_DAMAGE && (r.a == ship || attacked))
          lines.push_back(shortOf(gs, r.a) + " の損害はありません");
        break;
      default:
        if (const char* words = attackWords(r.kind)) {
          // This is updated even when the attack line itself is not printed.
          lastAttacker = r.a;
          // Shown when the attack reached a ship and the shown ship either fired it or is the ship
          // named by the reached record.
          if ((ship == r.a && next.kind == EVENT_REACHED) || (next.kind == EVENT_REACHED && next.a == ship))
            lines.push_back(shortOf(gs, r.a) + words);
        }
        break;
    }
  });
}

namespace {

// Reads unitShown and turnShown, so callers must set both before calling; NAVY_RECORD selects the
// navy record.
void fillShown(gameState& gs) {
  BattleRecordScreen& w = gs.screen.reports.battleRecord;
  w.lines.clear();
  if (w.unitShown == NAVY_RECORD)
    fillNavyRecord(gs, w.turnShown, w.lines);
  else
    fillShipRecord(gs, w.unitShown, w.turnShown, w.lines);
}

}  // namespace

void showBattleRecord(gameState& gs, Host& host, const std::string& mode) {
  BattleRecordScreen& w = gs.screen.reports.battleRecord;
  w.lines.clear();
  w.turnItems.clear();
  // A negative turn number counts as 0, so the turn list always has at least one entry; for
  // example, turn 3 lists 0, 1, 2 and 3.
  const int turnNo = std::max<int>(gs.turnNo, 0);
  for (int t = 0; t <= turnNo; ++t) w.turnItems.push_back(Str(t));
  w.turnText = Str(turnNo);
  w.turnShown = turnNo;
  if (mode == "TURN") {
    const int side = gs.phaseSide == 1 ? 1 : 0;
    w.caption = gs.countryName[static_cast<std::size_t>(side)] + "海軍の戦闘記録";
    w.unitShown = NAVY_RECORD;
  } else {
    w.caption = shortOf(gs, gs.selUnit) + "の戦闘記録";
    w.unitShown = gs.selUnit;
  }
  // Must come after turnShown and unitShown are set above, because fillShown reads them.
  fillShown(gs);
  ++w.timesShown;
  host.showModal(WindowId::FormUnitRec);
}

void showRecordTurn(gameState& gs, int turn) {
  BattleRecordScreen& w = gs.screen.reports.battleRecord;
  // unitShown keeps the value that showBattleRecord last set.
  w.turnShown = turn;
  w.turnText = Str(turn);
  fillShown(gs);
}

std::string navyRecordText(const gameState& gs, int side) {
  std::string out;
  // A negative turnNo yields an empty string, and turns without a phase record add nothing.
  for (int t = 0; t <= gs.turnNo; ++t) {
    std::vector<std::string> lines;
    fillNavyRecordOf(gs, side, t, lines);
    for (const std::string& l : lines) out += l + "\n";
  }
  return out;
}

}  // namespace volcane
