/*
 * Opens the list window on the save slots and carries out the chosen one. openSlotList fills
 * SAVE_SLOTS entries and sets uiMode to the load or save list. executeSlotEntry, reached from
 * onListExecute, asks its question, hides the list, then loads or saves and sets uiMode back to
 * idle, or to no-game after a failed load with no game running.
 */
#include "shell/slot_list.h"

#include "files/saved_game.h"
#include "game/save_load.h"
#include "shell/scenario_select.h"

namespace volcane {

void openSlotList(gameState& gs, Host& host, bool save, const std::filesystem::path& dir) {
  // Saving is allowed only from UI_IDLE; loading also from UI_NO_GAME. Any other mode returns with
  // the list untouched.
  if (save ? gs.uiMode != UI_IDLE : gs.uiMode != UI_IDLE && gs.uiMode != UI_NO_GAME) return;
  FormMapselScreen& list = gs.screen.shell.formMapsel;
  list.lines.clear();
  list.selected = -1;
  list.caption = std::string(save ? SAVE_LIST_CAPTION : LOAD_LIST_CAPTION) +
                 formatFreeBytes(freeBytes(dir)) + "bytes)";
  list.command1Caption = SLOT_EXECUTE_CAPTION;
  // Execute stays disabled until onListSelect picks a slot.
  list.command1Enabled = false;
  list.command3Enabled = false;
  for (int slot = 0; slot < SAVE_SLOTS; ++slot) list.lines.push_back(slotEntryText(dir, slot));
  gs.uiMode = save ? UI_SAVE_LIST : UI_LOAD_LIST;
  const ShellScreen& shell = gs.screen.shell;
  list.left = shell.mainLeft + (shell.mainWidth - list.width) / 2;
  list.top = shell.mainTop + (shell.mainHeight - list.height) / 2;
  list.visible = true;
  host.showModal(WindowId::FormMapsel);
}

void executeSlotEntry(gameState& gs, Host& host, const std::filesystem::path& dir, ScenarioIconSink* icons) {
  FormMapselScreen& list = gs.screen.shell.formMapsel;
  const int slot = list.selected;
  if (slot < 0 || slot >= SAVE_SLOTS || slot >= static_cast<int>(list.lines.size())) return;
  const std::string& entry = list.lines[static_cast<std::size_t>(slot)];
  // A slot counts as empty when its text is empty or starts with a blank.
  const bool empty = entry.empty() || entry.front() == ' ';
  auto hideList = [&] {
    list.visible = false;
    host.hideWindow(WindowId::FormMapsel);
  };

  if (gs.uiMode == UI_LOAD_LIST) {
    if (empty) return;
    if (host.messageBox(LOAD_QUESTION, LOAD_QUESTION_CAPTION, MessageIcon::Exclamation,
                        MessageButtons::YesNo) != MessageResult::Yes)
      return;
    // Read while uiMode is still UI_LOAD_LIST, since listEntryNumber gives -1 in any other mode.
    const int n = listEntryNumber(gs, slot);
    hideList();
    // A slot that cannot be loaded leaves the game (or the empty window) as it stood.
    const bool gameRunning = gs.screen.shell.mapViewVisible;
    if (!loadGame(gs, host, n, slot, dir, icons)) gs.uiMode = gameRunning ? UI_IDLE : UI_NO_GAME;
    else gs.uiMode = UI_IDLE;
  } else if (gs.uiMode == UI_SAVE_LIST) {
    // Saving into an empty slot is allowed and only changes the question asked.
    if (host.messageBox(empty ? SAVE_NEW_QUESTION : SAVE_OVERWRITE_QUESTION, SAVE_QUESTION_CAPTION,
                        MessageIcon::Exclamation, MessageButtons::YesNo) != MessageResult::Yes)
      return;
    hideList();
    saveGame(gs, host, slot, dir);
    gs.uiMode = UI_IDLE;
  }
}

}  // namespace volcane
