#include "ui/main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QCursor>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QPainter>
#include <QPushButton>
#include <QSettings>
#include <QTimer>

#include <algorithm>
#include <cmath>

#include "files/saved_game.h"
#include "game/computer_driver.h"
#include "game/phase_cycle.h"
#include "map/map_drawing.h"
#include "map/map_layout.h"
#include "map/status_line.h"
#include "map/viewport.h"
#include "map/world_map.h"
#include "notice/messages.h"
#include "orders/order_clicks.h"
#include "orders/order_menu.h"
#include "reports/battle_record.h"
#include "reports/fleet_list.h"
#include "reports/ship_lists.h"
#include "reports/war_results.h"
#include "shell/about_windows.h"
#include "shell/quit.h"
#include "shell/scenario_select.h"
#include "shell/settings_window.h"
#include "shell/slot_list.h"
#include "shell/startup_sequence.h"
#include "shell/title_screen.h"
#include "ui/anime_window.h"
#include "ui/display_scale.h"
#include "ui/game_dialog.h"
#include "ui/hand_over_window.h"
#include "ui/map_size_window.h"
#include "ui/map_view.h"
#include "ui/order_menus.h"
#include "ui/qt_host.h"
#include "ui/report_windows.h"
#include "ui/text_view_window.h"
#include "ui/unit_info_window.h"
#include "ui/windows.h"
#include "ui/world_map_window.h"

namespace volcane {

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

// Every menu and item of the menu bar, under its control name, in menu order.
struct MenuEntry {
  const char* name;
  ShellMenuItem ShellMenus::*item;
  bool isMenu;
};
constexpr MenuEntry MENU_ENTRIES[] = {
    {"FILE", &ShellMenus::FILE, true},
    {"FILELOAD", &ShellMenus::FILELOAD, false},
    {"gameload", &ShellMenus::gameload, false},
    {"gamesave", &ShellMenus::gamesave, false},
    {"gameend", &ShellMenus::gameend, false},
    {"Gamemnu", &ShellMenus::Gamemnu, true},
    {"Nextturnmnu", &ShellMenus::Nextturnmnu, false},
    {"unitlistmnu", &ShellMenus::unitlistmnu, false},
    {"Fleetlistmnu", &ShellMenus::Fleetlistmnu, false},
    {"Eunitlistmnu", &ShellMenus::Eunitlistmnu, false},
    {"Reportmnu", &ShellMenus::Reportmnu, false},
    {"FireRecmnu", &ShellMenus::FireRecmnu, false},
    {"Senkamnu", &ShellMenus::Senkamnu, false},
    {"MAPSIZE", &ShellMenus::MAPSIZE, true},
    {"MAPSIZE2", &ShellMenus::MAPSIZE2, false},
    {"Setteimnumain", &ShellMenus::Setteimnumain, true},
    {"Setteimnusize", &ShellMenus::Setteimnusize, false},
    {"Settimnuother", &ShellMenus::Settimnuother, false},
    {"HELPMNU", &ShellMenus::HELPMNU, true},
    {"QRNHELP", &ShellMenus::QRNHELP, false},
    {"QRNver", &ShellMenus::QRNver, false},
};

// The point sizes of the main window's texts.
constexpr double STATUS_POINTS = 9.0;
constexpr double DIR_LARGE_POINTS = 12.0;
// The corner and side buttons' captions: at the status lines' size, the smallest that
// stays legible on a screen.
constexpr double DIR_SMALL_POINTS = 9.0;
constexpr double TITLE_POINTS = 42.75;
// The widest text of the left status line (turn and view origin at their widest), and the
// space kept between the two lines, in twips.
constexpr const char* LONGEST_XY_TEXT = " Turn  49  x = 51  y = 53";
constexpr int STATUS_LINE_GAP = 60;

// The ship the player has selected, marked on the map: the one whose orders are being given
// or whose order menu is up; none while no order is under way (idle, the general menu) or
// once the ship has sunk.
int markedShip(const gameState& gs, bool orderMenuUp) {
  const int u = gs.selUnit;
  if (!isUnitSlot(u) || gs.up[12][static_cast<std::size_t>(u)] != 0) return -1;
  switch (gs.uiMode) {
    case UI_MOVE_TARGET:
    case UI_WEAPON_CHOSEN:
    case UI_UNIT_SELECTED:
    case UI_MOVING:
    case UI_TARGET_MAIN:
    case UI_TARGET_TORPEDO:
    case UI_TARGET_SECONDARY:
    case UI_WAIT_EFFECTS:
    case UI_FLEET_MOVE:
    case UI_FLEET_FIRE: return u;
    default: return orderMenuUp ? u : -1;
  }
}

}  // namespace

