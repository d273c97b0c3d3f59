#include "computer/computer_fire.h"

namespace volcane {

int fireAtVisibleEnemies(gameState&, Host&, int, int) { return FIRE_NOTHING_TO_DO; }
void computerShot(gameState&, Host&, int) {}
void fireAtContacts(gameState&, Host&, int) {}
void blindFire(gameState& gs, Host&, int) { gs.answer = 0; }

}  // namespace volcane
