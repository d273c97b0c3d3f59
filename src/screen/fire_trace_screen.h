// The main window's drawing layer during an attack: the shell arcs and torpedo tracks the
// rules draw over the map, as line pieces in twips of the main window (the map area
// Picture1 stands at (360, 315) in them). The rules append and clear; the map view paints.
#pragma once

#include <cstdint>
#include <vector>

namespace volcane {

struct FireTracePiece {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // twips of the main window; a point when both ends agree
  std::uint8_t r = 0, g = 0, b = 0;
  bool operator==(const FireTracePiece&) const = default;
};

struct FireTraceScreen {
  std::vector<FireTracePiece> pieces;
  std::uint64_t revision = 0;  // raised at every change, so the window knows to repaint
};

}  // namespace volcane
