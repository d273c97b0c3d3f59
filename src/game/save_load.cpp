/*
 * Saves the running game into a numbered slot and loads one back. Both repaint first and report
 * slot errors in a critical message box captioned with the file's name. A load reads the whole
 * slot before it touches the game state. Only then does it clear the screen and the state, rebuild
 * the scenario, apply the slot and resume in the saved phase.
 */
#include "game/save_load.h"

#include <memory>

#include "files/scenario_files.h"
#include "game/new_game.h"
#include "game/phase_cycle.h"
#include "map/map_drawing.h"
#include "map/status_line.h"
#include "text/cp932.h"

namespace volcane {

namespace {
void showSlotError(Host& host, const SlotError& e) {
  // A code with no message text shows nothing, but the caller still returns false.
  const std::string text = slotErrorMessage(e.code);
  if (!text.empty()) host.messageBox(text, e.file.string(), MessageIcon::Critical, MessageButtons::Ok);
}
}  // namespace

bool saveGame(gameState& gs, Host& host, int slot, const std::filesystem::path& dir,
              SlotFileWriter* writer) {
  host.repaintNow();
  // The shortage only warns: the slot is still written, and writeSlot's result alone decides the
  // return value.
  if (freeBytes(dir) < saveBytesNeeded(gs))
    host.messageBox(NO_SPACE_MESSAGE, NO_SPACE_CAPTION, MessageIcon::Critical, MessageButtons::Ok);
  const SlotImage image = buildSlotImage(gs);
  if (const auto error = writeSlot(dir, slot, image, writer)) {
    showSlotError(host, *error);
    return false;
  }
  return true;
}

bool loadGame(gameState& gs, Host& host, int n, int slot, const std::filesystem::path& dir,
              ScenarioIconSink* icons) {
  host.repaintNow();
  auto slotData = std::make_unique<LoadedSlot>();
  // The slot is read into its own object first, so a failed read returns before any state is
  // changed.
  if (const auto error = readSlot(dir, slot, *slotData)) {
    showSlotError(host, *error);
    return false;
  }
  (void)n;  // the slot's own scenario number is the one read; the entry only repeats it

  for (WindowId w : {WindowId::FormUnitinfo, WindowId::FormUnitlist, WindowId::FormElist,
                     WindowId::FormTextview, WindowId::WmapForm})
    host.hideWindow(w);
  ShellMenus& menus = gs.screen.shell.menus;
  menus.Gamemnu.enabled = menus.MAPSIZE.enabled = menus.Setteimnumain.enabled = menus.FILE.enabled = false;
  clearStatusLines(gs);
  gs.titleShown = 0;
  // The computer player's timer is stopped before the state is reallocated under it.
  host.stopTimer(TimerId::ComThinkTimer);
  gs.phaseEndBusy = 0;
  allocateGameState(gs);

  // The scenario number comes from the slot, not from n. It is set before readScenario, so the
  // scenario read is the slot's own.
  gs.scenarioNo = slotData->others[4];
  readScenario(gs, dir, icons);
  // Applied after the scenario, so the saved values overwrite what the scenario files set.
  applySlot(gs, *slotData);

  gs.uiMode = UI_IDLE;
  clearMessageLog(gs);
  std::string title;
  // Only the first line of the title file is read; a missing or empty file leaves the title empty,
  // and the caption ends with a blank.
  if (const auto lines = readCp932Lines(dir / titleFileName(gs.scenarioNo), 1); lines && !lines->empty())
    title = lines->front();
  gs.screen.shell.caption = gs.titleText + " " + title;
  advancePhase(gs, true);
  computeUserSide(gs);
  computeViewSide(gs);
  redrawMap(gs);
  placeUnitIcons(gs);
  gs.screen.shell.mapViewVisible = true;
  menus.FILE.enabled = menus.Gamemnu.enabled = menus.MAPSIZE.enabled = menus.Setteimnumain.enabled = true;
  return true;
}

}  // namespace volcane
