// Games the fuzz targets play: a running game with the headless host and the game's timer
// dispatch, started the way the settings window starts it, and the data the targets build
// their fixed games from.
#pragma once

#include <filesystem>
#include <memory>

#include "files/scenario_data.h"
#include "shell/timer_dispatch.h"
#include "host/headless_host.h"
#include "state/game_state.h"

namespace volcane::fuzz {

struct FuzzGame {
  FuzzGame();
  FuzzGame(const FuzzGame&) = delete;
  FuzzGame& operator=(const FuzzGame&) = delete;

  std::unique_ptr<gameState> holder;
  gameState& gs;
  HeadlessHost host;
  TimerDispatch dispatch;
};

// The settings window confirmed with the computer on both sides, no animations, sounds or
// message boxes: the new game and its first phase start.
void startComputerGame(FuzzGame& game);

// Hands both sides to the computer and fires the timers until the phase changes, the game
// ends or maxFirings timers have fired. True when the phase changed or the game ended.
bool playOnePhase(FuzzGame& game, int maxFirings = 20000);

// The scenario sources kept with the game.
std::filesystem::path scenarioSourceDir();

// Builds every scenario source into dir the way the set-up program does; false on failure.
bool buildInstalledScenarios(const std::filesystem::path& dir);

// Two ships on side 0, three on side 1, one fleet a side, capitals far apart.
ScenarioData smallScenario();

}  // namespace volcane::fuzz
