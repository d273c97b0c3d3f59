// The map view repaints only what changed, after a scroll moves the pixels it already shows,
// and copies hexes it has composed before from its terrain cache: whatever happens, the
// window must show exactly what a new view paints of the same model from the pictures.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPicture>
#include <QPixmap>
#include <QScreen>
#include <QTemporaryDir>

#include <memory>
#include <string>
#include <vector>

#include "art/map_pictures.h"
#include "combat/attack.h"
#include "combat/weapons.h"
#include "map/map_drawing.h"
#include "map/viewport.h"
#include "state/game_state.h"
#include "ui/map_view.h"
#include "ui/picture_set.h"

namespace volcane {
namespace {

QString pictureDir() {
  static QTemporaryDir dir;
  static const bool written = [] {
    std::string error;
    return art::writeMapPictures(dir.path().toStdString(), &error);
  }();
  EXPECT_TRUE(written);
  return dir.path();
}

// A sea with land in stripes and islands, ships of both sides every few hexes with search
// off, so that every scroll brings new terrain, ships and marks into view.
std::unique_ptr<gameState> busySea() {
  auto gs = std::make_unique<gameState>();
  allocateGameState(*gs);
  gameState& g = *gs;
  g.unitName.assign(UNIT_SLOTS, "");
  for (int row = 0; row < MAP_ROWS; ++row)
    for (int col = 0; col < MAP_COLS; ++col) {
      const int v = (col * 7 + row * 3) % 11 == 0 ? 7 : (row % 9 == 4 && col % 5 < 2 ? 7 : 2);
      g.hexmap[row][col][0] = static_cast<i16>(v);
      g.hexmap[row][col][1] = static_cast<i16>(v);
    }
  g.controller = {YES, YES};
  g.userSide = 0;
  g.phaseSide = 0;
  g.searchOn = NO;
  g.uiMode = UI_IDLE;
  g.unitCount = {UNITS_PER_SIDE, UNITS_PER_SIDE};
  g.shipsLeft = {UNITS_PER_SIDE, UNITS_PER_SIDE};
  int placed = 0;
  for (int row = 1; row < MAP_ROWS && placed < UNIT_SLOTS; row += 2)
    for (int col = (row / 2) % 3; col < MAP_COLS && placed < UNIT_SLOTS; col += 3) {
      if (g.hexmap[row][col][0] != 2) continue;
      const int u = placed++;
      g.up[0][u] = static_cast<i16>(col);
      g.up[1][u] = static_cast<i16>(row);
      g.up[2][u] = static_cast<i16>(20 + u % 20);
      g.up[16][u] = u % 4 == 0 ? 1 : 0;
      g.umap[row][col] = static_cast<i16>(u + 1);
      if (u % 5 == 0) g.watermap[row][col] = 1;
    }
  setViewportObserver(&mapScreenObserver());
  setMapSize(g, 26, 22);
  g.viewCol = 0;
  g.viewRow = 0;
  redrawMap(g);
  return gs;
}

class MapViewTest : public ::testing::TestWithParam<double> {
 protected:
  void SetUp() override {
    gs = busySea();
    pictures.load(pictureDir());
    pictures.setScale(GetParam());
    view = std::make_unique<MapView>(gs->screen.map, pictures);
    view->setFireTraces(&gs->screen.fireTraces);
    view->setScale(GetParam());
    const ScreenRect& r = gs->screen.map.layout.picture1;
    view->resize(view->px(r.width), view->px(r.height));
    view->show();
    settle(true);
  }
  void TearDown() override { setViewportObserver(nullptr); }

