/*
 * Draws proof pictures of the map and ship art for people to look at. composeCells lays map
 * pictures out at the game's cell pitch; tiledPreview turns a fixed character plan into picture
 * numbers, composes them, puts ship and port icons on top and shows the result at real size and
 * doubled. writeContactSheet lays every map picture over a checkerboard with its number, then
 * every unitN.bmp of a folder, scaled to fit, with its name and size. Both writers end in
 * saveImage.
 */
#include "art/contact_sheet.h"

#include <QFont>
#include <QPainter>
#include <algorithm>
#include <cctype>
#include <system_error>

#include "art/art_common.h"
#include "art/map_pictures.h"

namespace volcane::art {

namespace fs = std::filesystem;

namespace {

const QColor kSheetBackground(40, 42, 48);
const QColor kMapBackground(64, 64, 64);  // the dark grey frame around the map view

// 8-pixel squares, dark where the square's column plus row within r is even, so the top-left
// square is always dark; squares at the right and bottom edges are cut to r.
void checkerboard(QPainter& p, const QRect& r) {
  const int cell = 8;
  for (int y = r.top(); y <= r.bottom(); y += cell)
    for (int x = r.left(); x <= r.right(); x += cell) {
      const bool dark = (((x - r.left()) / cell) + ((y - r.top()) / cell)) % 2 == 0;
      p.fillRect(QRect(x, y, std::min(cell, r.right() - x + 1), std::min(cell, r.bottom() - y + 1)),
                 dark ? QColor(70, 72, 80) : QColor(96, 98, 106));
    }
}

// The unitN.bmp files of a folder, in the order of N.
std::vector<std::pair<int, fs::path>> unitPictures(const fs::path& dir) {
  std::vector<std::pair<int, fs::path>> found;
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return found;
  // An error opening the folder leaves an empty list; matching files found so far are kept.
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    const std::string name = entry.path().filename().string();
    // Nine characters is the least a match can have: "unit", one digit and ".bmp".
    if (name.size() < 9 || name.compare(0, 4, "unit") != 0) continue;
    // Only the extension is compared without regard to case: unit3.BMP matches, but Unit3.bmp does
    // not.
    std::string ext = name.substr(name.size() - 4);
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    if (ext != ".bmp") continue;
    // The part between prefix and extension: unit12.bmp gives "12".
    const std::string digits = name.substr(4, name.size() - 8);
    // At most six digits, so std::stoi cannot overflow.
    if (digits.empty() || digits.size() > 6 ||
        !std::all_of(digits.begin(), digits.end(),
                     [](unsigned char ch) { return std::isdigit(ch) != 0; }))
      continue;
    found.emplace_back(std::stoi(digits), entry.path());
  }
  // Sorted by number first, so unit2 comes before unit10; unit02 and unit2 both stay, ordered by
  // path.
  std::sort(found.begin(), found.end());
  return found;
}

}  // namespace

QImage composeCells(const std::vector<std::vector<int>>& pictures) {
  int cols = 0;
  // The widest row sets the width; shorter rows leave their right end transparent.
  for (const auto& row : pictures) cols = std::max<int>(cols, static_cast<int>(row.size()));
  const int rows = static_cast<int>(pictures.size());
  if (rows == 0 || cols == 0) return QImage();
  // Wide enough for the last cell of a shifted odd row: with pitch 28 and shift 14, 14 columns
  // need 13 * 28 + 14 plus one picture width.
  QImage out(cols * CELL_PITCH_X + ODD_ROW_SHIFT + MAP_PICTURE_SIZE - CELL_PITCH_X,
             (rows - 1) * CELL_PITCH_Y + MAP_PICTURE_SIZE, QImage::Format_ARGB32_Premultiplied);
  out.fill(Qt::transparent);
  QPainter p(&out);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < static_cast<int>(pictures[r].size()); ++c)
      p.drawImage(c * CELL_PITCH_X + (r % 2) * ODD_ROW_SHIFT, r * CELL_PITCH_Y,
                  mapPicture(pictures[r][c]));
  p.end();
  // Painted premultiplied for QPainter, handed back as straight ARGB32.
  return out.convertToFormat(QImage::Format_ARGB32);
}

