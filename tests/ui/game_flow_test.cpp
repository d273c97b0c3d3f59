// A game of scenario 2 played through the real main window: the title, the scenario list,
// the settings (user against computer), and several phase ends through "フェイズ終了", with
// the hand-over window, the computer's phase and the message log after it.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "files/scenario_build.h"
#include "game/phase_cycle.h"
#include "state/game_state.h"
#include "ui/hand_over_window.h"
#include "ui/main_window.h"
#include "ui/map_size_window.h"
#include "ui/qt_host.h"
#include "ui/settings_window.h"
#include "ui/windows.h"

namespace volcane {
namespace {

// A working directory holding scenario 2 and a plain title picture.
QString scenarioTwoDirectory() {
  static QTemporaryDir dir;
  static const bool prepared = [] {
    std::ostringstream messages;
    const bool built = buildScenarioSources(
        {std::filesystem::path(VOLCANE_SOURCE_DIR) / "data/scenarios/02-laplata.toml"},
        dir.path().toStdString(), messages);
    EXPECT_TRUE(built) << messages.str();
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(QColor(20, 40, 80));
    image.save(dir.filePath("qrntitle.bmp"), "BMP");
    return built;
  }();
  (void)prepared;
  return dir.path();
}

// What the modal windows showed while the phases were ended.
struct Seen {
  int handOvers = 0;
  std::vector<QString> handOverCaptions;
  std::vector<QString> handOverButtons;
  bool handOverCentred = true;
  bool handOverTimed = true;
  int phaseQuestions = 0;
  int messageLogs = 0;
  std::vector<QString> messageLogCaptions;
  int animations = 0;
  int otherModals = 0;
  QStringList otherModalNames;
};

class GameFlow : public ::testing::Test {
 protected:
  void SetUp() override {
    QStandardPaths::setTestModeEnabled(true);
    dir = scenarioTwoDirectory();
    QDir::setCurrent(dir);
    gs = std::make_unique<gameState>();
    allocateGameState(*gs);
    gs->random.setFixedSeed(20240601);
    host = std::make_unique<QtHost>();
    window = std::make_unique<MainWindow>(*gs, *host, dir.toStdString());
    ASSERT_TRUE(window->startUp(""));
    window->show();
  }
  void TearDown() override {
    stopWatching();
    window.reset();
    host.reset();
  }

  // Answers every modal window as a player would, noting what it showed.
  void watchModals() {
    watchdog = new QTimer;
    watchdog->setInterval(5);
    QObject::connect(watchdog, &QTimer::timeout, [this] {
      QWidget* w = QApplication::activeModalWidget();
      if (w == nullptr || !w->isVisible()) w = nullptr;
      const bool fresh = w != lastModal;
      lastModal = w;
      if (w == nullptr) return;
      const QString name = w->objectName();
      if (!fresh) return;
      if (name == "FormPlayer") {
        auto* form = static_cast<ui::HandOverWindow*>(w);
        ++seen.handOvers;
        seen.handOverCaptions.push_back(form->windowTitle());
        seen.handOverButtons.push_back(form->command1()->text());
        const QPoint off = form->frameGeometry().center() - window->frameGeometry().center();
        if (off.manhattanLength() > 4) seen.handOverCentred = false;
        if (form->timer1()->interval() != HAND_OVER_WAIT_MS || !form->timer1()->isActive())
          seen.handOverTimed = false;
        // Leaving it alone for five seconds keeps the controller.
        QTimer::singleShot(0, form, [form] { form->timer1Elapsed(); });
      } else if (name == "FormSelect") {
        if (fresh) ++seen.phaseQuestions;
        auto* ok = w->findChild<QPushButton*>("CommandOK");
        QTimer::singleShot(0, ok, [ok] { QTest::mouseClick(ok, Qt::LeftButton); });
      } else if (name == "FormTextview") {
        ++seen.messageLogs;
        seen.messageLogCaptions.push_back(w->windowTitle());
        QTimer::singleShot(0, w, [w] { w->close(); });
      } else if (name == "FormText") {
        auto* b = w->findChild<QPushButton*>("Command1");
        QTimer::singleShot(0, b, [b] { QTest::mouseClick(b, Qt::LeftButton); });
      } else if (name == "FormAnime") {
        // The computer's gunfire plays its firing animation; closing it ends it at once.
        ++seen.animations;
        QTimer::singleShot(0, w, [w] { w->close(); });
      } else {
        ++seen.otherModals;
        seen.otherModalNames.push_back(name);
        QTimer::singleShot(0, w, [w] { w->close(); });
      }
    });
    watchdog->start();
  }
  void stopWatching() {
    delete watchdog;
    watchdog = nullptr;
  }

