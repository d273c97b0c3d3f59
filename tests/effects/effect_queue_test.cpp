// The effect queue on the headless host's virtual clock: sounds and animations in turn,
// the animation window's frames, the end step with the waiting messages and the order
// menu, and the choice of a ship's picture and of the window's place.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host/headless_host.h"
#include "notice/effect_queue.h"
#include "notice/messages.h"
#include "shell/timer_dispatch.h"
#include "state/game_state.h"

using namespace volcane;

namespace {

// Records when each sound started and each timer fired, on the virtual clock.
class ClockHost : public HeadlessHost {
 public:
  std::vector<std::pair<std::string, std::int64_t>> soundTimes;
  void playSound(const std::string& fileName) override {
    HeadlessHost::playSound(fileName);
    soundTimes.emplace_back(fileName, now());
  }
};

class Recorder : public TimerHandlers {
 public:
  Recorder(TimerHandlers& next, const HeadlessHost& host) : next_(next), host_(host) {}
  void onTimer(TimerId id) override {
    fired.emplace_back(id, host_.now());
    next_.onTimer(id);
  }
  std::int64_t firstFiring(TimerId id) const {
    for (const auto& [t, at] : fired)
      if (t == id) return at;
    return -1;
  }
  std::vector<std::pair<TimerId, std::int64_t>> fired;

 private:
  TimerHandlers& next_;
  const HeadlessHost& host_;
};

constexpr int SHIP = 0;     // side 0, at (5, 4)
constexpr int ENEMY = 51;   // side 1, at (6, 5)

int reopenCount = 0;
void countReopen(gameState&, Host&) { ++reopenCount; }

class EffectQueueTest : public ::testing::Test {
 protected:
  EffectQueueTest()
      : holder(std::make_unique<gameState>()), gs(*holder), dispatch(gs, &host),
        recorder(dispatch, host) {
    allocateGameState(gs);
    host.setHandlers(&recorder);
    gs.controller = {YES, NO};
    gs.phaseSide = 0;
    gs.messagesOn = YES;
    gs.displayWait = 500;
    gs.animationOn = YES;
    gs.soundOn = YES;
    gs.uiMode = UI_IDLE;
    gs.viewCol = 0;
    gs.viewRow = 0;
    gs.viewCols = 16;
    gs.viewRows = 14;
    placeShip(SHIP, 5, 4, 16);
    placeShip(ENEMY, 6, 5, 20);
    previousReopen = setOrderMenuReopen(countReopen);
    reopenCount = 0;
  }
  ~EffectQueueTest() override { setOrderMenuReopen(previousReopen); }

