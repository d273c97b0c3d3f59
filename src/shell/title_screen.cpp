/*
 * Drives the title screen through gs.titleShown: the timer handler moves it from 0 to 1 while
 * showing the title text and the credit and year status lines, and the click handler acts only at
 * 1, undoing that display, stopping the timer and setting it back to 0 with no game running.
 */
#include "shell/title_screen.h"

#include "game/menus.h"
#include "map/map_layout.h"
#include "shell/credits.h"

namespace volcane {

void onTitleTimer(gameState& gs, Host& /*host*/) {
  if (gs.titleShown != 0) return;
  gs.screen.shell.titleLabel.visible = true;
  gs.screen.map.dspUnitinfo = titleCreditLine();
  gs.screen.map.dspXy = titleYearLine();
  gs.titleShown = 1;
}

void onTitleClick(gameState& gs, Host& host) {
  if (gs.uiMode != UI_TITLE || gs.titleShown != 1) return;
  ShellScreen& shell = gs.screen.shell;
  shell.title.visible = false;
  shell.titleLabel.visible = false;
  host.stopTimer(TimerId::DSPtitleTimer);
  gs.screen.map.dspUnitinfo.clear();
  gs.screen.map.dspXy.clear();
  gs.titleShown = 0;
  gs.uiMode = UI_NO_GAME;
  const Host::ScreenPixels screen = host.screenPixels();
  adaptMapSizeToScreen(gs, screen.width, screen.height);
  setFileMenuEnabled(shell.menus, true);
}

}  // namespace volcane
