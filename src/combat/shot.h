// One shot of one weapon of one ship at one hex: costs, the record, hit chance, armour,
// damage, speed loss, loss of fighting power, sinking and experience. Every shot of the
// game goes through resolveShot: ordered fire, return fire, reaction fire and the
// computer player's fire.
#pragma once

#include "host/host.h"
#include "state/game_state.h"

namespace volcane {

void resolveShot(gameState& gs, Host& host, int a, int col, int row, int w);

// targetHit = 1 (and the near counters raised) when an afloat ship of any side stands on
// the hex, else targetHit = 0.
void checkTargetAt(gameState& gs, int col, int row);

// -1 while u has AP left; with none it is finished (up[16] = 1, its end mark shown) and 0.
int closeIfSpent(gameState& gs, int u);

}  // namespace volcane
