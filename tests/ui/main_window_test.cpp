// The main window driven by its control names: the title screen, the scroll buttons, the
// world map drag, the map sizes, the menus and the scenario list.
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
#include <QMenuBar>
#include <QRadioButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

#include "map/map_drawing.h"
#include "map/map_layout.h"
#include "map/viewport.h"
#include "map/world_map.h"
#include "shell/credits.h"
#include "state/game_state.h"
#include "ui/display_scale.h"
#include "ui/hand_over_window.h"
#include "ui/main_window.h"
#include "ui/map_size_window.h"
#include "ui/map_view.h"
#include "ui/qt_host.h"
#include "ui/windows.h"
#include "ui/world_map_window.h"

namespace volcane {
namespace {

// One working directory with the scenarios for every test; a title picture is drawn when
// the set-up program has not made one.
QString workingDirectory() {
  static QTemporaryDir dir;
  static const bool prepared = [] {
    QProcess::execute(QStringLiteral(VOLCANE_BINARY_DIR "/qrndatae"), {dir.path()});
    const QString title = dir.filePath("qrntitle.bmp");
    if (!QFile::exists(title)) {
      QImage image(400, 300, QImage::Format_RGB32);
      image.fill(QColor(20, 40, 80));
      image.save(title, "BMP");
    }
    return true;
  }();
  (void)prepared;
  return dir.path();
}

// Runs `action` on the modal window named `name` as soon as it is up.
void whenModal(const QString& name, std::function<void(QWidget*)> action) {
  auto* poll = new QTimer;
  poll->setInterval(10);
  QObject::connect(poll, &QTimer::timeout, [poll, name, action] {
    QWidget* w = QApplication::activeModalWidget();
    if (w == nullptr || w->objectName() != name) return;
    poll->stop();
    poll->deleteLater();
    action(w);
  });
  poll->start();
}

// The remembered display scale, as the map size window stores it.
void rememberScale(double scale) {
  QSettings settings(QStringLiteral("Volcane"), QStringLiteral("volcane"));
  settings.setValue(QStringLiteral("displayScale"), scale);
  settings.sync();
}

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QStandardPaths::setTestModeEnabled(true);
    rememberScale(startScale());
    dir = workingDirectory();
    QDir::setCurrent(dir);
    gs = std::make_unique<gameState>();
    allocateGameState(*gs);
    host = std::make_unique<QtHost>();
    window = std::make_unique<MainWindow>(*gs, *host, dir.toStdString());
    ASSERT_TRUE(window->startUp(""));
    window->show();
  }
  void TearDown() override {
    window.reset();
    host.reset();
    rememberScale(1.0);
  }
  virtual double startScale() const { return 1.0; }

  template <typename T>
  T* find(const char* name) const {
    T* w = window->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }

  // The title text appears (as the title timer does it after 4 s) and the title is clicked.
  void dismissTitle() {
    ASSERT_TRUE(host->fireTimer(TimerId::DSPtitleTimer));
    QTest::mouseClick(find<QWidget>("DSPPicture"), Qt::LeftButton);
    ASSERT_EQ(gs->uiMode, UI_NO_GAME);
  }

  QString dir;
  std::unique_ptr<gameState> gs;
  std::unique_ptr<QtHost> host;
  std::unique_ptr<MainWindow> window;
};