  void placeShip(int u, int col, int row, int picture) {
    const auto c = static_cast<std::size_t>(u);
    gs.up[0][c] = to16(col);
    gs.up[1][c] = to16(row);
    gs.up[2][c] = to16(picture);
    gs.up[7][c] = 10;  // durability
    gs.umap[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = to16(u + 1);
  }

  void runOut() { host.runUntilIdle(200); }

  std::vector<std::string> soundNames() const {
    std::vector<std::string> names;
    for (const auto& s : host.soundTimes) names.push_back(s.first);
    return names;
  }

  std::unique_ptr<gameState> holder;
  gameState& gs;
  ClockHost host;
  TimerDispatch dispatch;
  Recorder recorder;
  OrderMenuReopen previousReopen = nullptr;
};

TEST_F(EffectQueueTest, ASoundPlaysAtOnceWhenNothingElseIsPlaying) {
  playEffect(gs, host, EFFECT_SOUND, "canon3.wav");
  EXPECT_EQ(soundNames(), std::vector<std::string>{"canon3.wav"});
  EXPECT_EQ(gs.messageBusy, YES);
  EXPECT_TRUE(gs.effectQueue.empty());

  // The end request runs the queue on to its end step, which lets the hand-over proceed.
  playEffect(gs, host, EFFECT_END);
  EXPECT_EQ(host.timerInterval(TimerId::ANIMETimer1), ANIME_STEP_MS);
  runOut();
  EXPECT_EQ(gs.messageBusy, 0);
  EXPECT_EQ(gs.animationBusy, 0);
  EXPECT_EQ(recorder.firstFiring(TimerId::AnimeEndTimer), 20);
}

TEST_F(EffectQueueTest, WithSoundOffNothingIsPlayedOrQueued) {
  gs.soundOn = NO;
  playEffect(gs, host, EFFECT_SOUND, "canon3.wav");
  gs.animFrame = 0;  // even behind an animation
  playEffect(gs, host, EFFECT_SOUND, "sunk2a.wav");
  playSound(gs, host, "crash3.wav");
  EXPECT_TRUE(host.sounds.empty());
  EXPECT_TRUE(gs.effectQueue.empty());
}

TEST_F(EffectQueueTest, TargetsOutsideTheUnitTableAreIgnored) {
  for (int target : {-3, -100, UNIT_SLOTS, 5000}) {
    playEffect(gs, host, target, "canon3.wav");
    EXPECT_EQ(gs.messageBusy, 0) << target;
  }
  EXPECT_TRUE(host.modalWindows.empty());
  EXPECT_FALSE(host.timerRunning(TimerId::ANIMETimer1));
}

// The firing strip is shown modally beside the ship; the effects asked for meanwhile wait
// and play after it in order, sounds 200 ms apart, the second ship's animation brought into
// view; then the waiting messages are shown and the menu comes back.
TEST_F(EffectQueueTest, AnAnimationRunsItsFramesAndTheEffectsBehindItPlayInOrder) {
  gs.uiMode = UI_WAIT_EFFECTS;
  playEffect(gs, host, SHIP);
  ASSERT_EQ(host.modalWindows, std::vector<WindowId>{WindowId::FormAnime});
  EXPECT_TRUE(host.windowVisible(WindowId::FormAnime));
  EXPECT_TRUE(gs.screen.shell.formAnime.visible);
  EXPECT_EQ(gs.screen.shell.formAnime.picture, 16);
  EXPECT_EQ(gs.animFrame, 0);

  playEffect(gs, host, EFFECT_SOUND, "canon3.wav");
  playEffect(gs, host, EFFECT_SOUND, "crash3.wav");
  playEffect(gs, host, ENEMY);
  playEffect(gs, host, EFFECT_SOUND, "sunk2a.wav");
  playEffect(gs, host, EFFECT_END);
  postMessage(gs, host, "Hoodは撃沈されました", "長門 の攻撃");
  EXPECT_TRUE(host.sounds.empty());
  EXPECT_EQ(gs.effectQueue, (std::vector<i16>{SOUND_CANON, SOUND_CRASH, ENEMY, SOUND_SUNK,
                                             QUEUED_END}));
  ASSERT_EQ(gs.displayQueue.size(), 1u);

  gs.viewCol = 20;  // the enemy is out of view when its turn comes
  runOut();

  // Frames 0..3, 80 ms each, of both ships; the enemy's window beside it in the new view.
  ASSERT_EQ(host.animationFrames.size(), 8u);
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(host.animationFrames[i].frame, i % 4);
    EXPECT_EQ(host.animationFrames[i].picture, i < 4 ? 16 : 20);
  }
  EXPECT_EQ(host.animationHides, 2);
  EXPECT_EQ(gs.screen.shell.formAnime.imageTop, -5060);  // frame 3: 3 x 1686.562
  EXPECT_LE(gs.viewCol, 6);
  const AnimePlace enemyPlace = animationPlace(gs, 6, 5);
  EXPECT_EQ(gs.screen.shell.formAnime.x, enemyPlace.x);

