// The war results table: for each side, the enemy ships it sank (from the true state of
// the ships) and the enemy ships its own reports show damaged, by ship type and degree of
// damage, and the tonnage sunk.
#pragma once

#include <string>

#include "host/host.h"
#include "state/game_state.h"

namespace volcane {

// Row of the table for a ship type up[31]; -1 for the types without a row (0, 2) and for
// any value outside the table.
int resultRow(int shipType);
// Column of a reported damage of d points out of a durability: 1 大破, 2 中破, 3 小破
// (0 is 撃沈). The percentage is rounded to the nearest integer, halves to even.
int damageColumn(int damage, int durability);

// Fills both blocks of the table in the screen model (block 0 first).
void computeWarResults(gameState& gs);
// Fills the table and shows the window modally.
void showWarResults(gameState& gs, Host& host);

// The table as plain text, for the record file.
std::string warResultsText(const gameState& gs);

}  // namespace volcane
