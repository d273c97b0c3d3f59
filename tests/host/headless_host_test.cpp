/*
 * Tests run the headless host's virtual clock and its recorded choice dialogs without a window. A
 * Recorder is installed as the host's timer handler and logs each firing with the virtual time. It
 * can also stop the next-turn timer from inside its own callback, so the tests can check that a
 * timer stopped while firing does not fire again. The choice test feeds queued answers to
 * askChoice and reads back titles, return values, repaints and button labels.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "host/ask_choice.h"
#include "host/headless_host.h"

using namespace volcane;

namespace {
struct Recorder : TimerHandlers {
  HeadlessHost* host = nullptr;
  std::vector<std::pair<TimerId, long long>> fired;
  int stopAfter = 0;
  void onTimer(TimerId id) override {
    fired.emplace_back(id, host->now());
    // With stopAfter 2, the firing at 20 leaves it at 1, and the firing at 40 brings it to 0 and
    // stops the timer.
    if (id == TimerId::NextturnTimer && --stopAfter <= 0) host->stopTimer(id);
  }
};
}  // namespace

TEST(HeadlessHost, VirtualClockFiresDueTimersInOrder) {
  Recorder rec;
  HeadlessHost host(&rec);
  rec.host = &host;
  rec.stopAfter = 2;
  host.startTimer(TimerId::ComThinkTimer, 200);
  host.startTimer(TimerId::NextturnTimer, 20);
  host.startTimer(TimerId::TextTimer, 0);  // an interval of 0 never fires
  EXPECT_FALSE(host.timerRunning(TimerId::TextTimer));

  EXPECT_EQ(host.advance(100), 2);  // NextturnTimer at 20 and 40, then it stops itself
  host.stopTimer(TimerId::ComThinkTimer);
  // ComThinkTimer was due at 200 but was stopped before then, so nothing fires while the clock
  // runs on to 1100.
  EXPECT_EQ(host.advance(1000), 0);
  ASSERT_EQ(rec.fired.size(), 2u);
  EXPECT_EQ(rec.fired[0], std::make_pair(TimerId::NextturnTimer, 20LL));
  EXPECT_EQ(rec.fired[1], std::make_pair(TimerId::NextturnTimer, 40LL));
  EXPECT_EQ(host.now(), 1100);
}

TEST(HeadlessHost, TimersDueTogetherFireInStartOrderAndRepeat) {
  Recorder rec;
  HeadlessHost host(&rec);
  rec.host = &host;
  host.startTimer(TimerId::AnimeEndTimer, 10);
  host.startTimer(TimerId::ANIMETimer1, 10);
  // Both timers repeat every 10 and nothing stops them, so the limit of 5 ends the run after
  // firings at 10, 10, 20, 20 and 30.
  EXPECT_EQ(host.runUntilIdle(5), 5);
  ASSERT_EQ(rec.fired.size(), 5u);
  EXPECT_EQ(rec.fired[0].first, TimerId::AnimeEndTimer);
  EXPECT_EQ(rec.fired[1].first, TimerId::ANIMETimer1);
  EXPECT_EQ(rec.fired[2], std::make_pair(TimerId::AnimeEndTimer, 20LL));
}

TEST(AskChoice, ButtonSetsTitleAndAnswer) {
  auto gs = std::make_unique<gameState>();
  HeadlessHost host;
  host.choiceAnswers = {false, true};
  std::string title;
  EXPECT_EQ(askChoice(*gs, host, "ﾌｪｲｽﾞを終了します", 8, title), 0);
  EXPECT_EQ(title, "選択");  // an empty title is filled in, also for the caller
  EXPECT_EQ(gs->answer, 0);
  std::string t2 = "攻撃の確認";
  EXPECT_EQ(askChoice(*gs, host, "x", 2, t2), -1);
  EXPECT_EQ(host.choices.back().caption, "攻撃の確認");
  EXPECT_EQ(host.repaints, 2);

  // Kinds 7 and 8 share the buttons of kind 0, and kind 9 shares those of kind 1.
  const struct { int kind; const char* first; const char* second; } kinds[] = {
      {0, "Ｏ Ｋ", "ｷｬﾝｾﾙ"}, {1, "移 動", "再選択"}, {2, "攻 撃", "再選択"},
      {3, "攻 撃", "ｽｷｯﾌﾟ"}, {4, "はい", "いいえ"}, {5, "継 続", "中 断"},
      {6, "連続射撃", "単発射撃"}, {7, "Ｏ Ｋ", "ｷｬﾝｾﾙ"}, {8, "Ｏ Ｋ", "ｷｬﾝｾﾙ"}, {9, "移 動", "再選択"},
  };
  for (const auto& k : kinds) {
    EXPECT_STREQ(choiceButtons(k.kind).first, k.first) << k.kind;
    EXPECT_STREQ(choiceButtons(k.kind).second, k.second) << k.kind;
  }
}
