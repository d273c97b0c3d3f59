/*
 * Runs the title screen and fits the main map to the screen. onTitleTimer shows the title texts
 * once and sets titleShown to 1. onTitleClick acts only after that: it hides the title, stops the
 * title timer, clears the texts, leaves title mode, sizes the map to the screen and enables the
 * File menu.
 */
#include "flow/title_screen.h"

#include "flow/credits.h"
#include "flow/menus.h"
#include "map/hex_geometry.h"
#include "map/viewport.h"

namespace volcane {

void onTitleTimer(gameState& gs, Host& /*host*/) {
  if (gs.titleShown != 0) return;
  gs.screen.shell.titleLabel.visible = true;
  gs.screen.map.dspUnitinfo = titleCreditLine();
  gs.screen.map.dspXy = titleYearLine();
  gs.titleShown = 1;
}

ViewSize viewSizeForScreenHeight(int heightPixels) {
  // Each band is an upper bound on the height: 600 pixels gives 18 by 18, and 1024 gives 26 by 22.
  if (heightPixels <= 480) return {16, 14};
  if (heightPixels <= 600) return {18, 18};
  if (heightPixels <= 768) return {26, 18};
  return {26, 22};
}

void adaptMapSizeToScreen(gameState& gs, Host& host) {
  const Host::ScreenPixels screen = host.screenPixels();

  // The world map window must not stand off the right edge of the screen.
  const int limit = screen.width * TWIPS_PER_PIXEL - WORLD_MAP_WINDOW_WIDTH;
  MainWindowLayout& layout = gs.screen.map.layout;
  if (layout.worldMapLeft > limit) {
    layout.worldMapLeft = limit;
    for (int s = 0; s < SIDES; ++s) gs.windowLeft[4][s] = limit;
  }

  const ViewSize size = viewSizeForScreenHeight(screen.height);
  gs.viewCols = to16(size.cols);
  gs.viewRows = to16(size.rows);
  viewportObserver().layoutMainWindow(gs);
  gs.scrollStepX = to16(size.cols / 2);
  // The vertical step is half the rows less rowParity of that half; the horizontal step is half
  // the columns.
  gs.scrollStepY = to16(size.rows / 2 - rowParity(size.rows / 2));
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
  adaptMapSizeToScreen(gs, host);
  setFileMenuEnabled(shell.menus, true);
}

}  // namespace volcane