TEST_F(MainWindowTest, TitleClickOnlyWorksOnceTheTitleTextShows) {
  EXPECT_EQ(window->windowTitle(), QStringLiteral("ヴォルカネ for Windows95 Ver. 1.32"));
  EXPECT_EQ(host->timerInterval(TimerId::DSPtitleTimer), 4000);
  auto* picture = find<QWidget>("DSPPicture");
  auto* text = find<QLabel>("DSPtitleTxt");
  EXPECT_TRUE(picture->isVisible());
  EXPECT_FALSE(text->isVisible());

  QTest::mouseClick(picture, Qt::LeftButton);  // too early: nothing happens
  EXPECT_EQ(gs->uiMode, UI_TITLE);
  EXPECT_TRUE(picture->isVisible());

  ASSERT_TRUE(host->fireTimer(TimerId::DSPtitleTimer));
  EXPECT_TRUE(text->isVisible());
  EXPECT_EQ(text->text(), QStringLiteral("ヴォルカネ"));
  EXPECT_FALSE(find<QLabel>("DSPxy")->text().isEmpty());

  QTest::mouseClick(text, Qt::LeftButton);
  EXPECT_EQ(gs->uiMode, UI_NO_GAME);
  EXPECT_FALSE(picture->isVisible());
  EXPECT_FALSE(host->timerRunning(TimerId::DSPtitleTimer));
  // The status lines show what the rules left after fitting the map to the screen.
  EXPECT_EQ(find<QLabel>("DSPxy")->text(), QString::fromStdString(gs->screen.map.dspXy));
  EXPECT_EQ(find<QLabel>("DSPunitinfo")->text(), QString::fromStdString(gs->screen.map.dspUnitinfo));
}

TEST_F(MainWindowTest, MenusFollowTheShellModel) {
  struct Case {
    const char* name;
    bool atStart, afterTitle;
  };
  const Case cases[] = {{"FILE", false, true},          {"FILELOAD", true, true},
                        {"Gamemnu", false, false},      {"MAPSIZE", false, false},
                        {"Setteimnumain", false, false}, {"HELPMNU", true, true}};
  for (const Case& c : cases) EXPECT_EQ(window->menuItem(c.name)->isEnabled(), c.atStart) << c.name;
  EXPECT_EQ(window->menuItem("Nextturnmnu")->text(), QStringLiteral("フェイズ終了(&N)"));
  dismissTitle();
  for (const Case& c : cases) EXPECT_EQ(window->menuItem(c.name)->isEnabled(), c.afterTitle) << c.name;
}

TEST_F(MainWindowTest, EveryScrollButtonMovesTheViewAndThePicturesFollow) {
  dismissTitle();
  gs->uiMode = UI_IDLE;
  MapView* view = window->mapView();
  for (int k = 0; k < DIR_BUTTONS; ++k) {
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
      gs->scrollReqX = static_cast<i16>(DIR_REQUEST_X[k]);
      gs->scrollReqY = static_cast<i16>(DIR_REQUEST_Y[k]);
      if (button == Qt::RightButton) {
        gs->scrollReqX = static_cast<i16>(gs->scrollReqX * ((52 - gs->viewCols) / gs->scrollStepX + 1));
        gs->scrollReqY = static_cast<i16>(gs->scrollReqY * ((54 - gs->viewRows) / gs->scrollStepY + 1));
      }
      const HexPos expected = scrollTarget(*gs);
      QTest::mouseClick(find<QPushButton>(qPrintable(QStringLiteral("DirCommand%1").arg(k))), button);
      EXPECT_EQ(gs->viewCol, expected.col) << k;
      EXPECT_EQ(gs->viewRow, expected.row) << k;
      // Only the cells whose picture changed were drawn again.
      EXPECT_LE(view->cellsDrawnLastSync(), static_cast<int>(gs->screen.map.changedCells.size()) + 0);
      for (int n : {0, gs->viewCols + 1, gs->viewCols * gs->viewRows - 1}) {
        const HexPos hex = cellHex(*gs, n);
        EXPECT_EQ(gs->screen.map.cells[n].picture, cellPicture(*gs, hex.col, hex.row));
        EXPECT_EQ(view->cellRect(n).topLeft(), QPoint(cellLeft(*gs, n) * view->scale() / 15,
                                                      cellTop(*gs, n) * view->scale() / 15));
      }
    }
  }
  EXPECT_NE(find<QLabel>("DSPxy")->text().indexOf("Turn"), -1);
}

