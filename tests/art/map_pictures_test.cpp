#include "art/map_pictures.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QImageReader>
#include <filesystem>
#include <map>
#include <set>

#include "art/art_common.h"
#include "art/contact_sheet.h"

namespace fs = std::filesystem;
using namespace volcane::art;

namespace {

// The pictures that fill their whole hex (cells); the port and ship icons are transparent
// apart from their emblem.
std::vector<int> cellPictures() {
  std::vector<int> cells;
  for (int n = 0; n < MAP_PICTURE_COUNT; ++n)
    if (isCellPicture(n)) cells.push_back(n);
  return cells;
}

const std::vector<int> kFixedRoles = {
    0, 1, 2, 3, 4, 5, 6, 7, 36, 38, 46, 71, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112,
    114, 115, 81, 83, 84, 85, 86, 87, 88, 91, 93, 94, 95, 96, 97, 98};

QByteArray pixelHash(const QImage& img) {
  const QImage a = img.convertToFormat(QImage::Format_ARGB32);
  QCryptographicHash h(QCryptographicHash::Sha1);
  for (int y = 0; y < a.height(); ++y)
    h.addData(QByteArrayView(reinterpret_cast<const char*>(a.constScanLine(y)), a.width() * 4));
  return h.result();
}

int alphaAt(const QImage& img, int x, int y) { return qAlpha(img.pixel(x, y)); }

struct TempDir {
  fs::path path;
  TempDir() {
    path = fs::temp_directory_path() /
           ("volcane_art_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

}  // namespace

TEST(MapPictures, EveryPictureIs32By32WithAlphaAndClearCorners) {
  for (int n = 0; n < MAP_PICTURE_COUNT; ++n) {
    SCOPED_TRACE(n);
    const QImage img = mapPicture(n);
    ASSERT_EQ(img.size(), QSize(32, 32));
    EXPECT_TRUE(img.hasAlphaChannel());
    // The corners lie outside the hex, where the neighbouring cells show.
    for (auto [x, y] : {std::pair{0, 0}, {31, 0}, {0, 31}, {31, 31}, {1, 2}, {30, 29}})
      EXPECT_EQ(alphaAt(img, x, y), 0) << x << "," << y;
  }
  EXPECT_TRUE(mapPicture(-1).isNull());
  EXPECT_TRUE(mapPicture(MAP_PICTURE_COUNT).isNull());
}

TEST(MapPictures, CellsAreOpaqueOverTheirHex) {
  for (int n : cellPictures()) {
    SCOPED_TRACE(n);
    const QImage img = mapPicture(n);
    // Every pixel well inside the hex is opaque.
    for (int y = 2; y < 30; ++y)
      for (int x = 4; x < 28; ++x)
        if (hexOutline().containsPoint(QPointF(x + 0.5, y + 0.5), Qt::OddEvenFill) &&
            std::abs(x + 0.5 - 16) + std::abs(y + 0.5 - 16) * 0.9 < 15) {
          ASSERT_EQ(alphaAt(img, x, y), 255) << x << "," << y;
        }
  }
}

TEST(MapPictures, IconsLeaveTheSeaVisibleAroundThem) {
  for (int n = 0; n < MAP_PICTURE_COUNT; ++n) {
    if (isCellPicture(n)) continue;
    SCOPED_TRACE(n);
    const QImage img = mapPicture(n);
    EXPECT_EQ(alphaAt(img, 16, 16), 255);  // the emblem covers the centre
    int clear = 0;
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) clear += alphaAt(img, x, y) == 0;
    EXPECT_GT(clear, 32 * 32 / 2);
  }
}

TEST(MapPictures, PicturesWithARoleAreAllDifferent) {
  std::map<QByteArray, int> seen;
  for (int n : kFixedRoles) {
    const auto [it, fresh] = seen.emplace(pixelHash(mapPicture(n)), n);
    EXPECT_TRUE(fresh) << "picture " << n << " looks exactly like " << it->second;
  }
  // Nor does any of them look like the picture of an unused number.
  EXPECT_EQ(seen.count(pixelHash(mapPicture(50))), 0u);
}

TEST(MapPictures, TheTwoSidesShipsDifferInColour) {
  for (int type : {1, 3, 4, 5, 6, 7, 8}) {
    SCOPED_TRACE(type);
    ASSERT_TRUE(isShipIconPicture(shipIconPicture(0, type)));
    ASSERT_TRUE(isShipIconPicture(shipIconPicture(1, type)));
    const QImage a = mapPicture(shipIconPicture(0, type));
    const QImage b = mapPicture(shipIconPicture(1, type));
    // Side 0 is grey-blue and side 1 red-brown: over the opaque pixels, blue outweighs red
    // on the one and red outweighs blue on the other.
    const auto redOverBlue = [](const QImage& img) {
      double sum = 0;
      int count = 0;
      for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
          if (qAlpha(img.pixel(x, y)) == 255) {
            sum += qRed(img.pixel(x, y)) - qBlue(img.pixel(x, y));
            ++count;
          }
      return count ? sum / count : 0.0;
    };
    EXPECT_LT(redOverBlue(a), -5);
    EXPECT_GT(redOverBlue(b), 50);
  }
  EXPECT_FALSE(isShipIconPicture(82));
  EXPECT_FALSE(isShipIconPicture(90));
}

TEST(MapPictures, DrawingIsDeterministic) {
  for (int n : {1, 7, 71, 88, 111}) EXPECT_EQ(pixelHash(mapPicture(n)), pixelHash(mapPicture(n)));
}

TEST(MapPictures, NeighbouringCellsTileWithoutGaps) {
  // The middle of a block of cells composed at the game's pitch must be covered completely,
  // also where cells of different kinds meet.
  for (int a : {1, 2, 7, 111}) {
    for (int b : {1, 3, 105}) {
      SCOPED_TRACE(std::to_string(a) + "/" + std::to_string(b));
      const QImage block = composeCells({{a, b, a}, {b, a, b}, {a, b, a}, {b, a, b}});
      // The interior: from the middle of the first row's cells to the middle of the last,
      // away from the jagged outer edge.
      for (int y = 16; y < 3 * CELL_PITCH_Y + 16; ++y)
        for (int x = 16 + ODD_ROW_SHIFT; x < 2 * CELL_PITCH_X + 16; ++x)
          ASSERT_EQ(alphaAt(block, x, y), 255) << x << "," << y;
    }
  }
}

TEST(MapPictures, WrittenFilesReadBackWithTheirTransparency) {
  TempDir dir;
  std::string error;
  ASSERT_TRUE(writeMapPictures(dir.path, &error)) << error;
  int files = 0;
  for (const auto& e : fs::directory_iterator(dir.path)) files += e.path().extension() == ".ico";
  EXPECT_EQ(files, MAP_PICTURE_COUNT);
  for (int n = 0; n < MAP_PICTURE_COUNT; ++n) {
    SCOPED_TRACE(n);
    const fs::path file = dir.path / ("_hex" + std::to_string(n) + ".ico");
    ASSERT_TRUE(fs::exists(file));
    const QImage back = loadPicture(file);
    ASSERT_EQ(back.size(), QSize(32, 32));
    ASSERT_TRUE(back.hasAlphaChannel());
    const QImage orig = mapPicture(n);
    // Alpha exactly, colours to within rounding (also on half-transparent edges).
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) {
        const QRgb o = orig.pixel(x, y), r = back.pixel(x, y);
        ASSERT_EQ(qAlpha(o), qAlpha(r)) << x << "," << y;
        if (qAlpha(o) >= 64) {
          ASSERT_NEAR(qRed(o), qRed(r), 4) << x << "," << y;
          ASSERT_NEAR(qGreen(o), qGreen(r), 4) << x << "," << y;
          ASSERT_NEAR(qBlue(o), qBlue(r), 4) << x << "," << y;
        }
      }
  }
}

TEST(MapPictures, WritingIntoAMissingFolderFailsWithAMessage) {
  std::string error;
  EXPECT_FALSE(writeMapPictures("/nonexistent/volcane/art", &error));
  EXPECT_NE(error.find("_hex0.ico"), std::string::npos) << error;
}
