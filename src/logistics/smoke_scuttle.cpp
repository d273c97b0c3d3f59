/*
 * Carries out two orders of an own ship on the map: laying smoke and scuttling. Both find the
 * ship's hex through shipOnMap and refuse a ship whose up[12] is set. Smoke stores the laid count
 * on the hex and marks the hex again for the viewing side. Scuttling asks three questions, then
 * sounds the knocks, sets the sunk state, clears the unit map, stamps the phase, logs the event
 * and lowers the side's ship count. Finally it redraws the icons and posts the result.
 */
#include "logistics/smoke_scuttle.h"

#include "combat/shot.h"
#include "host/ask_choice.h"
#include "map/map_drawing.h"
#include "map/search.h"
#include "map/viewport.h"
#include "notice/effect_queue.h"
#include "notice/messages.h"
#include "text/cp932.h"

namespace volcane {

namespace {

constexpr int CLEAR_WEATHER = 1;
constexpr int SCUTTLE_QUESTION_KIND = 4;
constexpr int SCUTTLE_KNOCKS = 3;
// The mark the scuttled hex gets for the phase side.
constexpr int VIEW_SEARCHED = 2;
// The hexmap value that makes the result read as destroyed rather than scuttled.
constexpr int VIEW_PORT = 7;
constexpr const char* SCUTTLE_SOUND = "ship2.wav";
constexpr const char* SUNK_SOUND = "sunk2a.wav";

struct ShipHex {
  std::size_t unit, col, row;
};

// Ship u and its hex, when u is a unit slot standing on the map.
bool shipOnMap(const gameState& gs, int u, ShipHex& at) {
  if (!isUnitSlot(u)) return false;
  const auto c = static_cast<std::size_t>(u);
  const int col = gs.up[0][c], row = gs.up[1][c];
  // up[0] and up[1] hold the column and row; any value off the map, such as a negative one, counts
  // as not on the map.
  if (col < 0 || col >= MAP_COLS || row < 0 || row >= MAP_ROWS) return false;
  at = {c, static_cast<std::size_t>(col), static_cast<std::size_t>(row)};
  return true;
}

// Side 1 maps to index 1; every other value, including an invalid one, maps to 0.
int sideIndexOf(int side) { return side == 1 ? 1 : 0; }

std::string shipTitle(const gameState& gs, int u) {
  const auto c = static_cast<std::size_t>(u);
  return c < gs.unitName.size() ? shortName(gs.unitName[c]) : std::string();
}

void scuttle(gameState& gs, Host& host, const ShipHex& at, const std::string& title) {
  const int u = static_cast<int>(at.unit);
  const int col = static_cast<int>(at.col), row = static_cast<int>(at.row);
  host.repaintNow();
  gs.uiMode = UI_IDLE;
  // Three knocks, each followed by a one-second pause; a headless host only moves its clock on.
  for (int i = 0; i < SCUTTLE_KNOCKS; ++i) {
    playEffect(gs, host, EFFECT_SOUND, SCUTTLE_SOUND);
    host.pauseSeconds(1);
  }

  gs.up[12][at.unit] = 1;
  gs.umap[at.row][at.col] = 0;
  markHex(gs, gs.phaseSide, col, row, VIEW_SEARCHED);

  // One number per phase: turn t of side s gives t*SIDES+s.
  gs.up[38][at.unit] = to16(gs.turnNo * SIDES + gs.phaseSide);
  logEvent(gs, 17, u, col, row);
  const auto side = static_cast<std::size_t>(u / UNITS_PER_SIDE);
  // The count never goes below zero.
  if (gs.shipsLeft[side] > 0) gs.shipsLeft[side] = to16(gs.shipsLeft[side] - 1);

  // Played after up[12] is set, so the wreck's picture is shown.
  playEffect(gs, host, u);  // sunk now: the wreck's picture
  playEffect(gs, host, EFFECT_SOUND, SUNK_SOUND);

  MapScreen& screen = gs.screen.map;
  hideIcon(screen, screen.unitIcons[at.unit]);
  if (hexInView(gs, col, row)) {
    // The cell index counts row by row from the view's corner. With the view at column 10, row 5
    // and 20 columns, hex (12,7) gives 2*20+2 = 42.
    const int n = (row - gs.viewRow) * gs.viewCols + (col - gs.viewCol);
    if (n >= 0 && n < SCREEN_CELLS) setCellPicture(screen, n, PIC_SCUTTLED);
  }
  placeUnitIcons(gs);
  updateOwnListRow(gs, u);  // the ship's row in the own ship list

  // The result, kept in the message log with the phase's other messages.
  const bool port = gs.hexmap[at.row][at.col][static_cast<std::size_t>(sideIndexOf(gs.phaseSide))] ==
                    VIEW_PORT;
  postMessage(gs, host, title + (port ? DESTROYED_TEXT : SCUTTLED_TEXT), title);
}

}  // namespace

void laySmoke(gameState& gs, Host&, int u) {
  // Smoke is laid only when the weather value is 1.
  if (gs.weather != CLEAR_WEATHER) return;
  ShipHex at{};
  if (!shipOnMap(gs, u, at) || gs.up[12][at.unit] != 0) return;
  gs.smokemap[at.row][at.col] = SMOKE_LAID;
  gs.scrollReqX = 0;
  gs.scrollReqY = 0;
  const int view = sideIndexOf(gs.viewSide);
  // The hex is marked again with the mark it already has for the viewing side.
  markHex(gs, view, static_cast<int>(at.col), static_cast<int>(at.row),
          gs.hexmap[at.row][at.col][static_cast<std::size_t>(view)]);
  gs.up[51][at.unit] = 1;
  updateOwnListRow(gs, u);  // the ship's row in the own ship list
}

void scuttleShip(gameState& gs, Host& host, int u) {
  ShipHex at{};
  if (shipOnMap(gs, u, at) && gs.up[12][at.unit] == 0) {
    std::string title = shipTitle(gs, u);
    // askChoice may replace an empty title with its default; the result message keeps the original
    // title.
    const std::string asked = title;  // an empty title becomes the dialog's own
    bool yes = askChoice(gs, host, SCUTTLE_QUESTION_1, SCUTTLE_QUESTION_KIND, title) == YES;
    // Short-circuiting stops the questions at the first NO.
    yes = yes && askChoice(gs, host, SCUTTLE_QUESTION_2, SCUTTLE_QUESTION_KIND, title) == YES;
    yes = yes && askChoice(gs, host, SCUTTLE_QUESTION_3, SCUTTLE_QUESTION_KIND, title) == YES;
    if (yes) scuttle(gs, host, at, asked);
  }
  // Reached on refusal and for an invalid or sunk ship as well.
  gs.uiMode = UI_IDLE;
}

}  // namespace volcane