// The title picture DSPPicture: qrntitle.bmp on black, scaled without smoothing; a press on
// it (or on its text) goes to the rules.
class TitlePictureBox : public QWidget {
 public:
  explicit TitlePictureBox(QWidget* parent) : QWidget(parent) {
    setObjectName("DSPPicture");
    setAttribute(Qt::WA_OpaquePaintEvent);
  }
  void setPicture(const QPixmap& p) {
    picture_ = p;
    update();
  }
  std::function<void()> onPress;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    if (!picture_.isNull()) p.drawPixmap(0, 0, picture_);
  }
  void mousePressEvent(QMouseEvent*) override {
    if (onPress) onPress();
  }

 private:
  QPixmap picture_;
};

// A scroll button DirCommand(k): reports which mouse button pressed it.
class DirButton : public QPushButton {
 public:
  using QPushButton::QPushButton;
  std::function<void(int button)> onPress;

 protected:
  void mousePressEvent(QMouseEvent* e) override {
    QPushButton::mousePressEvent(e);
    if (onPress) onPress(mouseButtonCode(e->button()));
  }
};

MainWindow::MainWindow(gameState& gs, QtHost& host, const std::filesystem::path& dir)
    : gs_(gs), host_(host), dir_(dir), timers_(gs, &host), scale_(ui::displayScale()) {
  const ui::DisplayScaleHeld held;  // every window built here reads the one scale
  setObjectName("QRNFORM");
  setFont(ui::gameFont(STATUS_POINTS));
  pictures_.setScale(scale_);

  host_.setMainWindow(this);
  host_.setTimerHandlers(&timers_);
  host_.setAfterRulesCall([this] { refreshFromModel(); });
  host_.setWorkingDirectory(QString::fromStdString(dir_.string()));

  // The map area follows the viewport through the map drawing rules.
  setViewportObserver(&mapScreenObserver());

  buildMenus();
  buildMapFrame();

  // The pop-up menus: the order menu beside a ship, the general menu at the pointer.
  orderMenus_ = new OrderMenus(gs_, host_, this, [this] { rulesCalled(); });
  orderMenus_->setPressThrough(mapView_);
  host_.setPopupMenuHandler([this](PopupMenuId id, int x, int y) {
    const QPoint at = x == POPUP_AT_POINTER ? QCursor::pos() : client_->mapToGlobal(QPoint(px(x), px(y)));
    orderMenus_->popup(id, at);
  });
  installOrderMenus();
  installShipLists();
  installComputerPlayer();

  // The lists and reports, each made when the rules first open it.
  auto after = [this] { rulesCalled(); };
  host_.registerWindow(WindowId::FormUnitlist, [this, after] { return new ui::ShipListWindow(gs_, host_, true, this, after); });
  host_.registerWindow(WindowId::FormElist, [this, after] { return new ui::ShipListWindow(gs_, host_, false, this, after); });
  host_.registerWindow(WindowId::Formfleetlist, [this, after] { return new ui::FleetListWindow(gs_, host_, this, after); });
  host_.registerWindow(WindowId::FormUnitRec, [this] { return new ui::BattleRecordWindow(gs_, this); });
  host_.registerWindow(WindowId::FormMapreport, [this] { return new ui::WarResultsWindow(gs_, this); });
  host_.registerWindow(WindowId::FormUnitinfo, [this] { return unitInfo_ = new ui::UnitInfoWindow(gs_, this, dir_); });

  // The remembered scale reaches every part of the window before anything is laid out.
  mapView_->setScale(scale_);

  worldMap_ = new WorldMapWindow(gs_, this);
  worldMap_->setScale(scale_);
  connect(worldMap_, &WorldMapWindow::rulesCalled, this, [this] { rulesCalled(); });
  host_.registerWindow(WindowId::WmapForm, worldMap_);

  host_.registerWindow(WindowId::formMAPSIZE, [this] { return mapSizeWindow(); });

  dialogs_ = new ui::GameWindows(this, gs_, host_);
  dialogs_->setWorkingDirectory(dir_);
  dialogs_->setIconSink(this);
  host_.setDialogs(dialogs_);
  // The message log closed with its close box no longer counts as open for the side.
  connect(dialogs_, &ui::GameWindows::messageLogClosed, this, [this] {
    messageLogClosed(gs_, host_);
    rulesCalled();
  });

  // The hand-over window, opened modally by the rules at a phase end.
  host_.registerWindow(WindowId::FormPlayer, [this] { return new ui::HandOverWindow(this, gs_, host_); });

  // Windows of the game's other parts change the model too; follow them promptly.
  auto* follow = new QTimer(this);
  follow->setObjectName("ModelFollowTimer");
  connect(follow, &QTimer::timeout, this, [this] { refreshFromModel(); });
  follow->start(50);

  refreshFromModel();
}