  // The title, 新規マップ, the scenario in list row `row`, side 0 user and side 1 computer,
  // search on or off, OK.
  void startScenarioTwo() {
    dismissTitle();
    startScenario(0, 2, true);
  }
  void dismissTitle() {
    ASSERT_TRUE(host->fireTimer(TimerId::DSPtitleTimer));
    QTest::mouseClick(window->findChild<QWidget*>("DSPPicture"), Qt::LeftButton);
    ASSERT_EQ(gs->uiMode, UI_NO_GAME);
  }
  void startScenario(int row, int scenario, bool search) {
    ASSERT_EQ(gs->uiMode, UI_NO_GAME);

    bool listed = false, settingsDone = false;
    auto* pick = new QTimer;
    pick->setInterval(5);
    QObject::connect(pick, &QTimer::timeout, [&, pick] {
      QWidget* w = QApplication::activeModalWidget();
      if (w == nullptr) return;
      if (w->objectName() == "FormMapsel" && !listed) {
        auto* list = w->findChild<QListWidget*>("LISTBOX");
        if (list == nullptr || list->count() < 1) return;
        listed = true;
        // Outside this timer's handler: the click opens the next modal window, and a timer
        // does not fire again while its handler runs.
        QTimer::singleShot(0, [list, w, row] {
          QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                            list->visualItemRect(list->item(row)).center());
          QTest::mouseClick(w->findChild<QPushButton*>("Command1"), Qt::LeftButton);
        });
      } else if (w->objectName() == "FormSETTEI" && !settingsDone) {
        settingsDone = true;
        auto* s = window->dialogs()->settingsWindow();
        s->sakutekiOption(search ? 0 : 1)->click();
        s->player1Option(0)->click();
        s->player2Option(3)->click();
        s->timewaitset()->setCurrentIndex(1);  // 非表示: no information box pops up
        emit s->timewaitset()->activated(1);   // as the player's pick
        QTimer::singleShot(0, [s] { QTest::mouseClick(s->okButton(), Qt::LeftButton); });
        pick->stop();
        pick->deleteLater();
      }
    });
    pick->start();
    window->menuItem("FILELOAD")->trigger();
    for (int i = 0; i < 200 && gs->uiMode == UI_NO_GAME; ++i) QTest::qWait(5);
    ASSERT_TRUE(listed);
    ASSERT_TRUE(settingsDone);
    ASSERT_EQ(gs->scenarioNo, scenario);
    ASSERT_EQ(gs->searchOn, search ? YES : NO);
    ASSERT_EQ(gs->controller[0], YES);
    ASSERT_EQ(gs->controller[1], NO);
  }

  // Lets the timers run until side 0 plays again (or the game has ended).
  bool waitForUserPhase(int turn) {
    for (int i = 0; i < 3000; ++i) {
      if (gs->phaseSide == 0 && gs->turnNo == turn && gs->phaseEndBusy == 0 &&
          !host->timerRunning(TimerId::ComThinkTimer) &&
          !host->timerRunning(TimerId::NextturnTimer))
        return true;
      if (gs->uiMode == UI_NO_GAME) return false;
      QTest::qWait(2);
    }
    return false;
  }

  bool menuEnabled(const char* name) const { return window->menuItem(name)->isEnabled(); }

