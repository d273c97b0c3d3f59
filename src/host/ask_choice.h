// The two-button question every rule asks through.
#pragma once

#include <string>

#include "host/host.h"
#include "state/game_state.h"

namespace volcane {

// Asks `text` with the button pair of `kind` (only its low three bits count) and returns
// -1 for the first button, 0 for the second; the answer is also left in gs.answer. An
// empty title becomes "選択", also in the caller's variable.
int askChoice(gameState& gs, Host& host, const std::string& text, int kind, std::string& title);

// The captions of the two buttons for a kind of question.
struct ChoiceButtons {
  const char* first;
  const char* second;
};
ChoiceButtons choiceButtons(int kind);

}  // namespace volcane