TEST_F(MainWindowTest, DraggingTheWorldMapFrameScrollsTheMap) {
  dismissTitle();
  gs->uiMode = UI_IDLE;
  toggleWorldMap(*gs);
  window->refreshFromModel();
  WorldMapWindow* wm = window->worldMapWindow();
  ASSERT_TRUE(wm->isVisible());
  EXPECT_TRUE(wm->windowFlags() & Qt::WindowStaysOnTopHint);
  QWidget* picture = wm->picture();
  const double s = wm->scale();
  EXPECT_EQ(picture->size(), QSize(qRound(157 * s), qRound(162 * s)));

  // Drag the frame to each far corner: the map scrolls exactly to that edge.
  auto drag = [&](QPoint from, QPointF to) {
    QTest::mousePress(picture, Qt::LeftButton, {}, from);
    QMouseEvent move(QEvent::MouseMove, to, picture->mapToGlobal(to), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(picture, &move);
    QTest::mouseRelease(picture, Qt::LeftButton, {}, to.toPoint());
  };
  // Towards the top left the frame moves in whole steps, as far as the pointer went.
  const int startCol = gs->viewCol, startRow = gs->viewRow;
  drag(QPoint(80, 80), QPointF(1, 1));
  EXPECT_LT(gs->viewCol + gs->viewRow, startCol + startRow) << startCol << "," << startRow;
  EXPECT_EQ((startCol - gs->viewCol) % gs->scrollStepX, 0);
  EXPECT_LT(gs->viewRow, gs->scrollStepY);
  drag(QPoint(1, 1), QPointF(156 * s, 161 * s));
  EXPECT_EQ(gs->viewCol, 52 - gs->viewCols);
  EXPECT_EQ(gs->viewRow, 54 - gs->viewRows);
  EXPECT_FALSE(gs->screen.map.worldMap.dragging);
  // The main map shows the new origin.
  EXPECT_EQ(gs->screen.map.cells[0].picture, cellPicture(*gs, gs->viewCol, gs->viewRow));
}

TEST_F(MainWindowTest, EveryMapSizeLaysTheWindowOut) {
  dismissTitle();
  gs->uiMode = UI_IDLE;
  MapSizeForm* form = window->mapSizeWindow();
  MapView* view = window->mapView();
  const double s = view->scale();
  auto px = [s](int twips) { return qRound(twips * s / 15); };
  for (int i = 0; i < MAP_SIZE_OPTIONS; ++i) {
    form->option(i)->click();
    EXPECT_EQ(gs->viewCols, MAP_SIZES[i].cols);
    EXPECT_EQ(gs->viewRows, MAP_SIZES[i].rows);
    const MainWindowLayout& L = gs->screen.map.layout;
    EXPECT_EQ(view->geometry(), QRect(px(L.picture1.left), px(L.picture1.top),
                                      px(L.picture1.width), px(L.picture1.height))) << i;
    EXPECT_EQ(find<QWidget>("DSPmap")->size(), QSize(px(L.dspMap.width), px(L.dspMap.height)));
    EXPECT_EQ(find<QWidget>("DirCommand1")->x(), px(L.dirButtons[1].rect.left));
    const int last = MAP_SIZES[i].cols * MAP_SIZES[i].rows - 1;
    EXPECT_TRUE(gs->screen.map.cells[last].visible);
    EXPECT_EQ(view->cellRect(last).bottomRight(),
              QRect(px(cellLeft(*gs, last)), px(cellTop(*gs, last)), px(480), px(480)).bottomRight());
    if (last + 1 < SCREEN_CELLS) {
      EXPECT_FALSE(gs->screen.map.cells[last + 1].visible);
    }
  }
}

TEST_F(MainWindowTest, NewMapOpensTheScenarioList) {
  dismissTitle();
  bool listed = false;
  whenModal("FormMapsel", [&](QWidget* w) {
    auto* list = w->findChild<QListWidget*>("LISTBOX");
    listed = list != nullptr && list->count() >= 4;
    QTest::mouseClick(w->findChild<QPushButton*>("Command2"), Qt::LeftButton);
  });
  window->menuItem("FILELOAD")->trigger();
  EXPECT_TRUE(listed);
  EXPECT_EQ(gs->uiMode, UI_NO_GAME);
}

TEST_F(MainWindowTest, QuitAsksAndNoKeepsTheWindow) {
  dismissTitle();
  whenModal("", [](QWidget* w) { QTest::mouseClick(w->findChild<QPushButton*>("No"), Qt::LeftButton); });
  window->menuItem("gameend")->trigger();
  EXPECT_FALSE(gs->screen.shell.closeRequested);
  EXPECT_TRUE(window->isVisible());
}

// With VOLCANE_SHOT_DIR set: pictures of the title and of scenario 5's preview on 26 x 22.
TEST_F(MainWindowTest, ScreenshotsWhenAsked) {
  const QString shots = qEnvironmentVariable("VOLCANE_SHOT_DIR");
  if (shots.isEmpty()) GTEST_SKIP() << "VOLCANE_SHOT_DIR not set";
  ASSERT_TRUE(host->fireTimer(TimerId::DSPtitleTimer));
  window->grab().save(shots + "/qtmain-title-grab.png");
  QTest::mouseClick(find<QWidget>("DSPPicture"), Qt::LeftButton);
  window->mapSizeWindow()->option(6)->click();
  whenModal("FormMapsel", [&](QWidget* w) {
    auto* list = w->findChild<QListWidget*>("LISTBOX");
    list->setCurrentRow(3);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(3)).center());
    whenModal("FormSETTEI", [&](QWidget* s) {
      window->refreshFromModel();
      window->grab().save(shots + "/qtmain-scenario5-preview.png");
      s->grab().save(shots + "/qtmain-scenario5-settings.png");
      if (auto* time = s->findChild<QComboBox*>("Timewaitset")) time->setCurrentIndex(2);
      QTest::mouseClick(s->findChild<QPushButton*>("SetteiCommand1"), Qt::LeftButton);
      if (s->isVisible()) s->hide();  // the picture is taken; the game itself is not needed
    });
    QTest::mouseClick(w->findChild<QPushButton*>("Command1"), Qt::LeftButton);
  });
  window->menuItem("FILELOAD")->trigger();
  window->refreshFromModel();
  window->grab().save(shots + "/qtmain-scenario5-after-ok.png");
  toggleWorldMap(*gs);
  window->refreshFromModel();
  window->worldMapWindow()->grab().save(shots + "/qtmain-worldmap.png");
}


