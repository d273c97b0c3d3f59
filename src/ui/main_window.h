// The main window QRNFORM: menus, the dark grey map frame DSPmap with the map area, the
// eight scroll buttons, the two status lines and the title picture. It paints what the rules
// left in the screen model and turns mouse presses and menu commands into calls of the
// rules, refreshing itself from the model after each.
#pragma once

#include <QMainWindow>
#include <QPixmap>

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

#include "files/scenario_reader.h"
#include "screen/map_screen.h"
#include "shell/timer_dispatch.h"
#include "state/game_state.h"
#include "ui/picture_set.h"

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;

namespace volcane {

class QtHost;
class MapView;
class OrderMenus;
class WorldMapWindow;
namespace ui {
class UnitInfoWindow;
}
class MapSizeForm;
class TitlePictureBox;
namespace ui {
class GameWindows;
}

class MainWindow : public QMainWindow, private ScenarioIconSink {
  Q_OBJECT

 public:
  // The window takes the game state and the host for its lifetime; dir is the working
  // directory with the pictures, sounds and scenarios.
  MainWindow(gameState& gs, QtHost& host, const std::filesystem::path& dir = ".");
  ~MainWindow() override;

  // The start-up sequence of the rules with this window's host; false when the program is
  // to end at once (first run: the set-up program was started).
  bool startUp(const std::string& commandLine);

  // Follows the screen model: caption, menus, layout, map, status lines, title, tool windows.
  void refreshFromModel();

  // The player's display scale (1, 1.5 or 2); remembered between runs.
  void setDisplayScale(double scale);
  double displayScale() const { return scale_; }

  TimerDispatch& timers() { return timers_; }
  MapView* mapView() const { return mapView_; }
  OrderMenus* orderMenus() const { return orderMenus_; }
  WorldMapWindow* worldMapWindow() const { return worldMap_; }
  MapSizeForm* mapSizeWindow();  // made the first time it is needed
  ui::GameWindows* dialogs() const { return dialogs_; }
  QAction* menuItem(const char* name) const;
  const PictureSet& pictures() const { return pictures_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // ScenarioIconSink: reading a scenario hides and parks every ship icon of the map model
  // (so no icon of the previous game stays on the preview) and gives the icons their
  // pictures.
  void hideAllShipIcons() override;
  void setShipIconPicture(int unit, int picture) override;
  void setPortIconPicture(int picture) override;

  void buildMenus();
  void buildMapFrame();
  void refreshMenus();
  void applyMenuFonts();
  void applyLayout();
  void refreshTitle();
  void fitStatusLines();  // the two status lines share the window's width by their texts
  void loadPictures();
  void rulesCalled();  // after every call into the rules
  void recordWindowPlace();  // where the window stands and how, into the screen model
  QRect px(const ScreenRect& r) const;
  int px(int twips) const;
  void fitCaption(QPushButton* button, const DirButtonImage& image);
  void menuCommand(const std::string& name);

  gameState& gs_;
  QtHost& host_;
  std::filesystem::path dir_;
  TimerDispatch timers_;
  PictureSet pictures_;
  double scale_ = 1.0;

  QWidget* client_ = nullptr;
  QFrame* dspMap_ = nullptr;
  MapView* mapView_ = nullptr;
  OrderMenus* orderMenus_ = nullptr;
  std::array<QPushButton*, SCREEN_DIR_BUTTONS> dirButtons_{};
  QLabel* dspXy_ = nullptr;
  QLabel* dspUnitinfo_ = nullptr;
  TitlePictureBox* dspPicture_ = nullptr;
  QLabel* dspTitleTxt_ = nullptr;
  QLabel* animePicture_ = nullptr;
  WorldMapWindow* worldMap_ = nullptr;
  ui::UnitInfoWindow* unitInfo_ = nullptr;
  MapSizeForm* sizeWindow_ = nullptr;
  ui::GameWindows* dialogs_ = nullptr;

  std::map<std::string, QAction*> actions_;
  std::map<std::string, QMenu*> menus_;
  std::uint64_t laidOutAt_ = ~std::uint64_t{0};
  double laidOutScale_ = 0;
  int laidOutCols_ = -1, laidOutRows_ = -1;
  QPixmap titlePixmap_;
  bool refreshing_ = false;
  bool closing_ = false;
};

}  // namespace volcane