MapSizeForm* MainWindow::mapSizeWindow() {
  if (sizeWindow_ == nullptr) {
    const ui::DisplayScaleHeld held;  // built at the scale the settings hold now
    sizeWindow_ = new MapSizeForm(gs_, this);
    connect(sizeWindow_, &MapSizeForm::rulesCalled, this, [this] { rulesCalled(); });
    connect(sizeWindow_, &MapSizeForm::scaleChosen, this, [this](double s) { setDisplayScale(s); });
  }
  return sizeWindow_;
}

MainWindow::~MainWindow() {
  host_.setAfterRulesCall({});
  host_.setTimerHandlers(nullptr);
  host_.setDialogs(nullptr);
  setViewportObserver(nullptr);
}

bool MainWindow::startUp(const std::string& commandLine) {
  const ui::DisplayScaleHeld held;
  const bool ok = runStartup(gs_, host_, commandLine, dir_, this);
  rulesCalled();
  return ok;
}

QAction* MainWindow::menuItem(const char* name) const {
  const auto it = actions_.find(name);
  return it == actions_.end() ? nullptr : it->second;
}

void MainWindow::buildMenus() {
  QMenu* current = nullptr;
  for (const MenuEntry& e : MENU_ENTRIES) {
    const ShellMenuItem& item = gs_.screen.shell.menus.*(e.item);
    if (e.isMenu) {
      current = menuBar()->addMenu(qs(item.caption));
      current->setObjectName(e.name);
      current->menuAction()->setObjectName(e.name);
      menus_[e.name] = current;
      actions_[e.name] = current->menuAction();
      continue;
    }
    QAction* a = current->addAction(qs(item.caption));
    a->setObjectName(e.name);
    const std::string name = e.name;
    connect(a, &QAction::triggered, this, [this, name] { menuCommand(name); });
    actions_[e.name] = a;
  }
  applyMenuFonts();
  refreshMenus();
}

void MainWindow::applyMenuFonts() {
  // The menu bar and its drop-down menus in the game's font at the display scale.
  const QFont font = ui::gameFont(STATUS_POINTS);
  menuBar()->setFont(font);
  for (auto& [name, menu] : menus_) menu->setFont(font);
}

void MainWindow::refreshMenus() {
  for (const MenuEntry& e : MENU_ENTRIES) {
    const ShellMenuItem& item = gs_.screen.shell.menus.*(e.item);
    QAction* a = actions_[e.name];
    const QString caption = qs(item.caption);
    if (a->text() != caption) a->setText(caption);
    if (a->isEnabled() != item.enabled) a->setEnabled(item.enabled);
    if (a->isVisible() != item.visible) a->setVisible(item.visible);
  }
}

