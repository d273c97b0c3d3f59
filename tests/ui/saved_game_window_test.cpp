// Saving and loading through the real main window: a game of scenario 2 saved into slot 3
// from the list window, the program closed and started again, slot 3 loaded: the same map,
// the same phase, the same status line.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <sstream>

#include "files/saved_game.h"
#include "files/scenario_build.h"
#include "state/game_state.h"
#include "ui/main_window.h"
#include "ui/qt_host.h"
#include "ui/settings_window.h"
#include "ui/windows.h"

namespace volcane {
namespace {

// The fixture builds scenario 2 from its source file into a temporary directory and writes a plain
// 400 × 300 title picture, so it needs no qrndatae run.
class SavedGameWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    QStandardPaths::setTestModeEnabled(true);
    // The builder's messages are collected and printed only if building fails.
    std::ostringstream messages;
    ASSERT_TRUE(buildScenarioSources(
        {std::filesystem::path(VOLCANE_SOURCE_DIR) / "data/scenarios/02-laplata.toml"},
        dir.path().toStdString(), messages))
        << messages.str();
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(QColor(20, 40, 80));
    image.save(dir.filePath("qrntitle.bmp"), "BMP");
    // Saves land in the current directory; the test later looks for the slot file inside dir.
    QDir::setCurrent(dir.path());
    startProgram();
  }
  void TearDown() override { quitProgram(); }

  // Builds a fresh state (seed 99), host and window, fires the title timer and clicks the title to
  // reach UI_NO_GAME; it runs twice so the load happens in a newly built program.
  void startProgram() {
    gs = std::make_unique<gameState>();
    allocateGameState(*gs);
    gs->random.setFixedSeed(99);
    host = std::make_unique<QtHost>();
    window = std::make_unique<MainWindow>(*gs, *host, dir.path().toStdString());
    ASSERT_TRUE(window->startUp(""));
    window->show();
    ASSERT_TRUE(host->fireTimer(TimerId::DSPtitleTimer));
    QTest::mouseClick(window->findChild<QWidget*>("DSPPicture"), Qt::LeftButton);
    ASSERT_EQ(gs->uiMode, UI_NO_GAME);
  }
  // The window is released first, then the host and the state it refers to, so the second start
  // shares nothing with the first.
  void quitProgram() {
    window.reset();
    host.reset();
    gs.reset();
  }

  // Runs `step` on each modal window as it appears, until `done` or a time-out.
  void whileModal(const std::function<void(QWidget*)>& step, const std::function<bool()>& done) {
    // last remembers the modal window already handled, so step runs once for each window that
    // appears.
    QWidget* last = nullptr;
    QTimer timer;
    timer.setInterval(5);
    QObject::connect(&timer, &QTimer::timeout, [&] {
      QWidget* w = QApplication::activeModalWidget();
      if (w == nullptr || w == last || !w->isVisible()) return;
      last = w;
      // The step is posted to run after the timer callback returns, inside the dialog's event
      // loop; with w as the context it is dropped if w is destroyed first.
      QTimer::singleShot(0, w, [w, &step] { step(w); });
    });
    timer.start();
    // Waits up to 2000 × 5 ms, then returns without failing; callers assert on the outcome
    // themselves.
    for (int i = 0; i < 2000 && !done(); ++i) QTest::qWait(5);
    timer.stop();
  }

  // In the list window: entry `row`, then "実  行"; every question answered yes.
  std::function<void(QWidget*)> chooseRow(int row, QString* caption, QString* entry) {
    return [row, caption, entry](QWidget* w) {
      if (w->objectName() == "FormMapsel") {
        auto* list = w->findChild<QListWidget*>("LISTBOX");
        *caption = w->windowTitle();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
        *entry = list->item(row)->text();
        QTest::mouseClick(w->findChild<QPushButton*>("Command1"), Qt::LeftButton);
      } else if (auto* yes = w->findChild<QPushButton*>("Yes")) {
        QTest::mouseClick(yes, Qt::LeftButton);
      } else if (auto* ok = w->findChild<QPushButton*>("Ok")) {
        QTest::mouseClick(ok, Qt::LeftButton);
      }
    };
  }

  QTemporaryDir dir;
  std::unique_ptr<gameState> gs;
  std::unique_ptr<QtHost> host;
  std::unique_ptr<MainWindow> window;
};

