// Placeholder body until the effect queue is in place: sounds play at once when on.
#include "flow/effect_queue.h"

namespace volcane {

void playEffect(gameState& gs, Host& host, int target, const std::string& sound) {
  if (target == EFFECT_SOUND && gs.soundOn == YES) host.playSound(sound);
}

}  // namespace volcane
