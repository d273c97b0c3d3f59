#include "art/ship_pictures.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;
using namespace volcane;

namespace {

// The part of frame k the animation window shows.
QImage shownFrame(const QImage& strip, int k) {
  return strip.copy(0, shipFrameTop(k), SHIP_FRAME_SHOWN_WIDTH, SHIP_FRAME_SHOWN_HEIGHT)
      .convertToFormat(QImage::Format_RGB32);
}

// Mean absolute difference per colour channel, 0..255.
double meanDifference(const QImage& a, const QImage& b) {
  EXPECT_EQ(a.size(), b.size());
  double sum = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
             std::abs(qBlue(p) - qBlue(q));
    }
  return sum / (3.0 * a.width() * a.height());
}

// Pixels with the white-yellow-orange of a muzzle flash.
int flashPixels(const QImage& img) {
  int n = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      const QRgb p = img.pixel(x, y);
      if (qRed(p) > 240 && qGreen(p) > 150 && qBlue(p) < 170 && qRed(p) - qBlue(p) > 100) ++n;
    }
  return n;
}

const int TYPES[] = {1, 3, 4, 5, 6, 7, 8};

class ShipPicturesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = fs::temp_directory_path() / ("volcane_ship_pictures_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    std::string error;
    written_ = writeShipPictures(dir_, &error);
    writeError_ = error;
    for (int n : shipPictureNumbers()) pictures_[n] = shipPicture(n);
  }
  static void TearDownTestSuite() { fs::remove_all(dir_); }

  static const QImage& picture(int n) { return pictures_.at(n); }

  static fs::path dir_;
  static bool written_;
  static std::string writeError_;
  static std::map<int, QImage> pictures_;
};

fs::path ShipPicturesTest::dir_;
bool ShipPicturesTest::written_ = false;
std::string ShipPicturesTest::writeError_;
std::map<int, QImage> ShipPicturesTest::pictures_;

}  // namespace

TEST_F(ShipPicturesTest, EveryPictureTheGameLooksForIsWrittenAndReadsBack) {
  ASSERT_TRUE(written_) << writeError_;
  // Both sides' seven ship types, the stand-ins the game falls back on and the sinking strip.
  std::vector<int> expected = {0, 1};
  for (int t : TYPES) expected.push_back(80 + t);
  for (int t : TYPES) expected.push_back(90 + t);
  expected.insert(expected.end(), {255, 256, 257, 258});
  std::vector<int> listed = shipPictureNumbers();
  std::sort(listed.begin(), listed.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(listed, expected);

  for (int n : expected) {
    SCOPED_TRACE(n);
    const fs::path file = dir_ / ("unit" + std::to_string(n) + ".bmp");
    ASSERT_TRUE(fs::exists(file));
    QImage back(QString::fromStdString(file.string()));
    ASSERT_FALSE(back.isNull());
    EXPECT_EQ(back.width(), SHIP_PICTURE_WIDTH);
    EXPECT_EQ(back.height(), SHIP_PICTURE_HEIGHT);
    EXPECT_EQ(back.size(), QSize(160, 480));  // 2400 x 7200 twips
    // A BMP keeps no alpha and loses nothing else: the file holds the painted pixels.
    EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32),
              picture(n).convertToFormat(QImage::Format_RGB32));
  }
}

TEST_F(ShipPicturesTest, PicturesAreTheSameEveryTime) {
  for (int n : {88, 255, 258}) EXPECT_EQ(shipPicture(n), picture(n)) << n;
}

TEST_F(ShipPicturesTest, NumbersWithoutAPictureGiveNone) {
  for (int n : {-1, 2, 80, 82, 89, 90, 92, 99, 254, 259, 1000}) EXPECT_TRUE(shipPicture(n).isNull()) << n;
}

