// Placeholder bodies until the formation rules are in place.
#include "computer/formation.h"

namespace volcane {

namespace {
FormationFire formationFire = nullptr;
}

int keepFormation(gameState&, Host&, int, int) { return YES; }

FormationFire setFormationFire(FormationFire fire) {
  FormationFire old = formationFire;
  formationFire = fire;
  return old;
}

}  // namespace volcane
