/*
 * Keeps the settings window's form state and the game flags in step. The search and player option
 * handlers write to gs at once. Animation, sound and display time are only recorded in the form
 * until onSettingsOk applies them, recomputes the user and view sides, and then either starts a
 * new game (UI_NO_GAME) or reassigns unit control in a running one.
 */
#include "shell/settings_window.h"

#include "game/menus.h"
#include "game/new_game.h"
#include "map/map_drawing.h"

namespace volcane {

namespace {
// Indexed by DisplayTimeEntry; entry 1 ("非表示") still maps to 100 ms.
constexpr int DISPLAY_TIMES_MS[DISPLAY_TIME_ENTRIES] = {0, 100, 500, 1000, 2000, 3000, 4000, 5000};
constexpr int COMPUTER_RESUME_MS = 200;
}  // namespace

void setController(gameState& gs, int side, int value) {
  if (side < 0 || side >= SIDES) return;
  // An out-of-range side is ignored; the value is stored as 16 bits.
  gs.controller[static_cast<std::size_t>(side)] = to16(value);
}

int sideController(const gameState& gs) {
  // Any phaseSide other than 1 reads side 0's controller.
  return gs.controller[gs.phaseSide == 1 ? 1 : 0];
}

void onSearchOption(gameState& gs, int index) {
  if (index != 0 && index != 1) return;
  gs.screen.shell.formSETTEI.searchSelected = index;
  gs.searchOn = index == 0 ? YES : NO;
}

void onPlayer1Option(gameState& gs, int index) {
  if (index != 0 && index != 1) return;
  gs.screen.shell.formSETTEI.firstSelected = index;
  setController(gs, 0, index == 0 ? YES : NO);
}

void onPlayer2Option(gameState& gs, int index) {
  // The second side's options are numbered 2 and 3, so index 2 means user.
  if (index != 2 && index != 3) return;
  gs.screen.shell.formSETTEI.secondSelected = index;
  setController(gs, 1, index == 2 ? YES : NO);
}

void onAnimeCheck(gameState& gs, bool ticked) { gs.screen.shell.formSETTEI.animeChecked = ticked; }

void onSoundCheck(gameState& gs, bool ticked) { gs.screen.shell.formSETTEI.soundChecked = ticked; }

void onDisplayTimeSelected(gameState& gs, int entry) {
  // An out-of-range entry is stored as -1, which makes OK refuse to close.
  gs.screen.shell.formSETTEI.timeSelected = entry >= 0 && entry < DISPLAY_TIME_ENTRIES ? entry : -1;
}

int displayTimeMs(int entry) {
  return entry >= 0 && entry < DISPLAY_TIME_ENTRIES ? DISPLAY_TIMES_MS[entry] : 0;
}

bool onSettingsOk(gameState& gs, Host& host) {
  FormSETTEIScreen& form = gs.screen.shell.formSETTEI;
  const int entry = form.timeSelected;
  if (entry < 0 || entry >= DISPLAY_TIME_ENTRIES) return false;

  gs.messagesOn = YES;
  gs.displayWait = to16(displayTimeMs(entry));
  // The hidden entry turns messages off but still leaves displayWait at 100.
  if (entry == TIME_HIDDEN) gs.messagesOn = NO;

  computeUserSide(gs);
  computeViewSide(gs);

  gs.animationOn = form.animeChecked ? YES : NO;
  gs.soundOn = form.soundChecked ? YES : NO;

  if (gs.uiMode == UI_NO_GAME) {
    startNewGame(gs, host);
    setGameMenusEnabled(gs.screen.shell.menus, true);
    gs.uiMode = UI_IDLE;
  } else {
    assignUnitControl(gs);
    redrawMap(gs, true);
    placeUnitIcons(gs);
  }

  // Resumes the computer only when it plays the phase side; with both sides computer-played,
  // thinking restarts after 200 ms.
  if (sideController(gs) == NO) host.startTimer(TimerId::ComThinkTimer, COMPUTER_RESUME_MS);

  form.visible = false;
  host.hideWindow(WindowId::FormSETTEI);
  return true;
}

void nameNavies(gameState& gs) {
  FormSETTEIScreen& form = gs.screen.shell.formSETTEI;
  for (std::size_t s = 0; s < form.navyNames.size(); ++s) form.navyNames[s] = gs.countryName2[s];
}

void openSettingsFromMenu(gameState& gs, Host& host) {
  FormSETTEIScreen& form = gs.screen.shell.formSETTEI;
  nameNavies(gs);
  // Maps the controllers back to option indices: YES shows user (0 or 2), anything else computer
  // (1 or 3).
  form.firstSelected = gs.controller[0] == YES ? 0 : 1;
  form.secondSelected = gs.controller[1] == YES ? 2 : 3;
  form.modal = false;
  form.visible = true;
  host.showWindow(WindowId::FormSETTEI);
}

}  // namespace volcane
