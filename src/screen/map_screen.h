// What the map area of the main window shows: the picture of every hex cell, where each
// ship icon, port icon and "E" mark stands and whether it shows, the two status lines and
// the world map. The rules write it; the window paints from it; tests read it.
//
// Positions and sizes are in twips (15 to a pixel) unless a field says pixels. Cell, icon
// and mark positions are relative to the map area `Picture1`; the layout rectangles are
// relative to the main window's client area, whose top-left corner the frame `DSPmap`
// fills (so they are also relative to `DSPmap`). Window positions are screen twips.
//
// Repainting only what changed: every repaint path increments `revision` first; whatever it
// changes gets that revision in its `changedAt`. A window that remembers the revision it
// last painted repaints only the cells and icons with a later `changedAt`.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace volcane {

// Counts of the screen objects of the map area.
constexpr int SCREEN_CELLS = 576;      // DSPhex(0..575)
constexpr int SCREEN_UNIT_ICONS = 128; // DSPunit(0..127); 0..101 belong to unit slots
constexpr int SCREEN_PORT_ICONS = 10;  // DSPport(0..9)
constexpr int SCREEN_END_MARKS = 52;   // Endmark(0..51)
constexpr int SCREEN_DIR_BUTTONS = 8;  // DirCommand(0..7)

// The picture number of a cell or icon that shows nothing (the blank picture).
constexpr int NO_PICTURE = -1;
// Left edge of an icon moved out of the way, in twips.
constexpr int ICON_PARKED_LEFT = 9000;

// One hex cell image DSPhex(n).
struct CellImage {
  int picture = NO_PICTURE;  // hex picture number (_hexN), NO_PICTURE for blank
  int left = 0, top = 0;     // twips inside Picture1; every cell is 480 x 480
  bool visible = false;
  std::uint64_t changedAt = 0;  // revision of the last change of picture, place or visibility
};

// A ship icon DSPunit(k) or a port icon DSPport(k).
struct IconImage {
  int picture = NO_PICTURE;  // ship icon: up[2] of the ship; port icon: 46
  int left = 0, top = 0;     // twips inside Picture1; 480 x 480 like the cells
  bool visible = false;
  std::uint64_t z = 0;       // stacking order: a larger value stands in front
  std::uint64_t changedAt = 0;
};

// An end-of-orders mark Endmark(k): caption "E", red, 6 point, 160 x 160 twips.
struct EndMarkImage {
  int left = 0, top = 0;
  bool visible = false;
  std::uint64_t z = 0;
  std::uint64_t changedAt = 0;
};

constexpr const char* END_MARK_CAPTION = "E";
constexpr int END_MARK_SIZE = 160;

struct ScreenRect {
  int left = 0, top = 0, width = 0, height = 0;  // twips
  bool operator==(const ScreenRect&) const = default;
};

// One scroll button DirCommand(k).
struct DirButtonImage {
  ScreenRect rect;           // relative to DSPmap
  std::string caption;       // "  Ｎ", "E", "Ｓ", "W", "NW", "NE", "SW", "SE"
  bool largeFont = false;    // N and S: large bold italic; the others a small font
};

// The main window as laid out for the view size.
struct MainWindowLayout {
  int viewCols = 0, viewRows = 0;  // the size it was laid out for (0: not laid out yet)
  ScreenRect window;               // QRNFORM: left, top, width, height as the layout sets them
  ScreenRect dspMap;               // the dark grey frame (RGB 64, 64, 64)
  bool dspMapVisible = false;
  ScreenRect picture1;             // the map area, relative to DSPmap
  ScreenRect dspPicture;           // the title picture area, relative to DSPmap (hidden in a game)
  std::array<DirButtonImage, SCREEN_DIR_BUTTONS> dirButtons{};
  ScreenRect dspXy;                // status labels, relative to DSPmap; 345 high
  ScreenRect dspUnitinfo;
  int worldMapLeft = 0, worldMapTop = 0;      // WmapForm, screen twips
  int playerWindowLeft = 0, playerWindowTop = 0;  // FormPlayer, screen twips
  std::uint64_t changedAt = 0;
};

