// The shell arcs and torpedo tracks over the main window's map: they leave nothing behind when
// they are cleared, and no arc of one game shows over the next.
#include <gtest/gtest.h>

#include <QImage>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "combat/attack.h"
#include "combat/weapons.h"
#include "map/map_drawing.h"
#include "map/viewport.h"
#include "ui/map_view.h"
#include "window_game.h"

namespace volcane {
namespace {

// The pixels of the view in a trace's colour, as the window shows them: read back from the
// window (a picture the view painted afresh would hide what a scroll carried along).
QImage traceMask(MapView* view, QColor colour) {
  QWidget* top = view->window();
  const QPoint at = view->mapTo(top, QPoint(0, 0));
  const QImage shot = top->screen()
                          ->grabWindow(top->winId(), at.x(), at.y(), view->width(), view->height())
                          .toImage()
                          .convertToFormat(QImage::Format_RGB32);
  QImage mask(shot.size(), QImage::Format_Mono);
  mask.fill(0);
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x)
      if (shot.pixelColor(x, y) == colour) mask.setPixel(x, y, 1);
  return mask;
}
int count(const QImage& mask) {
  int n = 0;
  for (int y = 0; y < mask.height(); ++y)
    for (int x = 0; x < mask.width(); ++x) n += mask.pixelIndex(x, y);
  return n;
}
const QColor SHELL(255, 200, 0);

class FireTraces : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!game.open(91)) GTEST_SKIP() << "qrndatae could not lay out the pictures";
    game.begin(5);
    if (HasFatalFailure()) return;
    gs = game.gs.get();
    window = game.window.get();
    // The view in the middle of the map, so that it can scroll every way.
    bringIntoView(*gs, 26, 27);
    redrawMap(*gs);
    window->refreshFromModel();
  }
  void TearDown() override {
    if (window != nullptr) window->setDisplayScale(1.0);
    game.close();
  }
  void settle() {
    window->refreshFromModel();
    QTest::qWait(30);
  }
  // A shell arc across the view and a torpedo track below it.
  void drawTraces() {
    const int c = gs->viewCol + 2, r = gs->viewRow + 3;
    drawFireTrace(*gs, c, r, c + 6, r + 1, WEAPON_MAIN);
    drawFireTrace(*gs, c, r + 5, c + 5, r + 5, WEAPON_TORPEDO);
  }

  testing_ui::WindowGame game;
  gameState* gs = nullptr;
  MainWindow* window = nullptr;
};

TEST_F(FireTraces, ArcsOverTheWindowGoWithoutATrace) {
  for (double scale : {1.0, 2.0}) {
    window->setDisplayScale(scale);
    settle();
    MapView* view = window->mapView();
    ASSERT_EQ(count(traceMask(view, SHELL)), 0) << "the sea holds no pixel of the arcs' colour";
    drawTraces();
    settle();
    const QImage shell = traceMask(view, SHELL);
    ASSERT_GT(count(shell), 40) << scale;
    // A scroll button while the arcs are up: they stay where they were drawn.
    QTest::mouseClick(window->findChild<QPushButton*>("DirCommand1"), Qt::LeftButton);
    ASSERT_NE(view->lastScroll(), QPoint()) << "the pixels were moved";
    QTest::qWait(30);
    EXPECT_TRUE(traceMask(view, SHELL) == shell) << scale;
    clearFireTraces(*gs);
    settle();
    EXPECT_EQ(count(traceMask(view, SHELL)), 0) << scale;
  }
}

TEST_F(FireTraces, ANewGameShowsNoArcOfTheLastOne) {
  drawTraces();
  settle();
  ASSERT_GT(count(traceMask(window->mapView(), SHELL)), 0);
  game.begin(5);
  bringIntoView(*gs, 26, 27);
  settle();
  EXPECT_TRUE(gs->screen.fireTraces.pieces.empty());
  EXPECT_EQ(count(traceMask(window->mapView(), SHELL)), 0);
}

}  // namespace
}  // namespace volcane
