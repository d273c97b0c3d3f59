// A small two-sided scenario written to a scratch directory and read into a fresh game
// state, a headless host with the game's timer dispatch, and helpers to start a game the
// way the settings window does.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "files/scenario_data.h"
#include "files/scenario_reader.h"
#include "files/scenario_writer.h"
#include "host/headless_host.h"
#include "shell/settings_window.h"
#include "shell/timer_dispatch.h"
#include "state/game_state.h"

namespace volcane::gameflowtest {

inline std::filesystem::path scratchDir(const std::string& what) {
  static std::atomic<int> counter{0};
  auto dir = std::filesystem::temp_directory_path() /
             ("volcane-" + what + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

// Side 0: two ships (durability 7 and 8), side 1: three ships. Capitals far apart.
inline std::unique_ptr<ScenarioData> smallScenario() {
  auto d = std::make_unique<ScenarioData>();
  d->capitalX = {10, 40};
  d->capitalY = {10, 40};
  d->mapinit[0] = {2, 2, 0, 0, 0};
  d->mapinit[1] = {3, 3, 0, 0, 0};
  auto ship = [&](int slot, int col, int row, int durability, int speed) {
    d->unit[0][slot] = static_cast<i16>(col);
    d->unit[1][slot] = static_cast<i16>(row);
    d->unit[2][slot] = 16;
    d->unit[3][slot] = static_cast<i16>(slot / UNITS_PER_SIDE);
    d->unit[7][slot] = static_cast<i16>(durability);
    d->unit[8][slot] = static_cast<i16>(speed);
    d->unit[24][slot] = 2;
    d->unit[40][slot] = 3;
  };
  ship(0, 10, 10, 7, 5);
  ship(1, 11, 10, 8, 4);
  ship(51, 40, 40, 10, 6);
  ship(52, 41, 40, 12, 3);
  ship(53, 42, 40, 9, 2);
  // One fleet a side, headed by its first ship.
  d->fleet[1][0] = 1; d->fleet[3][0] = 1; d->fleet[13][0] = 2;
  d->fleet[1][1] = 1; d->fleet[2][1] = 1; d->fleet[3][1] = 2;
  d->fleet[1][51] = 1; d->fleet[3][51] = 52; d->fleet[13][51] = 1;
  d->unitNames = {"長門           0000長門型戦艦", "陸奥           0000長門型戦艦",
                  "Hood           0000Admiral", "Renown         0000Renown", "Repulse        0000Renown"};
  d->countryNames = {"日本", "日本海軍", "連合艦隊", "英国", "英国海軍", "本国艦隊"};
  d->titleLine = "No.09  試験海域";
  return d;
}

class GameFlowTest : public ::testing::Test {
 protected:
  GameFlowTest() : gsHolder(std::make_unique<gameState>()), gs(*gsHolder), dispatch(gs, &host) {
    allocateGameState(gs);
    host.setHandlers(&dispatch);
    dir = scratchDir("gameflow");
    // A user's win is stored in the program's registry: keep it in the scratch directory.
    ::setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
  }
  ~GameFlowTest() override {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  // Writes and reads the scenario (number 9), with a victory script when given.
  void load(std::unique_ptr<ScenarioData> d = smallScenario(),
            std::vector<std::string> victory = {}) {
    if (!victory.empty()) d->victoryLines = victory;
    std::string error;
    ASSERT_TRUE(writeScenarioDataSet(*d, dir, 9, &error)) << error;
    gs.scenarioNo = 9;
    gs.random.setFixedSeed(7);
    readScenario(gs, dir);
    ASSERT_EQ(gs.answer, YES);
    gs.uiMode = UI_NO_GAME;
  }

  // The settings window confirmed: controllers -1 user, 0 computer; messages hidden.
  void start(int controller0, int controller1) {
    onPlayer1Option(gs, controller0 == YES ? 0 : 1);
    onPlayer2Option(gs, controller1 == YES ? 2 : 3);
    onDisplayTimeSelected(gs, TIME_HIDDEN);
    ASSERT_TRUE(onSettingsOk(gs, host));
  }

  // Fires timers until the phase number changes or the game ends.
  void runToNextPhase(int limit = 1000) {
    const int phase = gs.phaseNo();
    for (int i = 0; i < limit && gs.phaseNo() == phase && gs.uiMode != UI_NO_GAME; ++i)
      if (!host.fireNext()) break;
  }

  std::unique_ptr<gameState> gsHolder;
  gameState& gs;
  HeadlessHost host;
  TimerDispatch dispatch;
  std::filesystem::path dir;
};

}  // namespace volcane::gameflowtest