void MainWindow::menuCommand(const std::string& name) {
  if (name == "FILELOAD") {
    openNewMapList(gs_, host_, dir_);
  } else if (name == "gameload" || name == "gamesave") {
    openSlotList(gs_, host_, name == "gamesave", dir_);
  } else if (name == "gameend") {
    requestQuit(gs_, host_, QuitFrom::Menu);
  } else if (name == "Nextturnmnu") {
    userEndsPhase(gs_, host_);
  } else if (name == "Reportmnu") {
    toggleMessageLog(gs_, host_);
  } else if (name == "unitlistmnu") {
    showOwnList(gs_, host_);
  } else if (name == "Fleetlistmnu") {
    showFleetList(gs_, host_);
  } else if (name == "Eunitlistmnu") {
    showEnemyList(gs_, host_, -1);
  } else if (name == "FireRecmnu") {
    showBattleRecord(gs_, host_, "TURN");
  } else if (name == "Senkamnu") {
    showWarResults(gs_, host_);
  } else if (name == "MAPSIZE2") {
    toggleWorldMap(gs_);
  } else if (name == "Setteimnusize") {
    openMapSizeWindow(gs_);
    rulesCalled();
    mapSizeWindow()->sync(scale_);
    sizeWindow_->exec();
  } else if (name == "Settimnuother") {
    openSettingsFromMenu(gs_, host_);
  } else if (name == "QRNHELP") {
    openHelp(gs_, host_);
  } else if (name == "QRNver") {
    openVersionWindow(gs_, host_, loginPlayerName());
  }
  // Loading and saving belong to the rules of a running game; their items stay without
  // effect until those rules are part of the program.
  rulesCalled();
}

void MainWindow::buildMapFrame() {
  client_ = new QWidget(this);
  client_->setObjectName("QRNFORMclient");
  client_->setMouseTracking(true);
  client_->installEventFilter(this);
  setCentralWidget(client_);

  dspMap_ = new QFrame(client_);
  dspMap_->setObjectName("DSPmap");
  dspMap_->setAutoFillBackground(true);
  QPalette pal = dspMap_->palette();
  pal.setColor(QPalette::Window, QColor(64, 64, 64));
  dspMap_->setPalette(pal);
  dspMap_->setMouseTracking(true);
  dspMap_->installEventFilter(this);

  mapView_ = new MapView(gs_.screen.map, pictures_, dspMap_);
  mapView_->setFireTraces(&gs_.screen.fireTraces);
  connect(mapView_, &MapView::cellMoved, this, [this](int n, int buttons) {
    cellMouseMove(gs_, n, buttons);
    rulesCalled();
  });
  connect(mapView_, &MapView::portMoved, this, [this](int k, int buttons) {
    portMouseMove(gs_, k, buttons);
    rulesCalled();
  });
  connect(mapView_, &MapView::unitMoved, this, [this](int u, int buttons) {
    unitMouseMove(gs_, u, buttons);
    rulesCalled();
  });
  connect(mapView_, &MapView::cellPressed, this, [this](int n, int button) {
    cellMouseDown(gs_, host_, n, button);
    rulesCalled();
  });
  connect(mapView_, &MapView::portPressed, this, [this](int k, int button) {
    portMouseDown(gs_, host_, k, button);
    rulesCalled();
  });
  connect(mapView_, &MapView::unitPressed, this, [this](int u, int button) {
    unitMouseDown(gs_, host_, u, button);
    rulesCalled();
  });

  for (int k = 0; k < SCREEN_DIR_BUTTONS; ++k) {
    auto* b = new DirButton(QString::fromUtf8(DIR_CAPTIONS[k]), dspMap_);
    b->setObjectName(QStringLiteral("DirCommand%1").arg(k));
    b->setFocusPolicy(Qt::NoFocus);
    b->onPress = [this, k](int button) {
      dirCommandMouseDown(gs_, k, button);
      rulesCalled();
    };
    dirButtons_[k] = b;
  }

  auto makeLabel = [this](const char* name) {
    auto* l = new QLabel(dspMap_);
    l->setObjectName(name);
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, QColor(64, 64, 64));
    p.setColor(QPalette::WindowText, Qt::white);
    l->setPalette(p);
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return l;
  };
  dspXy_ = makeLabel("DSPxy");
  dspUnitinfo_ = makeLabel("DSPunitinfo");

  dspPicture_ = new TitlePictureBox(dspMap_);
  dspPicture_->onPress = [this] {
    onTitleClick(gs_, host_);
    rulesCalled();
  };
  dspPicture_->hide();
  dspTitleTxt_ = new QLabel(dspPicture_);
  dspTitleTxt_->setObjectName("DSPtitleTxt");
  dspTitleTxt_->setAttribute(Qt::WA_TranslucentBackground);
  dspTitleTxt_->setAutoFillBackground(false);
  dspTitleTxt_->setAlignment(Qt::AlignCenter);
  dspTitleTxt_->installEventFilter(this);
  dspTitleTxt_->hide();

  // FormAnime: a ship's firing or sinking strip beside its hex, shown modally by the rules
  // while FormAnime's timer steps the frames.
  auto* anime = new ui::AnimeWindow(this, gs_, dir_);
  host_.registerWindow(WindowId::FormAnime, anime);
  host_.setAnimationView([anime](int, int) { anime->follow(); }, [anime] { anime->hide(); });
}

