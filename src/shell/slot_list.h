// The scenario list window in its slot modes: the 36 slots listed for loading or saving, and
// the chosen slot loaded or saved after its question.
#pragma once

#include <filesystem>

#include "files/scenario_reader.h"
#include "host/host.h"
#include "state/game_state.h"

namespace volcane {

// "ゲームロード(&O)" (while a game runs or none is, uiMode 0 or 1) and "ゲーム保存(&S)"
// (while a game runs and waits for the user, uiMode 0): the list window in load (uiMode 2)
// or save (uiMode 3) mode with the 36 slots and the free space in its caption, shown
// modally. Any other mode does nothing.
void openSlotList(gameState& gs, Host& host, bool save, const std::filesystem::path& dir = ".");

// The list window's "実  行" or a double click in a slot mode: the selected slot loaded
// (an empty one does nothing) or saved, each after its question.
void executeSlotEntry(gameState& gs, Host& host, const std::filesystem::path& dir = ".",
                      ScenarioIconSink* icons = nullptr);

}  // namespace volcane