// ---- Display scale, layout and window details ------------------------------------------------

// Start-up builds none of the lists, reports and dialogs: each is made the first time the
// rules open it, once, and at the display scale in effect then.
TEST_F(MainWindowTest, ListsAndDialogsAreMadeWhenFirstOpened) {
  const WindowId hostWindows[] = {WindowId::FormUnitlist, WindowId::FormElist, WindowId::Formfleetlist,
                                  WindowId::FormUnitRec,  WindowId::FormMapreport, WindowId::FormUnitinfo,
                                  WindowId::FormPlayer,   WindowId::formMAPSIZE};
  for (WindowId id : hostWindows) EXPECT_EQ(host->windowIfMade(id), nullptr) << static_cast<int>(id);
  for (const char* name : {"FormSelect", "FormText", "FormTextview", "FormMapsel", "FormSETTEI",
                           "FormStaff", "FormVer", "FormUnitlist", "formMAPSIZE"})
    EXPECT_EQ(window->findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;

  host->hideWindow(WindowId::FormUnitlist);  // hiding a window never opened makes nothing
  EXPECT_EQ(host->windowIfMade(WindowId::FormUnitlist), nullptr);
  host->showWindow(WindowId::FormUnitlist);
  QWidget* list = host->windowIfMade(WindowId::FormUnitlist);
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(list->isVisible());
  EXPECT_EQ(host->window(WindowId::FormUnitlist), list);
  host->hideWindow(WindowId::FormUnitlist);
  EXPECT_FALSE(list->isVisible());
  EXPECT_EQ(window->findChildren<QWidget*>(QStringLiteral("FormUnitlist")).size(), 1);

  // Made after the scale changed: built at the new scale.
  window->setDisplayScale(2.0);
  EXPECT_GE(window->dialogs()->window(WindowId::FormMapsel)->width(), 4950 * 2 / 15);
  EXPECT_FALSE(window->mapSizeWindow()->styleSheet().isEmpty());
  EXPECT_EQ(window->findChildren<QWidget*>(QStringLiteral("FormMapsel")).size(), 1);
}

// Started with 2× remembered from an earlier run.
class MainWindowAtTwiceTest : public MainWindowTest {
 protected:
  double startScale() const override { return 2.0; }
};

TEST_F(MainWindowAtTwiceTest, TheRememberedScaleReachesEveryPartOfTheWindowAtStartUp) {
  ASSERT_DOUBLE_EQ(window->displayScale(), 2.0);
  dismissTitle();
  MapView* view = window->mapView();
  EXPECT_DOUBLE_EQ(view->scale(), 2.0);
  EXPECT_DOUBLE_EQ(window->worldMapWindow()->scale(), 2.0);
  const int cols = gs->viewCols, rows = gs->viewRows;
  for (int n : {0, 1, cols, cols + 1, cols * rows - 1}) {
    const CellImage& c = gs->screen.map.cells[n];
    EXPECT_EQ(view->cellRect(n), QRect(c.left * 2 / 15, c.top * 2 / 15, 64, 64)) << n;
  }
  // Texts and marks follow the scale too: menus, the bold title, the option marks.
  EXPECT_DOUBLE_EQ(window->menuBar()->font().pointSizeF(), 18.0);
  for (QAction* top : window->menuBar()->actions()) {
    if (QMenu* menu = top->menu()) {
      EXPECT_DOUBLE_EQ(menu->font().pointSizeF(), 18.0) << menu->objectName().toStdString();
    }
  }
  const QFont title = find<QLabel>("DSPtitleTxt")->font();
  EXPECT_TRUE(title.bold());
  EXPECT_DOUBLE_EQ(title.pointSizeF(), 42.75 * 2);
  EXPECT_FALSE(window->mapSizeWindow()->styleSheet().isEmpty());
  // The map pictures are drawn at 64 pixels, not blown up from 32.
  EXPECT_TRUE(window->pictures().hasLargePicture(2));
  EXPECT_EQ(window->pictures().scaled(2).size(), QSize(64, 64));

  // With VOLCANE_SHOT_DIR set: scenario 5's preview at 2× with its phase text.
  const QString shots = qEnvironmentVariable("VOLCANE_SHOT_DIR");
  if (shots.isEmpty()) return;
  whenModal("FormMapsel", [&](QWidget* w) {
    auto* list = w->findChild<QListWidget*>("LISTBOX");
    list->setCurrentRow(3);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(3)).center());
    whenModal("FormSETTEI", [&](QWidget* s) {
      window->refreshFromModel();
      s->grab().save(shots + "/qtmain-2x-settings.png");
      QTest::mouseClick(s->findChild<QPushButton*>("SetteiCommand1"), Qt::LeftButton);
      if (s->isVisible()) s->hide();
    });
    QTest::mouseClick(w->findChild<QPushButton*>("Command1"), Qt::LeftButton);
  });
  window->menuItem("FILELOAD")->trigger();
  gs->screen.map.dspUnitinfo = "天候 晴     ドイツ大洋艦隊     残存艦艇数   51";
  gs->screen.map.dspXy = " Turn  49  x = 51  y = 53";
  window->refreshFromModel();
  window->grab().save(shots + "/qtmain-2x-scenario5.png");
}

