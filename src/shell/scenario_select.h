// The list window FormMapsel in its new-map mode: the installed scenarios by title, their
// descriptions, and starting the one chosen. In the slot modes (uiMode 2 load, 3 save) the
// same window lists the saved games; those commands belong to the saved-game files.
#pragma once

#include <filesystem>

#include "files/scenario_reader.h"
#include "host/host.h"
#include "state/game_state.h"

namespace volcane {

constexpr const char* NEW_MAP_CAPTION = "新規マップ";
constexpr const char* NEW_MAP_QUESTION = "ゲーム中ですがよろしいですか？";
constexpr const char* START_CAPTION = "戦闘開始";
constexpr const char* SLOT_EXECUTE_CAPTION = "実  行";
constexpr const char* DESCRIPTION_CAPTION = "マップ詳細";

// "新規マップ(&N)". During a game the player is asked first. The phase side's tool windows
// close; the scenarios 2, 3, ... found in dir (up to the first gap) are listed; without
// any the window does not open. Otherwise uiMode becomes 1, the first entry is selected and
// the window shows modally. dir is the working directory.
void openNewMapList(gameState& gs, Host& host, const std::filesystem::path& dir = ".");

// The scenario number of list entry index in the current mode (new map: index + 2; slot
// modes: read from the entry text after "DAT"); -1 when there is none.
int listEntryNumber(const gameState& gs, int index);

// An entry selected (click or left button): "詳  細" follows the description file,
// "戦闘開始" is enabled.
void onListSelect(gameState& gs, int index, const std::filesystem::path& dir = ".");
// Right button on the list: uiMode 0 and the window closes, in every mode.
void onListRightButton(gameState& gs, Host& host);
// "取  消": in new-map mode uiMode stays 1, in the slot modes it becomes 0; the window closes.
void onListCancel(gameState& gs, Host& host);
// "詳  細": the description of the selected scenario in the text viewer, modally.
void onListDetails(gameState& gs, Host& host, const std::filesystem::path& dir = ".");
// "戦闘開始" / "実  行" or a double click: carries out the selected entry by the mode.
void onListExecute(gameState& gs, Host& host, const std::filesystem::path& dir = ".",
                   ScenarioIconSink* icons = nullptr);

// Starts scenario index + 2: the caption takes its title, the data set is read into empty
// tables (a failed read still goes on), the view stands on side 0's capital, the per-game
// settings are reset (search on, both sides computer) and the settings window opens
// modally; its OK starts the game.
void startChosenScenario(gameState& gs, Host& host, int index,
                         const std::filesystem::path& dir = ".", ScenarioIconSink* icons = nullptr);

}  // namespace volcane
