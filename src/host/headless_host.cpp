#include "host/headless_host.h"

#include <algorithm>

namespace volcane {

bool HeadlessHost::showChoice(const std::string& text, const std::string& title,
                              const std::string&, const std::string&) {
  choices.push_back({text, title});
  if (choiceAnswers.empty()) return true;
  const bool a = choiceAnswers.front();
  choiceAnswers.pop_front();
  return a;
}

MessageResult HeadlessHost::messageBox(const std::string& text, const std::string& caption,
                                       MessageIcon, MessageButtons buttons) {
  messages.push_back({text, caption});
  if (messageAnswers.empty())
    return buttons == MessageButtons::YesNo ? MessageResult::Yes : MessageResult::Ok;
  const MessageResult a = messageAnswers.front();
  messageAnswers.pop_front();
  return a;
}

void HeadlessHost::startTimer(TimerId id, int intervalMs) {
  TimerState& t = timers_[static_cast<std::size_t>(id)];
  if (intervalMs <= 0) {  // an interval of 0 keeps a timer from ever firing
    t.running = false;
    return;
  }
  t.running = true;
  t.interval = intervalMs;
  t.due = now_ + intervalMs;
  t.order = startCounter_++;
}

void HeadlessHost::stopTimer(TimerId id) { timers_[static_cast<std::size_t>(id)].running = false; }

bool HeadlessHost::timerRunning(TimerId id) const {
  return timers_[static_cast<std::size_t>(id)].running;
}

int HeadlessHost::timerInterval(TimerId id) const {
  return timers_[static_cast<std::size_t>(id)].interval;
}

void HeadlessHost::playSound(const std::string& fileName) { sounds.push_back(fileName); }

void HeadlessHost::showAnimationFrame(int picture, int frame) {
  animationPicture_ = picture;
  animationFrames.push_back({picture, frame});
}

void HeadlessHost::hideAnimation() {
  animationPicture_ = -1;
  ++animationHides;
  visible_[static_cast<std::size_t>(WindowId::FormAnime)] = false;
}

bool HeadlessHost::fileExists(const std::string& fileName) const {
  return std::find(missingFiles.begin(), missingFiles.end(), fileName) == missingFiles.end();
}

void HeadlessHost::showModal(WindowId id) {
  modalWindows.push_back(id);
  // The animation window stays up until its own timer has stepped through the frames and
  // hides it; the show returns at once, so the virtual clock drives the frames.
  // Any other modal window: nobody is there to close it, so it is shown and closed at once.
  visible_[static_cast<std::size_t>(id)] = id == WindowId::FormAnime;
}

void HeadlessHost::showWindow(WindowId id) { visible_[static_cast<std::size_t>(id)] = true; }

void HeadlessHost::hideWindow(WindowId id) { visible_[static_cast<std::size_t>(id)] = false; }

bool HeadlessHost::windowVisible(WindowId id) const {
  return visible_[static_cast<std::size_t>(id)];
}

void HeadlessHost::repaintNow() { ++repaints; }

void HeadlessHost::pauseSeconds(int n) {
  if (n <= 0) return;
  pausedSeconds += n;
  now_ += static_cast<std::int64_t>(n) * 1000;
}

int HeadlessHost::nextDue(std::int64_t limit) const {
  int best = -1;
  for (int i = 0; i < TIMER_COUNT; ++i) {
    const TimerState& t = timers_[static_cast<std::size_t>(i)];
    if (!t.running || t.due > limit) continue;
    if (best < 0) {
      best = i;
      continue;
    }
    const TimerState& b = timers_[static_cast<std::size_t>(best)];
    if (t.due < b.due || (t.due == b.due && t.order < b.order)) best = i;
  }
  return best;
}

void HeadlessHost::fire(int index) {
  TimerState& t = timers_[static_cast<std::size_t>(index)];
  if (t.due > now_) now_ = t.due;
  // The next firing is scheduled before the handler runs, so that a handler that stops or
  // restarts its own timer has the last word.
  t.due = now_ + t.interval;
  t.order = startCounter_++;
  if (handlers_) handlers_->onTimer(static_cast<TimerId>(index));
}

int HeadlessHost::advance(std::int64_t ms) {
  const std::int64_t end = now_ + ms;
  int fired = 0;
  for (int i = nextDue(end); i >= 0; i = nextDue(end)) {
    fire(i);
    ++fired;
  }
  now_ = end;
  return fired;
}

bool HeadlessHost::fireNext() {
  const int i = nextDue(INT64_MAX);
  if (i < 0) return false;
  fire(i);
  return true;
}

int HeadlessHost::runUntilIdle(int maxFirings) {
  int fired = 0;
  while (fired < maxFirings && fireNext()) ++fired;
  return fired;
}

}  // namespace volcane
