/*
 * Tests the message path. postMessage always adds the line to the phase buffer (comMsgLines and
 * comMsgCount). In the user's phase it also adds a line to the log view and shows the text box
 * modally, timed by displayWait. While a box, an animation or pending effects are up, messages go
 * into displayQueue, and showDisplayQueue later shows them in order. A computer's messages stay in
 * the buffer only; showPhaseMessages later shows them in the log modally. The remaining tests
 * cover the log's menu toggle, buffer growth and repair, and the event record table.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "host/headless_host.h"
#include "notice/messages.h"
#include "state/event_records.h"
#include "state/game_state.h"

using namespace volcane;

namespace {

// A host whose modal windows can run code while they are up, as timers do on screen.
class ModalHost : public HeadlessHost {
 public:
  // It runs after the base showModal has recorded the window, so a test can post messages while a
  // box counts as open and exercise re-entrant posting.
  std::function<void(WindowId)> whileModal;
  void showModal(WindowId id) override {
    HeadlessHost::showModal(id);
    if (whileModal) whileModal(id);
  }
};

class MessagesTest : public ::testing::Test {
 protected:
  // Side 0 is the user and side 1 the computer, and it is the user's phase. displayWait becomes
  // the text timer interval. Tests that loop over cases call SetUp again to start from a fresh
  // state.
  void SetUp() override {
    state = std::make_unique<gameState>();
    allocateGameState(*state);
    gameState& g = *state;
    g.controller = {YES, NO};
    g.phaseSide = 0;
    g.messagesOn = YES;
    g.displayWait = 1000;
    g.uiMode = UI_IDLE;
  }
  gameState& gs() { return *state; }
  const std::vector<std::string>& logLines() const {
    return state->screen.shell.formTextview.lines;
  }
  // Closes the box as its timer would.
  void closeBox() { state->screen.shell.formText.visible = false; }

  std::unique_ptr<gameState> state;
  ModalHost host;
};

// The buffer joins caption and text with two blanks, the log view uses three, and the text box
// shows caption and text separately.
TEST_F(MessagesTest, UserPhaseStoresListsAndShowsTheMessage) {
  postMessage(gs(), host, "ビスマルクは撃沈されました", " フッド の攻撃");
  ASSERT_EQ(gs().comMsgCount, 1);
  EXPECT_EQ(gs().comMsgLines[0], " フッド の攻撃  ビスマルクは撃沈されました");
  ASSERT_EQ(logLines().size(), 1u);
  EXPECT_EQ(logLines()[0], " フッド の攻撃   ビスマルクは撃沈されました");
  EXPECT_EQ(gs().screen.shell.formTextview.selected, 0);  // the newest line is selected
  const FormTextScreen& box = gs().screen.shell.formText;
  EXPECT_TRUE(box.visible);
  EXPECT_EQ(box.caption, " フッド の攻撃");
  EXPECT_EQ(box.text, "ビスマルクは撃沈されました");
  EXPECT_EQ(host.timerInterval(TimerId::TextTimer), 1000);
  ASSERT_EQ(host.modalWindows.size(), 1u);
  EXPECT_EQ(host.modalWindows[0], WindowId::FormText);
}

TEST_F(MessagesTest, ComputerMessagesWaitInTheBufferOnly) {
  struct Case {
    std::array<i16, SIDES> controller;
    i16 phaseSide, computerBusy;
  } cases[] = {
      {{YES, NO}, 1, 0},    // the computer's phase
      {{YES, NO}, 0, YES},  // the driver at the end of the user's phase
      {{NO, NO}, 0, 0},     // computer against computer
  };
  for (const Case& c : cases) {
    SetUp();
    gs().controller = c.controller;
    gs().phaseSide = c.phaseSide;
    gs().computerBusy = c.computerBusy;
    gs().uiMode = UI_UNIT_SELECTED;
    postMessage(gs(), host, "t", "T");
    EXPECT_EQ(gs().comMsgCount, 1);
    EXPECT_TRUE(logLines().empty());
    EXPECT_FALSE(gs().screen.shell.formText.visible);
    EXPECT_TRUE(gs().displayQueue.empty());
    EXPECT_EQ(gs().uiMode, UI_UNIT_SELECTED);
  }
  EXPECT_TRUE(host.modalWindows.empty());
}

// Both switched-off messages and the phase-end flag still list the message but open no box.
TEST_F(MessagesTest, MessagesOffOrPhaseEndListButShowNoBox) {
  gs().messagesOn = NO;
  postMessage(gs(), host, "a", "A");
  gs().messagesOn = YES;
  gs().phaseEndBusy = YES;
  postMessage(gs(), host, "b", "B");
  EXPECT_EQ(logLines().size(), 2u);
  EXPECT_FALSE(gs().screen.shell.formText.visible);
  EXPECT_TRUE(host.modalWindows.empty());
}

// The buffer starts with COM_MSG_START lines and grows by 20 when full. It holds 21 lines until
// the 22nd message, which takes it to 41; the 42nd takes it to 61. clearPhaseMessages sets it back
// to 21 blank lines and a count of 0.
TEST_F(MessagesTest, TheTwentySecondMessageGrowsTheBufferAndThePhaseEndEmptiesIt) {
  gs().controller = {NO, NO};
  ASSERT_EQ(gs().comMsgLines.size(), static_cast<std::size_t>(COM_MSG_START));
  for (int i = 0; i < 21; ++i) postMessage(gs(), host, std::to_string(i), "T");
  EXPECT_EQ(gs().comMsgLines.size(), 21u);
  postMessage(gs(), host, "21", "T");
  EXPECT_EQ(gs().comMsgCount, 22);
  EXPECT_EQ(gs().comMsgLines.size(), 41u);
  for (int i = 0; i < 22; ++i) EXPECT_EQ(gs().comMsgLines[i], "T  " + std::to_string(i));
  for (int i = 22; i < 42; ++i) postMessage(gs(), host, std::to_string(i), "T");
  EXPECT_EQ(gs().comMsgLines.size(), 61u);
  EXPECT_EQ(gs().comMsgLines[41], "T  41");

  clearPhaseMessages(gs());
  EXPECT_EQ(gs().comMsgCount, 0);
  EXPECT_EQ(gs().comMsgLines.size(), 21u);
  EXPECT_EQ(gs().comMsgLines[0], "");
  postMessage(gs(), host, "x", "T");
  EXPECT_EQ(gs().comMsgLines[0], "T  x");
}

TEST_F(MessagesTest, MessagesWhileABoxOrAnimationIsUpQueueAndShowInOrderAfterIt) {
  postMessage(gs(), host, "first", "A");  // shown at once
  postMessage(gs(), host, "second", "B");  // the box is up
  closeBox();
  gs().animationBusy = YES;
  postMessage(gs(), host, "third", "C");
  gs().animationBusy = 0;
  gs().messageBusy = YES;                  // effects of the action still pending
  postMessage(gs(), host, "fourth", "D");
  // Three conditions queue a message: an open box, animationBusy and messageBusy. All four are
  // buffered, but only the first is listed.
  ASSERT_EQ(gs().displayQueue.size(), 3u);
  EXPECT_EQ(logLines().size(), 1u);
  EXPECT_EQ(gs().comMsgCount, 4);

  // A message posted while a queued one is on screen joins the end and is shown in turn.
  bool posted = false;
  // The first modal window of the replay posts a fifth message. It joins the end of the queue and
  // is shown last, so five modal windows are recorded in all.
  host.whileModal = [&](WindowId) {
    if (!posted) {
      posted = true;
      postMessage(gs(), host, "fifth", "E");
    }
  };
  showDisplayQueue(gs(), host);
  ASSERT_EQ(logLines().size(), 5u);
  EXPECT_EQ(logLines()[1], "B   second");
  EXPECT_EQ(logLines()[2], "C   third");
  EXPECT_EQ(logLines()[3], "D   fourth");
  EXPECT_EQ(logLines()[4], "E   fifth");
  EXPECT_EQ(host.modalWindows.size(), 5u);
  EXPECT_EQ(gs().screen.shell.formText.caption, "E");
  EXPECT_EQ(gs().screen.shell.formText.timerInterval, 1000);  // the box's own timer
  EXPECT_TRUE(gs().displayQueue.empty());
  // Draining the queue clears both busy flags.
  EXPECT_EQ(gs().messageBusy, 0);
  EXPECT_EQ(gs().textBusy, 0);
}

// A queue left from a computer phase is emptied without listing anything or opening a window.
TEST_F(MessagesTest, QueuedMessagesOfAComputerPhaseAreNotListed) {
  gs().displayQueue.push_back({"t", "T"});
  gs().phaseSide = 1;
  gs().messagesOn = NO;
  gs().messageBusy = YES;
  showDisplayQueue(gs(), host);
  EXPECT_TRUE(logLines().empty());
  EXPECT_TRUE(host.modalWindows.empty());
  EXPECT_TRUE(gs().displayQueue.empty());
  EXPECT_EQ(gs().messageBusy, 0);
}

// Counts calls to the order menu reopen hook; each test that uses it resets the count first.
int reopened = 0;
void countReopen(gameState&, Host&) { ++reopened; }

// Posting in UI_UNIT_SELECTED returns to idle and calls the reopen hook once. UI_WAIT_EFFECTS is
// left as it is and gets no reopen.
TEST_F(MessagesTest, APendingOrderMenuIsOpenedAgain) {
  reopened = 0;
  const OrderMenuReopen previous = setOrderMenuReopen(&countReopen);
  gs().uiMode = UI_UNIT_SELECTED;
  postMessage(gs(), host, "t", "T");
  EXPECT_EQ(gs().uiMode, UI_IDLE);
  EXPECT_EQ(reopened, 1);
  gs().uiMode = UI_WAIT_EFFECTS;
  postMessage(gs(), host, "t", "T");
  EXPECT_EQ(gs().uiMode, UI_WAIT_EFFECTS);
  EXPECT_EQ(reopened, 1);
  // Restores the earlier hook so other tests keep their behaviour.
  setOrderMenuReopen(previous);
}

// With an empty buffer the toggle does nothing. Otherwise it replaces any leftover caption and
// lines with the buffer's lines, selects the newest line and sets MESSAGE_LOG_OPEN_BIT.
TEST_F(MessagesTest, TheMenuItemOpensAndClosesTheLogOnlyWithMessages) {
  FormTextviewScreen& log = gs().screen.shell.formTextview;
  toggleMessageLog(gs(), host);
  EXPECT_FALSE(log.visible);
  EXPECT_EQ(gs().openWindows[0], 0);

  gs().messagesOn = NO;
  postMessage(gs(), host, "a", "A");
  postMessage(gs(), host, "b", "B");
  log.caption = "マップ詳細";
  log.lines = {"left over"};
  toggleMessageLog(gs(), host);
  EXPECT_TRUE(log.visible);
  EXPECT_TRUE(host.windowVisible(WindowId::FormTextview));
  EXPECT_EQ(log.caption, "ﾒｯｾｰｼﾞﾛｸﾞ");
  EXPECT_EQ(log.lines, (std::vector<std::string>{"A  a", "B  b"}));
  EXPECT_EQ(log.selected, 1);
  EXPECT_EQ(gs().openWindows[0], MESSAGE_LOG_OPEN_BIT);

  toggleMessageLog(gs(), host);
  EXPECT_FALSE(log.visible);
  EXPECT_FALSE(host.windowVisible(WindowId::FormTextview));
  EXPECT_EQ(gs().openWindows[0], 0);

  // Closing the log clears only the log's bit, so bit 16 set beforehand survives.
  gs().openWindows[0] = 16;
  toggleMessageLog(gs(), host);
  messageLogClosed(gs(), host);  // closed by the user
  EXPECT_EQ(gs().openWindows[0], 16);
  EXPECT_FALSE(log.visible);
}

// Messages of the computer's phase are only buffered until showPhaseMessages. That call shows them
// in the log with the last line selected, repaints the main window after the log closes, then
// hides and empties the log but keeps the buffer.
TEST_F(MessagesTest, AfterAComputerPhaseItsMessagesAreShownModallyThenCleared) {
  gs().phaseSide = 1;
  postMessage(gs(), host, "x", "X");
  postMessage(gs(), host, "y", "Y");
  std::vector<std::string> shown;
  int selected = -1, repaintsWhileShown = -1;
  host.whileModal = [&](WindowId id) {
    if (id != WindowId::FormTextview) return;
    shown = logLines();
    selected = gs().screen.shell.formTextview.selected;
    repaintsWhileShown = host.repaints;
  };
  showPhaseMessages(gs(), host);
  EXPECT_EQ(shown, (std::vector<std::string>{"X  x", "Y  y"}));
  EXPECT_EQ(selected, 1);
  EXPECT_GT(host.repaints, repaintsWhileShown);  // the main window painted once it is closed
  EXPECT_EQ(gs().screen.shell.formTextview.caption, "ﾒｯｾｰｼﾞﾛｸﾞ");
  EXPECT_FALSE(gs().screen.shell.formTextview.visible);
  EXPECT_TRUE(logLines().empty());
  EXPECT_EQ(gs().comMsgCount, 2);  // the change of phase empties the buffer itself
}

// A count past the buffer's end grows the buffer before writing, so index 5 exists. A negative
// count starts again at 0.
TEST_F(MessagesTest, ADamagedBufferIsRepairedNotOverrun) {
  gs().comMsgLines.clear();
  gs().comMsgCount = 5;  // more than the buffer holds
  appendPhaseMessage(gs(), "a");
  EXPECT_EQ(gs().comMsgCount, 6);
  EXPECT_EQ(gs().comMsgLines[5], "a");
  gs().comMsgCount = -3;
  appendPhaseMessage(gs(), "b");
  EXPECT_EQ(gs().comMsgCount, 1);
  EXPECT_EQ(gs().comMsgLines[0], "b");
  gs().comMsgCount = 10;
  // Only the buffer's existing lines are read, even though the count is 10.
  showPhaseMessages(gs(), host);  // lines the buffer does not hold are not read
}

// Each record stores the kind, the unit and the two values in call order. The kinds used are main
// attack 2, reached 18, damage 7 and sunk 8.
TEST(EventRecords, LogEventAppendsInOrderWithTheKindsOfTheTable) {
  auto g = std::make_unique<gameState>();
  allocateGameState(*g);
  logEvent(*g, EVENT_MAIN_ATTACK, 3, 10, 11);
  logEvent(*g, EVENT_REACHED, 55, 4, 0);
  logEvent(*g, EVENT_DAMAGE, 55, 12, 0);
  logEvent(*g, EVENT_SUNK, 55, 10, 11);
  ASSERT_EQ(g->eventCount, 4);
  EXPECT_EQ(g->eventLog[0], (EventRecord{2, 3, 10, 11}));
  EXPECT_EQ(g->eventLog[1], (EventRecord{18, 55, 4, 0}));
  EXPECT_EQ(g->eventLog[2], (EventRecord{7, 55, 12, 0}));
  EXPECT_EQ(g->eventLog[3], (EventRecord{8, 55, 10, 11}));
  EXPECT_EQ(EVENT_SECONDARY_ATTACK, 13);
  EXPECT_EQ(EVENT_WEATHER, 16);
  EXPECT_EQ(EVENT_SHIP_STATE, 20);
}

}  // namespace
