// A host without windows: questions are answered from a script, everything shown is
// recorded, and the timers run on a virtual clock that fires due timers in order. With it a
// whole game runs at full speed, deterministically for a fixed random seed.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "host/host.h"

namespace volcane {

class HeadlessHost : public Host {
 public:
  struct Shown {  // one question or message box as it was put to the user
    std::string text, caption;
  };

  explicit HeadlessHost(TimerHandlers* handlers = nullptr) : handlers_(handlers) {}
  void setHandlers(TimerHandlers* handlers) { handlers_ = handlers; }

  // Scripted answers, used in order; when none is left the first button is taken.
  std::deque<bool> choiceAnswers;
  std::deque<MessageResult> messageAnswers;

  // What was shown, in order.
  std::vector<Shown> choices;
  std::vector<Shown> messages;
  std::vector<std::string> sounds;
  std::vector<WindowId> modalWindows;
  int repaints = 0;
  int beeps = 0;
  struct Popup {  // one pop-up menu as it was shown
    PopupMenuId id;
    int xTwips, yTwips;
  };
  std::vector<Popup> popups;
  int pausedSeconds = 0;
  struct AnimationFrame {  // one frame of a ship's strip as it was shown
    int picture, frame;
  };
  std::vector<AnimationFrame> animationFrames;
  int animationHides = 0;
  // Files of the working directory taken as missing (everything else exists).
  std::vector<std::string> missingFiles;

  // The screen the first title click fits the map to, and the set-up program starts.
  ScreenPixels screen{1024, 768};
  int setupStarts = 0;

  bool showChoice(const std::string& text, const std::string& title,
                  const std::string& firstButton, const std::string& secondButton) override;
  MessageResult messageBox(const std::string& text, const std::string& caption,
                           MessageIcon icon, MessageButtons buttons) override;
  void startTimer(TimerId id, int intervalMs) override;
  void stopTimer(TimerId id) override;
  bool timerRunning(TimerId id) const override;
  void playSound(const std::string& fileName) override;
  void showAnimationFrame(int picture, int frame) override;
  void hideAnimation() override;
  bool fileExists(const std::string& fileName) const override;
  void showModal(WindowId id) override;
  void showWindow(WindowId id) override;
  void hideWindow(WindowId id) override;
  void repaintNow() override;
  void beep() override { ++beeps; }
  void popupMenu(PopupMenuId id, int xTwips, int yTwips) override {
    popups.push_back({id, xTwips, yTwips});
  }
  // Moves the virtual clock on without firing timers: nothing is processed during a pause.
  void pauseSeconds(int n) override;
  ScreenPixels screenPixels() const override { return screen; }
  bool startSetupProgram() override {
    ++setupStarts;
    return true;
  }

  bool windowVisible(WindowId id) const;
  int timerInterval(TimerId id) const;

  // The virtual clock, in milliseconds.
  std::int64_t now() const { return now_; }
  // Moves the clock forward by ms, firing every timer that falls due on the way, earliest
  // first (ties in the order the timers were started). Returns the number of firings.
  int advance(std::int64_t ms);
  // Fires the next due timer, moving the clock to it; false when no timer runs.
  bool fireNext();
  // Fires timers until none runs or maxFirings is reached; returns the firings made.
  int runUntilIdle(int maxFirings);

 private:
  struct TimerState {
    bool running = false;
    int interval = 0;
    std::int64_t due = 0;
    std::uint64_t order = 0;  // start order, breaks ties between timers due together
  };
  int nextDue(std::int64_t limit) const;  // index of the earliest timer due by limit, or -1
  void fire(int index);

  TimerHandlers* handlers_;
  std::array<TimerState, TIMER_COUNT> timers_{};
  std::array<bool, static_cast<std::size_t>(WindowId::Count)> visible_{};
  std::int64_t now_ = 0;
  std::uint64_t startCounter_ = 0;
  int animationPicture_ = -1;
};

}  // namespace volcane
