// Fleet orders and upkeep: the user's fleet move and change of control, the succession of
// a lost flagship, the withdrawal of a weakened fleet, the fleet's order stack and the
// station a member keeps relative to its flagship.
#pragma once

#include "state/game_state.h"

namespace volcane {

constexpr int ORDER_REFIT = 6;

// succeedFlagship for every fleet of the phase side.
void succeedFlagships(gameState& gs);
// -1 when a ship was moved into the flagship slot of fleet f, else 0.
int succeedFlagship(gameState& gs, int f);
void withdrawFleet(gameState& gs, int f);
void pushFleetOrder(gameState& gs, int slot);
void popFleetOrder(gameState& gs, int slot);

struct HexPoint {
  int col = 0, row = 0;
  bool operator==(const HexPoint&) const = default;
};
// The station of a member: offsets dx (ahead) and dy (to the left) turned by heading h
// around (baseCol, baseRow); also written into fp[8], fp[9] of the slot.
HexPoint stationPoint(gameState& gs, int slot, int baseCol, int baseRow, int dx, int dy, int h);

// "ユーザー" (computer = false) or "ｺﾝﾋﾟｭｰﾀｰ" (true) for the fleet of the selected ship;
// false (and nothing changed) when the ship is in no fleet slot.
bool setFleetControl(gameState& gs, bool computer);

}  // namespace volcane
