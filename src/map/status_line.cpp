/*
 * Builds the text of the two status lines and writes it into gs.screen.map as the pointer moves
 * over hex cells, port icons and ship icons. Cell and port hovers rewrite DSPxy only when the
 * hovered hex changes, tracked in hoverCol and hoverRow; afterHexHover then sets DSPunitinfo by
 * interaction mode. setUnitInfoText resets hoverUnit, so the next ship hover writes the name
 * again.
 */
#include "map/status_line.h"

#include "map/map_drawing.h"
#include "map/viewport.h"
#include "text/number_format.h"

namespace volcane {

namespace {

// A weather value outside 1..3 gives nullptr, and the callers write six blanks instead.
const char* weatherWord(int weather) {
  switch (weather) {
    case 1: return "晴";
    case 2: return "霧";
    case 3: return "嵐";
    default: return nullptr;
  }
}

// Writes the hover text into DSPxy when the pointer reached another hex.
void hoverHex(gameState& gs, int col, int row, const std::string& text) {
  // Ship hovers also pass through here, so a cell and a ship on the same hex share one hover
  // record.
  if (col == gs.hoverCol && row == gs.hoverRow) return;
  gs.hoverCol = to16(col);
  gs.hoverRow = to16(row);
  gs.screen.map.dspXy = text;
}

// The mode text of the hex and port hover, then the pending order menu.
void afterHexHover(gameState& gs, int buttons, const std::string& weatherText) {
  if (buttons == 0) {
    if (gs.uiMode == UI_IDLE) {
      setUnitInfoText(gs, sideStatusText(gs, weatherText));
    } else if (gs.uiMode == UI_MOVE_TARGET) {
      setUnitInfoText(gs, MOVE_MODE_TEXT);
    }
  }
  // While a ship is selected, a left or right press drops back to idle; a move with no button or
  // only the middle one adds one order menu request each time.
  if (gs.uiMode == UI_UNIT_SELECTED) {
    if (buttons & (MOUSE_LEFT | MOUSE_RIGHT)) {
      gs.uiMode = UI_IDLE;
    } else {
      // The selected ship's order menu opens; the order menus pick the request up.
      ++gs.screen.map.orderMenuRequests;
    }
  }
}

}  // namespace

std::string originText(const gameState& gs) {
  return " Turn " + Str(gs.turnNo) + "  x =" + R3(gs.viewCol) + "  y =" + R3(gs.viewRow);
}

std::string hexHoverText(const gameState& gs, int col, int row) {
  return " Turn" + Str(gs.turnNo) + " x =" + R2(col) + " y =" + R2(row);
}

std::string unitHoverText(int ap, int col, int row) {
  return "  AP=" + A2(ap) + " x =" + R2(col) + " y =" + R2(row);
}

std::string weatherTextForCell(int weather) {
  const char* word = weatherWord(weather);
  return word ? std::string("天候  ") + word : std::string(6, ' ');
}

std::string weatherTextForPort(int weather) {
  const char* word = weatherWord(weather);
  // No other weather occurs where this form is written; blanks keep the line readable.
  return word ? std::string("天候 ") + word : std::string(6, ' ');
}

std::string sideStatusText(const gameState& gs, const std::string& weatherText) {
  // Any phaseSide other than 1 is read as side 0.
  const int side = gs.phaseSide == 1 ? 1 : 0;
  return weatherText + "     " + gs.countryName2[side] + "     残存艦艇数  " +
         Str(gs.shipsLeft[side]);
}

void showOriginText(gameState& gs) { gs.screen.map.dspXy = originText(gs); }

void setUnitInfoText(gameState& gs, const std::string& text) {
  gs.screen.map.dspUnitinfo = text;
  // Any hover unit is forgotten, so a later ship hover rewrites its name even for the same ship.
  gs.hoverUnit = NO_UNIT;
}

void showPhaseStartStatus(gameState& gs) {
  showOriginText(gs);
  setUnitInfoText(gs, sideStatusText(gs, weatherTextForPort(gs.weather)));
}

void clearStatusLines(gameState& gs) {
  gs.screen.map.dspXy.clear();
  setUnitInfoText(gs, "");
}

void cellMouseMove(gameState& gs, int n, int buttons) {
  // Cells are numbered row by row; with viewCols 16, n = 35 is hex (viewCol + 3, viewRow + 2). The
  // viewCols check keeps the modulo from dividing by zero.
  if (n < 0 || n >= CELL_IMAGES || gs.viewCols <= 0) return;
  if (buttons == 0) {
    const int col = gs.viewCol + n % gs.viewCols, row = gs.viewRow + n / gs.viewCols;
    hoverHex(gs, col, row, hexHoverText(gs, col, row));
  }
  afterHexHover(gs, buttons, weatherTextForCell(gs.weather));
}

void portMouseMove(gameState& gs, int k, int buttons) {
  if (k < 0 || k >= PORTS_PER_SIDE) return;
  if (buttons == 0) {
    const int side = gs.viewSide == 1 ? 1 : 0;
    const int col = gs.portX[k][side], row = gs.portY[k][side];
    hoverHex(gs, col, row, hexHoverText(gs, col, row));
  }
  afterHexHover(gs, buttons, weatherTextForPort(gs.weather));
}

void unitMouseMove(gameState& gs, int u, int buttons) {
  if (buttons != 0 || !isUnitSlot(u)) return;
  if (u != gs.hoverUnit) {
    // A slot past the end of the name table shows an empty line.
    gs.screen.map.dspUnitinfo =
        static_cast<std::size_t>(u) < gs.unitName.size() ? gs.unitName[u] : std::string();
    gs.hoverUnit = to16(u);
  }
  hoverHex(gs, gs.up[0][u], gs.up[1][u], unitHoverText(gs.up[21][u], gs.up[0][u], gs.up[1][u]));
}

}  // namespace volcane
