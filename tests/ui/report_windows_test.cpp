// The lists and reports in the real main window on scenario 5: each window opened from its
// menu item with its caption and size, the own list scrolled and a line clicked, the battle
// record and the war results table shown modally. With VOLCANE_SHOT_DIR set, every window
// is saved as a picture.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QProcess>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <functional>
#include <memory>

#include "files/scenario_reader.h"
#include "game/menus.h"
#include "game/new_game.h"
#include "map/search.h"
#include "map/viewport.h"
#include "reports/ship_lists.h"
#include "reports/unit_info.h"
#include "state/game_state.h"
#include "ui/display_scale.h"
#include "ui/main_window.h"
#include "ui/order_menus.h"
#include "ui/qt_host.h"
#include "ui/report_windows.h"
#include "ui/unit_info_window.h"

namespace volcane {
namespace {

// The temporary directory and the run of qrndatae are static locals, so the layout happens once
// per test process and every test shares it; a non-zero exit yields an empty string, which SetUp
// turns into a skip.
QString installedDirectory() {
  static QTemporaryDir dir;
  static const bool prepared =
      QProcess::execute(QStringLiteral(VOLCANE_BINARY_DIR "/qrndatae"), {dir.path()}) == 0;
  return prepared ? dir.path() : QString();
}

// Only visible windows count, so a window that still exists but has been hidden is reported as
// nullptr, the same as one never created.
QWidget* visibleTopLevel(const char* name) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == name && w->isVisible()) return w;
  return nullptr;
}

class ReportWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    QStandardPaths::setTestModeEnabled(true);
    dir = installedDirectory();
    if (dir.isEmpty()) GTEST_SKIP() << "qrndatae could not lay out the pictures";
    QDir::setCurrent(dir);
    gs = std::make_unique<gameState>();
    allocateGameState(*gs);
    gs->random.setFixedSeed(77);
    host = std::make_unique<QtHost>();
    window = std::make_unique<MainWindow>(*gs, *host, dir.toStdString());
    ASSERT_TRUE(window->startUp(""));
    window->show();

    // The state is allocated a second time after start-up, so scenario 5 is read into freshly
    // allocated arrays rather than on top of what start-up left.
    allocateGameState(*gs);
    gs->scenarioNo = 5;
    readScenario(*gs, dir.toStdString());
    // readScenario reports through gs->answer; anything but YES ends the set-up here.
    ASSERT_EQ(gs->answer, YES);
    gs->phaseSide = 0;
    setOriginToCapital(*gs);
    gs->screen.shell.mapViewVisible = true;
    // Side 0 is played by the user and side 1 is not, so the own list and the order menus belong
    // to side 0.
    gs->controller = {YES, NO};
    gs->searchOn = NO;  // every enemy ship in the enemy list
    gs->animationOn = NO;
    gs->soundOn = NO;
    gs->messagesOn = NO;
    startNewGame(*gs, *host);
    setGameMenusEnabled(gs->screen.shell.menus, true);
    // Waits up to 300 × 10 ms for the phase start's message and animation to finish; unlike the
    // other tests, nothing asserts that they did.
    for (int i = 0; i < 300 && (gs->messageBusy != 0 || gs->animationBusy != 0); ++i) QTest::qWait(10);
    // The mode is forced to idle after the wait, whatever the phase start left it in.
    gs->uiMode = UI_IDLE;
    shots = qEnvironmentVariable("VOLCANE_SHOT_DIR");
  }
  void TearDown() override {
    // The window is released before the host it was built with.
    window.reset();
    host.reset();
  }

  // Chooses a menu item whose window is modal: check runs on the window, which is then
  // closed.
  void chooseModal(const char* item, const char* name, const std::function<void(QDialog*)>& check) {
    // trigger() blocks in the dialog's own event loop, so the check has to run from a timer that
    // fires inside that loop; seen stays false if trigger returns before the timer has run.
    bool seen = false;
    QTimer::singleShot(50, [&] {
      auto* w = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(w, nullptr) << item;
      EXPECT_EQ(w->objectName(), name);
      seen = true;
      check(w);
      if (!shots.isEmpty()) w->grab().save(shots + "/" + name + ".png");
      // Rejecting closes the dialog, which ends its event loop and lets trigger() return.
      w->reject();
    });
    window->menuItem(item)->trigger();
    EXPECT_TRUE(seen) << item;
  }

  QString dir, shots;
  std::unique_ptr<gameState> gs;
  std::unique_ptr<QtHost> host;
  std::unique_ptr<MainWindow> window;
};