  // Hidden at 320 ms; the queue runs at 330 ms: two sounds 200 ms apart, then the enemy.
  EXPECT_EQ(soundNames(), (std::vector<std::string>{"canon3.wav", "crash3.wav", "sunk2a.wav"}));
  EXPECT_EQ(host.soundTimes[0].second, 330);
  EXPECT_EQ(host.soundTimes[1].second, 530);
  EXPECT_EQ(recorder.firstFiring(TimerId::AnimeEndTimer), host.soundTimes[2].second + 210);
  EXPECT_EQ(std::count(host.sounds.begin(), host.sounds.end(), "bound3.wav"), 0);

  // The end step: the waiting message in the box, the busy flags down, the menu again.
  EXPECT_EQ(gs.screen.shell.formText.text, "Hoodは撃沈されました");
  EXPECT_TRUE(gs.displayQueue.empty());
  EXPECT_EQ(gs.messageBusy, 0);
  EXPECT_EQ(gs.animationBusy, 0);
  EXPECT_EQ(gs.textBusy, 0);
  EXPECT_GE(gs.animFrame, ANIME_NONE);
  EXPECT_FALSE(host.windowVisible(WindowId::FormAnime));
  EXPECT_EQ(gs.uiMode, UI_UNIT_SELECTED);
  EXPECT_EQ(reopenCount, 1);
}

TEST_F(EffectQueueTest, TheEndStepReopensTheMenuOnlyForASelectedShip) {
  struct Case {
    int modeBefore, modeAfter, reopens;
  } cases[] = {{UI_WAIT_EFFECTS, UI_UNIT_SELECTED, 1}, {UI_UNIT_SELECTED, UI_UNIT_SELECTED, 1},
               {UI_IDLE, UI_IDLE, 0}, {UI_TARGET_MAIN, UI_TARGET_MAIN, 0}};
  for (const Case& c : cases) {
    reopenCount = 0;
    gs.uiMode = to16(c.modeBefore);
    host.startTimer(TimerId::AnimeEndTimer, ANIME_END_STEP_MS);
    runOut();
    EXPECT_EQ(gs.uiMode, c.modeAfter) << c.modeBefore;
    EXPECT_EQ(reopenCount, c.reopens) << c.modeBefore;
  }
}

// With animations off the queue still runs: no window, sounds 200 ms apart, and the end step
// shows the messages that waited.
TEST_F(EffectQueueTest, WithAnimationsOffTheQueueStillRunsAndShowsTheWaitingMessages) {
  gs.animationOn = NO;
  gs.effectQueue = {SHIP, SOUND_CANON, ENEMY, SOUND_SUNK};
  gs.animationBusy = YES;
  gs.messageBusy = YES;
  gs.displayQueue.push_back({"長門は処分されました", "長門 "});
  host.startTimer(TimerId::ANIMETimer1, ANIME_STEP_MS);
  runOut();
  EXPECT_TRUE(host.modalWindows.size() == 1 && host.modalWindows[0] == WindowId::FormText);
  EXPECT_TRUE(host.animationFrames.empty());
  ASSERT_EQ(host.soundTimes.size(), 2u);
  EXPECT_EQ(host.soundTimes[1].second - host.soundTimes[0].second, 210);  // + the enemy's step
  EXPECT_EQ(gs.screen.shell.formText.text, "長門は処分されました");
  EXPECT_EQ(gs.screen.shell.formTextview.lines.back(), "長門    長門は処分されました");
  EXPECT_EQ(gs.messageBusy, 0);
  EXPECT_EQ(gs.animationBusy, 0);
}

// A queued sound costs 200 ms when it plays, one 10 ms step when sound is off.
TEST_F(EffectQueueTest, AQueuedSoundCostsOneStepWithSoundOff) {
  struct Case {
    int soundOn;
    std::int64_t endAt;
    std::size_t played;
  } cases[] = {{YES, 220, 2}, {NO, 30, 0}};
  for (const Case& c : cases) {
    gs.animationOn = NO;
    gs.soundOn = to16(c.soundOn);
    gs.effectQueue = {SOUND_CANON, SOUND_CANON};
    gs.animationBusy = YES;
    host.startTimer(TimerId::ANIMETimer1, ANIME_STEP_MS);
    const std::int64_t start = host.now();
    const std::size_t before = host.sounds.size();
    runOut();
    EXPECT_EQ(host.now() - start, c.endAt) << c.soundOn;
    EXPECT_EQ(host.sounds.size() - before, c.played) << c.soundOn;
    EXPECT_TRUE(gs.effectQueue.empty());
  }
}

}  // namespace

