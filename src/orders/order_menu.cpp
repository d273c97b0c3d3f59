// Placeholder bodies of the order menu until its rules are in place.
#include "orders/order_menu.h"

namespace volcane {

int checkCanMove(const gameState& gs, int u) {
  if (!isUnitSlot(u)) return NO;
  const auto c = static_cast<std::size_t>(u);
  const int ap = gs.up[21][c], cost = gs.up[23][c];
  return (gs.up[12][c] == 0 && gs.up[16][c] == 0 && ap > 0 && cost > 0 && ap >= cost) ? YES : NO;
}

int checkCanFire(gameState& gs, int u) {
  if (!isUnitSlot(u)) return NO;
  const auto c = static_cast<std::size_t>(u);
  const int col = gs.up[0][c], row = gs.up[1][c];
  if (onMap(col, row) && gs.smokemap[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] > 0)
    return NO;
  const int ap = gs.up[21][c], cost = gs.up[22][c];
  if (gs.up[12][c] < 1 && gs.up[16][c] != 1 && gs.up[10][c] * 2 < gs.up[7][c] && cost > 0 &&
      ap >= cost && ap >= 1 && gs.up[18][c] + gs.up[19][c] + gs.up[36][c] >= 1)
    return YES;
  return NO;
}

void openOrderMenu(gameState& gs, Host&, int u) { gs.selUnit = to16(u); }

int unitAtHexShown(const gameState&, int, int) { return NO; }

void showMarks(gameState&, int) {}

}  // namespace volcane