TEST_F(SavedGameWindow, SaveIntoSlotThreeQuitAndLoadItBack) {
  // Scenario 2, side 0 played by the user.
  bool settingsDone = false;
  QString caption, entry;
  // Triggering from a zero timer runs it inside whileModal's wait; triggering directly would block
  // here in the first modal window before the watch timer had started.
  QTimer::singleShot(0, [&] { window->menuItem("FILELOAD")->trigger(); });
  whileModal(
      [&](QWidget* w) {
        // The list window is accepted with whatever entry is current.
        if (w->objectName() == "FormMapsel") {
          QTest::mouseClick(w->findChild<QPushButton*>("Command1"), Qt::LeftButton);
        } else if (w->objectName() == "FormSETTEI") {
          auto* s = window->dialogs()->settingsWindow();
          s->player1Option(0)->click();
          s->player2Option(3)->click();
          s->timewaitset()->setCurrentIndex(1);
          // setCurrentIndex does not emit activated, so the signal is emitted by hand for the
          // window to react as it would to a choice made by the player.
          emit s->timewaitset()->activated(1);
          settingsDone = true;
          QTest::mouseClick(s->okButton(), Qt::LeftButton);
        }
      },
      [&] { return settingsDone && gs->uiMode == UI_IDLE && !host->timerRunning(TimerId::NextturnTimer); });
  ASSERT_EQ(gs->uiMode, UI_IDLE);
  for (int i = 0; i < 400 && gs->messageBusy != 0; ++i) QTest::qWait(5);
  ASSERT_TRUE(window->menuItem("gamesave")->isEnabled());

  // Where the first ship stands, to be found again after the load.
  const int u = 0;
  const int col = gs->up[0][u], row = gs->up[1][u];
  const int turn = gs->turnNo, side = gs->phaseSide;

  // Save into slot 3 through the menu and the list.
  QTimer::singleShot(0, [&] { window->menuItem("gamesave")->trigger(); });
  // Saving into slot 3 is recognised by its map file appearing.
  whileModal(chooseRow(3, &caption, &entry), [&] { return std::filesystem::exists(dir.filePath("hexmap.sv3").toStdString()); });
  ASSERT_TRUE(std::filesystem::exists(dir.filePath("hexmap.sv3").toStdString()));
  EXPECT_TRUE(caption.startsWith(QStringLiteral("ゲームセーブ (空き容量 "))) << caption.toStdString();
  EXPECT_TRUE(caption.endsWith(QStringLiteral("bytes)")));
  // Before the save, slot 3 showed the empty-slot entry.
  EXPECT_EQ(entry.toStdString(), emptySlotEntry());
  for (int i = 0; i < 200 && gs->uiMode != UI_IDLE; ++i) QTest::qWait(5);
  EXPECT_EQ(gs->uiMode, UI_IDLE);
  // The status line is recorded to compare after the reload.
  const std::string statusBefore = window->findChild<QLabel*>("DSPxy")->text().toStdString();

  // The program quits and starts again; slot 3 loads.
  quitProgram();
  startProgram();
  QTimer::singleShot(0, [&] { window->menuItem("gameload")->trigger(); });
  // Loading is done once the mode returns to idle.
  whileModal(chooseRow(3, &caption, &entry), [&] { return gs->uiMode == UI_IDLE; });
  ASSERT_EQ(gs->uiMode, UI_IDLE);
  EXPECT_TRUE(caption.startsWith(QStringLiteral("ゲームロード (空き容量 ")));
  EXPECT_TRUE(entry.startsWith(QStringLiteral("DAT2  先攻  ﾀｰﾝ "))) << entry.toStdString();
  EXPECT_EQ(gs->scenarioNo, 2);
  EXPECT_EQ(gs->turnNo, turn);
  EXPECT_EQ(gs->phaseSide, side);
  EXPECT_EQ(gs->up[0][u], col);
  EXPECT_EQ(gs->up[1][u], row);
  // umap stores unit index + 1, with 0 for an empty hex.
  EXPECT_EQ(gs->umap[row][col], u + 1);
  EXPECT_TRUE(window->findChild<QWidget*>("DSPmap")->isVisible());
  for (const char* m : {"FILE", "Gamemnu", "MAPSIZE", "Setteimnumain"})
    EXPECT_TRUE(window->menuItem(m)->isEnabled()) << m;
  // A short wait lets the status label refresh before it is read.
  QTest::qWait(20);
  // A non-empty status keeps the equality below from passing on two empty labels.
  EXPECT_FALSE(statusBefore.empty());
  EXPECT_EQ(window->findChild<QLabel*>("DSPxy")->text().toStdString(), statusBefore);
}

}  // namespace
}  // namespace volcane
