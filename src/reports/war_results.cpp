/*
 * Builds the war results table in the screen model and renders it as text. computeWarResults
 * clears counts and tonnage, then for each block s looks at the ships of side 1 - s: those with
 * up[12] equal to 1 go to column 0 and add up[7] to the tonnage. It then walks block s's news
 * entries and counts each reported, still-zero up[12] ship by damage. showWarResults recomputes
 * before every modal show, while warResultsText only reads what was last computed.
 */
#include "reports/war_results.h"

#include <algorithm>
#include <array>

#include "text/number_format.h"

namespace volcane {

namespace {

// Row r holds ship type ROW_TYPES[r]; types 0 and 2 have no row, and resultRow finds a row by
// linear search.
constexpr std::array<int, RESULT_ROWS> ROW_TYPES = {8, 7, 6, 5, 4, 3, 1};
constexpr std::array<const char*, RESULT_ROWS> ROW_HEADS = {
    "戦      艦", "巡洋戦艦", "重巡洋艦", "軽巡洋艦", "駆 逐 艦", "輸 送 艦", "仮装巡洋艦"};
constexpr std::array<const char*, RESULT_COLUMNS> COLUMN_HEADS = {"撃沈", "大破", "中破", "小破"};

void count(WarResultsScreen& w, int block, int type, int column) {
  const int row = resultRow(type);
  if (row < 0) return;  // counted, but the table has no row for it
  // Indexes are unchecked: callers pass block 0 or 1 and column 0 to 3.
  ++w.counts[static_cast<std::size_t>(block)][static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

}  // namespace

int resultRow(int shipType) {
  for (int r = 0; r < RESULT_ROWS; ++r)
    if (ROW_TYPES[static_cast<std::size_t>(r)] == shipType) return r;
  return -1;
}

// Example: 30 of 45 gives 66.67, rounded to 67, column 1; 15 of 45 gives 33, column 3. Column 0 is
// never returned.
int damageColumn(int damage, int durability) {
  // A ship of no durability cannot come from sound data; its damage counts as total.
  const int p = durability > 0 ? nearest(damage * 100.0 / durability) : 100;
  if (p >= 67) return 1;
  if (p >= 34) return 2;
  return 3;
}

void computeWarResults(gameState& gs) {
  WarResultsScreen& w = gs.screen.reports.warResults;
  w.counts = {};
  w.tonnage = {};
  for (int s = 0; s < SIDES; ++s) {
    const int o = 1 - s;
    w.country[static_cast<std::size_t>(s)] = gs.countryName[static_cast<std::size_t>(s)];
    // The clamp keeps a bad count inside side o's own slots.
    const int units = std::clamp<int>(gs.unitCount[static_cast<std::size_t>(o)], 0, UNITS_PER_SIDE);
    for (int k = 0; k < units; ++k) {
      const auto u = static_cast<std::size_t>(o * UNITS_PER_SIDE + k);
      if (gs.up[12][u] != 1) continue;
      count(w, s, gs.up[31][u], 0);
      w.tonnage[static_cast<std::size_t>(s)] += gs.up[7][u];
    }
    for (int e = 0; e < NEWS_ENTRIES; ++e) {
      // Entries hold unit number plus one, so 0 marks the end of the list.
      const int held = gs.unitNews[0][static_cast<std::size_t>(e)][static_cast<std::size_t>(s)];
      if (held == 0) break;  // the first free entry ends the list
      const int u = held - 1;
      if (!isUnitSlot(u)) continue;
      const int d = gs.unitNews[4][static_cast<std::size_t>(e)][static_cast<std::size_t>(s)];
      const auto su = static_cast<std::size_t>(u);
      // Ships with nonzero up[12], including those counted in the first loop, are skipped; a ship
      // in several entries counts once per entry.
      if (d <= 0 || gs.up[12][su] != 0) continue;
      count(w, s, gs.up[31][su], damageColumn(d, gs.up[7][su]));
    }
  }
}

void showWarResults(gameState& gs, Host& host) {
  computeWarResults(gs);
  ++gs.screen.reports.warResults.timesShown;
  host.showModal(WindowId::FormMapreport);
}

std::string warResultsText(const gameState& gs) {
  const WarResultsScreen& w = gs.screen.reports.warResults;
  std::string out = "戦果表\n";
  // The 2 here matches the two blocks of counts and tonnage.
  for (std::size_t s = 0; s < 2; ++s) {
    out += w.country[s] + "\n          ";
    for (const char* h : COLUMN_HEADS) out += std::string("  ") + h;
    out += "\n";
    for (std::size_t r = 0; r < RESULT_ROWS; ++r) {
      out += ROW_HEADS[r];
      for (std::size_t c = 0; c < RESULT_COLUMNS; ++c) out += "  " + Str(w.counts[s][r][c]);
      out += "\n";
    }
    out += "撃沈総トン数" + Str(w.tonnage[s]) + "千 t\n";
  }
  return out;
}

}  // namespace volcane
