// One attack of a ship of the phase side on a hex: the shot, at most one return fire, what
// the splashes reveal around the hex, the battle record of the phase and the report.
#pragma once

#include "host/host.h"
#include "state/game_state.h"

namespace volcane {

// Fires weapon w of unit a at (col, row). Returns t: the unit standing on the hex after
// the shot, or `target` unchanged when the hex is empty; answer gets the result code.
int attackHex(gameState& gs, Host& host, int a, int col, int row, int w, int target = -1);

// The weapon u would use against the hex, or 255 when it cannot fire at it.
int chooseWeapon(const gameState& gs, int u, int col, int row);

// Counts an afloat enemy of the phase side on (x, y) into nearShips / nearUnseen.
void countEnemyAt(gameState& gs, int x, int y);

// The shell arc (guns) or the torpedo track on the main window's drawing layer; the caller
// empties the layer again (clearFireTraces of map/map_drawing.h) when the shot is over.
void drawFireTrace(gameState& gs, int c1, int r1, int c2, int r2, int w);

// A water column on the hex when it lies in the viewport.
void markSplash(gameState& gs, int col, int row);

// Re-marks the splash areas of every shot of the phase.
void remarkShotAreas(gameState& gs);

}  // namespace volcane
