/*
 * Asks before quitting, then shows the staff window and sets closeRequested for the main window to
 * act on.
 */
#include "shell/quit.h"

#include "shell/about_windows.h"

namespace volcane {

bool requestQuit(gameState& gs, Host& host, QuitFrom from) {
  ShellScreen& shell = gs.screen.shell;
  // Once set-up has been launched, the close box skips both the question and the staff window.
  if (from == QuitFrom::CloseBox && gs.setupLaunched == YES) {
    shell.closeRequested = true;
    return true;
  }
  const MessageResult r =
      host.messageBox(QUIT_QUESTION, QUIT_CAPTION, MessageIcon::Exclamation, MessageButtons::YesNo);
  if (r != MessageResult::Yes) return false;
  gs.screen.map.worldMap.dragging = false;
  showStaffWindow(gs, host);
  shell.closeRequested = true;
  return true;
}

}  // namespace volcane