int MainWindow::px(int twips) const {
  return static_cast<int>(std::lround(twips * scale_ / ui::TWIPS_PER_PIXEL));
}

QRect MainWindow::px(const ScreenRect& r) const {
  return QRect(px(r.left), px(r.top), px(r.width), px(r.height));
}

void MainWindow::fitCaption(QPushButton* button, const DirButtonImage& image) {
  // The design font, made smaller only when the caption would not fit the button.
  const QString caption = qs(image.caption);
  QFont font = ui::gameFont(image.largeFont ? DIR_LARGE_POINTS : DIR_SMALL_POINTS, image.largeFont);
  font.setItalic(image.largeFont);
  const QSize room = button->size() - QSize(4, 2);
  for (int i = 0; i < 20; ++i) {
    const QFontMetrics fm(font);
    const QRect need = fm.boundingRect(caption.trimmed());
    if (need.width() <= room.width() && fm.height() <= room.height()) break;
    if (font.pointSizeF() <= 4.0) break;
    font.setPointSizeF(font.pointSizeF() * 0.85);
  }
  button->setFont(font);
  if (button->text() != caption) button->setText(caption);
}

void MainWindow::applyLayout() {
  const MainWindowLayout& L = gs_.screen.map.layout;
  if (L.viewCols == 0) {
    dspMap_->hide();
    client_->setFixedSize(px(12000), px(9000));
    return;
  }
  dspMap_->setGeometry(px(L.dspMap));
  mapView_->setGeometry(px(L.picture1));
  for (int k = 0; k < SCREEN_DIR_BUTTONS; ++k) {
    dirButtons_[k]->setGeometry(px(L.dirButtons[k].rect));
    fitCaption(dirButtons_[k], L.dirButtons[k]);
  }
  fitStatusLines();
  // The client area holds the frame exactly.
  client_->setFixedSize(px(L.dspMap.left + L.dspMap.width), px(L.dspMap.top + L.dspMap.height));
  adjustSize();
  setFixedSize(sizeHint());
  move(px(L.window.left), px(L.window.top));
}

void MainWindow::fitStatusLines() {
  const MainWindowLayout& L = gs_.screen.map.layout;
  if (L.viewCols == 0) return;
  // The two lines share the width between the left line's left edge and the right line's
  // right edge. The left line keeps the room of its longest text of a game (so it never
  // jumps), or of a longer text it shows now (the title's year line); the right line takes
  // the rest. When the two texts need more than the window is wide, both are set in a
  // smaller size of the font until they fit completely.
  const int start = px(L.dspXy.left);
  const int end = px(L.dspUnitinfo.left + L.dspUnitinfo.width);
  const int room = end - start - px(STATUS_LINE_GAP);
  const QString xy = dspXy_->text(), info = dspUnitinfo_->text();
  const int margins = 2 * dspXy_->margin() + 2;
  auto need = [margins](const QFont& font, const QString& text) {
    return QFontMetrics(font).horizontalAdvance(text) + margins;
  };
  auto needLeft = [&need, &xy](const QFont& font) {
    return std::max(need(font, QString::fromLatin1(LONGEST_XY_TEXT)), need(font, xy));
  };
  QFont font = ui::gameFont(STATUS_POINTS);
  int left = needLeft(font);
  int right = need(font, info);
  for (int i = 0; i < 40 && left + right > room && font.pointSizeF() > 3.0; ++i) {
    font.setPointSizeF(font.pointSizeF() * 0.95);
    left = needLeft(font);
    right = need(font, info);
  }
  const int top = px(L.dspXy.top), height = px(L.dspXy.height);
  const int rightWidth = std::max(0, room - left);
  if (dspXy_->font() != font) dspXy_->setFont(font);
  if (dspUnitinfo_->font() != font) dspUnitinfo_->setFont(font);
  dspXy_->setGeometry(start, top, left, height);
  dspUnitinfo_->setGeometry(end - rightWidth, px(L.dspUnitinfo.top), rightWidth,
                            px(L.dspUnitinfo.height));
}

