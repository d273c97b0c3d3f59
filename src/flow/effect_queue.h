// Sounds and ship animations: every sound and animation of the game is asked for through
// playEffect. Effects that arrive while an animation is on screen wait in the effect queue
// and play in order; when the queue has run empty the messages that waited meanwhile are
// shown and the order menu returns.
#pragma once

#include <string>

#include "host/host.h"
#include "state/game_state.h"

namespace volcane {

constexpr int EFFECT_SOUND = -1;  // target of a sound request
constexpr int EFFECT_END = -2;    // the end request made at the end of every shot

// target -1 with a sound file name: that sound; target a unit: its animation; -2: run the
// queue on to its end step.
void playEffect(gameState& gs, Host& host, int target, const std::string& sound = "");

}  // namespace volcane
