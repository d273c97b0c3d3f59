#include "shell/startup_sequence.h"

#include <system_error>

#include "game/career.h"
#include "game/menus.h"
#include "map/map_layout.h"
#include "shell/startup.h"

namespace volcane {

bool runStartup(gameState& gs, Host& host, std::string_view commandLine,
                const std::filesystem::path& dir, ScenarioIconSink* icons) {
  ShellScreen& shell = gs.screen.shell;
  shell.help.file = HELP_FILE;
  loadCareer(gs);  // the career record from the registry
  gs.titleText = TITLE_TEXT;
  shell.caption = gs.titleText;
  setStartupMenus(shell.menus);

  setStartupConstants(gs);
  allocateGameState(gs);
  setStartupScalars(gs);
  if (!commandLine.empty()) applyCommandLine(gs, commandLine);

  // The title picture is installed by the set-up program: without it set-up has not run.
  std::error_code ec;
  if (!std::filesystem::exists(dir / TITLE_PICTURE_FILE, ec)) {
    host.startSetupProgram();
    gs.setupLaunched = YES;
    host.messageBox(SETUP_DONE_TEXT, SETUP_CAPTION, MessageIcon::Exclamation, MessageButtons::Ok);
    shell.closeRequested = true;
    return false;
  }

  shell.mapViewTop = MAP_VIEW_TOP;
  shell.loadPicturesRequested = true;  // map pictures, cursor and tool windows

  readScenario(gs, dir, icons);  // a scenario 2 that cannot be read leaves the map empty

  // Lay the window out for the start-up view size.
  layoutMainWindow(gs, host.screenPixels().width);

  shell.mapViewVisible = true;
  gs.screen.map.picture1Visible = true;
  shell.worldMapVisible = false;
  gs.screen.map.worldMap.visible = false;

  TitlePicture& title = shell.title;
  title.left = 360;
  title.top = 360;
  title.height = gs.viewRows * 360 + 165;
  title.visible = true;
  TitleLabel& label = shell.titleLabel;
  label.visible = false;
  label.top = title.height > label.height ? (title.height - label.height) / 2 : 0;

  gs.titleShown = 0;
  host.startTimer(TimerId::DSPtitleTimer, TITLE_TIMER_MS);
  gs.uiMode = UI_TITLE;
  return true;
}

}  // namespace volcane
