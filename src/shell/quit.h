// Ending the program: from "終了(&X)" or the main window's close box.
#pragma once

#include "host/host.h"
#include "state/game_state.h"

namespace volcane {

constexpr const char* QUIT_QUESTION = "終了していいですか";
constexpr const char* QUIT_CAPTION = "ゲームの終了";

enum class QuitFrom { Menu, CloseBox };

// Asks "終了していいですか"; on yes ends any world map drag, shows the staff window and
// asks the main window to close (closeRequested); the close box also has the sound
// devices closed by the window as it goes. On no nothing changes. Once the set-up program
// has been started the close box closes at once without asking. True when the program ends.
bool requestQuit(gameState& gs, Host& host, QuitFrom from);

}  // namespace volcane