  QString dir;
  std::unique_ptr<gameState> gs;
  std::unique_ptr<QtHost> host;
  std::unique_ptr<MainWindow> window;
  QTimer* watchdog = nullptr;
  QWidget* lastModal = nullptr;
  Seen seen;
};

TEST_F(GameFlow, UserAgainstComputerPlaysThroughSeveralTurns) {
  startScenarioTwo();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(waitForUserPhase(0));
  EXPECT_TRUE(menuEnabled("Gamemnu"));
  EXPECT_TRUE(menuEnabled("Nextturnmnu"));
  const QString country1 = QString::fromStdString(gs->countryName[1]);
  const QString country2name0 = QString::fromStdString(gs->countryName2[0]);
  watchModals();

  constexpr int TURNS = 3;
  for (int turn = 0; turn < TURNS; ++turn) {
    SCOPED_TRACE(turn);
    const int handOversBefore = seen.handOvers;
    const int questionsBefore = seen.phaseQuestions;

    // Side 0 ends its phase; the computer's phase follows without the player.
    bool disabledDuringComputer = false;
    bool computerPhaseSeen = false;
    QTimer probe;
    QObject::connect(&probe, &QTimer::timeout, [&] {
      if (gs->phaseSide == 1) {
        computerPhaseSeen = true;
        disabledDuringComputer = !menuEnabled("Gamemnu") && !menuEnabled("FILE") &&
                                 !menuEnabled("MAPSIZE") && !menuEnabled("Setteimnumain");
      }
    });
    probe.start(1);
    window->menuItem("Nextturnmnu")->trigger();
    ASSERT_TRUE(waitForUserPhase(turn + 1)) << "turn " << gs->turnNo << " side " << gs->phaseSide;
    probe.stop();

    EXPECT_EQ(seen.phaseQuestions, questionsBefore + 1);
    // One hand-over window, for side 1, showing the computer and running its 5 s timer; left
    // alone, the computer keeps side 1. None before side 0 again: it is the user's.
    EXPECT_EQ(seen.handOvers, handOversBefore + 2);
    ASSERT_GE(seen.handOverCaptions.size(), 2u);
    EXPECT_EQ(seen.handOverCaptions[seen.handOverCaptions.size() - 2], country1 + "の操作");
    EXPECT_EQ(seen.handOverButtons[seen.handOverButtons.size() - 2], QStringLiteral("ｺﾝﾋﾟｭｰﾀｰ"));
    EXPECT_EQ(seen.handOverButtons.back(), QStringLiteral("プレイヤー"));
    EXPECT_EQ(gs->controller[1], NO);
    EXPECT_EQ(gs->controller[0], YES);
    EXPECT_TRUE(computerPhaseSeen);
    EXPECT_TRUE(disabledDuringComputer);

    // Side 0 plays again: menus back, hand-over hidden, status line of the new phase.
    EXPECT_EQ(gs->phaseSide, 0);
    EXPECT_EQ(gs->turnNo, turn + 1);
    for (const char* m : {"FILE", "Gamemnu", "MAPSIZE", "Setteimnumain", "Nextturnmnu"})
      EXPECT_TRUE(menuEnabled(m)) << m;
    EXPECT_FALSE(host->window(WindowId::FormPlayer)->isVisible());
    const QString xy = window->findChild<QLabel*>("DSPxy")->text();
    EXPECT_TRUE(xy.startsWith(QStringLiteral(" Turn  %1").arg(turn + 1))) << xy.toStdString();
    const QString info = window->findChild<QLabel*>("DSPunitinfo")->text();
    EXPECT_TRUE(info.startsWith(QStringLiteral("天候 "))) << info.toStdString();
    EXPECT_TRUE(info.contains(country2name0 + QStringLiteral("     残存艦艇数  ")))
        << info.toStdString();
  }
  EXPECT_TRUE(seen.handOverCentred);
  EXPECT_TRUE(seen.handOverTimed);
  for (const QString& caption : seen.messageLogCaptions)
    EXPECT_EQ(caption, QStringLiteral("ﾒｯｾｰｼﾞﾛｸﾞ"));
  EXPECT_EQ(seen.messageLogs, TURNS);  // after each computer phase, before side 0 plays
  EXPECT_EQ(seen.otherModals, 0) << seen.otherModalNames.join(QLatin1Char(',')).toStdString();
}

TEST_F(GameFlow, HandOverButtonTogglesTheNextControllerAndTheWindowClosesByItsTimer) {
  startScenarioTwo();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(waitForUserPhase(0));
  auto* form = static_cast<ui::HandOverWindow*>(host->window(WindowId::FormPlayer));
  ASSERT_NE(form, nullptr);
  openHandOver(*gs, 1);
  gs->screen.shell.formPlayer.timerEnabled = true;
  QStringList buttons;
  QString label;
  QTimer::singleShot(0, [&] {
    // The side's name stands inside the window, where no window manager shortens it.
    label = form->sideLabel()->text();
    buttons << form->command1()->text();
    // A click at once belongs to the phase-end question that stood here a moment before.
    QTest::mouseClick(form->command1(), Qt::LeftButton);
    buttons << form->command1()->text();
    QTimer::singleShot(QApplication::doubleClickInterval() + 50, [&] {
      QTest::mouseClick(form->command1(), Qt::LeftButton);
      buttons << form->command1()->text();
      QTest::mouseClick(form->command1(), Qt::LeftButton);
      buttons << form->command1()->text();
      QTest::mouseClick(form->command1(), Qt::LeftButton);
      buttons << form->command1()->text();
      form->timer1Elapsed();
    });
  });
  host->showModal(WindowId::FormPlayer);
  EXPECT_EQ(label, QString::fromStdString(gs->countryName[1]) + QStringLiteral("の操作"));
  EXPECT_EQ(buttons,
            (QStringList{"ｺﾝﾋﾟｭｰﾀｰ", "ｺﾝﾋﾟｭｰﾀｰ", "プレイヤー", "ｺﾝﾋﾟｭｰﾀｰ", "プレイヤー"}));
  EXPECT_EQ(gs->nextController, YES);
  EXPECT_FALSE(form->isVisible());
  EXPECT_FALSE(gs->screen.shell.formPlayer.visible);
  EXPECT_EQ(form->objectName(), QStringLiteral("FormPlayer"));
}

TEST_F(GameFlow, MessageLogMenuOpensAndClosesTheLog) {
  startScenarioTwo();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(waitForUserPhase(0));
  QWidget* log = window->dialogs()->window(WindowId::FormTextview);
  gs->comMsgCount = 0;
  window->menuItem("Reportmnu")->trigger();
  EXPECT_FALSE(log->isVisible());  // nothing to show in this phase

  gs->comMsgLines[0] = "天候  快晴です";
  gs->comMsgCount = 1;
  window->menuItem("Reportmnu")->trigger();
  EXPECT_TRUE(log->isVisible());
  EXPECT_EQ(log->windowTitle(), QStringLiteral("ﾒｯｾｰｼﾞﾛｸﾞ"));
  window->menuItem("Reportmnu")->trigger();
  EXPECT_FALSE(log->isVisible());

  // Closed with its close box, one choice of the item opens it again.
  window->menuItem("Reportmnu")->trigger();
  ASSERT_TRUE(log->isVisible());
  log->close();
  EXPECT_FALSE(log->isVisible());
  window->menuItem("Reportmnu")->trigger();
  EXPECT_TRUE(log->isVisible());
}

// With VOLCANE_SHOT_DIR set: scenario 5 on the 26 x 22 map with the installed pictures,
// search on and off, and the hand-over window over it.
TEST_F(GameFlow, ScreenshotsOfScenarioFiveWhenAsked) {
  const QString shots = qEnvironmentVariable("VOLCANE_SHOT_DIR");
  if (shots.isEmpty()) GTEST_SKIP() << "VOLCANE_SHOT_DIR not set";
  static QTemporaryDir installed;
  static const bool prepared =
      QProcess::execute(QStringLiteral(VOLCANE_BINARY_DIR "/qrndatae"), {installed.path()}) == 0;
  ASSERT_TRUE(prepared);
  for (const bool search : {true, false}) {
    window.reset();
    QDir::setCurrent(installed.path());
    gs = std::make_unique<gameState>();
    allocateGameState(*gs);
    gs->random.setFixedSeed(5);
    window = std::make_unique<MainWindow>(*gs, *host, installed.path().toStdString());
    ASSERT_TRUE(window->startUp(""));
    window->show();
    dismissTitle();
    window->mapSizeWindow()->option(6)->click();
    window->mapSizeWindow()->hide();
    startScenario(3, 5, search);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(waitForUserPhase(0));
    QTest::qWait(300);
    const QString name = shots + (search ? "/game_s5_search_on.png" : "/game_s5_search_off.png");
    window->grab().save(name);
    QProcess::execute("import", {"-window", "root", shots + (search ? "/qtflow_root_on.png" : "/qtflow_root_off.png")});
    if (!search) continue;
    // The hand-over window for the computer's side, over the running game.
    bool shot = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      QWidget* w = QApplication::activeModalWidget();
      if (w == nullptr) return;
      if (w->objectName() == "FormSelect") {
        QTest::mouseClick(w->findChild<QPushButton*>("CommandOK"), Qt::LeftButton);
      } else if (w->objectName() == "FormPlayer" && !shot) {
        shot = true;
        QTest::qWait(300);
        QProcess::execute("import", {"-window", "root", shots + "/qtflow_handover.png"});
        w->grab().save(shots + "/qtflow_handover_grab.png");
        static_cast<ui::HandOverWindow*>(w)->timer1Elapsed();
      } else if (w->objectName() == "FormPlayer") {
        static_cast<ui::HandOverWindow*>(w)->timer1Elapsed();
      } else if (w->objectName() == "FormTextview" && shot) {
        QTest::qWait(300);
        QProcess::execute("import", {"-window", "root", shots + "/qtflow_messagelog.png"});
        w->close();
      } else {
        w->close();
      }
    });
    poll.start(5);
    window->menuItem("Nextturnmnu")->trigger();
    EXPECT_TRUE(waitForUserPhase(1));
    poll.stop();
    QTest::qWait(300);
    window->grab().save(shots + "/qtflow_s5_turn1.png");
  }
}

}  // namespace
}  // namespace volcane
