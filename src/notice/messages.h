// The message log: every rules message reaches the player through postMessage, which keeps
// it in the phase's message buffer (comMsgLines), lists it in the log window FormTextview
// and, in a user's phase, shows it in the battle-information box. Messages that arrive
// while a box or an animation is up wait in the display queue until the end of the
// animation shows them.
#pragma once

#include <string>

#include "host/host.h"
#include "state/game_state.h"

namespace volcane {

constexpr const char* MESSAGE_LOG_CAPTION = "ﾒｯｾｰｼﾞﾛｸﾞ";
constexpr int MESSAGE_LOG_OPEN_BIT = 32;  // in openWindows[side]
constexpr int MESSAGE_LOG_WINDOW_SLOT = 5;  // in windowLeft / windowTop

// The only way a rules message reaches the player: text under the title.
void postMessage(gameState& gs, Host& host, const std::string& text, const std::string& title);

// Appends one line to the phase's message buffer, growing its room by 20 lines when full.
void appendPhaseMessage(gameState& gs, const std::string& line);

// Empties the phase's message buffer and shrinks it back to its first 21 lines (every
// change of phase).
void clearPhaseMessages(gameState& gs);

// Empties the log window's list (new game, every phase start).
void clearMessageLogList(gameState& gs);

// Adds one line to the log window's list and selects it.
void addMessageLogLine(gameState& gs, const std::string& line);

// The menu item "ﾒｯｾｰｼﾞﾛｸﾞ(&R)": closes the log window when it is open as the message log,
// otherwise opens it with the phase's messages (nothing when there are none).
void toggleMessageLog(gameState& gs, Host& host);

// The user closed the log window (its Unload / QueryUnload).
void messageLogClosed(gameState& gs, Host& host);

// After a computer phase, when the next side is user-played: the phase's messages in the
// log window, centred on the main window and shown modally; closed, it is hidden and its
// list emptied.
void showPhaseMessages(gameState& gs, Host& host);

// The end of the animations: shows the messages of the display queue in order (listed in
// the log window while a user plays the phase side, shown in the battle-information box
// when messages are on), then empties the queue and clears messageBusy and textBusy.
void showDisplayQueue(gameState& gs, Host& host);

// Called by postMessage when it finds uiMode 8 (the order menu of the selected ship is
// to be opened again); the order menus install it here. Returns the previous one.
using OrderMenuReopen = void (*)(gameState&, Host&);
OrderMenuReopen setOrderMenuReopen(OrderMenuReopen reopen);
// The one installed (nullptr when none), read without changing it: games running side by
// side on several threads may all ask at once.
OrderMenuReopen installedOrderMenuReopen();

}  // namespace volcane
