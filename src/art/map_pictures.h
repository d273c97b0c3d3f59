// The map pictures _hex0.ico .. _hex115.ico: hex cells, highlighted cells, overlays, the
// port icon and the ship icons. Every picture is 32 x 32 pixels with transparency. Cells
// stand 28 pixels apart across and 24 down, odd rows shifted by 14, so a cell is a
// pointy-top hex 28 wide and 32 tall, centred in its picture, and neighbouring pictures
// overlap by their transparent corners.
#pragma once

#include <QImage>
#include <QPolygonF>
#include <filesystem>
#include <string>
#include <vector>

namespace volcane::art {

constexpr int MAP_PICTURE_COUNT = 116;
constexpr int MAP_PICTURE_SIZE = 32;
// Cell pitch in pixels, and the shift of odd rows.
constexpr int CELL_PITCH_X = 28;
constexpr int CELL_PITCH_Y = 24;
constexpr int ODD_ROW_SHIFT = 14;

// Pictures with a fixed meaning.
enum MapPictureNo : int {
  PIC_VOID = 0,             // view value 0: nothing known
  PIC_SEA = 1,              // sea not searched this phase
  PIC_SEA_SEARCHED = 2,     // sea searched
  PIC_SHALLOWS = 3,         // shallows: fixed terrain, no ship enters
  PIC_SUSPECT_1 = 4,        // suspected enemy, first grade
  PIC_SUSPECT_2 = 5,        // suspected enemy, second grade
  PIC_CONTACT = 6,          // enemy contact
  PIC_LAND = 7,             // land; ports stand on it
  PIC_UNDETECTED = 36,      // under an enemy shown only because search is off
  PIC_OWN_ZONE_MOVE = 38,   // reachable hex inside the own watch zone
  PIC_PORT = 46,            // port icon
  PIC_WRECK = 71,           // where a ship went down
  PIC_HIGHLIGHT_BASE = 103, // 103..110: codes 0..7 highlighted
  PIC_SMOKE = 111,
  PIC_SMOKE_HIGHLIGHT = 112,
  PIC_SPLASH = 114,
  PIC_SPLASH_HIGHLIGHT = 115,
};

// Ship types as stored in a scenario, and their icons: 80 + type for side 0, 90 + type for
// side 1.
enum ShipType : int {
  SHIP_AUX_CRUISER = 1,
  SHIP_TRANSPORT = 3,
  SHIP_DESTROYER = 4,
  SHIP_LIGHT_CRUISER = 5,
  SHIP_HEAVY_CRUISER = 6,
  SHIP_BATTLECRUISER = 7,
  SHIP_BATTLESHIP = 8,
};
constexpr int shipIconPicture(int side, int type) { return (side == 0 ? 80 : 90) + type; }
// Is picture n a ship icon (a type that scenarios use)?
bool isShipIconPicture(int n);
// Is picture n a full hex cell (opaque over the whole hex)?
bool isCellPicture(int n);

// The outline of the hex inside a picture (pixel coordinates of the picture).
QPolygonF hexOutline();

// Picture n (0..115), `pixels` x `pixels` ARGB32 (32 unless asked for more: the drawing is
// the same, only finer). Numbers without a role get a plain neutral cell; numbers outside
// 0..115 give a null image.
QImage mapPicture(int n, int pixels = MAP_PICTURE_SIZE);

// The sizes stored in every map picture file: the 32-pixel picture first (what a reader of
// one image gets), then the same picture at 64 pixels for larger display scales.
constexpr int MAP_PICTURE_FILE_SIZES[] = {MAP_PICTURE_SIZE, 2 * MAP_PICTURE_SIZE};

// Writes _hex0.ico .. _hex115.ico into dir (which must exist), each holding the picture in
// every size of MAP_PICTURE_FILE_SIZES. Stops at the first file that cannot be written and
// describes it in *error.
bool writeMapPictures(const std::filesystem::path& dir, std::string* error);

// Writes images (square, ARGB32, up to 256 pixels) into one icon file, in the given order,
// as 32-bit pictures with their transparency.
bool saveIconFile(const std::vector<QImage>& images, const std::filesystem::path& file,
                  std::string* error);

// The file name of picture n, "_hex" n ".ico".
std::string mapPictureFileName(int n);

}  // namespace volcane::art
