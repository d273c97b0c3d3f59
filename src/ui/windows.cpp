/*
 * Owns the game's secondary windows and makes each one lazily through its own accessor, which also
 * connects the window's signals to the rule functions. Each connection goes through thenRefresh,
 * so every rule call is followed by a repaint of every window made so far and a check for a new
 * help request. show, showModal and window build windows on demand through dialog(). hide,
 * refresh, refreshAll and applyDisplayScale go through madeDialog() and never build a window. The
 * settings window is placed from the model in show and showModal.
 */
#include "ui/windows.h"

#include <QWidget>

#include "notice/dialogs.h"
#include "shell/scenario_select.h"
#include "shell/settings_window.h"
#include "ui/choice_dialog.h"
#include "ui/display_scale.h"
#include "ui/help_viewer.h"
#include "ui/info_box.h"
#include "ui/scenario_list_window.h"
#include "ui/settings_window.h"
#include "ui/staff_window.h"
#include "ui/text_view_window.h"
#include "ui/version_window.h"

namespace volcane::ui {

GameWindows::GameWindows(QWidget* parent, gameState& gs, Host& host)
    : QObject(parent), parent_(parent), gs_(gs), host_(host) {}

GameWindows::~GameWindows() {
  // Without a parent the windows are ours to delete; with one, the main window deletes them.
  if (parent_ == nullptr) {
    delete choice_;
    delete info_;
    delete mapsel_;
    delete settings_;
    delete textView_;
    delete help_;
    delete ver_;
    delete staff_;
  }
}

namespace {

// A rule called from a window, then every window repainted from what the rules left.
template <class Rule>
auto thenRefresh(GameWindows* windows, Rule rule) {
  // The lambda copies the GameWindows pointer and the rule, and passes the signal's arguments
  // straight through: an int index, a bool tick or nothing.
  return [windows, rule](auto... args) {
    rule(args...);
    // Every window is refreshed, not only the sender, because a rule may change what any of them
    // shows.
    windows->refreshAll();
  };
}

}  // namespace

// Each window is built under one reading of the display scale, and its clicks are passed on
// to the rules as it is made.
ChoiceDialog* GameWindows::choiceDialog() {
  if (choice_ == nullptr) {
    const DisplayScaleHeld held;
    // No signals are connected: the choice dialog answers through ask(), which askChoice returns
    // directly.
    choice_ = new ChoiceDialog(parent_, gs_);
  }
  return choice_;
}

InfoBox* GameWindows::infoBox() {
  if (info_ == nullptr) {
    const DisplayScaleHeld held;
    info_ = new InfoBox(parent_, gs_);
    connect(info_, &InfoBox::command1Clicked, this,
            thenRefresh(this, [this] { onInfoBoxAcknowledged(gs_, host_); }));
  }
  return info_;
}

ScenarioListWindow* GameWindows::scenarioList() {
  if (mapsel_ == nullptr) {
    const DisplayScaleHeld held;
    mapsel_ = new ScenarioListWindow(parent_, gs_);
    connect(mapsel_, &ScenarioListWindow::entrySelected, this,
            thenRefresh(this, [this](int index) { onListSelect(gs_, index, workingDirectory_); }));
    connect(mapsel_, &ScenarioListWindow::entryDoubleClicked, this, thenRefresh(this, [this](int index) {
              // The double-clicked entry is selected first so that the execute rule acts on it,
              // just as a click followed by the button would.
              onListSelect(gs_, index, workingDirectory_);
              onListExecute(gs_, host_, workingDirectory_, iconSink_);
            }));
    connect(mapsel_, &ScenarioListWindow::command1Clicked, this,
            thenRefresh(this, [this] { onListExecute(gs_, host_, workingDirectory_, iconSink_); }));
    connect(mapsel_, &ScenarioListWindow::command2Clicked, this,
            thenRefresh(this, [this] { onListCancel(gs_, host_); }));
    connect(mapsel_, &ScenarioListWindow::command3Clicked, this,
            thenRefresh(this, [this] { onListDetails(gs_, host_, workingDirectory_); }));
    connect(mapsel_, &ScenarioListWindow::rightButtonPressed, this,
            thenRefresh(this, [this] { onListRightButton(gs_, host_); }));
  }
  return mapsel_;
}

SettingsWindow* GameWindows::settingsWindow() {
  if (settings_ == nullptr) {
    const DisplayScaleHeld held;
    settings_ = new SettingsWindow(parent_, gs_);
    connect(settings_, &SettingsWindow::sakutekiOptionClicked, this,
            thenRefresh(this, [this](int index) { onSearchOption(gs_, index); }));
    connect(settings_, &SettingsWindow::player1OptionClicked, this,
            thenRefresh(this, [this](int index) { onPlayer1Option(gs_, index); }));
    connect(settings_, &SettingsWindow::player2OptionClicked, this,
            thenRefresh(this, [this](int index) { onPlayer2Option(gs_, index); }));
    connect(settings_, &SettingsWindow::animeCheckClicked, this,
            thenRefresh(this, [this](bool ticked) { onAnimeCheck(gs_, ticked); }));
    connect(settings_, &SettingsWindow::seCheckClicked, this,
            thenRefresh(this, [this](bool ticked) { onSoundCheck(gs_, ticked); }));
    connect(settings_, &SettingsWindow::timewaitsetChosen, this,
            thenRefresh(this, [this](int entry) { onDisplayTimeSelected(gs_, entry); }));
    connect(settings_, &SettingsWindow::okClicked, this,
            thenRefresh(this, [this] { onSettingsOk(gs_, host_); }));
  }
  return settings_;
}

// The informational windows close with their close box: the model no longer shows them.
void GameWindows::closesWithItsBox(GameDialog* window, bool& shown, WindowId id) {
  // shown is captured by reference and points into gs_.screen.shell, so the click clears the
  // model's own flag.
  connect(window, &GameDialog::closeBoxClicked, this, [this, &shown, id] {
    shown = false;
    hide(id);
  });
}

TextViewWindow* GameWindows::textView() {
  if (textView_ == nullptr) {
    const DisplayScaleHeld held;
    textView_ = new TextViewWindow(parent_, gs_);
    closesWithItsBox(textView_, gs_.screen.shell.formTextview.visible, WindowId::FormTextview);
    // Connected after closesWithItsBox, so Qt runs the hiding slot first and messageLogClosed is
    // emitted with the model already updated.
    connect(textView_, &GameDialog::closeBoxClicked, this, &GameWindows::messageLogClosed);
  }
  return textView_;
}

HelpViewer* GameWindows::helpViewer() {
  if (help_ == nullptr) {
    const DisplayScaleHeld held;
    // Unlike the others it gets no game state, and it is not among the names handles() accepts; it
    // is reached through helpViewer() and showHelp().
    help_ = new HelpViewer(parent_);
  }
  return help_;
}

VersionWindow* GameWindows::versionWindow() {
  if (ver_ == nullptr) {
    const DisplayScaleHeld held;
    ver_ = new VersionWindow(parent_, gs_);
    closesWithItsBox(ver_, gs_.screen.shell.formVer.visible, WindowId::FormVer);
  }
  return ver_;
}

StaffWindow* GameWindows::staffWindow() {
  if (staff_ == nullptr) {
    const DisplayScaleHeld held;
    staff_ = new StaffWindow(parent_, gs_);
    closesWithItsBox(staff_, gs_.screen.shell.formStaff.visible, WindowId::FormStaff);
  }
  return staff_;
}

bool GameWindows::askChoice(const std::string& text, const std::string& title,
                            const std::string& firstButton, const std::string& secondButton) {
  return choiceDialog()->ask(text, title, firstButton, secondButton);
}

// These seven names must match the cases of dialog() and madeDialog(). A name missing from one of
// them would be handled here but never built, or built but never found.
bool GameWindows::handles(WindowId id) {
  switch (id) {
    case WindowId::FormSelect:
    case WindowId::FormText:
    case WindowId::FormTextview:
    case WindowId::FormMapsel:
    case WindowId::FormSETTEI:
    case WindowId::FormStaff:
    case WindowId::FormVer:
      return true;
    default:
      return false;
  }
}

GameDialog* GameWindows::dialog(WindowId id) {
  switch (id) {
    case WindowId::FormSelect: return choiceDialog();
    case WindowId::FormText: return infoBox();
    case WindowId::FormTextview: return textView();
    case WindowId::FormMapsel: return scenarioList();
    case WindowId::FormSETTEI: return settingsWindow();
    case WindowId::FormStaff: return staffWindow();
    case WindowId::FormVer: return versionWindow();
    default: return nullptr;
  }
}

GameDialog* GameWindows::madeDialog(WindowId id) const {
  switch (id) {
    case WindowId::FormSelect: return choice_;
    case WindowId::FormText: return info_;
    case WindowId::FormTextview: return textView_;
    case WindowId::FormMapsel: return mapsel_;
    case WindowId::FormSETTEI: return settings_;
    case WindowId::FormStaff: return staff_;
    case WindowId::FormVer: return ver_;
    default: return nullptr;
  }
}

// A GameDialog is a QWidget, so the pointer converts directly; the result is nullptr for other
// names.
QWidget* GameWindows::window(WindowId id) { return dialog(id); }

void GameWindows::show(WindowId id) {
  GameDialog* w = dialog(id);
  if (w == nullptr) return;
  w->showModeless();
  // Placed after showing, so the model's position wins over whatever place showModeless gave it.
  if (id == WindowId::FormSETTEI) settings_->placeFromModel();
}

void GameWindows::showModal(WindowId id) {
  GameDialog* w = dialog(id);
  if (w == nullptr) return;
  if (id == WindowId::FormSETTEI) {
    // The settings window stands at its own place beside the map, not centred.
    settings_->refresh();
    // If the window is already open it is only repainted, so exec() is never entered a second
    // time.
    if (settings_->isVisible()) return;
    settings_->applyDisplayScale();
    settings_->placeFromModel();
    settings_->setModal(true);
    // exec() blocks until the window is closed, and only then does showModal return.
    settings_->exec();
    return;
  }
  w->runModal();
}

void GameWindows::hide(WindowId id) {
  // An unmade window is not built just to be hidden.
  if (GameDialog* w = madeDialog(id)) w->hide();
}

void GameWindows::refresh(WindowId id) {
  if (GameDialog* w = madeDialog(id)) w->refresh();
}

void GameWindows::refreshAll() {
  for (WindowId id : {WindowId::FormSelect, WindowId::FormText, WindowId::FormTextview,
                      WindowId::FormMapsel, WindowId::FormSETTEI, WindowId::FormStaff,
                      WindowId::FormVer}) {
    refresh(id);
  }
  const HelpViewerScreen& help = gs_.screen.shell.help;
  // openRequests is a count, not a flag: each rise since the last look opens the viewer once. A
  // rise from 0 to 1 opens it, and later refreshes that still see 1 do not.
  if (help.openRequests != helpRequestsSeen_) {
    helpRequestsSeen_ = help.openRequests;
    showHelp();
  }
}

void GameWindows::showHelp() {
  // The manual's path is taken relative to the working directory, which is "." until
  // setWorkingDirectory is called.
  const std::filesystem::path file = workingDirectory_ / gs_.screen.shell.help.file;
  helpViewer()->openManual(QString::fromStdString(file.string()));
}

void GameWindows::applyDisplayScale() {
  for (WindowId id : {WindowId::FormSelect, WindowId::FormText, WindowId::FormTextview,
                      WindowId::FormMapsel, WindowId::FormSETTEI, WindowId::FormStaff,
                      WindowId::FormVer}) {
    if (GameDialog* w = madeDialog(id)) {
      w->applyDisplayScale();
      // Refreshed after rescaling so the texts are set again under the new fonts and sizes.
      w->refresh();
    }
  }
  // The help viewer is rescaled but not refreshed.
  if (help_ != nullptr) help_->applyDisplayScale();
}

}  // namespace volcane::ui
