// Drives the real main window as a player would, for the programs that run the game on the
// offscreen platform without anyone at the screen (the memory benchmark through a game, the
// manual's pictures): lets the event loop run until something holds, starts a scenario
// through the title, the map size window, the scenario list and the settings window, answers
// every modal window the game opens, and reports where the game stands. With
// VOLCANE_DRIVER_TRACE set, each modal window answered is told on standard error with its
// caption and texts.
#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <functional>
#include <string>

class QWidget;

namespace volcane {

struct gameState;
class MainWindow;
class QtHost;

namespace tools {

// The offscreen platform unless another is chosen; before the QApplication is made.
void chooseOffscreenPlatform();
// With the QApplication made: the game's font, standard output by lines, and the working
// directory dir (laid out by qrndatae) made current; returns its absolute path.
QString enterWorkingDirectory(const char* dir);

// Lets the event loop run until done() holds or ms milliseconds have passed; false on the
// timeout. Waits for events between looks rather than spinning.
bool runUntil(const std::function<bool()>& done, int ms);
// Lets the event loop run for ms milliseconds.
void settle(int ms);

// A field of /proc/self/status in kB (VmRSS, VmHWM); -1 when it cannot be read.
long statusKb(const char* field);

// How a new game is begun; animations and sounds are always switched off.
struct GameSettings {
  int mapSizeOption = 3;          // the map size window's option (6: the largest, 26 x 22)
  int scenarioRow = 3;            // the scenario list's row (3: scenario 5)
  bool search = true;             // false: every ship shown
  bool firstByComputer = false;   // who plays each side
  bool secondByComputer = true;
  int displayTime = 1;            // the report time list's entry (0: wait for a click, 1: hidden)
};

class WindowDriver {
 public:
  WindowDriver(MainWindow& window, gameState& gs, QtHost& host);
  ~WindowDriver();

  // From the title shown to the first phase of a new game with these settings; false when it
  // has not begun within ms. Answers modal windows from here on.
  bool startScenario(const GameSettings& settings, int ms = 30000);
  // After a game's end: a new game with the same settings through the scenario list.
  bool startAgain(int ms = 30000);

  // Sees every modal window first; returning true leaves that window to the caller.
  void setInterceptor(std::function<bool(QWidget*)> intercept) { intercept_ = std::move(intercept); }

  // One line on where the game stands: turn, side, interaction mode, busy flags, running
  // timers, the modal window and the visible top-level windows.
  std::string progressLine() const;
  // Prints progressLine() to standard error every ms milliseconds (0: stops).
  void reportProgress(int ms);

 private:
  void look();
  void answer(QWidget* modal);

  MainWindow& window_;
  gameState& gs_;
  QtHost& host_;
  GameSettings settings_;
  std::function<bool(QWidget*)> intercept_;
  QTimer modals_, progress_;
  QPointer<QWidget> answered_;  // the modal window last answered, and when
  QElapsedTimer clock_;
  qint64 answeredAt_ = 0;
  bool listed_ = false, settled_ = false;
};

}  // namespace tools
}  // namespace volcane
