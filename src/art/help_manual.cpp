/*
 * Installs the help manual: it copies qrnhelp2.html and any ready-made .png screenshots from the
 * source folder, then renders each entry of helpPictures and a sample map into dir/help as PNG
 * files at twice map size. The map pictures come from the built-in drawing when map_pictures.h is
 * present at compile time, and otherwise from the _hexN.ico files in the install folder. Each step
 * stops at its first failure and leaves its message in *error.
 */
#include "art/help_manual.h"

#include <QPainter>
#include <QString>
#include <system_error>

#if __has_include("art/map_pictures.h")
#include "art/map_pictures.h"
#define VOLCANE_HELP_HAS_MAP_PICTURES 1
#endif

namespace volcane::art {

namespace {

namespace fs = std::filesystem;

constexpr int PICTURE_SIZE = 32;
// A hex spans x 2..30 of its 32-pixel picture, so cells sit 28 apart. Its pointed ends are 8 tall,
// so rows nest 24 apart, and odd rows shift by half a cell.
constexpr int PITCH_X = 28;
constexpr int PITCH_Y = 24;
constexpr int ODD_SHIFT = 14;
constexpr int SCALE = 2;  // pictures are shown twice their map size so the details read

// Picture numbers the manual uses.
constexpr int SEA = 1, SEARCHED = 2, SHALLOWS = 3, SUSPECT_1 = 4, SUSPECT_2 = 5, CONTACT = 6,
              LAND = 7, PORT = 46, WRECK = 71, SMOKE = 111, SPLASH = 114;
// Side 0's icons are 80 + type and side 1's are 90 + type, so shipIcon(1, 7) is 97.
constexpr int shipIcon(int side, int type) { return (side == 0 ? 80 : 90) + type; }

// A null image means the picture could not be had, and every caller treats that as a failure.
QImage loadMapPicture(int n, const fs::path& installDir) {
#ifdef VOLCANE_HELP_HAS_MAP_PICTURES
  (void)installDir;
  return mapPicture(n);
#else
  const fs::path file = installDir / ("_hex" + std::to_string(n) + ".ico");
  return QImage(QString::fromStdString(file.string())).convertToFormat(QImage::Format_ARGB32);
#endif
}

// Nearest-neighbour scaling turns each pixel into a 2 x 2 block, so a 32-pixel picture becomes 64
// with its edges kept hard.
QImage enlarged(const QImage& picture) {
  return picture.scaled(picture.width() * SCALE, picture.height() * SCALE, Qt::IgnoreAspectRatio,
                        Qt::FastTransformation);
}

bool saveImage(const QImage& image, const fs::path& file, std::string* error) {
  // A null image here means a source map picture failed to load, so the message names the missing
  // source.
  if (image.isNull()) {
    if (error) *error = file.string() + ": 元になる地図の図がありません";
    return false;
  }
  if (!image.save(QString::fromStdString(file.string()), "PNG")) {
    if (error) *error = file.string() + ": ヘルプの図を書き込めません";
    return false;
  }
  return true;
}

bool copyManual(const fs::path& from, const fs::path& to, std::string* error) {
  std::error_code ec;
  fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
  if (ec) {
    if (error) *error = from.string() + ": ヘルプを " + to.string() + " へ写せません (" + ec.message() + ")";
    return false;
  }
  return true;
}

}  // namespace

const std::vector<helpPicture>& helpPictures() {
  // Built once, on the first call, and the same list is returned afterwards.
  static const std::vector<helpPicture> pictures = [] {
    std::vector<helpPicture> list = {
        {"sea.png", SEA},           {"sea_searched.png", SEARCHED}, {"shallows.png", SHALLOWS},
        {"land.png", LAND},         {"port.png", PORT, LAND},       {"suspect1.png", SUSPECT_1},
        {"suspect2.png", SUSPECT_2}, {"contact.png", CONTACT},       {"smoke.png", SMOKE, SEARCHED},
        {"splash.png", SPLASH, SEARCHED}, {"wreck.png", WRECK, SEARCHED},
    };
    // Two sides by seven types gives fourteen ship pictures, each shown on searched sea; for
    // example ship1_7.png is picture 97.
    for (int side = 0; side < 2; ++side)
      for (int type : {1, 3, 4, 5, 6, 7, 8})
        list.push_back({"ship" + std::to_string(side) + "_" + std::to_string(type) + ".png", shipIcon(side, type), SEARCHED});
    return list;
  }();
  return pictures;
}

QImage helpSampleMap(const fs::path& installDir) {
  // The sea floor of each cell, then what stands on it.
  constexpr int COLS = 9, ROWS = 5;
  static const int floor[ROWS][COLS] = {
      {LAND, LAND, SEA, SEA, SEA, SEA, SEA, SEA, SEA},
      {LAND, LAND, SEARCHED, SEARCHED, SEARCHED, SEA, SUSPECT_1, SEA, SEA},
      {LAND, SEARCHED, SEARCHED, SEARCHED, SEARCHED, SEARCHED, SUSPECT_2, CONTACT, SEA},
      {SHALLOWS, SEARCHED, SEARCHED, SEARCHED, SEARCHED, SEARCHED, SEARCHED, SEA, SEA},
      {SEA, SEA, SEARCHED, SEARCHED, SEARCHED, SEA, SEA, SEA, SEA},
  };
  struct onTop {
    int col, row, picture;
  };
  static const onTop tops[] = {
      {1, 1, PORT},
      {3, 1, shipIcon(0, 8)},
      {2, 2, shipIcon(0, 6)},
      {4, 3, SMOKE},
      {3, 3, shipIcon(0, 4)},
      {5, 2, SPLASH},
      {6, 3, shipIcon(1, 7)},
  };
  // Nine columns plus half a cell of odd-row shift: 9 * 28 + 14 + 32 - 28 = 270 wide, and 4 * 24 +
  // 32 = 128 high, which becomes 540 x 256 once enlarged.
  QImage map((COLS * PITCH_X + ODD_SHIFT + PICTURE_SIZE - PITCH_X),
             ((ROWS - 1) * PITCH_Y + PICTURE_SIZE), QImage::Format_ARGB32);
  map.fill(QColor(64, 64, 64));  // the dark grey of the map area
  QPainter painter(&map);
  auto place = [&](int col, int row, int picture) {
    const QImage image = loadMapPicture(picture, installDir);
    if (image.isNull()) return false;
    // Odd rows move right by half a cell, so column 6 of row 3 lands at x = 182, y = 72.
    painter.drawImage(col * PITCH_X + (row % 2 ? ODD_SHIFT : 0), row * PITCH_Y, image);
    return true;
  };
  bool complete = true;
  for (int row = 0; row < ROWS; ++row)
    for (int col = 0; col < COLS; ++col) complete = place(col, row, floor[row][col]) && complete;
  for (const onTop& top : tops) complete = place(top.col, top.row, top.picture) && complete;
  painter.end();
  // Any missing picture yields a null image, which saveImage then reports.
  return complete ? enlarged(map) : QImage();
}

bool writeHelpManual(const fs::path& dir, const fs::path& sourceDir, std::string* error) {
  std::error_code ec;
  const fs::path pictures = dir / "help";
  fs::create_directories(pictures, ec);
  if (ec) {
    if (error) *error = pictures.string() + ": フォルダを作れません (" + ec.message() + ")";
    return false;
  }
  if (!copyManual(sourceDir / "qrnhelp2.html", dir / "qrnhelp2.html", error)) return false;
  // Pictures of the game in play, taken beforehand, go beside the drawn ones.
  if (fs::is_directory(sourceDir / "screens", ec)) {
    for (const auto& entry : fs::directory_iterator(sourceDir / "screens", ec)) {
      if (entry.path().extension() != ".png") continue;
      fs::copy_file(entry.path(), pictures / entry.path().filename(),
                    fs::copy_options::overwrite_existing, ec);
      if (ec) {
        if (error) *error = entry.path().string() + ": 写せません (" + ec.message() + ")";
        return false;
      }
    }
  }
  for (const helpPicture& picture : helpPictures()) {
    // These are loaded from dir, so without the built-in set the _hexN.ico files must already be
    // written there.
    QImage image = loadMapPicture(picture.mapPictureNo, dir);
    // An icon with a background is drawn over a copy of its cell; if that cell fails to load, the
    // icon is kept on its own.
    if (picture.background != 0 && !image.isNull()) {
      QImage cell = loadMapPicture(picture.background, dir);
      if (!cell.isNull()) {
        QPainter painter(&cell);
        painter.drawImage(0, 0, image);
        painter.end();
        image = cell;
      }
    }
    // A null image is passed through without enlarging, so saveImage rejects it with the file's
    // name.
    if (!saveImage(image.isNull() ? image : enlarged(image), pictures / picture.fileName, error)) return false;
  }
  return saveImage(helpSampleMap(dir), pictures / "sample_map.png", error);
}

}  // namespace volcane::art