QImage tiledPreview() {
  // '#' land, ':' shallows, '.' sea, 's' searched sea, 'k' smoke, 'w' splash, 'x' wreck,
  // '4' '5' '6' suspected and contact, 'h' move range, 'g' move range in the own zone,
  // 'u' the cell under an undetected enemy.
  const char* terrain[] = {
      "####:::sssss..",
      "###::ssssssss.",
      "##::sskksssw..",
      "#::sssskss6s..",
      "#:sssssssssss.",
      "::ssgggghhh...",
      ":sssgggghhh4..",
      "ssssssx.....5.",
      "...u..........",
      "..............",
  };
  // Each character becomes one picture number; '.' and any unknown character become plain sea.
  std::vector<std::vector<int>> cells;
  for (const char* line : terrain) {
    std::vector<int> row;
    for (const char* ch = line; *ch; ++ch) {
      switch (*ch) {
        case '#': row.push_back(PIC_LAND); break;
        case ':': row.push_back(PIC_SHALLOWS); break;
        case 's': row.push_back(PIC_SEA_SEARCHED); break;
        case 'k': row.push_back(PIC_SMOKE); break;
        case 'w': row.push_back(PIC_SPLASH); break;
        case 'x': row.push_back(PIC_WRECK); break;
        case '4': row.push_back(PIC_SUSPECT_1); break;
        case '5': row.push_back(PIC_SUSPECT_2); break;
        case '6': row.push_back(PIC_CONTACT); break;
        // A move-range cell is the searched-sea picture number offset by the highlight base.
        case 'h': row.push_back(PIC_HIGHLIGHT_BASE + PIC_SEA_SEARCHED); break;
        case 'g': row.push_back(PIC_OWN_ZONE_MOVE); break;
        case 'u': row.push_back(PIC_UNDETECTED); break;
        default: row.push_back(PIC_SEA); break;
      }
    }
    cells.push_back(std::move(row));
  }
  struct Icon { int col, row, picture; };
  const Icon icons[] = {
      {2, 0, PIC_PORT},
      {1, 1, shipIconPicture(0, SHIP_TRANSPORT)},
      {4, 1, shipIconPicture(0, SHIP_AUX_CRUISER)},
      {8, 1, shipIconPicture(0, SHIP_LIGHT_CRUISER)},
      {5, 2, shipIconPicture(0, SHIP_DESTROYER)},
      {9, 2, shipIconPicture(0, SHIP_HEAVY_CRUISER)},
      {4, 4, shipIconPicture(0, SHIP_BATTLESHIP)},
      {6, 4, shipIconPicture(0, SHIP_BATTLECRUISER)},
      {12, 1, shipIconPicture(1, SHIP_HEAVY_CRUISER)},
      {10, 3, shipIconPicture(1, SHIP_BATTLESHIP)},
      {11, 4, shipIconPicture(1, SHIP_BATTLECRUISER)},
      {9, 5, shipIconPicture(1, SHIP_DESTROYER)},
      {11, 6, shipIconPicture(1, SHIP_LIGHT_CRUISER)},
      {12, 7, shipIconPicture(1, SHIP_TRANSPORT)},
      {3, 8, shipIconPicture(1, SHIP_AUX_CRUISER)},
  };
  const QImage map = composeCells(cells);
  // Filled with the frame grey, so the map's transparent corners and edges show as that grey.
  QImage view(map.size(), QImage::Format_ARGB32_Premultiplied);
  view.fill(kMapBackground);
  {
    QPainter p(&view);
    p.drawImage(0, 0, map);
    // Icons go on after all cells, at the same offsets composeCells uses, so they cover their
    // cells.
    for (const Icon& icon : icons)
      p.drawImage(icon.col * CELL_PITCH_X + (icon.row % 2) * ODD_ROW_SHIFT,
                  icon.row * CELL_PITCH_Y, mapPicture(icon.picture));
  }
  const int gap = 16;
  // Three view widths across, one real-size and two for the doubled copy, with gaps at the left,
  // between and right; two view heights down for the doubled copy, with a gap above and below.
  QImage out(view.width() * 3 + gap * 3, view.height() * 2 + gap * 2,
             QImage::Format_ARGB32_Premultiplied);
  out.fill(kSheetBackground);
  QPainter p(&out);
  p.drawImage(gap, gap, view);
  // Doubled by drawing the view into a rectangle twice its size.
  p.drawImage(QRect(view.width() + gap * 2, gap, view.width() * 2, view.height() * 2), view);
  p.end();
  // The sheet is fully opaque, so the alpha channel is dropped.
  return out.convertToFormat(QImage::Format_RGB32);
}

bool writeTiledPreview(const fs::path& pngFile, std::string* error) {
  return saveImage(tiledPreview(), pngFile, "png", error);
}

