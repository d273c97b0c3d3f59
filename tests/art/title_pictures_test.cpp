#include "art/title_pictures.h"

#include <gtest/gtest.h>

#include <QImageReader>
#include <filesystem>
#include <fstream>

#include "art/art_common.h"
#include "art/contact_sheet.h"
#include "art/map_pictures.h"

namespace fs = std::filesystem;
using namespace volcane::art;

namespace {

struct ArtFiles : ::testing::Test {
  fs::path dir;
  void SetUp() override {
    dir = fs::temp_directory_path() /
          (std::string("volcane_art_") +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
};

}  // namespace

TEST_F(ArtFiles, InstalledPicturesReadBackWithTheirSizes) {
  std::string error;
  ASSERT_TRUE(writeTitlePicture(dir, &error)) << error;
  ASSERT_TRUE(writeVersionPicture(dir, &error)) << error;
  ASSERT_TRUE(writeCursor(dir, &error)) << error;
  struct Case { const char* file; QSize size; };
  for (const Case& c : {Case{"qrntitle.bmp", QSize(TITLE_WIDTH, TITLE_HEIGHT)},
                        Case{"speed007.bmp", QSize(VERSION_WIDTH, VERSION_HEIGHT)},
                        Case{"cusol.ico", QSize(CURSOR_SIZE, CURSOR_SIZE)}}) {
    SCOPED_TRACE(c.file);
    const QImage img = loadPicture(dir / c.file);
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(img.size(), c.size);
  }
  // The title fills the start-up map view: 16 x 420 + 255 by 14 x 360 + 165 twips.
  EXPECT_EQ(TITLE_WIDTH * 15, 16 * 420 + 255);
  EXPECT_EQ(TITLE_HEIGHT * 15, 14 * 360 + 165);
}

TEST(Cursor, HotSpotIsWhiteInADarkBorderAndTheRestIsClear) {
  const QImage c = cursorPicture();
  const QRgb hot = c.pixel(CURSOR_HOTSPOT_X, CURSOR_HOTSPOT_Y);
  EXPECT_EQ(qAlpha(hot), 255);
  EXPECT_GT(qGray(hot), 240);
  EXPECT_LT(qGray(c.pixel(CURSOR_HOTSPOT_X - 1, CURSOR_HOTSPOT_Y)), 40);
  // The arms are white with a dark edge, so the cross reads on light land and dark sea.
  EXPECT_GT(qGray(c.pixel(CURSOR_HOTSPOT_X, 3)), 240);
  EXPECT_LT(qGray(c.pixel(CURSOR_HOTSPOT_X + 1, 3)), 40);
  EXPECT_EQ(qAlpha(c.pixel(2, 2)), 0);
  EXPECT_EQ(qAlpha(c.pixel(29, 29)), 0);
}

TEST(TitlePicture, IsDeterministicAndNotFlat) {
  const QImage a = titlePicture(), b = titlePicture();
  EXPECT_EQ(a, b);
  // Dark sky at the top for the white title text, something bright (the salvo) somewhere.
  EXPECT_LT(qGray(a.pixel(TITLE_WIDTH / 2, 4)), 80);
  int bright = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) bright += qGray(a.pixel(x, y)) > 220;
  EXPECT_GT(bright, 100);
}

TEST_F(ArtFiles, ProofSheetsAreWritten) {
  std::string error;
  // A ship picture lying in the data folder appears on the sheet; a stray file does not hurt.
  QImage ship(120, 40, QImage::Format_RGB32);
  ship.fill(Qt::gray);
  ASSERT_TRUE(ship.save(QString::fromStdString((dir / "unit3.bmp").string()), "BMP"));
  std::ofstream(dir / "unit9.bmp") << "not a picture";
  const fs::path sheet = dir / "sheet.png", preview = dir / "preview.png";
  ASSERT_TRUE(writeContactSheet(sheet, dir, &error)) << error;
  ASSERT_TRUE(writeTiledPreview(preview, &error)) << error;
  const QImage withUnits = loadPicture(sheet);
  ASSERT_FALSE(withUnits.isNull());
  ASSERT_TRUE(writeContactSheet(sheet, dir / "missing", &error)) << error;
  EXPECT_GT(withUnits.height(), loadPicture(sheet).height());
  EXPECT_FALSE(loadPicture(preview).isNull());
  EXPECT_FALSE(writeTiledPreview(dir / "missing" / "p.png", &error));
}