  void settle(bool all = false) {
    view->sync(all);
    QApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    QApplication::processEvents();
  }
  // What the window holds against a paint of the whole view from the model.
  void expectWindowShowsTheModel(const char* after) {
    expectShowsTheModel(view->screen()->grabWindow(view->winId()).toImage(), after);
  }
  void expectShowsTheModel(const QImage& image, const char* after) {
    const QImage shown = image.convertToFormat(QImage::Format_RGB32);
    MapView other(gs->screen.map, pictures);
    other.setFireTraces(&gs->screen.fireTraces);
    other.setSelectedShip(view->selectedShip());
    other.setScale(GetParam());
    other.resize(view->size());
    const QImage fresh = other.grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), fresh.size()) << after;
    int differing = 0;
    QPoint first(-1, -1);
    for (int y = 0; y < fresh.height(); ++y)
      for (int x = 0; x < fresh.width(); ++x)
        if (shown.pixel(x, y) != fresh.pixel(x, y) && differing++ == 0) first = QPoint(x, y);
    EXPECT_EQ(differing, 0) << after << ": first at " << first.x() << "," << first.y();
  }
  void scroll(int x, int y) {
    gs->scrollReqX = static_cast<i16>(x);
    gs->scrollReqY = static_cast<i16>(y);
    scrollView(*gs);
    settle();
  }

  std::unique_ptr<gameState> gs;
  PictureSet pictures;
  std::unique_ptr<MapView> view;
};

TEST_P(MapViewTest, AfterScrollsTheWindowShowsWhatAWholePaintShows) {
  expectWindowShowsTheModel("the first paint");
  struct Step {
    int x, y;
    const char* name;
  };
  const Step steps[] = {{1, 0, "right"},     {0, 1, "down"},       {1, 1, "down right"},
                        {-1, 0, "left"},     {0, -1, "up"},        {-1, -1, "up left"},
                        {-9, -9, "to the corner"}, {1, -1, "up right at the top"}};
  for (const Step& step : steps) {
    scroll(step.x, step.y);
    expectWindowShowsTheModel(step.name);
  }
  // A step of half the view moves the pixels rather than drawing everything again.
  scroll(1, 0);
  EXPECT_NE(view->lastScroll(), QPoint());
  EXPECT_LT(view->cellsDrawnLastSync(), gs->viewCols * gs->viewRows * 3 / 4);
  // The cells that come back into view are copied from the terrain cache, at every size:
  // back and forth over sea already seen, it composes nothing new.
  EXPECT_TRUE(view->terrainCached());
  const int composed = view->terrainCache().bricksComposed();
  EXPECT_GT(composed, 0);
  scroll(-1, 0);
  scroll(1, 0);
  EXPECT_EQ(view->terrainCache().bricksComposed(), composed);
  expectWindowShowsTheModel("back and forth");
}

TEST_P(MapViewTest, HexesThatChangedOutOfViewAreNotCopiedAsTheyWere) {
  gameState& g = *gs;
  scroll(1, 1);
  scroll(-1, -1);
  scroll(1, 1);  // the cache now holds both places as they looked
  ASSERT_EQ(g.viewCol, g.scrollStepX);
  ASSERT_EQ(g.viewRow, g.scrollStepY);
  // While the first place (0, 0) is out of view, its terrain changes: a hex inside it, one on
  // its right edge, whose corner also lies in the brick beyond the edge, one on its bottom
  // edge, and the hex under a ship.
  const std::pair<int, int> hexes[] = {{4, 5}, {g.viewCols - 1, 5}, {3, g.viewRow - 1}};
  for (const auto& [col, row] : hexes) {
    ASSERT_FALSE(hexInView(g, col, row));
    g.hexmap[row][col][0] = static_cast<i16>(g.hexmap[row][col][0] == 2 ? 7 : 2);
  }
  int underShip = -1;
  for (int u = 0; u < UNIT_SLOTS && underShip < 0; ++u)
    if (g.up[0][u] < g.viewCols && g.up[1][u] < g.viewRows && !hexInView(g, g.up[0][u], g.up[1][u]))
      underShip = u;
  ASSERT_GE(underShip, 0);
  g.watermap[g.up[1][underShip]][g.up[0][underShip]] = 1;
  scroll(-1, -1);
  expectWindowShowsTheModel("back over hexes that changed meanwhile");
  scroll(9, 9);
  scroll(-9, -9);
  expectWindowShowsTheModel("to the far corner and back");
}