void MainWindow::refreshTitle() {
  const ShellScreen& shell = gs_.screen.shell;
  if (!shell.title.visible) {
    dspPicture_->hide();
    return;
  }
  const int width = titlePixmap_.isNull() ? px(gs_.screen.map.layout.picture1.width)
                                          : static_cast<int>(std::lround(titlePixmap_.width() * scale_));
  dspPicture_->setGeometry(px(shell.title.left), px(shell.title.top), width, px(shell.title.height));
  dspPicture_->setPicture(PictureSet::crisp(titlePixmap_, scale_));
  // White bold text straight on the picture; the palette and font carry it at every scale.
  QFont font = ui::gameFont(TITLE_POINTS, true);
  font.setWeight(QFont::Bold);
  dspTitleTxt_->setFont(font);
  QPalette palette = dspTitleTxt_->palette();
  palette.setColor(QPalette::WindowText, Qt::white);
  dspTitleTxt_->setPalette(palette);
  dspTitleTxt_->setText(qs(shell.titleLabel.caption));
  dspTitleTxt_->setGeometry(0, px(shell.titleLabel.top), width, px(shell.titleLabel.height));
  dspTitleTxt_->setVisible(shell.titleLabel.visible);
  dspPicture_->show();
  dspPicture_->raise();
}

void MainWindow::loadPictures() {
  pictures_.load(QString::fromStdString(dir_.string()));
  pictures_.setScale(scale_);
  titlePixmap_ = QPixmap(QString::fromStdString((dir_ / gs_.screen.shell.title.pictureFile).string()));
  const QCursor cursor = ui::gameCursor();
  setCursor(cursor);
  worldMap_->setCursor(cursor);
  if (sizeWindow_ != nullptr) sizeWindow_->setCursor(cursor);
  mapView_->sync(true);
}

void MainWindow::refreshFromModel() {
  if (refreshing_) return;
  refreshing_ = true;
  // An open information window takes another ship's values in place.
  if (unitInfo_ && unitInfo_->isVisible()) unitInfo_->fromModel();
  ShellScreen& shell = gs_.screen.shell;
  const MapScreen& map = gs_.screen.map;

  if (shell.loadPicturesRequested) {
    loadPictures();
    shell.loadPicturesRequested = false;
  }
  const QString caption = qs(shell.caption);
  if (windowTitle() != caption) setWindowTitle(caption);
  refreshMenus();

  mapView_->setSelectedShip(
      markedShip(gs_, orderMenus_ != nullptr && orderMenus_->menu(PopupMenuId::mnupopup1)->isVisible()));
  if (map.layout.changedAt != laidOutAt_ || scale_ != laidOutScale_ ||
      map.layout.viewCols != laidOutCols_ || map.layout.viewRows != laidOutRows_) {
    applyLayout();
    laidOutAt_ = map.layout.changedAt;
    laidOutScale_ = scale_;
    laidOutCols_ = map.layout.viewCols;
    laidOutRows_ = map.layout.viewRows;
    mapView_->sync(true);
  } else {
    mapView_->sync();
  }
  dspMap_->setVisible(map.layout.viewCols != 0 && map.layout.dspMapVisible);
  mapView_->setVisible(map.picture1Visible && shell.mapViewVisible);

  const QString xy = qs(map.dspXy), info = qs(map.dspUnitinfo);
  if (dspXy_->text() != xy) dspXy_->setText(xy);
  if (dspUnitinfo_->text() != info) dspUnitinfo_->setText(info);
  fitStatusLines();

  refreshTitle();
  worldMap_->sync();

  if (shell.closeRequested && !closing_) {
    closing_ = true;
    refreshing_ = false;
    QTimer::singleShot(0, this, [this] { close(); });
    return;
  }
  refreshing_ = false;
}