namespace {

TEST_F(EffectQueueTest, AShipsPictureFallsBackToItsSidesGenericOne) {
  struct Case {
    int unit, picture, type, sunk;
    bool ownMissing;
    int expected;
  } cases[] = {
      {SHIP, 16, 0, 0, false, 16},   // its own strip
      {SHIP, 16, 0, 0, true, 0},     // a warship of side 0 without its own
      {ENEMY, 20, 2, 0, true, 1},    // a warship of side 1
      {SHIP, 16, 1, 0, true, 257},   // an auxiliary cruiser of side 0
      {ENEMY, 20, 3, 0, true, 258},  // a transport of side 1
      {ENEMY, 20, 3, 0, false, 20},  // a transport with its own strip
      {SHIP, 16, 0, 1, false, 255},  // sunk: always the wreck
      {ENEMY, 20, 3, 1, true, 255},
  };
  for (const Case& c : cases) {
    const auto u = static_cast<std::size_t>(c.unit);
    gs.up[2][u] = to16(c.picture);
    gs.up[31][u] = to16(c.type);
    gs.up[12][u] = to16(c.sunk);
    host.missingFiles.clear();
    if (c.ownMissing) host.missingFiles.push_back(shipPictureFile(c.picture));
    EXPECT_EQ(shipAnimationPicture(gs, host, c.unit), c.expected)
        << c.unit << " type " << c.type << " sunk " << c.sunk;
  }
  EXPECT_EQ(shipPictureFile(257), "unit257.bmp");
}

TEST_F(EffectQueueTest, TheWindowStandsBesideTheShipAndLeftOrAboveNearTheEdges) {
  gs.viewCol = 10;
  gs.viewRow = 20;  // a view of 16 x 14 hexes
  struct Case {
    int col, row, x, y;
  } cases[] = {
      {10, 20, 570, 555},                      // top-left hex
      {12, 21, 2 * 420 + 570 + 210, 360 + 555},  // an odd row is shifted half a hex
      {20, 28, 10 * 420 + 570, 8 * 360 + 555},   // last hex right and below the window
      {21, 28, 11 * 420 + 570 - 2400, 8 * 360 + 555},  // the five rightmost columns
      {25, 29, 15 * 420 + 570 + 210 - 2400, 9 * 360 + 555 - 1800},  // and lowest rows
      {10, 33, 570 + 210, 13 * 360 + 555 - 1800},
  };
  for (const Case& c : cases) {
    const AnimePlace p = animationPlace(gs, c.col, c.row);
    EXPECT_EQ(p.x, c.x) << c.col << "," << c.row;
    EXPECT_EQ(p.y, c.y) << c.col << "," << c.row;
  }
}

TEST_F(EffectQueueTest, AnAnimationIsNotShownWithAnimationsOffOrTheMainWindowNotNormal) {
  for (int variant = 0; variant < 2; ++variant) {
    gs.animationOn = variant == 0 ? NO : YES;
    gs.screen.shell.mainWindowState =
        variant == 0 ? MainWindowState::Normal : MainWindowState::Minimised;
    gs.screen.shell.formText.visible = true;
    playEffect(gs, host, SHIP);
    EXPECT_TRUE(host.modalWindows.empty());
    EXPECT_EQ(gs.animFrame, ANIME_NONE);
    EXPECT_TRUE(gs.screen.shell.formText.visible);  // the box is hidden only for a show
    playEffect(gs, host, EFFECT_SOUND, "canon3.wav");  // nothing on screen: at once
    runOut();
    EXPECT_EQ(gs.messageBusy, 0);
  }
  EXPECT_EQ(host.sounds.size(), 2u);
}

TEST_F(EffectQueueTest, ADirectShowHidesTheInformationBox) {
  gs.screen.shell.formText.visible = true;
  playEffect(gs, host, SHIP);
  EXPECT_FALSE(gs.screen.shell.formText.visible);
  EXPECT_EQ(host.modalWindows.back(), WindowId::FormAnime);
  runOut();
  EXPECT_EQ(host.animationFrames.size(), 4u);
}

}  // namespace

