// Pictures of the real game in play for the manual, taken with the game's own screenshot
// function: scenario 5 started through the menus, the scenario list and the settings window
// (the first side played here, the second by the computer), then
//   screen_fleet_move.png   a fleet's move order with the reachable hexes marked
//   screen_battle.png       a main-gun shot at an enemy ship with the battle report open
//   screen_lists.png        the own ship list and the fleet list beside the map
//   screen_results.png      the war results table
// Runs on Qt's offscreen platform unless another is chosen.
//
//   volcane_manual_pictures DIR OUT     DIR: a working directory laid out by qrndatae
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QListWidget>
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

using namespace volcane;

namespace {

template <typename Done>
bool runUntil(Done done, int ms) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > ms) return false;
    QApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  return true;
}
void settle(int ms) { runUntil([] { return false; }, ms); }

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "volcane_manual_pictures: %s\n", what);
  std::exit(1);
}

class Pictures {
 public:
  Pictures(const QString& dir, const QString& out) : dir_(dir), out_(out) {}

  void run() {
    allocateGameState(gs_);
    gs_.random.setFixedSeed(1916);
    window_ = std::make_unique<MainWindow>(gs_, host_, dir_.toStdString());
    if (!window_->startUp("")) fail("the working directory is not laid out (run qrndatae)");
    window_->show();
    settle(200);
    host_.fireTimer(TimerId::DSPtitleTimer);
    QTest::mouseClick(window_->findChild<QWidget*>("DSPPicture"), Qt::LeftButton);
    window_->mapSizeWindow()->option(3)->click();
    window_->mapSizeWindow()->hide();
    startScenarioFive();
    fleetMove();
    battle();
    lists();
    results();
  }

