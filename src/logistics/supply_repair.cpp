#include "logistics/supply_repair.h"

#include <algorithm>
#include <string>

#include "combat/shot.h"
#include "notice/messages.h"
#include "state/event_records.h"
#include "text/cp932.h"
#include "text/number_format.h"

namespace volcane {

namespace {

std::size_t ix(int v) { return static_cast<std::size_t>(v); }
int up(const gameState& gs, int param, int u) { return gs.up[ix(param)][ix(u)]; }
void setUp(gameState& gs, int param, int u, int v) { gs.up[ix(param)][ix(u)] = to16(v); }

// The caption of a ship's messages: its short name and one blank.
std::string caption(const gameState& gs, int u) {
  const std::string name = ix(u) < gs.unitName.size() ? shortName(gs.unitName[ix(u)]) : std::string();
  return name + " ";
}

bool finishedOrSunk(const gameState& gs, int u) { return up(gs, 16, u) > 0 || up(gs, 12, u) > 0; }

}  // namespace

bool standsInOwnPort(const gameState& gs, int u) {
  if (!isUnitSlot(u)) return false;
  const int side = gs.phaseSide;
  if (side < 0 || side >= SIDES) return false;
  const int ports = std::clamp<int>(gs.portCount[ix(side)], 0, PORTS_PER_SIDE);
  const int col = up(gs, 0, u), row = up(gs, 1, u);
  for (int k = 0; k < ports; ++k)
    if (gs.portX[ix(k)][ix(side)] == col && gs.portY[ix(k)][ix(side)] == row) return true;
  return false;
}

bool needsSupply(const gameState& gs, int u) {
  return up(gs, 19, u) < up(gs, 15, u) || up(gs, 18, u) < up(gs, 14, u) ||
         up(gs, 36, u) < up(gs, 35, u);
}

void supplyShip(gameState& gs, Host& host, int u) {
  if (!isUnitSlot(u) || finishedOrSunk(gs, u)) return;
  std::string text;
  if (!standsInOwnPort(gs, u)) {
    text = "ここでは補給出来ません";
  } else if (!needsSupply(gs, u)) {
    // Materials are not asked after: a ship short of them only is not supplied.
    text = "補給要求品はありません";
  } else {
    setUp(gs, 19, u, up(gs, 15, u));
    setUp(gs, 18, u, up(gs, 14, u));
    setUp(gs, 36, u, up(gs, 35, u));
    // Materials are the half of the durability, rounded up, even for a ship that had more.
    setUp(gs, 42, u, (up(gs, 7, u) + 1) / 2);
    setUp(gs, 21, u, 0);
    closeIfSpent(gs, u);
    logEvent(gs, EVENT_SUPPLY, u, up(gs, 0, u), up(gs, 1, u));
    text = "補給しました";
  }
  postMessage(gs, host, text, caption(gs, u));
}

void repairShip(gameState& gs, Host& host, int u) {
  if (!isUnitSlot(u)) return;
  bool fitAgain = false;
  if (up(gs, 10, u) != 0) {
    if (finishedOrSunk(gs, u)) return;
    const bool port = standsInOwnPort(gs, u);
    int amount = 0;
    if (port) {
      amount = std::min(5, up(gs, 10, u));
    } else if (up(gs, 41, u) >= 1 && up(gs, 42, u) >= 1 && up(gs, 38, u) == 0) {
      amount = std::min({3, up(gs, 41, u), up(gs, 42, u)});
    }
    if (port || amount > 0) {
      const int durability = up(gs, 7, u);
      const bool crippledBefore = up(gs, 10, u) * 2 >= durability;
      const int damage = std::max(0, up(gs, 10, u) - amount);
      fitAgain = crippledBefore && damage * 2 < durability;
      setUp(gs, 10, u, damage);

      if (!port) {
        setUp(gs, 41, u, up(gs, 41, u) - amount);
        setUp(gs, 42, u, up(gs, 42, u) - amount);
      }
      // What is left to repair at sea never exceeds the damage.
      setUp(gs, 41, u, std::clamp(up(gs, 41, u), 0, std::max(0, damage)));

      const std::string text =
          std::string(port ? "修理しました (" : "応急修理しました (") + Str(amount) + ")";
      if (port) {
        setUp(gs, 21, u, 0);
        closeIfSpent(gs, u);
      } else {
        setUp(gs, 38, u, 1);
      }

      // Speed lost to the damage that is left: none up to a third of the durability, a
      // third of the speed above it, two thirds above two thirds; exactly a third keeps it.
      const int speed = up(gs, 8, u);
      if (damage * 3 < durability) setUp(gs, 11, u, 0);
      if (damage * 3 > durability) setUp(gs, 11, u, speed / 3);
      if (damage * 3 > durability * 2) setUp(gs, 11, u, (speed / 3) * 2);

      logEvent(gs, port ? EVENT_PORT_REPAIR : EVENT_EMERGENCY_REPAIR, u, up(gs, 0, u), up(gs, 1, u));
      postMessage(gs, host, text, caption(gs, u));
    }
  }

  const int side = gs.phaseSide;
  if (side >= 0 && side < SIDES && gs.controller[ix(side)] == NO) return;
  if (fitAgain) {
    const std::string title = caption(gs, u);
    postMessage(gs, host, " " + title + " は戦闘可能になりました ", title);
  }
  updateOwnListRow(gs, u);
}

}  // namespace volcane
