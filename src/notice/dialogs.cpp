#include "notice/dialogs.h"

namespace volcane {

namespace {
void hideInfoBox(gameState& gs, Host& host) {
  gs.screen.shell.formText.visible = false;
  host.hideWindow(WindowId::FormText);
}
}  // namespace

bool showInfoBox(gameState& gs, Host& host, const std::string& text, const std::string& title,
                 InfoBoxCloser closer) {
  if (gs.messagesOn == NO) return false;
  FormTextScreen& box = gs.screen.shell.formText;
  box.caption = title;
  box.text = text;
  box.visible = true;
  // A display time of 0 leaves the timer without an interval: it never fires.
  if (closer == InfoBoxCloser::TextTimer) {
    host.startTimer(TimerId::TextTimer, gs.displayWait);
  } else {
    box.timerInterval = gs.displayWait;
    box.timerEnabled = gs.displayWait > 0;
    host.startTimer(TimerId::FormTextTimer1, gs.displayWait);
  }
  host.showModal(WindowId::FormText);
  return true;
}

void onInfoBoxAcknowledged(gameState& gs, Host& host) {
  gs.screen.shell.formText.timerEnabled = false;
  host.stopTimer(TimerId::FormTextTimer1);
  // A TextTimer still running for this box would otherwise close the next box early.
  host.stopTimer(TimerId::TextTimer);
  hideInfoBox(gs, host);
}

void onTextTimer(gameState& gs, Host& host) {
  host.stopTimer(TimerId::TextTimer);
  hideInfoBox(gs, host);
}

}  // namespace volcane
