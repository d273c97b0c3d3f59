// The animation window FormAnime and the sound players of the Qt host: the window's frame,
// size and place, the whole animation run by the real timers with the window modal, and
// six players taken in turn.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "notice/effect_queue.h"
#include "shell/timer_dispatch.h"
#include "state/game_state.h"
#include "ui/anime_window.h"
#include "ui/qt_host.h"

namespace volcane {
namespace {

const QColor FRAME_COLOURS[ANIME_FRAMES] = {QColor(200, 0, 0), QColor(0, 200, 0),
                                            QColor(0, 0, 200), QColor(200, 200, 0)};

// A 160 x 480 strip whose frames are filled in one colour each, from each frame's top row.
void writeStrip(const QString& path) {
  QImage strip(160, 480, QImage::Format_RGB32);
  for (int k = 0; k < ANIME_FRAMES; ++k) {
    const int top = ui::AnimeWindow::frameTop(k);
    const int bottom = k + 1 < ANIME_FRAMES ? ui::AnimeWindow::frameTop(k + 1) : 480;
    for (int y = top; y < bottom; ++y)
      for (int x = 0; x < 160; ++x) strip.setPixelColor(x, y, FRAME_COLOURS[k]);
  }
  ASSERT_TRUE(strip.save(path, "BMP"));
}

// The smallest wave file: 8-bit mono, a few samples of silence.
void writeWave(const QString& path) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  const QByteArray samples(64, char(128));
  auto u32 = [&](quint32 v) { f.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](quint16 v) { f.write(reinterpret_cast<const char*>(&v), 2); };
  f.write("RIFF");
  u32(36 + samples.size());
  f.write("WAVEfmt ");
  u32(16); u16(1); u16(1); u32(8000); u32(8000); u16(1); u16(8);
  f.write("data");
  u32(samples.size());
  f.write(samples);
}

class AnimeWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QStandardPaths::setTestModeEnabled(true);
    ASSERT_TRUE(dir.isValid());
    writeStrip(dir.filePath("unit16.bmp"));
    gs = std::make_unique<gameState>();
    allocateGameState(*gs);
    main = std::make_unique<QWidget>();
    main->setGeometry(100, 80, 800, 600);
    main->show();
  }
  void TearDown() override {
    QSettings(QStringLiteral("Volcane"), QStringLiteral("volcane")).remove("displayScale");
  }

  QTemporaryDir dir;
  std::unique_ptr<gameState> gs;
  std::unique_ptr<QWidget> main;
};

TEST_F(AnimeWindowTest, ShowsTheFrameOfTheStripBesideTheShipAtBothScales) {
  for (double scale : {1.0, 2.0}) {
    QSettings(QStringLiteral("Volcane"), QStringLiteral("volcane")).setValue("displayScale", scale);
    ui::AnimeWindow window(main.get(), *gs, dir.path().toStdString());
    EXPECT_EQ(window.objectName(), "FormAnime");
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ((window.windowFlags() & Qt::Tool), Qt::Tool);  // no task-bar button

    FormAnimeScreen& anime = gs->screen.shell.formAnime;
    anime.picture = 16;
    anime.x = 570 + 4 * 420;
    anime.y = 555 + 3 * 360;
    for (int k = 0; k < ANIME_FRAMES; ++k) {
      anime.frame = k;
      window.follow();
      EXPECT_EQ(window.size(), QSize(152, 112) * scale);
      EXPECT_EQ(window.pos(), main->frameGeometry().topLeft() +
                                  QPoint(anime.x * scale / 15, anime.y * scale / 15));
      const QImage shown = window.frameImage();
      ASSERT_EQ(shown.size(), window.size());
      EXPECT_EQ(shown.pixelColor(0, 0), FRAME_COLOURS[k]) << k << " at " << scale;
      EXPECT_EQ(shown.pixelColor(shown.width() - 1, shown.height() - 1), FRAME_COLOURS[k]);
    }
  }
}

TEST_F(AnimeWindowTest, AMissingStripShowsAPlaceholder) {
  ui::AnimeWindow window(main.get(), *gs, dir.path().toStdString());
  gs->screen.shell.formAnime.picture = 99;
  window.follow();
  EXPECT_EQ(window.frameImage().size(), QSize(152, 112));
}

// playEffect with the real host: the window is modal while the host's FormAnime timer steps
// its frames, closes after the fourth and the queue then runs to its end step.
TEST_F(AnimeWindowTest, AnAnimationRunsModallyOnTheRealTimers) {
  QtHost host;
  TimerDispatch dispatch(*gs, &host);
  host.setTimerHandlers(&dispatch);
  host.setMainWindow(main.get());
  host.setWorkingDirectory(dir.path());
  auto* window = new ui::AnimeWindow(main.get(), *gs, dir.path().toStdString());
  host.registerWindow(WindowId::FormAnime, window);
  int framesShown = 0;
  bool visibleDuringFrames = true;
  host.setAnimationView(
      [&](int, int) {
        ++framesShown;
        window->follow();
        if (framesShown > 1) visibleDuringFrames = visibleDuringFrames && window->isVisible();
      },
      [&] { window->hide(); });

  gs->controller = {YES, NO};
  gs->animationOn = YES;
  gs->soundOn = NO;
  gs->up[0][0] = 3;
  gs->up[1][0] = 2;
  gs->up[2][0] = 16;
  gs->up[7][0] = 10;

  QElapsedTimer clock;
  clock.start();
  playEffect(*gs, host, 0);
  const qint64 shownFor = clock.elapsed();
  EXPECT_EQ(framesShown, 4);
  EXPECT_TRUE(visibleDuringFrames);
  EXPECT_FALSE(window->isVisible());
  EXPECT_GE(gs->animFrame, ANIME_NONE);
  EXPECT_GE(shownFor, 4 * ANIME_FRAME_MS - 10);
  EXPECT_FALSE(host.timerRunning(TimerId::FormAnimeTimer1));

  QTRY_COMPARE_WITH_TIMEOUT(int(gs->messageBusy), 0, 2000);
  EXPECT_FALSE(host.timerRunning(TimerId::ANIMETimer1));
  host.setTimerHandlers(nullptr);
}

TEST_F(AnimeWindowTest, SixPlayersAreTakenInTurnAndMissingFilesAreSkipped) {
  writeWave(dir.filePath("canon3.wav"));
  QtHost host;
  host.setWorkingDirectory(dir.path());
  EXPECT_FALSE(host.soundModuleLoaded());  // nothing of the sound libraries before a sound
  for (int i = 0; i < 7; ++i) host.playSound("canon3.wav");
  EXPECT_TRUE(host.soundModuleLoaded());
  EXPECT_EQ(host.soundsStarted(), 7);
  EXPECT_EQ(host.nextSoundPlayer(), 1);  // the seventh went to the first player again
  host.playSound("nothere.wav");
  EXPECT_EQ(host.soundsStarted(), 7);
  EXPECT_EQ(host.nextSoundPlayer(), 1);
  EXPECT_TRUE(host.fileExists("canon3.wav"));
  EXPECT_FALSE(host.fileExists("nothere.wav"));
}

}  // namespace
}  // namespace volcane
