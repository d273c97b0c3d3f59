// The title screen: the title text appears 4 s after start, and the first click on the
// title after that dismisses it and fits the map to the screen.
#pragma once

#include "host/host.h"
#include "state/game_state.h"

namespace volcane {

// DSPtitleTimer fired: the first time, the title text shows and the status lines carry the
// credit and year lines. Later firings do nothing.
void onTitleTimer(gameState& gs, Host& host);

// A mouse press on the title picture or its text. Only on the title screen once the title
// text has appeared: the title goes, the timer stops, the status lines clear, no game
// (uiMode 1), the map fits the screen and the FILE menu opens.
void onTitleClick(gameState& gs, Host& host);

}  // namespace volcane
