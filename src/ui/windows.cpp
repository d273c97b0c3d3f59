#include "ui/windows.h"

#include <QWidget>

#include "files/scenario_select.h"
#include "flow/dialogs.h"
#include "flow/settings_window.h"
#include "ui/choice_dialog.h"
#include "ui/help_viewer.h"
#include "ui/info_box.h"
#include "ui/scenario_list_window.h"
#include "ui/settings_window.h"
#include "ui/staff_window.h"
#include "ui/text_view_window.h"
#include "ui/version_window.h"

namespace volcane::ui {

GameWindows::GameWindows(QWidget* parent, gameState& gs, Host& host)
    : QObject(parent), parent_(parent), gs_(gs), host_(host) {
  choice_ = new ChoiceDialog(parent, gs);
  info_ = new InfoBox(parent, gs);
  mapsel_ = new ScenarioListWindow(parent, gs);
  settings_ = new SettingsWindow(parent, gs);
  textView_ = new TextViewWindow(parent, gs);
  help_ = new HelpViewer(parent);
  ver_ = new VersionWindow(parent, gs);
  staff_ = new StaffWindow(parent, gs);
  connectRules();
}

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

void GameWindows::connectRules() {
  // After every rule the windows show what the rules left in the model.
  auto then = [this](auto rule) {
    return [this, rule](auto... args) {
      rule(args...);
      refreshAll();
    };
  };

  connect(info_, &InfoBox::command1Clicked, this,
          then([this] { onInfoBoxAcknowledged(gs_, host_); }));

  connect(mapsel_, &ScenarioListWindow::entrySelected, this,
          then([this](int index) { onListSelect(gs_, index, workingDirectory_); }));
  connect(mapsel_, &ScenarioListWindow::entryDoubleClicked, this, then([this](int index) {
            onListSelect(gs_, index, workingDirectory_);
            onListExecute(gs_, host_, workingDirectory_, iconSink_);
          }));
  connect(mapsel_, &ScenarioListWindow::command1Clicked, this,
          then([this] { onListExecute(gs_, host_, workingDirectory_, iconSink_); }));
  connect(mapsel_, &ScenarioListWindow::command2Clicked, this,
          then([this] { onListCancel(gs_, host_); }));
  connect(mapsel_, &ScenarioListWindow::command3Clicked, this,
          then([this] { onListDetails(gs_, host_, workingDirectory_); }));
  connect(mapsel_, &ScenarioListWindow::rightButtonPressed, this,
          then([this] { onListRightButton(gs_, host_); }));

  connect(settings_, &SettingsWindow::sakutekiOptionClicked, this,
          then([this](int index) { onSearchOption(gs_, index); }));
  connect(settings_, &SettingsWindow::player1OptionClicked, this,
          then([this](int index) { onPlayer1Option(gs_, index); }));
  connect(settings_, &SettingsWindow::player2OptionClicked, this,
          then([this](int index) { onPlayer2Option(gs_, index); }));
  connect(settings_, &SettingsWindow::animeCheckClicked, this,
          then([this](bool ticked) { onAnimeCheck(gs_, ticked); }));
  connect(settings_, &SettingsWindow::seCheckClicked, this,
          then([this](bool ticked) { onSoundCheck(gs_, ticked); }));
  connect(settings_, &SettingsWindow::timewaitsetChosen, this,
          then([this](int entry) { onDisplayTimeSelected(gs_, entry); }));
  connect(settings_, &SettingsWindow::okClicked, this,
          then([this] { onSettingsOk(gs_, host_); }));

  // Closing the informational windows with their close box.
  connect(ver_, &GameDialog::closeBoxClicked, this, [this] {
    gs_.screen.shell.formVer.visible = false;
    hide(WindowId::FormVer);
  });
  connect(staff_, &GameDialog::closeBoxClicked, this, [this] {
    gs_.screen.shell.formStaff.visible = false;
    hide(WindowId::FormStaff);
  });
  connect(textView_, &GameDialog::closeBoxClicked, this, [this] {
    gs_.screen.shell.formTextview.visible = false;
    hide(WindowId::FormTextview);
  });
}

bool GameWindows::askChoice(const std::string& text, const std::string& title,
                            const std::string& firstButton, const std::string& secondButton) {
  return choice_->ask(text, title, firstButton, secondButton);
}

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

GameDialog* GameWindows::dialog(WindowId id) const {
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

QWidget* GameWindows::window(WindowId id) const { return dialog(id); }

void GameWindows::show(WindowId id) {
  GameDialog* w = dialog(id);
  if (w == nullptr) return;
  w->showModeless();
  if (id == WindowId::FormSETTEI) settings_->placeFromModel();
}

void GameWindows::showModal(WindowId id) {
  GameDialog* w = dialog(id);
  if (w == nullptr) return;
  if (id == WindowId::FormSETTEI) {
    // The settings window stands at its own place beside the map, not centred.
    settings_->refresh();
    if (settings_->isVisible()) return;
    settings_->applyDisplayScale();
    settings_->placeFromModel();
    settings_->setModal(true);
    settings_->exec();
    return;
  }
  w->runModal();
}

void GameWindows::hide(WindowId id) {
  if (GameDialog* w = dialog(id)) w->hide();
}

void GameWindows::refresh(WindowId id) {
  if (GameDialog* w = dialog(id)) w->refresh();
}

void GameWindows::refreshAll() {
  for (WindowId id : {WindowId::FormSelect, WindowId::FormText, WindowId::FormTextview,
                      WindowId::FormMapsel, WindowId::FormSETTEI, WindowId::FormStaff,
                      WindowId::FormVer}) {
    refresh(id);
  }
  const HelpViewerScreen& help = gs_.screen.shell.help;
  if (help.openRequests != helpRequestsSeen_) {
    helpRequestsSeen_ = help.openRequests;
    showHelp();
  }
}

void GameWindows::showHelp() {
  const std::filesystem::path file = workingDirectory_ / gs_.screen.shell.help.file;
  help_->openManual(QString::fromStdString(file.string()));
}

void GameWindows::applyDisplayScale() {
  for (WindowId id : {WindowId::FormSelect, WindowId::FormText, WindowId::FormTextview,
                      WindowId::FormMapsel, WindowId::FormSETTEI, WindowId::FormStaff,
                      WindowId::FormVer}) {
    GameDialog* w = dialog(id);
    w->applyDisplayScale();
    w->refresh();
  }
  help_->applyDisplayScale();
}

}  // namespace volcane::ui
