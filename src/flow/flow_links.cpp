#include "flow/flow_links.h"

#include "flow/dialogs.h"

namespace volcane {

// The side's search and the reports on enemy ships belong to the map's search rules; until
// they are linked here a side learns nothing new at its phase start.
void searchForSide(gameState&, Host&, int) {}
void reportSighting(gameState&, int, int, int, int) {}

namespace {
bool boxOrAnimationUp(const gameState& gs) {
  return gs.screen.shell.formText.visible || gs.animationBusy != NO;
}
}  // namespace

// The message log's own rules: stored for the phase; in a user's phase, outside the
// computer player's driver, listed in the log window and shown in the battle-information
// box (or queued while a box or an animation is up).
void postGameMessage(gameState& gs, Host& host, const std::string& text, const std::string& title) {
  if (gs.comMsgCount < 0) gs.comMsgCount = 0;
  if (static_cast<std::size_t>(gs.comMsgCount) >= gs.comMsgLines.size())
    gs.comMsgLines.resize(static_cast<std::size_t>(gs.comMsgCount) + COM_MSG_STEP);
  gs.comMsgLines[static_cast<std::size_t>(gs.comMsgCount)] = title + "  " + text;
  gs.comMsgCount = to16(gs.comMsgCount + 1);
  const bool computerPhase = gs.controller[gs.phaseSide == 1 ? 1 : 0] == NO;
  if (computerPhase || gs.computerBusy != NO) return;
  if (boxOrAnimationUp(gs)) {
    gs.displayQueue.push_back(QueuedMessage{text, title});
    return;
  }
  FormTextviewScreen& log = gs.screen.shell.formTextview;
  log.lines.push_back(title + "   " + text);
  log.selected = static_cast<int>(log.lines.size()) - 1;
  if (gs.phaseEndBusy == NO) showInfoBox(gs, host, text, title, InfoBoxCloser::TextTimer);
}

void showQueuedMessages(gameState& gs, Host& host) {
  std::vector<QueuedMessage> queue;
  queue.swap(gs.displayQueue);
  for (const QueuedMessage& m : queue) {
    FormTextviewScreen& log = gs.screen.shell.formTextview;
    log.lines.push_back(m.title + "   " + m.text);
    log.selected = static_cast<int>(log.lines.size()) - 1;
    showInfoBox(gs, host, m.text, m.title, InfoBoxCloser::Timer1);
  }
}

// The career registry counts the win; until it is linked here the count goes up in the
// game state only.
void recordUserWin(gameState& gs, Host&) { gs.winCount = to16(gs.winCount + 1); }

void handOverFlagships(gameState&) {}
void showResultsTable(gameState&, Host&) {}
void buildGameBattleRecord(gameState&, Host&) {}

}  // namespace volcane