TEST_F(MainWindowTest, TheSizeWindowOffersOnlySizesThatFitTheScreen) {
  dismissTitle();
  MapSizeForm* form = window->mapSizeWindow();
  // The test screen is 1600 x 1200: every size fits at 1×, only the smaller ones at 2×.
  form->sync(1.0);
  for (int i = 0; i < MAP_SIZE_OPTIONS; ++i) EXPECT_TRUE(form->option(i)->isEnabled()) << i;
  form->option(6)->click();  // 26 x 22: too tall for 2×
  EXPECT_FALSE(form->scaleOption(2)->isEnabled());
  EXPECT_TRUE(form->scaleOption(1)->isEnabled());
  form->option(1)->click();
  form->scaleOption(2)->click();
  ASSERT_DOUBLE_EQ(window->displayScale(), 2.0);
  const bool offered[MAP_SIZE_OPTIONS] = {true, true, true, true, false, false, false};
  for (int i = 0; i < MAP_SIZE_OPTIONS; ++i) EXPECT_EQ(form->option(i)->isEnabled(), offered[i]) << i;
  // What is offered fits: the window stays inside the screen.
  form->option(3)->click();
  window->refreshFromModel();
  EXPECT_LE(window->frameGeometry().height(), 1200);
  EXPECT_LE(window->frameGeometry().width(), 1600);
}

