// What the rules need from the world outside the game state: questions and message boxes,
// the program's timers, sounds, the animation window, modal windows and an immediate
// repaint. The screen implements it with Qt windows; tests and the headless tool implement
// it with scripted answers and a virtual clock.
#pragma once

#include <functional>
#include <string>

namespace volcane {

// The main window's timers. The rules own what each does when it fires; the host only
// starts, stops and fires them. A running timer fires again every interval until stopped.
enum class TimerId {
  ComThinkTimer,   // runs the computer player's phase driver
  NextturnTimer,   // hands the phase over once nothing is busy
  ANIMETimer1,     // plays queued sounds and animations
  AnimeEndTimer,   // shows queued messages after the animations
  TextTimer,       // closes the battle-information box
  DSPtitleTimer,   // shows the title text
  FormTextTimer1,  // the battle-information box's own closing timer
  FormAnimeTimer1, // steps the animation window through its frames
  Count
};
constexpr int TIMER_COUNT = static_cast<int>(TimerId::Count);
const char* timerName(TimerId id);

enum class MessageIcon { None, Critical, Question, Exclamation, Information };
enum class MessageButtons { Ok, YesNo };
enum class MessageResult { Ok, Yes, No };

// Windows the rules open modally or show and hide by name.
enum class WindowId {
  FormSelect, FormText, FormTextview, FormMapsel, FormSETTEI, FormPlayer, FormStaff,
  FormVer, FormUnitinfo, FormUnitlist, FormElist, Formfleetlist, FormUnitRec, WmapForm,
  formMAPSIZE, FormAnime, FormMapreport, Count
};

// The two pop-up menus of the main window: a ship's order menu and the general menu.
enum class PopupMenuId { mnupopup1, mnupopup2 };

class Host {
 public:
  virtual ~Host() = default;

  // Shows the two-button choice dialog modally; true when the first button was chosen.
  virtual bool showChoice(const std::string& text, const std::string& title,
                          const std::string& firstButton, const std::string& secondButton) = 0;

  // A message box with a fixed text; returns the button the user pressed.
  virtual MessageResult messageBox(const std::string& text, const std::string& caption,
                                   MessageIcon icon, MessageButtons buttons) = 0;

  // Timers. Starting a running timer restarts it with the new interval.
  virtual void startTimer(TimerId id, int intervalMs) = 0;
  virtual void stopTimer(TimerId id) = 0;
  virtual bool timerRunning(TimerId id) const = 0;

  // Plays one of the installed wave sounds by file name.
  virtual void playSound(const std::string& fileName) = 0;

  // Shows a frame of a ship's animation strip (picture number, frame) or hides the window.
  // The animation window itself, where it stands and what it shows, is in the screen model
  // (shell.formAnime); it is shown modally with showModal(WindowId::FormAnime) and is
  // modal until hideAnimation. A host that cannot wait (no screen) returns from that
  // showModal at once: FormAnime's timer steps the frames and ends the animation anyway.
  virtual void showAnimationFrame(int picture, int frame) = 0;
  virtual void hideAnimation() = 0;

  // Whether a picture or sound file of the working directory exists (the ship pictures
  // fall back to generic ones when a ship's own is missing).
  virtual bool fileExists(const std::string& fileName) const {
    (void)fileName;
    return true;
  }

  // Shows a window modally (returns when it is closed) or modelessly, and hides it.
  virtual void showModal(WindowId id) = 0;
  virtual void showWindow(WindowId id) = 0;
  virtual void hideWindow(WindowId id) = 0;

  // Makes the main window repaint its invalid parts immediately.
  virtual void repaintNow() = 0;

  // The system beep (a path with a jump, two ships on one hex).
  virtual void beep() {}

  // Pops up one of the main window's pop-up menus at (x, y) twips of the main window. The
  // menu's items, captions and enabled states are in the screen model; the chosen item
  // comes back as a call of its handler. Returns at once.
  virtual void popupMenu(PopupMenuId id, int xTwips, int yTwips) {
    (void)id; (void)xTwips; (void)yTwips;
  }

  // Waits about n seconds by the clock, processing nothing meanwhile (the pauses between
  // the scuttling sounds). A headless host only moves its clock on.
  virtual void pauseSeconds(int n) { (void)n; }

  // The screen's size in pixels (the first click on the title fits the map to it).
  struct ScreenPixels {
    int width = 1024, height = 768;
  };
  virtual ScreenPixels screenPixels() const { return {}; }

  // Starts the set-up program qrndatae from the program's own install directory (never the
  // working directory or the search path) without waiting for it; false when it could not
  // be started.
  virtual bool startSetupProgram() { return false; }
};

// The rules' side of the timers: what runs when a timer fires.
class TimerHandlers {
 public:
  virtual ~TimerHandlers() = default;
  virtual void onTimer(TimerId id) = 0;
};

}  // namespace volcane
