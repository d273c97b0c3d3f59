// The host of the game's windows: Qt timers that call the rules' timer handlers, message
// boxes with Japanese buttons, six overlapping wave players, modal windows looked up by
// their window id, and an immediate repaint of the main window.
#pragma once

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "host/host.h"
#include "ui/sound_effects.h"

class QTimer;

namespace volcane {

namespace ui {
class GameWindows;
}

class QtHost : public QObject, public Host {
  Q_OBJECT

 public:
  explicit QtHost(QObject* parent = nullptr);
  ~QtHost() override;

  // Who handles the timers; nullptr: timers fire into nothing.
  void setTimerHandlers(TimerHandlers* handlers) { handlers_ = handlers; }
  // The main window: owner of the message boxes and target of repaintNow.
  void setMainWindow(QWidget* window) { main_ = window; }
  // Called after every timer handler returns, so the windows follow what the rules changed.
  void setAfterRulesCall(std::function<void()> refresh) { afterRules_ = std::move(refresh); }

  // The windows the rules open by id; a window not registered falls back to a message box.
  // A window may be registered by what makes it: it is made the first time it is asked
  // for, so that start-up builds none the title does not show.
  void registerWindow(WindowId id, QWidget* window);
  void registerWindow(WindowId id, std::function<QWidget*()> make);
  QWidget* window(WindowId id);                // made now if need be
  QWidget* windowIfMade(WindowId id) const;    // nullptr until made

  // The two-button choice: a handler that opens the game's own choice dialog; without one a
  // message box with the two captions asks.
  using ChoiceHandler = std::function<bool(const std::string& text, const std::string& title,
                                           const std::string& first, const std::string& second)>;
  void setChoiceHandler(ChoiceHandler handler) { choice_ = std::move(handler); }

  // Host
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
  ScreenPixels screenPixels() const override;
  void popupMenu(PopupMenuId id, int xTwips, int yTwips) override;
  // Who pops the menus up (the main window); without one a pop-up request does nothing.
  void setPopupMenuHandler(std::function<void(PopupMenuId, int, int)> handler) {
    popup_ = std::move(handler);
  }
  bool startSetupProgram() override;

  // The game's own dialogs (choice, information box, lists, settings, version, staff): the
  // host opens them for the window ids they handle.
  void setDialogs(ui::GameWindows* dialogs) { dialogs_ = dialogs; }
  // The directory the set-up program is to fill (the working directory).
  void setWorkingDirectory(const QString& dir) { workingDirectory_ = dir; }
  // The set-up program started by startSetupProgram (empty until then).
  const QString& setupProgramStarted() const { return setupStarted_; }

  // The interval a timer runs with (0 when stopped).
  int timerInterval(TimerId id) const;
  // Runs a timer's handler now, as though its interval had elapsed (only a running timer).
  bool fireTimer(TimerId id);

  // Starts a program without waiting for it; false when it could not be started.
  static bool startDetached(const QString& program, const QStringList& arguments,
                            const QString& workingDirectory);

  // The player the next sound goes to (0..5) and the sounds started so far.
  int nextSoundPlayer() const { return nextPlayer_; }
  int soundsStarted() const { return soundsStarted_; }
  // The sound effects module has been loaded (with the first sound).
  bool soundModuleLoaded() const { return sound_ != nullptr; }

  // Animation frames go to this callback (the main window shows them).
  void setAnimationView(std::function<void(int picture, int frame)> show,
                        std::function<void()> hide) {
    showAnim_ = std::move(show);
    hideAnim_ = std::move(hide);
  }

 private:
  void onTimeout(TimerId id);
  // Whether the sound file at path is a wave file the players take (see playableWave).
  // Each file is read once and its verdict kept until its size or time of change differs.
  bool soundFilePlayable(const QString& path);

  TimerHandlers* handlers_ = nullptr;
  QPointer<QWidget> main_;
  std::function<void()> afterRules_;
  ChoiceHandler choice_;
  std::function<void(PopupMenuId, int, int)> popup_;
  std::array<QTimer*, TIMER_COUNT> timers_{};
  std::array<QPointer<QWidget>, static_cast<std::size_t>(WindowId::Count)> windows_{};
  // What makes each window not made yet; dropped once it has made it, so that a window
  // deleted with its owner is not made again for an owner that is gone.
  std::array<std::function<QWidget*()>, static_cast<std::size_t>(WindowId::Count)> makers_{};
  std::unique_ptr<SoundEffects> sound_;  // loaded with the first sound
  struct CheckedSound {
    qint64 size = 0;
    QDateTime changed;
    bool playable = false;
  };
  QHash<QString, CheckedSound> checkedSounds_;  // by path
  bool soundLoaded_ = false;
  int nextPlayer_ = 0;
  int soundsStarted_ = 0;
  std::function<void(int, int)> showAnim_;
  std::function<void()> hideAnim_;
  ui::GameWindows* dialogs_ = nullptr;
  QString workingDirectory_ = QStringLiteral(".");
  QString setupStarted_;
};

}  // namespace volcane