bool writeContactSheet(const fs::path& pngFile, const fs::path& dataDir, std::string* error) {
  // The numbers and titles need fonts.
  ensureGuiApplication();
  const int perRow = 12, tileW = 80, tileH = 92, margin = 16, scale = 2;
  // Rounded up: 116 map pictures at 12 per row take 10 rows.
  const int mapRows = (MAP_PICTURE_COUNT + perRow - 1) / perRow;
  const auto units = unitPictures(dataDir);
  std::vector<QImage> unitImages;
  bool tall = false;  // animation strips stand upright: give them taller boxes
  for (const auto& u : units) {
    unitImages.push_back(loadPicture(u.second));
    // One upright picture is enough to make every unit box tall.
    tall = tall || unitImages.back().height() > unitImages.back().width();
  }
  const int unitW = 160, unitH = tall ? 260 : 110, unitsPerRow = 6;
  const int unitRows = (static_cast<int>(units.size()) + unitsPerRow - 1) / unitsPerRow;
  const int headerH = 28;
  // The wider of the two grids sets the width: 12 * 80 and 6 * 160 are both 960, plus margins
  // gives 992.
  const int width = std::max(perRow * tileW, unitsPerRow * unitW) + margin * 2;
  // The unit section, header included, takes no height when the folder has no unit pictures.
  const int height = margin + headerH + mapRows * tileH + margin +
                     (units.empty() ? 0 : headerH + unitRows * unitH) + margin;
  QImage sheet(width, height, QImage::Format_RGB32);
  sheet.fill(kSheetBackground);
  QPainter p(&sheet);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  QFont title("IPAGothic");
  title.setPixelSize(16);
  title.setBold(true);
  QFont label("IPAGothic");
  label.setPixelSize(12);

  p.setFont(title);
  p.setPen(QColor(230, 230, 236));
  p.drawText(QRect(margin, margin, width - 2 * margin, headerH), Qt::AlignLeft | Qt::AlignVCenter,
             QStringLiteral("マップ画像 _hex0.ico 〜 _hex115.ico"));
  p.setFont(label);
  for (int n = 0; n < MAP_PICTURE_COUNT; ++n) {
    const int x = margin + (n % perRow) * tileW, y = margin + headerH + (n / perRow) * tileH;
    // Each map picture is scaled into a 64-pixel square centred in its tile.
    const QRect pic(x + (tileW - 32 * scale) / 2, y + 4, 32 * scale, 32 * scale);
    // The checkerboard behind the picture shows where it is transparent.
    checkerboard(p, pic);
    p.drawImage(pic, mapPicture(n));
    p.setPen(QColor(210, 214, 222));
    p.drawText(QRect(x, pic.bottom() + 3, tileW, 18), Qt::AlignHCenter | Qt::AlignTop,
               QString::number(n));
  }
  if (!units.empty()) {
    const int top = margin + headerH + mapRows * tileH + margin;
    p.setFont(title);
    p.setPen(QColor(230, 230, 236));
    p.drawText(QRect(margin, top, width - 2 * margin, headerH), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("艦艇画像 unit*.bmp"));
    p.setFont(label);
    for (std::size_t i = 0; i < units.size(); ++i) {
      const int x = margin + static_cast<int>(i % unitsPerRow) * unitW;
      const int y = top + headerH + static_cast<int>(i / unitsPerRow) * unitH;
      // The box leaves 24 pixels below for the file name line.
      const QRect box(x + 4, y + 2, unitW - 8, unitH - 24);
      const QImage& img = unitImages[i];
      if (!img.isNull()) {
        // Fitted without distortion and centred: a 320x40 strip in the 152x86 box of a short row
        // becomes 152x19.
        const QSize fitted = img.size().scaled(box.size(), Qt::KeepAspectRatio);
        const QRect target(box.left() + (box.width() - fitted.width()) / 2,
                           box.top() + (box.height() - fitted.height()) / 2, fitted.width(),
                           fitted.height());
        // Smooth scaling is turned on only here, so the map pictures above are enlarged without
        // it.
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(target, img);
      }
      p.setPen(QColor(210, 214, 222));
      p.drawText(QRect(x, box.bottom() + 2, unitW, 18), Qt::AlignHCenter | Qt::AlignTop,
                 QString::fromStdString(units[i].second.filename().string()) +
                     (img.isNull() ? QStringLiteral(" (読めません)")
                                   : QStringLiteral(" %1x%2").arg(img.width()).arg(img.height())));
    }
  }
  p.end();
  // The sheet is saved as PNG; any failure message goes into *error.
  return saveImage(sheet, pngFile, "png", error);
}

}  // namespace volcane::art
