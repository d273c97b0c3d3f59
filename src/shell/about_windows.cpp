/*
 * Fills the screen models of the help viewer, version window and credits window, then asks the
 * host to show them. loginPlayerName reads a player name from the environment. The version window
 * is centred on the main window's stored position. The credits window is shown modally and marked
 * hidden again once the show returns.
 */
#include "shell/about_windows.h"

#include <cstdlib>

#include "shell/credits.h"

namespace volcane {

void openHelp(gameState& gs, Host& /*host*/) {
  HelpViewerScreen& help = gs.screen.shell.help;
  help.visible = true;
  ++help.openRequests;
  gs.answer = YES;
}

void openVersionWindow(gameState& gs, Host& host, const std::string& playerName) {
  ShellScreen& shell = gs.screen.shell;
  FormVerScreen& ver = shell.formVer;
  const versionWindowText& text = versionWindow();
  ver.caption = text.caption;
  ver.label1 = text.productLine;
  ver.label2 = text.versionLine;
  ver.makerLines = text.makerLines;
  ver.admiral = admiralLabel(gs.careerRank, playerName);
  // Example: mainTop 0, mainHeight 9000, height 4020 gives top 4500 - 2010 = 2490.
  ver.top = shell.mainTop + shell.mainHeight / 2 - ver.height / 2;
  ver.left = shell.mainLeft + shell.mainWidth / 2 - ver.width / 2;
  ver.visible = true;
  host.showWindow(WindowId::FormVer);
}

std::string loginPlayerName() {
  // The first non-empty one wins; none set gives an empty name.
  for (const char* variable : {"USER", "LOGNAME", "USERNAME"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return value;
  }
  return {};
}

void showStaffWindow(gameState& gs, Host& host) {
  FormStaffScreen& staff = gs.screen.shell.formStaff;
  staff.caption = staffWindow().caption;
  staff.lines = staffLines();
  staff.visible = true;
  host.showModal(WindowId::FormStaff);
  staff.visible = false;
}

}  // namespace volcane
