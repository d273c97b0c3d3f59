#include "notice/messages.h"

#include <algorithm>
#include <limits>

#include "notice/dialogs.h"

namespace volcane {

namespace {

OrderMenuReopen orderMenuReopen = nullptr;

int phaseSideIndex(const gameState& gs) { return gs.phaseSide == 1 ? 1 : 0; }

bool phaseSideIsUser(const gameState& gs) { return gs.controller[phaseSideIndex(gs)] == YES; }

// A message box or an animation is up, or effects of the current action are still pending
// (their end step shows the messages that waited meanwhile), or the waiting messages are
// being shown right now.
bool displayOccupied(const gameState& gs) {
  return gs.screen.shell.formText.visible || gs.animationBusy != 0 || gs.messageBusy != 0 ||
         gs.textBusy != 0;
}

void hideLogWindow(gameState& gs, Host& host) {
  gs.screen.shell.formTextview.visible = false;
  host.hideWindow(WindowId::FormTextview);
}

void fillLogWithPhaseMessages(gameState& gs) {
  FormTextviewScreen& log = gs.screen.shell.formTextview;
  log.caption = MESSAGE_LOG_CAPTION;
  log.lines.clear();
  const int count = std::min<int>(gs.comMsgCount, static_cast<int>(gs.comMsgLines.size()));
  for (int i = 0; i < count; ++i) log.lines.push_back(gs.comMsgLines[i]);
  log.selected = static_cast<int>(log.lines.size()) - 1;
}

}  // namespace

void appendPhaseMessage(gameState& gs, const std::string& line) {
  if (gs.comMsgCount < 0) gs.comMsgCount = 0;
  if (gs.comMsgCount == std::numeric_limits<i16>::max()) return;  // the count is 16-bit
  if (gs.comMsgCount >= static_cast<int>(gs.comMsgLines.size())) {
    gs.comMsgLines.resize(gs.comMsgCount + COM_MSG_STEP);
  }
  gs.comMsgLines[gs.comMsgCount] = line;
  ++gs.comMsgCount;
}

void clearPhaseMessages(gameState& gs) {
  gs.comMsgCount = 0;
  gs.comMsgLines.assign(COM_MSG_START, std::string());
}

void clearMessageLogList(gameState& gs) {
  gs.screen.shell.formTextview.lines.clear();
  gs.screen.shell.formTextview.selected = -1;
}

void addMessageLogLine(gameState& gs, const std::string& line) {
  // The last line added is the selected one, so the newest message is in view.
  FormTextviewScreen& log = gs.screen.shell.formTextview;
  log.lines.push_back(line);
  log.selected = static_cast<int>(log.lines.size()) - 1;
}

void postMessage(gameState& gs, Host& host, const std::string& text, const std::string& title) {
  appendPhaseMessage(gs, title + "  " + text);

  // The computer's messages wait in the buffer for the log shown after its phase.
  if (!phaseSideIsUser(gs) || gs.computerBusy == YES) return;

  if (displayOccupied(gs)) {
    gs.displayQueue.push_back({text, title});
  } else {
    addMessageLogLine(gs, title + "   " + text);
    if (gs.messagesOn != NO && gs.phaseEndBusy == 0) {
      showInfoBox(gs, host, text, title, InfoBoxCloser::TextTimer);
    }
  }

  if (gs.uiMode == UI_UNIT_SELECTED) {
    gs.uiMode = UI_IDLE;
    if (orderMenuReopen != nullptr) orderMenuReopen(gs, host);
  }
}

void toggleMessageLog(gameState& gs, Host& host) {
  const int side = phaseSideIndex(gs);
  if ((gs.openWindows[side] & MESSAGE_LOG_OPEN_BIT) != 0) {
    hideLogWindow(gs, host);
    gs.openWindows[side] = to16(gs.openWindows[side] & ~MESSAGE_LOG_OPEN_BIT);
    return;
  }
  if (gs.comMsgCount <= 0) return;
  hideLogWindow(gs, host);
  fillLogWithPhaseMessages(gs);
  gs.screen.shell.formTextview.enabled = true;
  gs.screen.shell.formTextview.visible = true;
  host.showWindow(WindowId::FormTextview);
  gs.openWindows[side] = to16(gs.openWindows[side] | MESSAGE_LOG_OPEN_BIT);
}

void messageLogClosed(gameState& gs, Host& host) {
  const int side = phaseSideIndex(gs);
  gs.openWindows[side] = to16(gs.openWindows[side] & ~MESSAGE_LOG_OPEN_BIT);
  hideLogWindow(gs, host);
}

void showPhaseMessages(gameState& gs, Host& host) {
  hideLogWindow(gs, host);
  fillLogWithPhaseMessages(gs);
  FormTextviewScreen& log = gs.screen.shell.formTextview;
  log.enabled = true;
  log.visible = true;
  host.showModal(WindowId::FormTextview);
  // Closed by the user: hidden and emptied, and the main window painted again at once.
  hideLogWindow(gs, host);
  log.lines.clear();
  log.selected = -1;
  host.repaintNow();
}

void showDisplayQueue(gameState& gs, Host& host) {
  gs.textBusy = YES;
  // A message posted while one of these boxes is up joins the end of the queue and is
  // shown in turn, so the queue is walked by index.
  for (std::size_t i = 0; i < gs.displayQueue.size(); ++i) {
    const QueuedMessage message = gs.displayQueue[i];
    if (phaseSideIsUser(gs) && gs.computerBusy == 0 && gs.phaseEndBusy == 0) {
      addMessageLogLine(gs, message.title + "   " + message.text);
    }
    if (gs.messagesOn == YES) {
      showInfoBox(gs, host, message.text, message.title, InfoBoxCloser::Timer1);
    }
  }
  gs.displayQueue.clear();
  gs.messageBusy = 0;
  gs.textBusy = 0;
}

OrderMenuReopen installedOrderMenuReopen() { return orderMenuReopen; }

OrderMenuReopen setOrderMenuReopen(OrderMenuReopen reopen) {
  const OrderMenuReopen previous = orderMenuReopen;
  orderMenuReopen = reopen;
  return previous;
}

}  // namespace volcane
