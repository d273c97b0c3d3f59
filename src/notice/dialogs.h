// The battle-information box FormText: one game message, shown for the display time or
// until "了  解" is pressed.
#pragma once

#include <string>

#include "host/host.h"
#include "state/game_state.h"

namespace volcane {

// Which timer closes the box: the main window's TextTimer (a message shown directly) or the
// box's own Timer1 (messages shown when an animation has ended).
enum class InfoBoxCloser { TextTimer, Timer1 };

// Shows text under the caption title, modally. The closing timer gets the display time
// displayWait; a display time of 0 never fires, so the box waits for "了  解". With messages
// switched off (messagesOn 0) nothing is shown. True when the box was shown.
bool showInfoBox(gameState& gs, Host& host, const std::string& text, const std::string& title,
                 InfoBoxCloser closer);

// "了  解" pressed, or Timer1 fired: Timer1 stops and the box closes.
void onInfoBoxAcknowledged(gameState& gs, Host& host);
// TextTimer fired: the timer stops (interval 0) and the box closes.
void onTextTimer(gameState& gs, Host& host);

}  // namespace volcane
