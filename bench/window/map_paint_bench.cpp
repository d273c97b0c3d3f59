// Painting the 26 x 22 map view: the whole view with its terrain, ports, 102 ship icons, "E"
// marks, smoke and fall-of-shot marks and the selected ship's marker, at 1x and 2x, drawn from the pictures (a paint after
// new pictures, when nothing is cached); one scroll step with the repaint it causes, and the
// least such a step can cost in pixels; and, as the yardstick for the full paint, a raw loop
// that draws the 576 cell pictures, already scaled, at the same places into an image. Scenario 5's map with every ship moved
// into the view. The view is a window of Qt's offscreen platform, whose window pixels are an
// image in memory: the paints go there as they go to the screen in the game, through the
// window system's own buffer, so a scroll moves pixels there and paints only what it must.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>
#include <string>

#include "../jutland_game.h"
#include "../paired.h"
#include "art/map_pictures.h"
#include "map/map_drawing.h"
#include "map/viewport.h"
#include "screen/map_screen.h"
#include "ui/map_view.h"
#include "ui/picture_set.h"

using namespace volcane;

namespace {

// The map pictures as the set-up program writes them, loaded once.
QString pictureDir() {
  static QTemporaryDir dir;
  static const bool written = [] {
    std::string error;
    if (!art::writeMapPictures(dir.path().toStdString(), &error)) {
      std::fprintf(stderr, "map pictures: %s\n", error.c_str());
      std::abort();
    }
    return true;
  }();
  (void)written;
  return dir.path();
}

// Scenario 5 seen by side 0 with search off, every ship of both sides moved onto the sea
// hexes of the 26 x 22 view, fall-of-shot and smoke marks on two of every seven sea hexes in
// it, and the "E" mark on the first own ships.
std::unique_ptr<gameState> busyView() {
  auto gs = bench::jutland();
  gs->searchOn = NO;
  gs->uiMode = UI_IDLE;
  setViewportObserver(&mapScreenObserver());
  setMapSize(*gs, 26, 22);
  gs->viewCol = 10;
  gs->viewRow = 10;
  clampView(*gs);
  for (auto& row : gs->umap) row.fill(0);
  int unit = 0, seaHex = 0;
  for (int row = gs->viewRow; row < gs->viewRow + gs->viewRows && row < MAP_ROWS; ++row) {
    for (int col = gs->viewCol; col < gs->viewCol + gs->viewCols && col < MAP_COLS; ++col) {
      const int v = gs->hexmap[row][col][0];
      if (v != 1 && v != 2) continue;  // sea only
      ++seaHex;
      if (seaHex % 7 == 3) gs->watermap[row][col] = 1;
      if (seaHex % 7 == 5) gs->smokemap[row][col] = 2;
      if (unit < UNIT_SLOTS && seaHex % 3 == 0) {
        gs->up[0][unit] = static_cast<i16>(col);
        gs->up[1][unit] = static_cast<i16>(row);
        gs->umap[row][col] = static_cast<i16>(unit + 1);
        gs->up[16][unit] = unit < 20 ? 1 : 0;  // the first own ships have finished their orders
        ++unit;
      }
    }
  }
  redrawMap(*gs);
  return gs;
}

int shownShips(const MapScreen& screen) {
  int n = 0;
  for (const IconImage& icon : screen.unitIcons) n += icon.visible ? 1 : 0;
  return n;
}

struct PaintRig {
  std::unique_ptr<gameState> gs = busyView();
  PictureSet pictures;
  std::unique_ptr<MapView> view;
  QImage target;

  explicit PaintRig(double scale) {
    pictures.load(pictureDir());
    pictures.setScale(scale);
    view = std::make_unique<MapView>(gs->screen.map, pictures);
    // A ship selected, as in play: its hex carries the marker.
    for (int u = 0; u < SCREEN_UNIT_ICONS && view->selectedShip() < 0; ++u)
      if (gs->screen.map.unitIcons[u].visible) view->setSelectedShip(u);
    view->setScale(scale);
    const ScreenRect& r = gs->screen.map.layout.picture1;
    view->resize(view->px(r.width), view->px(r.height));
    view->show();
    view->sync(true);
    QApplication::processEvents();
    target = QImage(view->size(), QImage::Format_ARGB32_Premultiplied);
  }
  // The repaints the view asked for, done now as the event loop would do them.
  void paint() { QApplication::sendPostedEvents(); }
};

// The whole view painted from the pictures.
void paintWhole(PaintRig& rig) {
  rig.view->sync(true);
  rig.view->repaint();
}

void fullPaint(benchmark::State& state, double scale) {
  PaintRig rig(scale);
  for (auto _ : state) {
    paintWhole(rig);
    benchmark::DoNotOptimize(rig.target.constBits());
  }
  state.counters["ships"] = shownShips(rig.gs->screen.map);
}

// The yardstick: 576 pictures of 32 (or 64) pixels at the cells' places, nothing else.
void paintRaw(PaintRig& rig) {
  const QPixmap& sea = rig.pictures.scaled(2);
  QPainter p(&rig.target);
  for (int n = 0; n < SCREEN_CELLS; ++n) p.drawPixmap(rig.view->cellRect(n).topLeft(), sea);
  p.end();
  benchmark::DoNotOptimize(rig.target.constBits());
}

void rawLoop(benchmark::State& state, double scale) {
  PaintRig rig(scale);
  for (auto _ : state) paintRaw(rig);
}

// One step right, then one step left: the rules' scroll repaint, the view following the
// cells it changed, and the paint.
struct Scroller {
  PaintRig rig;
  int direction = 1;