// The longest texts of both status lines are shown whole at every size and scale.
TEST_F(MainWindowTest, StatusLinesShowTheirLongestTextsWholeAtEverySize) {
  dismissTitle();
  gs->uiMode = UI_IDLE;
  const std::string longestPhaseText =
      "天候 晴     " + std::string("グランド・フリート") + "     残存艦艇数   51";
  const std::string longestNameLine = "エクセター     0000カウンティ級重巡洋艦（ヨーク型改）";
  auto* xy = find<QLabel>("DSPxy");
  auto* info = find<QLabel>("DSPunitinfo");
  auto fits = [](QLabel* label) {
    return QFontMetrics(label->font()).horizontalAdvance(label->text()) <=
           label->contentsRect().width();
  };
  for (const double scale : {1.0, 2.0}) {
    window->setDisplayScale(scale);
    for (int i = 0; i < MAP_SIZE_OPTIONS; ++i) {
      mapSizeOptionClick(*gs, i);
      for (const std::string& right : {longestPhaseText, longestNameLine}) {
        gs->screen.map.dspXy = " Turn  49  x = 51  y = 53";
        gs->screen.map.dspUnitinfo = right;
        window->refreshFromModel();
        SCOPED_TRACE(testing::Message() << scale << "x size " << i << " " << right);
        EXPECT_TRUE(fits(xy));
        EXPECT_TRUE(fits(info));
        EXPECT_LE(xy->geometry().right(), info->geometry().left());
        EXPECT_LE(info->geometry().right(), find<QWidget>("DSPmap")->width());
      }
    }
  }
}

// The title's two lines, the year line at the left and the credit line at the right, are
// shown whole beside each other, at the first size of the window and at every scale.
TEST_F(MainWindowTest, TitleCreditLinesShowWholeAtEveryScale) {
  auto* xy = find<QLabel>("DSPxy");
  auto* info = find<QLabel>("DSPunitinfo");
  ASSERT_TRUE(host->fireTimer(TimerId::DSPtitleTimer));
  for (const double scale : {1.0, 1.5, 2.0}) {
    SCOPED_TRACE(scale);
    window->setDisplayScale(scale);
    EXPECT_EQ(xy->text(), QString::fromStdString(titleYearLine()));
    EXPECT_EQ(info->text(), QString::fromStdString(titleCreditLine()));
    for (QLabel* label : {xy, info}) {
      EXPECT_LE(QFontMetrics(label->font()).horizontalAdvance(label->text()),
                label->contentsRect().width())
          << label->objectName().toStdString();
    }
    EXPECT_LE(xy->geometry().right(), info->geometry().left());
    EXPECT_LE(info->geometry().right(), find<QWidget>("DSPmap")->width());
  }
}

TEST_F(MainWindowTest, ScrollButtonCaptionsStayLegible) {
  dismissTitle();
  for (int k = 0; k < DIR_BUTTONS; ++k) {
    auto* b = find<QPushButton>(qPrintable(QStringLiteral("DirCommand%1").arg(k)));
    EXPECT_GE(b->font().pointSizeF(), 9.0) << k;
  }
}

