// The game's dialogs and secondary windows, each made the first time it is needed (so that
// start-up builds none the title does not show) and afterwards only shown, hidden and
// repainted. Each window paints from the screen model (gs.screen.shell) and passes the
// player's clicks on to the rules; the host opens them by their window names.
#pragma once

#include <QObject>

#include <filesystem>
#include <string>

#include "files/scenario_reader.h"
#include "host/host.h"
#include "state/game_state.h"

class QWidget;

namespace volcane::ui {

class GameDialog;
class ChoiceDialog;
class InfoBox;
class ScenarioListWindow;
class SettingsWindow;
class TextViewWindow;
class HelpViewer;
class VersionWindow;
class StaffWindow;

class GameWindows : public QObject {
  Q_OBJECT
 public:
  // parent: the main window QRNFORM; the windows are centred on it and owned by it.
  GameWindows(QWidget* parent, gameState& gs, Host& host);
  ~GameWindows() override;

  // The choice dialog FormSelect, modal: true when the first button was chosen
  // (Host::showChoice).
  bool askChoice(const std::string& text, const std::string& title,
                 const std::string& firstButton, const std::string& secondButton);

  // Windows by name (FormSelect, FormText, FormTextview, FormMapsel, FormSETTEI, FormStaff,
  // FormVer). handles() tells which names belong here; the others are the main window's.
  static bool handles(WindowId id);
  QWidget* window(WindowId id);  // made now if need be; nullptr for names not handled here
  void show(WindowId id);        // modeless, painted from the model first
  void showModal(WindowId id);   // returns when the window is hidden again
  void hide(WindowId id);
  void refresh(WindowId id);     // repaint one window from the model, if it has been made
  void refreshAll();

  // The help viewer, modeless, at the first page of the manual. refreshAll() opens it when
  // the rules asked for it (gs.screen.shell.help.openRequests).
  void showHelp();

  // Where the scenarios, descriptions and the manual are found (the working directory).
  void setWorkingDirectory(const std::filesystem::path& dir) { workingDirectory_ = dir; }
  // Receives the ship and port pictures when a chosen scenario is read (the main window).
  void setIconSink(ScenarioIconSink* sink) { iconSink_ = sink; }

  // After the display scale changed: new sizes and fonts for every window made so far (the
  // others read the new scale when they are made).
  void applyDisplayScale();

  // The windows, each made on first use.
  ChoiceDialog* choiceDialog();
  InfoBox* infoBox();
  ScenarioListWindow* scenarioList();
  SettingsWindow* settingsWindow();
  TextViewWindow* textView();
  HelpViewer* helpViewer();
  VersionWindow* versionWindow();
  StaffWindow* staffWindow();

 signals:
  // The player closed the message log (FormTextview) with its close box.
  void messageLogClosed();

 private:
  GameDialog* dialog(WindowId id);            // made on first use
  GameDialog* madeDialog(WindowId id) const;  // nullptr until made
  // The close box hides the window and clears `shown`, its visibility in the model.
  void closesWithItsBox(GameDialog* window, bool& shown, WindowId id);

  QWidget* parent_;
  gameState& gs_;
  Host& host_;
  ChoiceDialog* choice_ = nullptr;
  InfoBox* info_ = nullptr;
  ScenarioListWindow* mapsel_ = nullptr;
  SettingsWindow* settings_ = nullptr;
  TextViewWindow* textView_ = nullptr;
  HelpViewer* help_ = nullptr;
  VersionWindow* ver_ = nullptr;
  StaffWindow* staff_ = nullptr;
  std::filesystem::path workingDirectory_ = ".";
  ScenarioIconSink* iconSink_ = nullptr;
  int helpRequestsSeen_ = 0;
};

}  // namespace volcane::ui