TEST_F(ReportWindows, OwnListScrollsAndAClickOpensTheShipsOrderMenu) {
  window->menuItem("unitlistmnu")->trigger();
  auto* list = dynamic_cast<ui::ShipListWindow*>(visibleTopLevel("FormUnitlist"));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->windowTitle(), "自軍艦艇一覧");
  // Window sizes are written in twips and converted by ui::twipsSize, so this compares against the
  // same conversion the window uses.
  EXPECT_EQ(list->size(), ui::twipsSize(5130, 4050));
  const ShipListScreen& model = gs->screen.reports.ownList;
  // The own list has one line for each unit of side 0.
  EXPECT_EQ(model.lineCount, gs->unitCount[0]);
  EXPECT_NE(gs->openWindows[0] & OWN_LIST_OPEN_BIT, 0);
  // A short wait lets the window paint before it is grabbed.
  QTest::qWait(20);
  if (!shots.isEmpty()) list->grab().save(shots + "/FormUnitlist.png");

  // The scroll bar is only expected to be enabled when there are more lines than fit; setting it
  // to 3 must move the model's scroll to 3.
  if (model.lineCount > ShipListScreen::SHOWN_LINES) {
    EXPECT_TRUE(list->scrollBar()->isEnabled());
    list->scrollBar()->setValue(3);
    EXPECT_EQ(model.scroll, 3);
  }
  // The pointer over the second line highlights it; a click there selects that ship.
  const int y = ui::twips(20) + list->lineHeight() + list->lineHeight() / 2;
  const QPointF at(ui::twips(1000), y);
  // A plain move event with no button is sent straight to the list, which updates the model's
  // highlight without any click.
  QMouseEvent move(QEvent::MouseMove, at, list->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(list, &move);
  EXPECT_EQ(model.highlight, 1);
  // The second shown line maps to slot firstSlot + scroll + 1: with firstSlot 0 and scroll 3 that
  // is unit 4, and without scrolling it is firstSlot + 1.
  const int u = model.firstSlot + model.scroll + 1;
  // That ship must still be afloat (up[12] zero) for the selection checks below.
  ASSERT_EQ(gs->up[12][u], 0);
  QTest::mouseClick(list, Qt::LeftButton, {}, QPoint(ui::twips(1000), y));
  EXPECT_EQ(gs->selUnit, u);
  EXPECT_EQ(gs->uiMode, UI_UNIT_SELECTED);
}

// The order menu's 情  報 opens the ship information window centred on the main window with
// the ship's texts, gauges and portrait; closed and reopened, it keeps its place.
TEST_F(ReportWindows, InformationWindowOpensFromTheOrderMenu) {
  window->menuItem("unitlistmnu")->trigger();
  auto* list = dynamic_cast<ui::ShipListWindow*>(visibleTopLevel("FormUnitlist"));
  ASSERT_NE(list, nullptr);
  const int y = ui::twips(20) + list->lineHeight() / 2;
  QTest::mouseClick(list, Qt::LeftButton, {}, QPoint(ui::twips(1000), y));
  // With no scrolling the first line shows the unit in firstSlot.
  const int u = gs->screen.reports.ownList.firstSlot;
  ASSERT_EQ(gs->selUnit, u);
  QMenu* order = window->orderMenus()->menu(PopupMenuId::mnupopup1);
  ASSERT_TRUE(order->isVisible());
  QAction* info = window->orderMenus()->item("popup_info");
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->text(), "情  報");
  QTest::mouseClick(order, Qt::LeftButton, {}, order->actionGeometry(info).center());

  auto* w = dynamic_cast<ui::UnitInfoWindow*>(visibleTopLevel("FormUnitinfo"));
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "艦船情報");
  EXPECT_EQ(w->size(), ui::twipsSize(5130, 4050));
  EXPECT_NE(gs->openWindows[0] & UNIT_INFO_OPEN_BIT, 0);
  // The name label shows the ship's name in the form listName produces.
  EXPECT_EQ(w->label("Label_uname")->text().toStdString(), listName(gs->unitName[static_cast<std::size_t>(u)]));
  EXPECT_EQ(w->label("Label_up7")->text().toStdString(), gs->screen.unitInfo.text("Label_up7"));
  EXPECT_FALSE(gs->screen.unitInfo.gauges.empty());
  // The portrait is frame 0 of the ship's strip: its top-left corner.
  const QImage strip(dir + "/" + QString::fromStdString(gs->screen.unitInfo.pictureFile));
  ASSERT_FALSE(strip.isNull());
  ASSERT_FALSE(w->portrait().isNull());
  EXPECT_EQ(w->portrait().size(), QSize(160, 120));
  // A pixel near the top-left corner that matches the strip shows that the portrait was cut from
  // frame 0.
  EXPECT_EQ(w->portrait().pixel(5, 5), strip.pixel(5, 5));
  const QRect main = window->frameGeometry();
  // Only the horizontal centre is checked, to within one pixel.
  EXPECT_LE(std::abs(w->frameGeometry().center().x() - main.center().x()), 1);
  QTest::qWait(20);
  if (!shots.isEmpty()) w->grab().save(shots + "/FormUnitinfo.png");

  // The window is moved by (30, 20) so that reopening at its old place can be told apart from
  // reopening at the default centred place.
  w->move(w->x() + 30, w->y() + 20);
  const QPoint kept = w->pos();
  gs->uiMode = UI_IDLE;
  // close() returns true when the window accepts closing, and closing clears the side's unit-info
  // bit.
  ASSERT_TRUE(w->close());
  EXPECT_EQ(gs->openWindows[0] & UNIT_INFO_OPEN_BIT, 0);
  // The phase cycle reopens it for the side at its kept place.
  gs->openWindows[0] = to16(gs->openWindows[0] | UNIT_INFO_OPEN_BIT);
  // Reopening must reuse the same widget w at the kept position, within two pixels.
  showUnitInfo(*gs, *host, u);
  EXPECT_TRUE(w->isVisible());
  EXPECT_LE((w->pos() - kept).manhattanLength(), 2);
}

