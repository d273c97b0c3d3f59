// The main window's start-up: from launch to the title screen.
#pragma once

#include <filesystem>
#include <string_view>

#include "files/scenario_reader.h"
#include "host/host.h"
#include "state/game_state.h"

namespace volcane {

constexpr const char* TITLE_TEXT = "ヴォルカネ for Windows95 Ver. 1.32";
constexpr const char* TITLE_PICTURE_FILE = "qrntitle.bmp";
constexpr const char* HELP_FILE = "qrnhelp2.html";
constexpr int TITLE_TIMER_MS = 4000;
constexpr const char* SETUP_DONE_TEXT =
    "ゲームのセットアップが完了しました。もう一度起動して下さい｡";
constexpr const char* SETUP_CAPTION = "ヴォルカネセットアップ";

// Runs the start-up in order: help file, career, caption, constants, empty tables, first
// scalars, command line; then the first-run check (no title picture in dir: the set-up
// program is started, the player told to start again, and the main window closes without
// the quit question — the result is false); then the map view, the request to load the
// pictures, scenario 2 behind the title (a failed read is silent), the layout, the title
// picture, the title timer and the title mode. dir is the working directory.
bool runStartup(gameState& gs, Host& host, std::string_view commandLine,
                const std::filesystem::path& dir = ".", ScenarioIconSink* icons = nullptr);

}  // namespace volcane
