/*
 * Drives the list window in new-map mode. openNewMapList fills the lines from the installed
 * scenarios, selects the first and shows the window modally. The select, details, cancel and
 * execute handlers then work on gs.screen.shell.formMapsel and uiMode, and onListExecute hands the
 * slot modes to executeSlotEntry. Starting a scenario reads its data, resets the per-game settings
 * and opens the settings window; its OK begins play, because uiMode is still UI_NO_GAME.
 */
#include "shell/scenario_select.h"

#include <string>
#include <system_error>

#include "files/saved_game.h"
#include "files/scenario_files.h"
#include "files/scenario_list.h"
#include "game/phase_cycle.h"
#include "host/ask_choice.h"
#include "map/map_drawing.h"
#include "map/viewport.h"
#include "shell/settings_window.h"
#include "shell/slot_list.h"

namespace volcane {

namespace {

FormMapselScreen& listWindow(gameState& gs) { return gs.screen.shell.formMapsel; }

void hideList(gameState& gs, Host& host) {
  listWindow(gs).visible = false;
  host.hideWindow(WindowId::FormMapsel);
}

// The tool windows of a running game, closed when the list opens for a new map. The phase side's tool windows are hidden the way a phase end hides them (the message log
// emptied, the world map no longer shown, their places kept), the battle record with them;
// then no side keeps any open.
void closeToolWindows(gameState& gs, Host& host) {
  hideSideWindows(gs, host);
  host.hideWindow(WindowId::FormUnitRec);
  // Cleared for both sides after hiding, so neither side records a tool window as open.
  gs.openWindows = {0, 0};
}

bool fileExists(const std::filesystem::path& file) {
  std::error_code ec;
  // The error_code overload makes a missing or unreadable path give false instead of throwing.
  return std::filesystem::is_regular_file(file, ec);
}

}  // namespace

int listEntryNumber(const gameState& gs, int index) {
  const FormMapselScreen& list = gs.screen.shell.formMapsel;
  if (index < 0 || index >= static_cast<int>(list.lines.size())) return -1;
  // New-map entries are numbered by position: index 0 is FIRST_LISTED_SCENARIO, index 1 the next.
  if (gs.uiMode == UI_NO_GAME) return index + FIRST_LISTED_SCENARIO;
  if (gs.uiMode != UI_LOAD_LIST && gs.uiMode != UI_SAVE_LIST) return -1;
  // A slot's entry starts with "DAT" and the saved game's scenario number in decimal, up
  // to the first blank ("DAT3  先攻…", "DAT12 先攻…").
  const std::string& text = list.lines[static_cast<std::size_t>(index)];
  const std::string head = text.substr(0, text.find(' '));
  // The head is "DAT" plus 1 to 4 digits. "DAT12 先攻…" gives head "DAT12" and 12, while "DAT"
  // alone, "DATx" or "DAT12345" gives -1. An entry with no blank uses its whole text as the head.
  if (head.size() < 4 || head.size() > 7 || head.compare(0, 3, "DAT") != 0) return -1;
  int n = 0;
  for (std::size_t i = 3; i < head.size(); ++i) {
    if (head[i] < '0' || head[i] > '9') return -1;
    n = n * 10 + (head[i] - '0');
  }
  return n;
}

void openNewMapList(gameState& gs, Host& host, const std::filesystem::path& dir) {
  if (gs.uiMode != UI_NO_GAME) {
    std::string caption = NEW_MAP_CAPTION;
    // Answering no returns before anything changes, so the running game's tool windows stay open.
    if (askChoice(gs, host, NEW_MAP_QUESTION, 0, caption) == NO) return;
  }
  closeToolWindows(gs, host);

  const std::vector<InstalledScenario> scenarios = listInstalledScenarios(dir);

  FormMapselScreen& list = listWindow(gs);
  list.lines.clear();
  list.selected = -1;
  list.caption = NEW_MAP_CAPTION;
  list.command1Caption = START_CAPTION;
  list.command3Enabled = false;
  // With no scenarios the list is left cleared and hidden and uiMode is unchanged, even though the
  // tool windows are already closed.
  if (scenarios.empty()) return;

  for (const InstalledScenario& s : scenarios) list.lines.push_back(s.entry);

  gs.uiMode = UI_NO_GAME;
  const ShellScreen& shell = gs.screen.shell;
  // Centres on the main window: with a main width of 9600 and a list width of 4800, left is
  // mainLeft + 2400.
  list.left = shell.mainLeft + (shell.mainWidth - list.width) / 2;
  list.top = shell.mainTop + (shell.mainHeight - list.height) / 2;
  // Selecting entry 0 here sets the details button by whether that scenario's description file
  // exists.
  onListSelect(gs, 0, dir);
  list.visible = true;
  host.showModal(WindowId::FormMapsel);
}

void onListSelect(gameState& gs, int index, const std::filesystem::path& dir) {
  FormMapselScreen& list = listWindow(gs);
  if (index < 0 || index >= static_cast<int>(list.lines.size())) return;
  list.selected = index;
  const int n = listEntryNumber(gs, index);
  // Details is enabled only for a valid entry number whose description file is present.
  list.command3Enabled = n >= 0 && fileExists(dir / descriptionFileName(n));
  list.command1Enabled = true;
}

void onListRightButton(gameState& gs, Host& host) {
  // Unlike cancel, this drops to UI_IDLE even in new-map mode.
  gs.uiMode = UI_IDLE;
  hideList(gs, host);
}

void onListCancel(gameState& gs, Host& host) {
  // New-map mode keeps UI_NO_GAME, so the menus still treat the program as having no game.
  if (gs.uiMode != UI_NO_GAME) gs.uiMode = UI_IDLE;
  hideList(gs, host);
}

void onListDetails(gameState& gs, Host& host, const std::filesystem::path& dir) {
  const int n = listEntryNumber(gs, listWindow(gs).selected);
  if (n < 0) return;
  // Reads at most MAX_DESCRIPTION_LINES. If the file is missing or unreadable, the viewer is left
  // untouched.
  const auto lines = readCp932Lines(dir / descriptionFileName(n), MAX_DESCRIPTION_LINES);
  if (!lines) return;
  FormTextviewScreen& view = gs.screen.shell.formTextview;
  view.visible = false;
  host.hideWindow(WindowId::FormTextview);
  view.lines.clear();
  constexpr i16 MESSAGE_LOG_BIT = 32;
  const std::size_t side = gs.phaseSide == 1 ? 1 : 0;
  // Clears bit 32 from the phase side's openWindows entry, so the message log is not counted as
  // open while the viewer holds the description. Any phaseSide other than 1 uses entry 0.
  gs.openWindows[side] = to16(gs.openWindows[side] & ~MESSAGE_LOG_BIT);
  view.lines = *lines;
  view.selected = -1;  // read from the first line
  view.caption = DESCRIPTION_CAPTION;
  view.enabled = true;
  view.visible = true;
  host.showModal(WindowId::FormTextview);
}

void onListExecute(gameState& gs, Host& host, const std::filesystem::path& dir,
                   ScenarioIconSink* icons) {
  const int index = listWindow(gs).selected;
  if (index < 0) return;
  switch (gs.uiMode) {
    case UI_NO_GAME:
      // New-map mode passes the position, not an entry number; startChosenScenario adds the offset
      // itself.
      startChosenScenario(gs, host, index, dir, icons);
      break;
    case UI_LOAD_LIST:
    case UI_SAVE_LIST:
      executeSlotEntry(gs, host, dir, icons);
      break;
    default:
      break;
  }
}

void startChosenScenario(gameState& gs, Host& host, int index, const std::filesystem::path& dir,
                         ScenarioIconSink* icons) {
  FormMapselScreen& list = listWindow(gs);
  if (index < 0 || index >= static_cast<int>(list.lines.size())) return;
  gs.scenarioNo = to16(index + FIRST_LISTED_SCENARIO);
  ShellScreen& shell = gs.screen.shell;
  shell.caption = gs.titleText + " " + scenarioTitle(list.lines[static_cast<std::size_t>(index)]);
  hideList(gs, host);

  // Repaints before allocation and reading, so the hidden list is gone from the screen first.
  host.repaintNow();
  // Allocating first gives readScenario empty tables to fill.
  allocateGameState(gs);
  readScenario(gs, dir, icons);  // a data set that cannot be read still goes on

  gs.phaseSide = 0;
  setOriginToCapital(gs);
  redrawMap(gs, true);  // terrain and ports only until the game starts
  gs.screen.map.picture1Visible = true;
  shell.mapViewVisible = true;

  FormSETTEIScreen& settings = shell.formSETTEI;
  gs.searchOn = YES;
  settings.searchSelected = 0;
  // Both sides start computer-played; option indices 1 and 3 are the computer choices of the two
  // player groups.
  gs.controller = {NO, NO};
  settings.firstSelected = 1;
  settings.secondSelected = 3;
  nameNavies(gs);

  settings.top = 380;
  settings.left = 3000;
  settings.modal = true;
  settings.visible = true;
  // uiMode is still UI_NO_GAME here, so the settings OK takes its new-game branch.
  host.showModal(WindowId::FormSETTEI);
}

}  // namespace volcane
