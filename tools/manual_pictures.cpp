// Pictures of the real game in play for the manual, taken with the game's own screenshot
// function: scenario 5 started through the menus, the scenario list and the settings window
// (the first side played here, the second by the computer), then
//   screen_fleet_move.png   a fleet's move order with the reachable hexes marked
//   screen_battle.png       a salvo of main-gun shots at an enemy ship: the shell's arc on the
//                           map, with the fall of the shots before it
//   screen_battle_report.png  the same salvo's report open over the map
//   screen_lists.png        the own ship list and the fleet list beside the map
//   screen_results.png      the war results table the game shows at its end, after the rest
//                           of the game is played by the computer on both sides
// Runs on Qt's offscreen platform unless another is chosen.
//
//   volcane_manual_pictures DIR OUT     DIR: a working directory laid out by qrndatae
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "map/hex_geometry.h"
#include "map/map_drawing.h"
#include "map/viewport.h"
#include "orders/order_menu.h"
#include "state/game_state.h"
#include "ui/main_window.h"
#include "ui/map_size_window.h"
#include "ui/map_view.h"
#include "ui/order_menus.h"
#include "ui/qt_host.h"
#include "ui/screenshot.h"
#include "ui/settings_window.h"
#include "ui/windows.h"
#include "window_driver.h"

using namespace volcane;
using tools::runUntil;
using tools::settle;

namespace {

constexpr int SCENE_MS = 30000;  // the longest a scene may take to come about

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "volcane_manual_pictures: %s\n", what);
  std::exit(1);
}

// The game's host with its sounds replaced by a look at the screen: a gun's report is heard
// while the shell's arc is drawn on the map, before the shot's reports are shown.
class PictureHost : public QtHost {
 public:
  std::function<void()> onSound;
  void playSound(const std::string&) override {
    if (onSound) onSound();
  }
};

class Pictures {
 public:
  Pictures(const QString& dir, const QString& out) : dir_(dir), out_(out) {}

  // Where the game stands, and the end of the program.
  [[noreturn]] void giveUp() {
    if (driver_) std::fprintf(stderr, "%s\n", driver_->progressLine().c_str());
    fail("gave up after three minutes");
  }

  void run() {
    allocateGameState(gs_);
    gs_.random.setFixedSeed(1916);
    window_ = std::make_unique<MainWindow>(gs_, host_, dir_.toStdString());
    if (!window_->startUp("")) fail("the working directory is not laid out (run qrndatae)");
    window_->show();
    settle(200);
    driver_ = std::make_unique<tools::WindowDriver>(*window_, gs_, host_);
    tools::GameSettings settings;  // scenario 5, the first side played here
    settings.search = false;       // every ship shown: the pictures show both fleets
    settings.displayTime = 0;      // reports wait for a click
    if (!driver_->startScenario(settings) || gs_.scenarioNo != 5) fail("scenario 5 did not start");
    idle();
    fleetMove();
    battle();
    lists();
    results();
  }

 private:
  // Waits until the first side's phase takes orders (none given, or a ship chosen).
  void idle() {
    if (!runUntil([&] {
          return (gs_.uiMode == UI_IDLE || gs_.uiMode == UI_UNIT_SELECTED) && gs_.messageBusy == 0 &&
                 gs_.animationBusy == 0;
        }, SCENE_MS))
      fail("the game did not come back to the player");
    settle(100);
  }

  void save(const char* name) {
    settle(150);
    write(name, ui::screenshot(*window_));
  }
  void write(const char* name, const QImage& picture) {
    const QString file = QDir(out_).filePath(QString::fromLatin1(name));
    if (!picture.save(file, "PNG")) fail("a picture could not be written");
    std::printf("%s\n", file.toLocal8Bit().constData());
  }