TEST_P(MapViewTest, ShipsThatMoveHideOrComeToTheFrontRepaintTheirPlaces) {
  scroll(1, 1);
  gameState& g = *gs;
  // Move a ship in view by one hex, hide another, bring a third to the front, put a fall of
  // shot on a cell: each sync repaints only those places.
  int moved = -1;
  for (int u = 0; u < UNIT_SLOTS && moved < 0; ++u)
    if (hexInView(g, g.up[0][u], g.up[1][u]) && hexInView(g, g.up[0][u] + 1, g.up[1][u]) &&
        g.umap[g.up[1][u]][g.up[0][u] + 1] == 0 && g.hexmap[g.up[1][u]][g.up[0][u] + 1][0] == 2)
      moved = u;
  ASSERT_GE(moved, 0);
  g.umap[g.up[1][moved]][g.up[0][moved]] = 0;
  ++g.up[0][moved];
  g.umap[g.up[1][moved]][g.up[0][moved]] = static_cast<i16>(moved + 1);
  redrawUnit(g, moved);
  settle();
  expectWindowShowsTheModel("a ship moved");

  for (int u = moved + 1; u < UNIT_SLOTS; ++u) {
    if (!hexInView(g, g.up[0][u], g.up[1][u])) continue;
    g.screen.map.unitIcons[u].visible = false;
    g.screen.map.unitIcons[u].changedAt = ++g.screen.map.revision;
    break;
  }
  settle();
  expectWindowShowsTheModel("a ship hidden");

  for (int u = UNIT_SLOTS - 1; u >= 0; --u) {
    if (!g.screen.map.unitIcons[u].visible) continue;
    g.screen.map.unitIcons[u].z = ++g.screen.map.zCounter;
    break;
  }
  settle();
  expectWindowShowsTheModel("a ship brought to the front");

  beginScreenChange(g.screen.map);
  setCellPicture(g.screen.map, g.viewCols + 3, 30);
  settle();
  expectWindowShowsTheModel("a cell's picture replaced");
}

// The shell arcs and torpedo tracks stand where the shot drew them, in the window, while the
// map scrolls below them (a shot brings the firing ship into view): nothing of them is carried
// along with the sea, and cleared they leave nothing behind.
TEST_P(MapViewTest, FireTracesStandStillWhileTheMapScrollsAndGoWithoutATrace) {
  gameState& g = *gs;
  scroll(1, 1);
  drawFireTrace(g, g.viewCol + 2, g.viewRow + 3, g.viewCol + 11, g.viewRow + 6, WEAPON_MAIN);
  drawFireTrace(g, g.viewCol + 3, g.viewRow + 9, g.viewCol + 8, g.viewRow + 12, WEAPON_TORPEDO);
  settle();
  expectWindowShowsTheModel("arcs drawn");
  const std::pair<int, int> steps[] = {{1, 0}, {0, 1}, {-1, -1}, {-1, 0}, {0, -1}, {1, 1}};
  for (const auto& [x, y] : steps) {
    scroll(x, y);
    expectWindowShowsTheModel("a scroll under the arcs");
  }
  clearFireTraces(g);
  settle();
  expectWindowShowsTheModel("arcs cleared");
}

// The selected ship's marker: drawn on its hex, following it through a scroll and a move, to
// another ship with the selection, and gone with it; each change repaints the places alone.
TEST_P(MapViewTest, TheSelectedShipsMarkerRepaintsOnlyWhereItWasAndIs) {
  gameState& g = *gs;
  scroll(1, 1);
  std::vector<int> shown;
  for (int u = 0; u < UNIT_SLOTS; ++u)
    if (g.screen.map.unitIcons[u].visible && hexInView(g, g.up[0][u] + 1, g.up[1][u]) &&
        g.umap[g.up[1][u]][g.up[0][u] + 1] == 0 && g.hexmap[g.up[1][u]][g.up[0][u] + 1][0] == 2)
      shown.push_back(u);
  ASSERT_GE(shown.size(), 2u);
  const QImage before = view->screen()->grabWindow(view->winId()).toImage();
  view->setSelectedShip(shown[0]);
  settle();
  expectWindowShowsTheModel("a ship selected");
  EXPECT_EQ(view->cellsDrawnLastSync(), 0);
  const QRect place = view->iconRect(g.screen.map.unitIcons[shown[0]].left, g.screen.map.unitIcons[shown[0]].top);
  EXPECT_NE(view->screen()->grabWindow(view->winId()).toImage().copy(place), before.copy(place))
      << "the marker shows on the ship's hex";

  view->setSelectedShip(shown[1]);
  settle();
  expectWindowShowsTheModel("another ship selected");
  scroll(1, 0);
  expectWindowShowsTheModel("the view scrolled");
  scroll(-1, 0);
  const int u = shown[1];
  g.umap[g.up[1][u]][g.up[0][u]] = 0;
  ++g.up[0][u];
  g.umap[g.up[1][u]][g.up[0][u]] = static_cast<i16>(u + 1);
  redrawUnit(g, u);
  settle();
  expectWindowShowsTheModel("the selected ship moved");
  view->setSelectedShip(-1);
  settle();
  expectWindowShowsTheModel("the selection gone");
}