 private:
  // Answers the questions and closes what opens on its own, like a player who says yes.
  void answerModals() {
    modals_.setInterval(5);
    QObject::connect(&modals_, &QTimer::timeout, [this] {
      QWidget* w = QApplication::activeModalWidget();
      if (w == nullptr || !w->isVisible() || holdModals_) return;
      const QString name = w->objectName();
      if (name == "FormMapsel" && !listed_) {
        auto* list = w->findChild<QListWidget*>("LISTBOX");
        if (list == nullptr || list->count() < 4) return;
        listed_ = true;
        QTimer::singleShot(0, [list, w] {
          QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                            list->visualItemRect(list->item(3)).center());
          QTest::mouseClick(w->findChild<QPushButton*>("Command1"), Qt::LeftButton);
        });
      } else if (name == "FormSETTEI" && !settled_) {
        settled_ = true;
        auto* s = window_->dialogs()->settingsWindow();
        s->sakutekiOption(1)->click();  // every ship shown: the pictures show both fleets
        s->player1Option(0)->click();
        s->player2Option(3)->click();
        s->animeCheck()->setChecked(false);
        s->seCheck()->setChecked(false);
        s->timewaitset()->setCurrentIndex(0);  // reports wait for a click
        emit s->timewaitset()->activated(0);
        QTimer::singleShot(0, [s] { QTest::mouseClick(s->okButton(), Qt::LeftButton); });
      } else if (name == "FormSelect") {
        auto* ok = w->findChild<QPushButton*>("CommandOK");
        QTimer::singleShot(0, ok, [ok] { QTest::mouseClick(ok, Qt::LeftButton); });
      } else if (name == "FormText") {
        auto* b = w->findChild<QPushButton*>("Command1");
        QTimer::singleShot(0, b, [b] { QTest::mouseClick(b, Qt::LeftButton); });
      } else if (name != "FormMapsel" && name != "FormSETTEI") {
        QTimer::singleShot(0, w, [w] { w->close(); });
      }
    });
    modals_.start();
  }

  void startScenarioFive() {
    answerModals();
    window_->menuItem("FILELOAD")->trigger();
    if (!runUntil([&] { return gs_.uiMode != UI_NO_GAME; }, 30000) || gs_.scenarioNo != 5)
      fail("scenario 5 did not start");
    idle();
  }

  // Waits until the first side's phase takes orders (none given, or a ship chosen).
  void idle() {
    if (!runUntil([&] {
          return (gs_.uiMode == UI_IDLE || gs_.uiMode == UI_UNIT_SELECTED) && gs_.messageBusy == 0 &&
                 gs_.animationBusy == 0;
        }, 30000))
      fail("the game did not come back to the player");
    settle(100);
  }

  void save(const char* name) {
    settle(150);
    const QString file = QDir(out_).filePath(QString::fromLatin1(name));
    if (!ui::saveScreenshot(*window_, file)) fail("a picture could not be written");
    std::printf("%s\n", file.toLocal8Bit().constData());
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
  bool choose(const char* item) {
    QAction* a = window_->orderMenus()->item(item);
    if (a == nullptr || !a->isEnabled()) return false;
    a->trigger();
    return true;
  }
  void dropSelection() {
    QMenu* m = window_->orderMenus()->menu(PopupMenuId::mnupopup1);
    m->hide();
    pressAt(window_->mapView()->cellRect(0).center(), Qt::RightButton);
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->windowType() == Qt::Popup) w->hide();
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
      for (QWidget* w : QApplication::topLevelWidgets())
        if (w->windowType() == Qt::Popup) w->hide();
      idle();
      return;
    }
    fail("no own fleet could move");
  }

  // An own battleship fires its main guns at an enemy ship brought within its range.
  void battle() {
    for (int u = 0; u < gs_.unitCount[0]; ++u) {
      if (checkCanFire(gs_, u) != YES) continue;
      bringIntoViewAndShow(gs_.up[0][u], gs_.up[1][u]);
      pressAt(unitPoint(u));
      if (gs_.uiMode != UI_UNIT_SELECTED || !window_->orderMenus()->item("popupfire_main")->isEnabled()) {
        dropSelection();
        continue;
      }
      window_->orderMenus()->menu(PopupMenuId::mnupopup1)->hide();
      choose("popupfire_main");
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
      // The report box stays open for this picture.
      holdModals_ = true;
      pressAt(unitPoint(e));
      if (!runUntil([] {
            QWidget* w = QApplication::activeModalWidget();
            return w != nullptr && w->objectName() == "FormSelect";
          }, 5000))
        fail("the attack was not confirmed");
      QWidget* ask = QApplication::activeModalWidget();
      QTimer::singleShot(0, [ask] { QTest::mouseClick(ask->findChild<QPushButton*>("CommandOK"), Qt::LeftButton); });
      runUntil([] {
        QWidget* w = QApplication::activeModalWidget();
        return w != nullptr && w->objectName() == "FormText";
      }, 10000);
      save("screen_battle.png");
      holdModals_ = false;
      idle();
      dropSelection();
      return;
    }
    fail("no own ship could fire");
  }

  void lists() {
    window_->menuItem("unitlistmnu")->trigger();
    window_->menuItem("Fleetlistmnu")->trigger();
    settle(200);
    save("screen_lists.png");
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w != window_.get() && w->isVisible() && w->windowType() != Qt::Popup) w->hide();
  }

  void results() {
    window_->menuItem("Senkamnu")->trigger();
    settle(200);
    save("screen_results.png");
  }

  QString dir_, out_;
  gameState gs_;
  QtHost host_;
  std::unique_ptr<MainWindow> window_;
  QTimer modals_;
  bool listed_ = false, settled_ = false, holdModals_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: volcane_manual_pictures DIR OUT\n");
    return 2;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QFont font(QStringLiteral("IPAGothic"));
  font.setStyleHint(QFont::TypeWriter);
  QApplication::setFont(font);
  const QString dir = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
  const QString out = QDir(QString::fromLocal8Bit(argv[2])).absolutePath();
  QDir().mkpath(out);
  QDir::setCurrent(dir);
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  // A picture whose scene never comes about must not keep the script waiting.
  QTimer::singleShot(180000, [] { fail("gave up after three minutes"); });
  auto pictures = std::make_unique<Pictures>(dir, out);
  pictures->run();
  return 0;
}
