// The two status lines under the map: DSPxy on the left (turn, coordinates, action points)
// and DSPunitinfo on the right (a ship's name, or weather, side and ships left, or the
// current mode), and what the pointer over a hex cell, a port icon or a ship icon writes
// into them.
#pragma once

#include <string>

#include "state/game_state.h"

namespace volcane {

// Mouse button state of a move: a bit mask of MouseButton values, 0 for none pressed.

// " Turn " + Str(turnNo) + "  x =" + R3(viewCol) + "  y =" + R3(viewRow).
std::string originText(const gameState& gs);
// " Turn" + Str(turnNo) + " x =" + R2(col) + " y =" + R2(row).
std::string hexHoverText(const gameState& gs, int col, int row);
// "  AP=" + A2(ap) + " x =" + R2(col) + " y =" + R2(row).
std::string unitHoverText(int ap, int col, int row);

// Weather as the hex-cell hover writes it ("天候  晴", two blanks; six blanks for a value
// other than 1..3) and as the port hover and the phase start write it ("天候 晴").
std::string weatherTextForCell(int weather);
std::string weatherTextForPort(int weather);
// weatherText + "     " + countryName2[phaseSide] + "     残存艦艇数  " + Str(shipsLeft).
std::string sideStatusText(const gameState& gs, const std::string& weatherText);

constexpr const char* MOVE_MODE_TEXT = "移動範囲指定中 ";

// Writes the origin text into DSPxy.
void showOriginText(gameState& gs);
// Writes DSPunitinfo with something other than a ship name: the next ship hover writes
// the name again.
void setUnitInfoText(gameState& gs, const std::string& text);
// The phase start: origin text and the weather, side and ships-left text.
void showPhaseStartStatus(gameState& gs);
// Both lines empty (title dismissed, phase end, after loading).
void clearStatusLines(gameState& gs);

// Pointer over hex cell n of the map area / port icon k / the icon of ship u.
void cellMouseMove(gameState& gs, int n, int buttons);
void portMouseMove(gameState& gs, int k, int buttons);
void unitMouseMove(gameState& gs, int u, int buttons);

}  // namespace volcane