namespace {

// A host with a screen: the animation window's modal show returns only once the window is
// closed, and the game's timers keep firing meanwhile, also for a moment after it closed.
class BlockingHost : public ClockHost {
 public:
  std::function<void()> duringFirstShow;
  int depth = 0, deepest = 0, shows = 0;
  void showModal(WindowId id) override {
    HeadlessHost::showModal(id);
    if (id != WindowId::FormAnime) return;
    ++depth;
    ++shows;
    deepest = std::max(deepest, depth);
    if (shows == 1 && duringFirstShow) duringFirstShow();
    for (int i = 0; i < 100 && windowVisible(WindowId::FormAnime); ++i) fireNext();
    advance(30);  // the modal loop notices the window closed a little later
    --depth;
  }
};

TEST(EffectQueueOnAScreen, AnimationsAskedForDuringAModalShowWaitAndPlayAfterIt) {
  auto holder = std::make_unique<gameState>();
  gameState& gs = *holder;
  allocateGameState(gs);
  BlockingHost host;
  TimerDispatch dispatch(gs, &host);
  host.setHandlers(&dispatch);
  gs.controller = {YES, NO};
  gs.animationOn = YES;
  gs.soundOn = YES;
  for (int u : {SHIP, ENEMY}) {
    gs.up[0][u] = to16(4 + u / 51);
    gs.up[1][u] = 4;
    gs.up[2][u] = to16(16 + u / 51);
    gs.up[7][u] = 10;
  }
  // A timer of the game fires while the first window is up: the computer fires back.
  host.duringFirstShow = [&] {
    host.advance(100);
    playEffect(gs, host, ENEMY);
    playEffect(gs, host, EFFECT_SOUND, "canon3.wav");
  };
  playEffect(gs, host, SHIP);
  EXPECT_EQ(host.shows, 1);  // the return fire waits for the window to close
  EXPECT_EQ(gs.effectQueue, (std::vector<i16>{ENEMY, SOUND_CANON}));
  host.runUntilIdle(100);
  EXPECT_EQ(host.shows, 2);
  EXPECT_EQ(host.deepest, 1);  // never one window inside another
  EXPECT_EQ(host.animationFrames.size(), 8u);
  EXPECT_EQ(host.sounds, std::vector<std::string>{"canon3.wav"});
  EXPECT_EQ(gs.messageBusy, 0);
  EXPECT_EQ(gs.animationBusy, 0);
  EXPECT_TRUE(gs.effectQueue.empty());
}

}  // namespace

namespace {

// The frame counter goes on counting between animations; in a long game it must never wrap
// round to a value that reads as an animation on screen.
TEST_F(EffectQueueTest, TheFrameCounterNeverWrapsIntoAnAnimationOnScreen) {
  gs.animFrame = 32767;
  for (int i = 0; i < 3; ++i) {
    playEffect(gs, host, EFFECT_SOUND, "canon3.wav");
    playEffect(gs, host, EFFECT_END);
    runOut();
    EXPECT_GE(gs.animFrame, ANIME_NONE);
  }
  EXPECT_EQ(host.sounds.size(), 3u);  // each played at once, none left waiting
  EXPECT_TRUE(gs.effectQueue.empty());
  EXPECT_EQ(gs.messageBusy, 0);
}

}  // namespace
