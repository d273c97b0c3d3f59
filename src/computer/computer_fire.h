// The computer player's guns: choosing a weapon and a target among the contacts and firing
// single attacks through attackHex.
#pragma once

#include "host/host.h"
#include "state/game_state.h"

namespace volcane {

// Why fireAtVisibleEnemies stopped.
enum FireResult : int {
  FIRE_NOTHING_TO_DO = -1,  // finished, no AP for an attack, crippled or nothing left to fire
  FIRE_NO_TARGET = 0,       // no enemy in sight within reach
  FIRE_OUT_OF_AP = 1,
  FIRE_CRIPPLED = 2,
  FIRE_OUT_OF_AMMUNITION = 3,
  FIRE_MISSED_SHIP = 4,     // the last shot found no ship
  FIRE_SHOTS_DONE = 6,      // every allowed shot hit a hex with a ship
};

// Fires at enemies in sight: one attack, then up to extraShots more while each one hits a
// hex holding a ship.
int fireAtVisibleEnemies(gameState& gs, Host& host, int s, int extraShots);
// At most one attack on the best candidate of gs.candidates.
void computerShot(gameState& gs, Host& host, int s);
// At most one attack per contact list, in CONTACT_PRIORITY order.
void fireAtContacts(gameState& gs, Host& host, int s);
// Probing fire into the six directions around s; leaves 0, 1 or 2 in gs.answer.
void blindFire(gameState& gs, Host& host, int s);

}  // namespace volcane
