// Compiling a checked scenario source into the data set image the game reads.
#include "files/scenario_source.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "files/scenario_source_detail.h"
#include "text/cp932.h"

namespace volcane {

using namespace source_detail;

// Gives each ship, in source order, the next free slot of its side. Side s owns the slots from s *
// UNITS_PER_SIDE, so the third ship of side 1 gets UNITS_PER_SIDE + 2. A ship with no valid side,
// or past its side's limit, gets -1. unitNumbers uses these same slots, so the script and the
// compiled units agree.
std::vector<int> shipSlots(const ScenarioSource& source) {
  std::vector<int> slots;
  std::array<int, SIDES> next{};
  for (const auto& sh : source.ships) {
    if (sh.side < 0 || sh.side >= SIDES || next[static_cast<std::size_t>(sh.side)] >= UNITS_PER_SIDE) {
      slots.push_back(-1);
      continue;
    }
    slots.push_back(sh.side * UNITS_PER_SIDE + next[static_cast<std::size_t>(sh.side)]++);
  }
  return slots;
}

// Every lookup and index is guarded, so even a source the checker rejected compiles without
// reading past its data.
ScenarioData compileScenario(const ScenarioSource& s) {
  ScenarioData d;
  // Map layers.
  for (int r = 0; r < MAP_ROWS; ++r)
    for (int c = 0; c < MAP_COLS; ++c) {
      // A missing row or column reads as '.', the default for both layers.
      char t = '.', w = '.';
      if (static_cast<std::size_t>(r) < s.terrain.size() &&
          static_cast<std::size_t>(c) < s.terrain[static_cast<std::size_t>(r)].text.size())
        t = s.terrain[static_cast<std::size_t>(r)].text[static_cast<std::size_t>(c)];
      if (static_cast<std::size_t>(r) < s.watch.size() &&
          static_cast<std::size_t>(c) < s.watch[static_cast<std::size_t>(r)].text.size())
        w = s.watch[static_cast<std::size_t>(r)].text[static_cast<std::size_t>(c)];
      // Any terrain character other than '#' or ':' takes the '.' code. Any other watch character
      // gives 0.
      d.hexmap[r][c] = t == '#' ? 7 : t == ':' ? 3 : 1;
      d.defmap[r][c] = w == '0' ? 1 : w == '1' ? 2 : w == '*' ? 3 : 0;
    }

  // Sides.
  std::array<int, SIDES> portCount{};
  // Only the first SIDES tables are used.
  for (std::size_t side = 0; side < std::min<std::size_t>(SIDES, s.sides.size()); ++side) {
    const auto& sd = s.sides[side];
    for (int k = 0; k < 3; ++k) d.countryNames[side * 3 + static_cast<std::size_t>(k)] = sd.names[static_cast<std::size_t>(k)];
    if (sd.capital) {
      d.capitalX[side] = to16(sd.capital->col);
      d.capitalY[side] = to16(sd.capital->row);
    }
    for (const auto& p : sd.ports) {
      // Ports past the limit are dropped. portCount is written into the side's record further
      // down.
      if (portCount[side] >= PORTS_PER_SIDE) break;
      d.portX[static_cast<std::size_t>(portCount[side])][side] = to16(p.col);
      d.portY[static_cast<std::size_t>(portCount[side])][side] = to16(p.row);
      ++portCount[side];
    }
  }

  // Ships.
  const auto slots = shipSlots(s);
  std::map<std::string, std::size_t> shipIndex;
  // emplace keeps the first entry for a repeated key. The same holds for classes and for fleet
  // membership below.
  for (std::size_t i = 0; i < s.ships.size(); ++i) shipIndex.emplace(s.ships[i].id, i);
  std::map<std::string, const SourceClass*> classes;
  for (const auto& c : s.classes) classes.emplace(c.id, &c);
  // The computer flag of each ship's fleet.
  std::map<std::string, bool> fleetComputer;
  for (const auto& f : s.fleets)
    for (const auto& m : f.members) fleetComputer.emplace(m, f.computer);

  std::array<int, SIDES> count{};
  std::array<std::vector<std::string>, SIDES> names;
  for (std::size_t i = 0; i < s.ships.size(); ++i) {
    const auto& sh = s.ships[i];
    const int u = slots[i];
    // A ship with slot -1 gets no unit data, no map entry and no name.
    if (u < 0) continue;
    const std::size_t side = static_cast<std::size_t>(sh.side);
    ++count[side];
    auto cit = classes.find(sh.classId);
    const SourceClass* cls = cit == classes.end() ? nullptr : cit->second;
    std::array<int, SCENARIO_UNIT_PARAMS> values{};
    auto set = [&](int index, long long v) {
      // Every value is clamped to the 16-bit range before it is stored.
      values[static_cast<std::size_t>(index)] = static_cast<int>(std::clamp<long long>(v, -32768, 32767));
    };
    // A ship whose class is not found takes TYPE_DESTROYER and gets only its own values and the
    // fixed fields.
    const int type = cls ? cls->figures.type : TYPE_DESTROYER;
    // Values are layered, each layer overriding the last: those derived from the class figures,
    // the fleet's computer flag, the class's values, then the ship's values. Fields 0-3 and 31 are
    // written after all of these, so a values entry for them has no effect.
    if (cls) {
      const auto derived = deriveUnitValues(cls->figures);
      for (int index : scenarioUnitValues()) set(index, derived[static_cast<std::size_t>(index)]);
    }
    auto fc = fleetComputer.find(sh.id);
    set(UV_COMPUTER_CONTROL, fc != fleetComputer.end() && fc->second ? 1 : 0);
    if (cls)
      for (const auto& v : cls->values) set(v.index, v.value);
    for (const auto& v : sh.values) set(v.index, v.value);
    // A ship without a position is placed at column 0, row 0.
    const int col = sh.at ? sh.at->col : 0, row = sh.at ? sh.at->row : 0;
    set(0, col);
    set(1, row);
    set(2, (sh.side == 0 ? 80 : 90) + type);
    set(3, sh.side);
    set(31, type);
    fillStartingStocks(values);
    for (std::size_t index = 0; index < values.size(); ++index)
      d.unit[index][static_cast<std::size_t>(u)] = to16(values[index]);
    // umap holds the one-based unit number. An off-map position leaves the map untouched.
    if (onMap(col, row)) d.umap[row][col] = to16(u + 1);
    // Each name entry is the padded ship name, then HIDDEN_FIELD_BYTES spaces, then the class
    // name, which is empty for an unknown class.
    names[side].push_back(padName(sh.name) + std::string(HIDDEN_FIELD_BYTES, ' ') +
                          (cls ? cls->name : std::string()));
  }
  // All of side 0's names come first, then side 1's, each in source order.
  for (std::size_t side = 0; side < SIDES; ++side)
    for (auto& n : names[side]) d.unitNames.push_back(n);

  // Fleets: the side's slots in fleet order, flagship first.
  std::array<int, SIDES> nextSlot{0, UNITS_PER_SIDE};
  std::array<int, SIDES> fleetNo{};
  // Ensures a ship takes a fleet slot at most once, in the first fleet that can take it.
  std::set<std::string> placed;
  auto fp = [&](int p, int slot, int v) {
    d.fleet[static_cast<std::size_t>(p)][static_cast<std::size_t>(slot)] = to16(v);
  };
  for (const auto& f : s.fleets) {
    if (f.side < 0 || f.side >= SIDES) continue;
    const std::size_t side = static_cast<std::size_t>(f.side);
    std::vector<std::pair<int, std::size_t>> members;  // unit, ship index
    for (const auto& id : f.members) {
      auto it = shipIndex.find(id);
      // Drops members that are unknown, have no slot, belong to another side, or already sit in an
      // earlier fleet. A fleet left empty gets no number and no slots.
      if (it == shipIndex.end() || slots[it->second] < 0 || s.ships[it->second].side != f.side) continue;
      if (!placed.insert(id).second) continue;
      members.push_back({slots[it->second], it->second});
    }
    if (members.empty()) continue;
    // Fleet numbers are 1-based and counted per side.
    const int no = ++fleetNo[side];
    const int first = nextSlot[side];
    int firepower = 0, valueSum = 0, durability = 0;
    for (std::size_t m = 0; m < members.size(); ++m) {
      const int slot = nextSlot[side];
      // Stops at the end of the side's range, so a late fleet can be cut short. Field 13 then
      // counts only the members actually placed.
      if (slot >= (f.side + 1) * UNITS_PER_SIDE) break;
      ++nextSlot[side];
      const int u = members[m].first;
      const auto& sh = s.ships[members[m].second];
      fp(0, slot, d.unit[UV_COMPUTER_CONTROL][static_cast<std::size_t>(u)]);
      fp(1, slot, no);
      // Field 2 is 0 for the flagship and 1 for every other member.
      fp(2, slot, m == 0 ? 0 : 1);
      fp(3, slot, u + 1);
      if (m < f.offsets.size()) {
        fp(25, slot, std::clamp(f.offsets[m].col, -MAX_OFFSET, MAX_OFFSET));
        fp(26, slot, std::clamp(f.offsets[m].row, -MAX_OFFSET, MAX_OFFSET));
      }
      // For the flagship, fields 8 and 9 hold the target instead, written below.
      if (m > 0 && sh.at) {  // a member's last station point: where it starts
        fp(8, slot, sh.at->col);
        fp(9, slot, sh.at->row);
      }
      firepower += d.unit[UV_FIREPOWER][static_cast<std::size_t>(u)];
      valueSum += d.unit[UV_VALUE][static_cast<std::size_t>(u)];
      durability += d.unit[UV_DURABILITY][static_cast<std::size_t>(u)];
    }
    const auto& flag = s.ships[members[0].second];
    const SourceHex flagAt = flag.at.value_or(SourceHex{});
    fp(4, first, static_cast<int>(f.fleetClass));
    fp(5, first, static_cast<int>(f.mission));
    fp(6, first, static_cast<int>(f.order));
    // Defaults: the target is the flagship's hex, the patrol point is the target, and home is the
    // flagship's hex. A flagship without a position gives SourceHex{}.
    const SourceHex target = f.target.value_or(flagAt);
    const SourceHex patrol = f.patrol.value_or(target);
    const SourceHex home = f.home.value_or(flagAt);
    fp(8, first, target.col);
    fp(9, first, target.row);
    fp(10, first, patrol.col);
    fp(11, first, patrol.row);
    // For example, a three-ship fleet placed whole stores 3.
    fp(13, first, nextSlot[side] - first);
    // Fleet totals as the computer player keeps them, so that nothing divides by a zero
    // total before its first refresh.
    fp(14, first, std::clamp(firepower - valueSum, -32768, 32767));
    fp(15, first, std::clamp(firepower, -32768, 32767));
    fp(16, first, std::clamp(durability, -32768, 32767));
    fp(17, first, std::clamp(durability, -32768, 32767));
    fp(23, first, home.col);
    fp(24, first, home.row);
  }

  // Per-side record.
  for (std::size_t side = 0; side < SIDES; ++side) {
    // Fields 0 and 1 both start at the side's count of slotted ships. Field 3 is the one-based
    // unit of the priority target, or 0 when there is none or it has no slot. Field 4 stays 0.
    d.mapinit[side][0] = to16(count[side]);
    d.mapinit[side][1] = to16(count[side]);
    d.mapinit[side][2] = to16(portCount[side]);
    d.mapinit[side][3] = 0;
    d.mapinit[side][4] = 0;
    const std::string& id = s.priorityTarget[side];
    auto it = shipIndex.find(id);
    if (!id.empty() && it != shipIndex.end() && slots[it->second] >= 0)
      d.mapinit[side][3] = to16(slots[it->second] + 1);
  }

  // Texts.
  if (s.victory) {
    const auto units = unitNumbers(s);
    std::vector<std::string> lines;
    for (const auto& l : *s.victory) {
      // Script lines past the limit are dropped. Unknown ids become UNKNOWN_SHIP_UNIT here without
      // a message.
      if (lines.size() >= MAX_SCRIPT_LINES) break;
      lines.push_back(substituteIds(l.text, units, [](const std::string&) {}));
    }
    d.victoryLines = lines;
  }
  const long long n = s.number;
  std::string no = std::to_string(n);
  // Pads the number to two digits, so scenario 5 gives "No.05  " followed by the title.
  if (no.size() < 2) no = "0" + no;
  d.titleLine = "No." + no + "  " + s.title;
  if (s.description) {
    std::vector<std::string> lines;
    for (const auto& l : *s.description) lines.push_back(l.text);
    d.description = lines;
  }
  return d;
}

}  // namespace volcane
