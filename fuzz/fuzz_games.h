// Games the fuzz targets play: a running game with the headless host and the game's timer
// dispatch, started the way the settings window starts it, and the data the targets build
// their fixed games from.
#pragma once

#include <filesystem>
#include <memory>

#include "files/scenario_data.h"
#include "host/headless_host.h"
#include "shell/timer_dispatch.h"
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

// A game made once and used by one input after another: a game state is some 600 KB, and
// making one for every input costs more than most inputs take to read. Each input gets the
// game as it was set up, and gives it back holding nothing of the input's: libFuzzer takes
// an input that ends with more allocations than it freed for a possible leak and runs it
// again.
class KeptGame {
 public:
  // setUp turns a FuzzGame just made into the game every input starts from; without it
  // the inputs start from a FuzzGame just made.
  explicit KeptGame(void (*setUp)(FuzzGame&) = nullptr);
  KeptGame(const KeptGame&) = delete;
  KeptGame& operator=(const KeptGame&) = delete;

  // The game for one input, put back as it was set up when the Use ends. One at a time.
  class Use {
   public:
    explicit Use(KeptGame& kept);
    ~Use();
    Use(const Use&) = delete;
    Use& operator=(const Use&) = delete;
    FuzzGame& game;

   private:
    KeptGame& kept_;
  };

 private:
  FuzzGame game_;
  std::unique_ptr<const gameState> made_;
  std::unique_ptr<const HeadlessHost> madeHost_;
  bool inUse_ = false;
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