  // Does what opens the window named `window` and takes the picture once it is up. A modal
  // window is held open for the picture (its own event loop runs meanwhile) and then answered
  // as every other; a window that is not modal is left open.
  // arrange: places the windows for the picture before it is taken.
  void pictureOf(const char* file, const char* window, const std::function<bool(QWidget*)>& wanted,
                 const std::function<void()>& open, const std::function<void()>& arrange = [] {}) {
    bool scheduled = false, taken = false;
    driver_->setInterceptor([&](QWidget* w) {
      if (taken || w->objectName() != QLatin1String(window) || !wanted(w)) return false;
      if (!scheduled) {
        scheduled = true;
        QTimer::singleShot(300, w, [&] {
          arrange();
          save(file);
          taken = true;
        });
      }
      return true;
    });
    open();
    const auto shown = [&] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->objectName() == QLatin1String(window)) return true;
      return false;
    };
    if (!runUntil([&] { return taken || (!scheduled && shown()); }, SCENE_MS)) {
      std::fprintf(stderr, "%s\n", driver_->progressLine().c_str());
      fail("the window for a picture did not open");
    }
    if (!taken) {
      arrange();
      save(file);
    }
    driver_->setInterceptor(nullptr);
  }

  QPoint unitPoint(int u) const {
    const IconImage& icon = gs_.screen.map.unitIcons[u];
    return window_->mapView()->iconRect(icon.left, icon.top).center();
  }
  void pressAt(const QPoint& at, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseMove(window_->mapView(), at);
    QTest::mousePress(window_->mapView(), button, {}, at);
    QTest::mouseRelease(window_->mapView(), button, {}, at);
  }
  void bringIntoViewAndShow(int col, int row) {
    bringIntoView(gs_, col, row);
    redrawMap(gs_);
    window_->refreshFromModel();
    settle(50);
  }
  int cellOf(int col, int row) const { return (row - gs_.viewRow) * gs_.viewCols + (col - gs_.viewCol); }
  void hidePopups() {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->windowType() == Qt::Popup) w->hide();
  }
  void dropSelection() {
    window_->orderMenus()->menu(PopupMenuId::mnupopup1)->hide();
    pressAt(window_->mapView()->cellRect(0).center(), Qt::RightButton);
    hidePopups();
    idle();
  }

  // An own flagship whose fleet can move, its order menu, 艦隊命令 → 艦隊機動.
  void fleetMove() {
    for (int u = 0; u < gs_.unitCount[0]; ++u) {
      if (checkCanMove(gs_, u) != YES) continue;
      bringIntoViewAndShow(gs_.up[0][u], gs_.up[1][u]);
      if (!gs_.screen.map.unitIcons[u].visible) continue;
      pressAt(unitPoint(u));
      if (gs_.uiMode != UI_UNIT_SELECTED) continue;
      QAction* move = window_->orderMenus()->item("popupfleet_move");
      if (move == nullptr || !move->isEnabled()) {
        dropSelection();
        continue;
      }
      window_->orderMenus()->menu(PopupMenuId::mnupopup1)->hide();
      move->trigger();
      if (gs_.uiMode != UI_FLEET_MOVE && gs_.rangeOverlayShown != YES) fail("no fleet move marks");
      // The pointer over a marked hex a few steps ahead, as when choosing where to go.
      int col = gs_.up[0][u], row = gs_.up[1][u];
      for (int step = 0; step < 3; ++step) {
        int c = col, r = row;
        stepHex(c, r, 2);
        if (!onMap(c, r) || gs_.markLayer[r][c] <= 0 || !hexInView(gs_, c, r)) break;
        col = c;
        row = r;
      }
      QTest::mouseMove(window_->mapView(), window_->mapView()->cellRect(cellOf(col, row)).center());
      save("screen_fleet_move.png");
      pressAt(window_->mapView()->cellRect(cellOf(col, row)).center(), Qt::RightButton);
      hidePopups();
      idle();
      return;
    }
    fail("no own fleet could move");
  }

  // An own ship fires its main guns at an enemy ship brought within its range; the picture
  // is taken while the battle report is open.
  void battle() {
    for (int u = 0; u < gs_.unitCount[0]; ++u) {
      if (checkCanFire(gs_, u) != YES) continue;
      bringIntoViewAndShow(gs_.up[0][u], gs_.up[1][u]);
      pressAt(unitPoint(u));
      QAction* fire = window_->orderMenus()->item("popupfire_main");
      if (gs_.uiMode != UI_UNIT_SELECTED || fire == nullptr || !fire->isEnabled()) {
        dropSelection();
        continue;
      }
      window_->orderMenus()->menu(PopupMenuId::mnupopup1)->hide();
      fire->trigger();
      // The enemy's nearest afloat ship, moved to a marked sea hex three or four hexes off.
      const int uc = gs_.up[0][u], ur = gs_.up[1][u];
      int tc = -1, tr = -1;
      for (int r = ur - 4; r <= ur + 4 && tc < 0; ++r)
        for (int c = uc - 4; c <= uc + 4 && tc < 0; ++c)
          if (onMap(c, r) && hexDistance(uc, ur, c, r) >= 3 && gs_.markLayer[r][c] > 0 &&
              gs_.umap[r][c] == 0 && hexInView(gs_, c, r) && gs_.hexmap[r][c][0] != 7 &&
              gs_.hexmap[r][c][0] != 3) {
            tc = c;
            tr = r;
          }
      if (tc < 0) fail("no marked hex for the enemy");
      int e = -1;
      for (int k = 0; k < gs_.unitCount[1] && e < 0; ++k) {
        const int v = UNITS_PER_SIDE + k;
        if (gs_.up[2][v] > 0 && gs_.up[12][v] == 0) e = v;
      }
      if (e < 0) fail("no enemy ship afloat");
      gs_.umap[gs_.up[1][e]][gs_.up[0][e]] = 0;
      gs_.up[0][e] = static_cast<i16>(tc);
      gs_.up[1][e] = static_cast<i16>(tr);
      gs_.umap[tr][tc] = static_cast<i16>(e + 1);
      placeUnitIcons(gs_);
      window_->refreshFromModel();
      settle(50);
      // The questions before the shot are answered yes (a salvo as long as the points
      // last); the report of the shot is held open for the picture.
      // The shell's arc on the map as the guns fire: the picture of the last shot of the
      // salvo, with the fall of the shots before it. Sounds are on for this scene only, and
      // each one repaints the map and takes the picture anew.
      gs_.soundOn = YES;
      QImage firing;
      host_.onSound = [&] {
        if (gs_.screen.fireTraces.pieces.empty()) return;
        window_->refreshFromModel();
        firing = ui::screenshot(*window_);
      };
      // The box is moved down to the map's lower edge, clear of the two ships.
      pictureOf("screen_battle_report.png", "FormText", [](QWidget*) { return true; },
                [&] { pressAt(unitPoint(e)); },
                [&] {
                  QWidget* box = QApplication::activeModalWidget();
                  const QRect map(window_->mapView()->mapToGlobal(QPoint(0, 0)), window_->mapView()->size());
                  if (box != nullptr) box->move(box->x(), map.bottom() - box->height() - 8);
                });
      host_.onSound = nullptr;
      gs_.soundOn = NO;
      if (firing.isNull()) fail("no shell was seen in flight");
      write("screen_battle.png", firing);
      idle();
      dropSelection();
      return;
    }
    fail("no own ship could fire");
  }

  void lists() {
    window_->menuItem("unitlistmnu")->trigger();
    // The fleet list stands beside the main window, clear of the ship list over the map.
    pictureOf("screen_lists.png", "Formfleetlist", [](QWidget*) { return true; },
              [&] { window_->menuItem("Fleetlistmnu")->trigger(); },
              [&] {
                const QRect main = window_->frameGeometry();
                for (QWidget* w : QApplication::topLevelWidgets())
                  if (w->isVisible() && w->objectName() == "Formfleetlist") w->move(main.right() + 16, main.top() + 24);
                  else if (w->isVisible() && w->objectName() == "FormUnitlist") w->move(main.left() + 40, main.top() + 120);
              });
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w != window_.get() && w->isVisible() && w->windowType() != Qt::Popup) w->hide();
  }

  // The rest of the game played by the computer on both sides (through the settings window
  // the menu opens), up to the war results table the game shows at its end.
  void results() {
    window_->menuItem("Settimnuother")->trigger();
    ui::SettingsWindow* s = window_->dialogs()->settingsWindow();
    if (!s->isVisible()) fail("the settings window did not open");
    s->player1Option(1)->click();
    s->timewaitset()->setCurrentIndex(1);  // no reports while the computer plays on
    emit s->timewaitset()->activated(1);
    QTest::mouseClick(s->okButton(), Qt::LeftButton);
    const int shownBefore = gs_.screen.reports.warResults.timesShown;
    pictureOf("screen_results.png", "FormMapreport",
              [&](QWidget*) { return gs_.screen.reports.warResults.timesShown > shownBefore; },
              [] {});
  }

  QString dir_, out_;
  gameState gs_;
  PictureHost host_;
  std::unique_ptr<MainWindow> window_;
  std::unique_ptr<tools::WindowDriver> driver_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: volcane_manual_pictures DIR OUT\n");
    return 2;
  }
  tools::chooseOffscreenPlatform();
  QApplication app(argc, argv);
  const QString out = QDir(QString::fromLocal8Bit(argv[2])).absolutePath();
  QDir().mkpath(out);
  const QString dir = tools::enterWorkingDirectory(argv[1]);
  // A picture whose scene never comes about must not keep the script waiting.
  auto pictures = std::make_unique<Pictures>(dir, out);
  QTimer::singleShot(180000, [&pictures] { pictures->giveUp(); });
  pictures->run();
  return 0;
}
