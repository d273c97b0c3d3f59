// Saving the running game into a slot and putting a saved game into play: the slot's bytes
// are written and read by files/saved_game.h; here the player is told of a failure, and a
// loaded game takes the place of the running one.
#pragma once

#include <filesystem>

#include "files/saved_game.h"
#include "host/host.h"
#include "state/game_state.h"

namespace volcane {

// Saves the running game into slot: the free-space warning when the drive is short, then
// the slot written safely. Errors show their message with the file as caption. True when
// the slot was written.
bool saveGame(gameState& gs, Host& host, int slot, const std::filesystem::path& dir = ".",
              SlotFileWriter* writer = nullptr);

// Loads slot (a game of scenario n) into the running game. The slot and the scenario are
// read and checked first; on failure the message is shown and the running game stays as it
// was. The loaded game continues in the phase it was saved in, without a phase start or a
// search. True when loaded.
bool loadGame(gameState& gs, Host& host, int n, int slot, const std::filesystem::path& dir = ".",
              ScenarioIconSink* icons = nullptr);

}  // namespace volcane