TEST(ShipFrames, FramesSitWhereTheAnimationWindowLooks) {
  // 1686.562 twips apart, 15 twips to the pixel.
  EXPECT_EQ(shipFrameTop(0), 0);
  EXPECT_EQ(shipFrameTop(1), 112);
  EXPECT_EQ(shipFrameTop(2), 225);
  EXPECT_EQ(shipFrameTop(3), 337);
  // Every shown window lies inside the strip and no two overlap.
  for (int k = 0; k + 1 < SHIP_PICTURE_FRAMES; ++k)
    EXPECT_LE(shipFrameTop(k) + SHIP_FRAME_SHOWN_HEIGHT, shipFrameTop(k + 1));
  EXPECT_LE(shipFrameTop(3) + SHIP_FRAME_SHOWN_HEIGHT, SHIP_PICTURE_HEIGHT);
}

TEST_F(ShipPicturesTest, EveryStripAnimates) {
  // Warships firing and the ship going down change visibly from frame to frame; the
  // steaming merchant hulls (smoke and sea only, or one small gun) and the information
  // window's stand-in in drifting mist more gently.
  for (int n : shipPictureNumbers()) {
    SCOPED_TRACE(n);
    const bool gentle = n == 83 || n == 93 || n == 256 || n == 257 || n == 258;
    const double least = gentle ? 0.5 : 1.5;
    for (int a = 0; a < SHIP_PICTURE_FRAMES; ++a)
      for (int b = a + 1; b < SHIP_PICTURE_FRAMES; ++b)
        EXPECT_GT(meanDifference(shownFrame(picture(n), a), shownFrame(picture(n), b)), least)
            << "frames " << a << " and " << b;
  }
}

TEST_F(ShipPicturesTest, WarshipsFireTheirBroadsideAndTransportsNeverFire) {
  for (int n : {0, 1, 81, 84, 85, 86, 87, 88, 91, 94, 95, 96, 97, 98, 257, 258}) {
    SCOPED_TRACE(n);
    // Frame 0, which the information window shows too, is the ship before the salvo; the
    // flashes come in frame 1 and the last frame is smoke, not fire.
    EXPECT_EQ(flashPixels(shownFrame(picture(n), 0)), 0);
    EXPECT_GT(flashPixels(shownFrame(picture(n), 1)), 8);
    EXPECT_LT(flashPixels(shownFrame(picture(n), 3)), flashPixels(shownFrame(picture(n), 1)));
  }
  for (int n : {83, 93, 256})
    for (int k = 0; k < SHIP_PICTURE_FRAMES; ++k)
      EXPECT_EQ(flashPixels(shownFrame(picture(n), k)), 0) << n << " frame " << k;
}

TEST_F(ShipPicturesTest, SidesAndTypesLookDifferent) {
  // The same type in the two sides' paint.
  for (int t : TYPES)
    EXPECT_GT(meanDifference(shownFrame(picture(80 + t), 0), shownFrame(picture(90 + t), 0)), 5.0)
        << "type " << t;
  EXPECT_GT(meanDifference(shownFrame(picture(0), 0), shownFrame(picture(1), 0)), 3.0);
  EXPECT_GT(meanDifference(shownFrame(picture(257), 0), shownFrame(picture(258), 0)), 3.0);

  // Within a side every type has its own silhouette; compared on the last frame, where the
  // flashes are gone, so that it is the ship that differs.
  for (int base : {80, 90})
    for (int a : TYPES)
      for (int b : TYPES) {
        if (a >= b) continue;
        EXPECT_GT(meanDifference(shownFrame(picture(base + a), 3), shownFrame(picture(base + b), 3)),
                  4.0)
            << base + a << " vs " << base + b;
      }
}

TEST_F(ShipPicturesTest, WritingIntoAFileFailsWithTheFileNamed) {
  const fs::path blocker = dir_ / "not_a_folder";
  { std::ofstream(blocker) << "x"; }
  std::string error;
  EXPECT_FALSE(writeShipPictures(blocker, &error));
  EXPECT_NE(error.find("not_a_folder"), std::string::npos) << error;
  EXPECT_FALSE(writeShipPictures(blocker, nullptr));  // no message wanted: still no crash
}
