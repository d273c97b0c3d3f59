// The lists and reports as plain data: the own and enemy ship lists, the battle record and
// the war results table, as the rules filled them. The windows draw these.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace volcane {

// One piece of text on a list line: where it starts (twips from the left), what it says
// and its colour (0xRRGGBB).
struct ListText {
  int x = 0;
  std::string text;
  unsigned rgb = 0;
  bool operator==(const ListText&) const = default;
};

// A ship list window: names, a table of values per line, the scroll position and the
// highlighted line. Writes outside the tables are ignored and reads outside give 0.
struct ShipListScreen {
  static constexpr int SHOWN_LINES = 22;
  static constexpr int MAX_NAMES = 64;
  static constexpr int VALUE_COLUMNS = 52;
  static constexpr int VALUE_LINES = 99;

  std::vector<std::string> names;  // at most MAX_NAMES
  int lineCount = 0;
  std::array<std::array<std::int16_t, VALUE_LINES>, VALUE_COLUMNS> values{};  // [column][line]
  int scroll = 0;     // the first line shown
  int highlight = 0;  // 0..21, counted from the scroll position
  int firstSlot = 0;  // own list: unit slot of line 0
  bool scrollEnabled = false;
  int scrollMax = 0;
  bool visible = false;

  void reset() { *this = ShipListScreen{}; }
  void setValue(int column, int line, int v) {
    if (column < 0 || column >= VALUE_COLUMNS || line < 0 || line >= VALUE_LINES) return;
    values[static_cast<std::size_t>(column)][static_cast<std::size_t>(line)] = static_cast<std::int16_t>(v);
  }
  int value(int column, int line) const {
    if (column < 0 || column >= VALUE_COLUMNS || line < 0 || line >= VALUE_LINES) return 0;
    return values[static_cast<std::size_t>(column)][static_cast<std::size_t>(line)];
  }
  std::string name(int line) const {
    return line >= 0 && line < static_cast<int>(names.size()) ? names[static_cast<std::size_t>(line)] : std::string();
  }
};

// The battle record window FormUnitRec.
struct BattleRecordScreen {
  std::string caption;
  std::vector<std::string> turnItems;  // the turn list: Str(0) .. Str(turnNo)
  std::string turnText;                // the turn list's current text
  int turnShown = 0;
  int unitShown = 255;                 // 255: the navy record
  std::vector<std::string> lines;      // List1
  int timesShown = 0;                  // how often it was shown (modal)
};

// The war results table FormMapreport: per side (block), per row of ship types, the counts
// of the columns 撃沈, 大破, 中破, 小破, and the tonnage sunk.
constexpr int RESULT_ROWS = 7;
constexpr int RESULT_COLUMNS = 4;
struct WarResultsScreen {
  std::array<std::string, 2> country;
  std::array<std::array<std::array<int, RESULT_COLUMNS>, RESULT_ROWS>, 2> counts{};
  std::array<long long, 2> tonnage{};
  int timesShown = 0;
};

// The fleet list Formfleetlist: the tree's nodes in the order added. Node 0 is the root
// (the side's headquarters); fleets are its children, further ships their fleet's.
struct FleetNode {
  std::string key, text;
  int unit = 255;       // 255 for the root
  int parent = -1;      // index of the parent node, -1 for the root
  bool expanded = false;
  bool operator==(const FleetNode&) const = default;
};
struct FleetListScreen {
  std::vector<FleetNode> nodes;
  bool visible = false;
};

struct ReportsScreen {
  ShipListScreen ownList;    // FormUnitlist
  ShipListScreen enemyList;  // FormElist
  FleetListScreen fleetList;  // Formfleetlist
  BattleRecordScreen battleRecord;
  WarResultsScreen warResults;
};

}  // namespace volcane