TEST_F(ReportWindows, EnemyListOpensFromItsMenu) {
  window->menuItem("Eunitlistmnu")->trigger();
  QWidget* list = visibleTopLevel("FormElist");
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->windowTitle(), "敵艦艇一覧");
  EXPECT_EQ(list->size(), ui::twipsSize(5130, 4050));
  // With searchOn set to NO in SetUp, every enemy unit is listed, not only those spotted.
  EXPECT_EQ(gs->screen.reports.enemyList.lineCount, gs->unitCount[1]);
  QTest::qWait(20);
  if (!shots.isEmpty()) list->grab().save(shots + "/FormElist.png");
  // Closing the enemy list clears its bit in the side's open-window flags.
  list->close();
  EXPECT_EQ(gs->openWindows[0] & ENEMY_LIST_OPEN_BIT, 0);
}

TEST_F(ReportWindows, FleetListShowsTheSidesFleetsAsATree) {
  window->menuItem("Fleetlistmnu")->trigger();
  auto* w = dynamic_cast<ui::FleetListWindow*>(visibleTopLevel("Formfleetlist"));
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "艦隊一覧");
  EXPECT_EQ(w->size(), ui::twipsSize(4755, 4215));
  // The tree has one root for the side's fleet headquarters, with the fleets as its children.
  ASSERT_EQ(w->tree()->topLevelItemCount(), 1);
  QTreeWidgetItem* top = w->tree()->topLevelItem(0);
  EXPECT_EQ(top->text(0).toStdString(), gs->countryName[0] + "艦隊司令部");
  EXPECT_GT(top->childCount(), 0);
  EXPECT_TRUE(top->child(0)->text(0).startsWith("第 1艦隊"));
  QTest::qWait(20);
  if (!shots.isEmpty()) w->grab().save(shots + "/Formfleetlist.png");
}

TEST_F(ReportWindows, BattleRecordAndResultsTableShowModally) {
  // A hit and a sinking in the log of turn 0.
  const int a = 0, t = UNITS_PER_SIDE;
  logEvent(*gs, 2, a, 1, 1);
  logEvent(*gs, 18, t, 0, 0);
  logEvent(*gs, 7, t, 3, 0);
  // Enemy t + 1 is marked sunk, so the results table's tonnage for side 0 is expected to equal
  // that ship's up[7].
  gs->up[12][t + 1] = 1;
  chooseModal("FireRecmnu", "FormUnitRec", [&](QDialog* w) {
    EXPECT_EQ(w->size(), ui::twipsSize(6195, 5685));
    EXPECT_EQ(w->windowTitle().toStdString(), gs->countryName[0] + "海軍の戦闘記録");
    auto* lines = w->findChild<QListWidget*>("List1");
    ASSERT_NE(lines, nullptr);
    // There are three logged events, and the last line is expected to be the damage summary.
    ASSERT_GE(lines->count(), 3);
    EXPECT_TRUE(lines->item(lines->count() - 1)->text().contains("の損害"));
    // The turn list shows turn 0 padded to two characters.
    EXPECT_EQ(w->findChild<QComboBox*>("TurnList")->currentText(), " 0");
  });
  chooseModal("Senkamnu", "FormMapreport", [&](QDialog* w) {
    EXPECT_EQ(w->size(), ui::twipsSize(5040, 5265));
    EXPECT_EQ(w->windowTitle(), "戦果表");
    EXPECT_EQ(w->findChild<QLabel*>("country_0")->text().toStdString(), gs->countryName[0]);
    // Tonnage labels carry a leading space before the number.
    EXPECT_EQ(w->findChild<QLabel*>("ton_0")->text().toStdString(), " " + std::to_string(gs->up[7][t + 1]));
  });
}

}  // namespace
}  // namespace volcane
