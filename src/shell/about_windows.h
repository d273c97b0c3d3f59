// The help manual, the version window and the staff window.
#pragma once

#include <string>

#include "host/host.h"
#include "state/game_state.h"

namespace volcane {

// "ヘルプ(&H)": opens the manual (the help file set at start-up) in the program's own
// viewer at its first page.
void openHelp(gameState& gs, Host& host);

// "ﾊﾞｰｼﾞｮﾝ情報(&V)": the version window, centred on the main window, modeless, with the
// career rank line for playerName (empty name: no rank line).
void openVersionWindow(gameState& gs, Host& host, const std::string& playerName);

// The name the version window greets: the login name of the player, empty when unknown.
std::string loginPlayerName();

// The staff window, shown modally when the player has confirmed quitting.
void showStaffWindow(gameState& gs, Host& host);

}  // namespace volcane
