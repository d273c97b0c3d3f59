#include "computer/sightings.h"

namespace volcane {

void respondToSightings(gameState&) {}

}  // namespace volcane
