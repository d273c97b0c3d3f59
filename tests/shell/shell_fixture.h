// A game state, a headless host with the shell's timer dispatch, and a scratch working
// directory into which scenario data sets and the installed title picture are written.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include "files/scenario_data.h"
#include "files/scenario_writer.h"
#include "host/headless_host.h"
#include "map/map_drawing.h"
#include "map/viewport.h"
#include "shell/timer_dispatch.h"
#include "state/game_state.h"

namespace volcane::shelltest {

class ShellTest : public ::testing::Test {
 protected:
  ShellTest() : gsHolder(std::make_unique<gameState>()), gs(*gsHolder), dispatch(gs, &host) {
    allocateGameState(gs);
    host.setHandlers(&dispatch);
    static std::atomic<int> counter{0};
    dir = std::filesystem::temp_directory_path() /
          ("volcane-shell-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // Start-up reads and writes the career registry: keep it in the scratch folder, away
    // from the player's own settings.
    ::setenv("VOLCANE_CONFIG_DIR", (dir / "config").c_str(), 1);
    // The map screen follows the viewport as it does under the main window.
    setViewportObserver(&mapScreenObserver());
  }
  ~ShellTest() override {
    setViewportObserver(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  void touch(const std::string& name) { std::ofstream(dir / name) << "x"; }

  // Writes data set n: a capital, two ships, the list line "No.0n  <title>", and a
  // description when asked for.
  void writeScenario(int n, const std::string& title, bool description) {
    auto d = std::make_unique<ScenarioData>();
    d->capitalX = {20, 30};
    d->capitalY = {21, 10};
    d->mapinit[0] = {1, 1, 0, 0, 0};
    d->mapinit[1] = {1, 1, 0, 0, 0};
    d->unit[0][0] = 20;
    d->unit[1][0] = 21;
    d->unit[2][0] = 16;
    d->unit[7][0] = 100;
    d->unit[0][51] = 30;
    d->unit[1][51] = 10;
    d->unit[2][51] = 20;
    d->unit[7][51] = 100;
    d->unitNames = {"長門           0000長門型戦艦", "Hood           0000Admiral class"};
    d->countryNames = {"日本", "日本海軍", "連合艦隊", "英国", "英国海軍", "本国艦隊"};
    d->titleLine = "No.0" + std::to_string(n) + "  " + title;
    if (description) d->description = std::vector<std::string>{"北の海。", "", "二隻の決闘。"};
    std::string error;
    ASSERT_TRUE(writeScenarioDataSet(*d, dir, n, &error)) << error;
  }

  std::unique_ptr<gameState> gsHolder;
  gameState& gs;
  HeadlessHost host;
  TimerDispatch dispatch;
  std::filesystem::path dir;
};

}  // namespace volcane::shelltest