// Painted through a painter whose pixels cannot be written straight (one that records a
// picture), the terrain cache's bricks are drawn as images instead, to the same result.
TEST_P(MapViewTest, APaintRecordedAsAPictureShowsTheSame) {
  scroll(1, 1);
  scroll(-1, 0);
  QPicture recorded;
  view->render(&recorded);
  QImage replayed(view->size(), QImage::Format_RGB32);
  replayed.fill(Qt::magenta);
  QPainter p(&replayed);
  p.drawPicture(0, 0, recorded);
  p.end();
  expectShowsTheModel(replayed, "recorded and replayed");
}

// A map where hardly two hexes look alike: more different bricks than the terrain cache
// keeps at twice the size, so that it has to start again on the way across the map.
TEST_P(MapViewTest, AMapOfManyDifferentHexesPaintsRightAllTheWayAcross) {
  gameState& g = *gs;
  for (int row = 0; row < MAP_ROWS; ++row)
    for (int col = 0; col < MAP_COLS; ++col)
      g.hexmap[row][col][0] = static_cast<i16>((col * 37 + row * 101 + (col * row) % 13) % HEX_PICTURES);
  redrawMap(g);
  settle(true);
  for (int lap = 0; lap < 2; ++lap) {
    for (int step = 0; step < 4; ++step) scroll(1, 0);
    scroll(0, 1);
    for (int step = 0; step < 4; ++step) scroll(-1, 0);
    scroll(0, 1);
  }
  expectWindowShowsTheModel("across the map and down");
  scroll(-9, -9);
  expectWindowShowsTheModel("back to the corner");
}

INSTANTIATE_TEST_SUITE_P(Scales, MapViewTest, ::testing::Values(1.0, 1.5, 2.0));

// Icons are drawn by the part of their picture that shows: the part must hold every pixel
// that is not wholly transparent, faint edges included.
TEST(PictureShownPart, HoldsEveryPixelThatShows) {
  QImage band(32, 32, QImage::Format_ARGB32_Premultiplied);
  band.fill(Qt::transparent);
  for (int x = 3; x <= 28; ++x)
    for (int y = 11; y <= 20; ++y) band.setPixel(x, y, qRgba(200, 200, 200, 255));
  band.setPixel(1, 9, qRgba(1, 1, 1, 1));  // one faint pixel outside the band
  EXPECT_EQ(PictureSet::opaquePart(QPixmap::fromImage(band)), QRect(QPoint(1, 9), QPoint(28, 20)));

  QImage clear(16, 16, QImage::Format_ARGB32_Premultiplied);
  clear.fill(Qt::transparent);
  EXPECT_TRUE(PictureSet::opaquePart(QPixmap::fromImage(clear)).isEmpty());

  QImage opaque(16, 8, QImage::Format_RGB32);
  opaque.fill(Qt::blue);
  EXPECT_EQ(PictureSet::opaquePart(QPixmap::fromImage(opaque)), QRect(0, 0, 16, 8));
  EXPECT_TRUE(PictureSet::opaquePart(QPixmap()).isEmpty());
}

}  // namespace
}  // namespace volcane