void MainWindow::rulesCalled() {
  refreshFromModel();
  if (orderMenus_ && orderMenus_->followMenuRequests()) refreshFromModel();
  if (dialogs_) dialogs_->refreshAll();
}

void MainWindow::setDisplayScale(double scale) {
  if (scale != 1.0 && scale != 1.5 && scale != 2.0) scale = 1.0;
  QSettings settings(QStringLiteral("Volcane"), QStringLiteral("volcane"));
  settings.setValue(QStringLiteral("displayScale"), scale);
  settings.sync();
  scale_ = scale;
  setFont(ui::gameFont(STATUS_POINTS));
  applyMenuFonts();
  pictures_.setScale(scale);
  mapView_->setScale(scale);
  worldMap_->setScale(scale);
  if (sizeWindow_ != nullptr) sizeWindow_->applyScale(scale);
  if (dialogs_) dialogs_->applyDisplayScale();
  refreshFromModel();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == dspTitleTxt_ && event->type() == QEvent::MouseButtonPress) {
    onTitleClick(gs_, host_);
    rulesCalled();
    return true;
  }
  if ((watched == client_ || watched == dspMap_) && event->type() == QEvent::MouseMove &&
      gs_.worldMapShown != 0) {
    mainWindowMouseMove(gs_);
    if (gs_.screen.map.worldMap.visible) worldMap_->raise();
  }
  return QMainWindow::eventFilter(watched, event);
}

void MainWindow::hideAllShipIcons() {
  MapScreen& screen = gs_.screen.map;
  beginScreenChange(screen);
  parkAllShipIcons(screen);
}

void MainWindow::setShipIconPicture(int unit, int picture) {
  if (unit < 0 || unit >= SCREEN_UNIT_ICONS) return;
  gs_.screen.map.unitIcons[static_cast<std::size_t>(unit)].picture = picture;
}

void MainWindow::setPortIconPicture(int picture) {
  for (IconImage& icon : gs_.screen.map.portIcons) icon.picture = picture;
}

void MainWindow::recordWindowPlace() {
  ShellScreen& shell = gs_.screen.shell;
  const Qt::WindowStates state = windowState();
  shell.mainWindowState = (state & Qt::WindowMinimized) ? MainWindowState::Minimised
                          : (state & (Qt::WindowMaximized | Qt::WindowFullScreen))
                              ? MainWindowState::Maximised
                              : MainWindowState::Normal;
  if (shell.mainWindowState != MainWindowState::Normal) return;
  // Twips of the game's geometry: the other windows are centred on this one.
  const auto twips = [this](int pixels) {
    return static_cast<int>(std::lround(pixels * ui::TWIPS_PER_PIXEL / scale_));
  };
  const QRect frame = frameGeometry();
  shell.mainLeft = twips(frame.left());
  shell.mainTop = twips(frame.top());
  shell.mainWidth = twips(frame.width());
  shell.mainHeight = twips(frame.height());
}

void MainWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::WindowStateChange) recordWindowPlace();
  QMainWindow::changeEvent(event);
}

void MainWindow::moveEvent(QMoveEvent* event) {
  QMainWindow::moveEvent(event);
  recordWindowPlace();
}

void MainWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  recordWindowPlace();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (closing_ || gs_.screen.shell.closeRequested) {
    closing_ = true;
    event->accept();
    worldMap_->hide();
    return;
  }
  // The close box asks like "終了(&X)"; the rules close the window when the answer is yes.
  const bool quit = requestQuit(gs_, host_, QuitFrom::CloseBox);
  if (quit) {
    closing_ = true;
    worldMap_->hide();
    event->accept();
  } else {
    event->ignore();
  }
  rulesCalled();
}

}  // namespace volcane