// Colour of a world map colour code (0..9) as red, green, blue.
struct ScreenRgb {
  std::uint8_t r = 0, g = 0, b = 0;
  bool operator==(const ScreenRgb&) const = default;
};
constexpr int WORLD_MAP_CODES = 10;
constexpr std::array<ScreenRgb, WORLD_MAP_CODES> WORLD_MAP_COLOURS = {{
    {0, 0, 0},        // 0 view value 0
    {0, 0, 128},      // 1 sea not searched; also the navy of a fresh picture
    {0, 0, 192},      // 2 sea searched
    {0, 176, 240},    // 3 fixed terrain 3
    {0, 240, 0},      // 4 suspected, first level
    {0, 240, 240},    // 5 suspected, second level
    {240, 0, 0},      // 6 enemy contact
    {128, 128, 0},    // 7 land with the ports
    {255, 255, 255},  // 8 own ship, any shown ship in partial updates; also the frame
    {128, 128, 128},  // 9 shown ship of another side
}};
constexpr int WORLD_MAP_NAVY = 1;
constexpr int WORLD_MAP_WHITE = 8;

// The world map picture: 3 x 3 pixels a hex, odd rows one pixel to the right.
constexpr int WORLD_MAP_WIDTH = 157;   // pixels
constexpr int WORLD_MAP_HEIGHT = 162;
constexpr int WORLD_MAP_WINDOW_WIDTH = 2480;   // twips
constexpr int WORLD_MAP_WINDOW_HEIGHT = 2800;

struct WorldMapScreen {
  bool visible = false;  // WmapForm shown (always on top while shown)
  // Every pixel of WmapPicture as a colour code (WORLD_MAP_COLOURS); the frame is drawn
  // into it in white. [y][x].
  std::array<std::array<std::uint8_t, WORLD_MAP_WIDTH>, WORLD_MAP_HEIGHT> pixels{};
  // The frame last drawn, in pixels, corners inclusive.
  int frameLeft = 0, frameTop = 0, frameRight = 0, frameBottom = 0;
  bool frameDrawn = false;
  bool dragging = false;
  int drawnFrameCol = 0, drawnFrameRow = 0;  // the origin the drawn frame shows
  int dragOffsetCol = 0, dragOffsetRow = 0;  // the frame's origin less the pointer's hex at the press
  bool pictureLoaded = false;    // the picture has been filled with navy
  std::uint64_t changedAt = 0;   // revision of the last change of any pixel
  std::uint64_t raiseRequests = 0;  // counts "bring to front and make topmost again"
};

// The size window formMAPSIZE.
struct MapSizeWindow {
  bool visible = false;
  int selected = 1;  // MapsizeOption index marked
  int left = 0, top = 0;  // twips
};

struct MapScreen {
  std::uint64_t revision = 0;  // incremented at the start of every repaint path

  std::array<CellImage, SCREEN_CELLS> cells{};             // DSPhex
  std::array<IconImage, SCREEN_UNIT_ICONS> unitIcons{};    // DSPunit
  std::array<IconImage, SCREEN_PORT_ICONS> portIcons{};    // DSPport
  std::array<EndMarkImage, SCREEN_END_MARKS> endMarks{};   // Endmark
  std::uint64_t zCounter = 0;  // last z handed out by "bring to front"

  bool picture1Visible = true;  // the map area; hidden while a repaint runs

  // Cells the last repaint path changed (picture, place or visibility), each once, in the
  // order of their first change; and the total count of picture replacements.
  std::vector<int> changedCells;
  std::uint64_t cellPictureWrites = 0;
  // The hex the first cell shows, as the last repaint path placed the cells. A window that
  // keeps its pixels can move them by the change of origin instead of drawing every cell.
  int originCol = 0, originRow = 0;

  // Status lines under the map (UTF-8).
  std::string dspXy;
  std::string dspUnitinfo;

  // Set by the ship visibility rule: the ship last asked about is an enemy the viewing side
  // has not detected, shown only because search is off (its cell shows picture 36).
  bool undetectedShown = false;

  // The movement or weapon range overlay is drawn over the cells.
  bool rangeOverlayShown = false;

  // Hovering a cell while a ship's order menu is pending asks for that menu (counted).
  std::uint64_t orderMenuRequests = 0;

  // "Refresh the window at once" requests (counted, so a window sees every one).
  std::uint64_t refreshRequests = 0;

  MainWindowLayout layout;
  WorldMapScreen worldMap;
  MapSizeWindow sizeWindow;
};

}  // namespace volcane
