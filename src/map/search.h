// Search and detection: what each side knows of the sea and of the enemy.
//
// Each side's knowledge is its view layer hexmap[row][col][side] (1 not searched, 2
// searched, 4 and 5 suspected, 6 enemy contact; 3 and 7 are fixed terrain that no search
// ever writes), two flags per ship (exposure up[13] and contact up[37]), the current search
// range up[20] of every ship, and per side a list of reports about enemy ships (unitNews).
//
// The full search runs for the side whose phase begins; attacks, movement and smoke laying
// change the same data between searches through the marking procedures below. The search
// setting (searchOn) only changes what is shown, never what is computed here.
#pragma once

#include "state/game_state.h"

namespace volcane {

// View codes of a side's layer.
constexpr int VIEW_UNSEARCHED = 1;
constexpr int VIEW_SEARCHED = 2;
constexpr int VIEW_FIXED_A = 3;  // fixed terrain: never written by any search or mark
constexpr int VIEW_SUSPECTED_1 = 4;
constexpr int VIEW_SUSPECTED_2 = 5;
constexpr int VIEW_CONTACT = 6;
constexpr int VIEW_FIXED_B = 7;

// Report kinds of unitNews field 5.
constexpr int NEWS_IN_ZONE = 1;       // the enemy stands in the reporting side's watch zone
constexpr int NEWS_HIT_MAIN = 2;      // hit by main guns
constexpr int NEWS_HIT_TORPEDO = 3;   // hit by a torpedo
constexpr int NEWS_SUNK = 4;          // sunk by the reporting side
constexpr int NEWS_EXPOSED = 5;       // still exposed or in contact
constexpr int NEWS_HIT_SECONDARY = 13;

// Bit of the enemy ship list in openWindows[side].
constexpr int ENEMY_LIST_OPEN_BIT = 4;

// True when a side-0 layer value marks fixed terrain (3 or 7).
constexpr bool fixedTerrain(int value) { return value == VIEW_FIXED_A || value == VIEW_FIXED_B; }

// Search range of a ship with base range `base` (up[40]) and search class `searchClass`
// (up[39]) in weather `weather` (1 clear, 2 fog, 3 storm): class 0 divides by the weather,
// class 1 takes 2/3 in storm only, any other class keeps the base; the result is taken to
// the nearest integer (halves to even) and raised to 1 when it comes out 0. A weather value
// outside 1..3 is taken as clear.
int searchRange(int base, int searchClass, int weather);

// The full search of one side (side 0 or 1; anything else does nothing): clears the
// fall-of-shot marks, keeps the side's old layer in firemap, marks every hex unsearched,
// then searched in the side's zone and within its ships' ranges, marks every enemy that is
// exposed or in range as contact (up[37] = 1) in both layers, and finally sets up[37] of
// the side's own ships that the other side's ranges reach.
void runSearch(gameState& gs, int side);

// Writes value into side's layer at (col, row) and repaints the hex when side is the
// viewing side. Off-map hexes, fixed terrain and a side outside 0..1 are ignored.
void markHex(gameState& gs, int side, int col, int row, int value);

// Writes value into the layers of every side other than `side` (the sides that look at a
// ship of `side`) and repaints the hex when `side` is not the viewing side.
void markHexForOthers(gameState& gs, int side, int col, int row, int value);

// The one-hex repaint after a search or an attack: when (col, row) is in the viewport its
// cell shows 111 (smoke) when the hex holds smoke and value is not 1, else value; the hex
// is painted on the world map in colour code value, or 8 when a ship stands there that the
// viewing side sees. No fall-of-shot mark is drawn by this path.
void repaintSearchHex(gameState& gs, int col, int row, int value);

// Watch zones: bit `side` of defmap (own), or any other of its low eight bits (foreign).
// False off the map and for a side outside 0..7.
bool inOwnZone(const gameState& gs, int side, int col, int row);
bool inForeignZone(const gameState& gs, int side, int col, int row);

// Adds or updates the report about `unit` (kind, hex, phase number, its damage) in the
// lists of every side other than its own; one entry per enemy ship, never a second. Then
// asks for the enemy list of the phase side to be rebuilt when that window is open.
// A slot number outside the unit table is ignored.
void reportUnit(gameState& gs, int kind, int col, int row, int unit);

// The index of side's report entry about `unit`, or -1 when it has none.
int findReport(const gameState& gs, int side, int unit);

// Called by reportUnit when the phase side's enemy list is open; the enemy list installs
// its rebuild here. The default does nothing. Returns the previous one.
using EnemyListRebuild = void (*)(gameState&);
EnemyListRebuild setEnemyListRebuild(EnemyListRebuild rebuild);

}  // namespace volcane