  // Both views seen once before any step is timed, as a player has seen the sea he scrolls
  // back and forth over: the steps measure that scroll, not the first look at new water.
  explicit Scroller(double scale) : rig(scale) {
    step();
    step();
  }
  void step() {
    rig.gs->scrollReqX = static_cast<i16>(direction);
    rig.gs->scrollReqY = 0;
    scrollView(*rig.gs);
    rig.view->sync(false);
    rig.paint();
    direction = -direction;
  }
};

// The first step over water not seen before: every brick of the strip composed into the
// caches from the pictures, then copied in. A fresh view for each step, made off the clock and
// scrolled right and back first, so that its caches are in memory already; the step timed
// goes down.
void firstLookScroll(benchmark::State& state, double scale) {
  for (auto _ : state) {
    state.PauseTiming();
    auto scroller = std::make_unique<Scroller>(scale);
    PaintRig& rig = scroller->rig;
    rig.gs->scrollReqX = 0;
    rig.gs->scrollReqY = 1;
    scrollView(*rig.gs);
    state.ResumeTiming();
    rig.view->sync(false);
    rig.paint();
    state.PauseTiming();
    scroller.reset();
    state.ResumeTiming();
  }
}

void scrollPaint(benchmark::State& state, double scale) {
  Scroller scroller(scale);
  for (auto _ : state) scroller.step();
  const MapView& view = *scroller.rig.view;
  state.counters["cells_redrawn"] = view.cellsDrawnLastSync();
  state.counters["pixels_moved"] = std::abs(view.lastScroll().x() + view.lastScroll().y());
}

// The least any scroll step can cost in pixels: the window's pixels moved by half the view
// and the other half written with one colour, the cheapest write there is; no rules, no
// bookkeeping, no pictures.
class FloorView : public QWidget {
 public:
  void paintEvent(QPaintEvent* event) override {
    QPainter p(this);
    for (const QRect& area : event->region()) p.fillRect(area, Qt::darkBlue);
  }
};

struct FloorScroller {
  FloorView floor;
  int stepPixels = 0;
  int direction = 1;

  explicit FloorScroller(double scale) {
    PaintRig rig(scale);
    stepPixels = rig.view->px(rig.gs->scrollStepX * CELL_PITCH_X);
    floor.setAttribute(Qt::WA_OpaquePaintEvent);
    floor.resize(rig.view->size());
    floor.show();
    QApplication::processEvents();
  }
  void step() {
    floor.scroll(-stepPixels * direction, 0);
    QApplication::sendPostedEvents();
    direction = -direction;
  }
};

void scrollFloor(benchmark::State& state, double scale) {
  FloorScroller floor(scale);
  for (auto _ : state) floor.step();
}

// ---- The figures of the performance table, each in turn with its reference (see paired.h).
// Bursts of an even number of scroll steps, so that each burst scrolls back and forth, and
// long enough that the change from one kind of work to the other is a small part of each:
// the first steps after a burst of whole paints of another view find the caches' pixels
// gone from the processor's caches (here 280, 225 and 160 us against 127 us for the steps
// after them at 1x). 128 of them still take well under a tenth of a second, far shorter than
// the machine's spells.
constexpr int PAINT_BURST = 128;

void pairedFullPaint(benchmark::State& state, double scale) {
  PaintRig rig(scale);
  bench::timePairs(state, PAINT_BURST, bench::PairClock::Elapsed, [&] { paintWhole(rig); },
                   [&] { paintRaw(rig); });
}

void pairedScroll(benchmark::State& state, double scale) {
  Scroller scroller(scale);
  PaintRig whole(scale);
  bench::timePairs(state, PAINT_BURST, bench::PairClock::Elapsed, [&] { scroller.step(); },
                   [&] { paintWhole(whole); });
}

void pairedScrollFloor(benchmark::State& state, double scale) {
  FloorScroller floor(scale);
  PaintRig whole(scale);
  bench::timePairs(state, PAINT_BURST, bench::PairClock::Elapsed, [&] { floor.step(); },
                   [&] { paintWhole(whole); });
}

BENCHMARK_CAPTURE(fullPaint, 1x, 1.0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(rawLoop, 1x, 1.0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(fullPaint, 2x, 2.0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(rawLoop, 2x, 2.0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(scrollPaint, 1x, 1.0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(scrollPaint, 2x, 2.0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(firstLookScroll, 1x, 1.0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(firstLookScroll, 2x, 2.0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(scrollFloor, 1x, 1.0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(scrollFloor, 2x, 2.0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(pairedFullPaint, 1x, 1.0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(pairedFullPaint, 2x, 2.0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(pairedScroll, 1x, 1.0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(pairedScroll, 2x, 2.0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(pairedScrollFloor, 1x, 1.0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(pairedScrollFloor, 2x, 2.0)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