// The first title click only lays the window out: no ship of the scenario behind the title
// appears, both status lines stay empty.
TEST_F(MainWindowTest, TitleClickLaysOutWithoutShips) {
  dismissTitle();
  for (const IconImage& icon : gs->screen.map.unitIcons) EXPECT_FALSE(icon.visible);
  EXPECT_TRUE(find<QLabel>("DSPxy")->text().isEmpty());
  EXPECT_TRUE(find<QLabel>("DSPunitinfo")->text().isEmpty());
  MapView* view = window->mapView();
  EXPECT_EQ(view->cellRect(gs->viewCols + 1).topLeft(),
            QPoint(cellLeft(*gs, gs->viewCols + 1) / 15, cellTop(*gs, gs->viewCols + 1) / 15));
}

TEST_F(MainWindowTest, MenuBarCaptionsInTheirOrder) {
  QStringList captions;
  for (QAction* top : window->menuBar()->actions()) {
    captions << top->text();
    if (QMenu* menu = top->menu())
      for (QAction* item : menu->actions()) captions << item->text();
  }
  const QStringList expected = {
      "ﾌｧｲﾙ(&F)",      "新規マップ(&N)",      "ゲームロード(&O)",   "ゲーム保存(&S)",
      "終了(&X)",       "ゲーム(&G)",          "フェイズ終了(&N)",   "味方ユニット一覧(&U)",
      "味方艦隊一覧(&F)", "敵ユニット一覧(&E)",   "ﾒｯｾｰｼﾞﾛｸﾞ(&R)",     "戦闘記録(&F)",
      "戦果表(&K)",     "マップ(&M)",          "全体図(&M)",         "設定(&S)",
      "マップサイズ(&R)", "その他の環境(&O)",     "ヘルプ(&H)",         "ヘルプ(&H)",
      "ﾊﾞｰｼﾞｮﾝ情報(&V)"};
  EXPECT_EQ(captions, expected);
}

// The windows without a control box offer no window button at all and keep their size.
TEST_F(MainWindowTest, WindowsWithoutAControlBoxHaveNoWindowButtons) {
  dismissTitle();
  const Qt::WindowFlags buttons = Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                                  Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint;
  for (WindowId id : {WindowId::FormMapsel, WindowId::FormSETTEI, WindowId::FormPlayer}) {
    QWidget* w = window->dialogs()->window(id);
    if (w == nullptr) w = host->window(id);
    ASSERT_NE(w, nullptr) << static_cast<int>(id);
    static_cast<ui::GameDialog*>(w)->applyDisplayScale();
    EXPECT_FALSE(w->windowFlags() & buttons) << w->objectName().toStdString();
    EXPECT_TRUE(w->windowFlags() & Qt::CustomizeWindowHint) << w->objectName().toStdString();
    EXPECT_EQ(w->minimumSize(), w->maximumSize()) << w->objectName().toStdString();
  }
  const Qt::WindowFlags worldMap = window->worldMapWindow()->windowFlags();
  EXPECT_FALSE(worldMap & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
}

// The settings window stands at the same place at every showing, under the menu bar.
TEST_F(MainWindowTest, SettingsWindowStandsAtTheSamePlaceUnderTheMenuBar) {
  dismissTitle();
  QWidget* settings = window->dialogs()->window(WindowId::FormSETTEI);
  ASSERT_NE(settings, nullptr);
  QRect first;
  for (int showing = 0; showing < 2; ++showing) {
    window->dialogs()->show(WindowId::FormSETTEI);
    QApplication::processEvents();
    if (showing == 0) first = settings->geometry();
    EXPECT_EQ(settings->geometry(), first);
    EXPECT_GE(settings->geometry().top(), window->geometry().top() + window->menuBar()->height());
    settings->hide();
  }
}

}  // namespace
}  // namespace volcane
