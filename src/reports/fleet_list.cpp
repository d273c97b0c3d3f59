#include "reports/fleet_list.h"

#include <algorithm>
#include <string>

#include "map/viewport.h"
#include "orders/order_menu.h"
#include "text/cp932.h"
#include "text/number_format.h"
#include "units/fleet_slots.h"

namespace volcane {

namespace {

std::string shortOf(const gameState& gs, int u) {
  if (!isUnitSlot(u) || static_cast<std::size_t>(u) >= gs.unitName.size()) return {};
  return shortName(gs.unitName[static_cast<std::size_t>(u)]);
}

bool sunk(const gameState& gs, int u) { return isUnitSlot(u) && gs.up[12][static_cast<std::size_t>(u)] > 0; }

// Keys are the node texts; two ships of one name would share one, so a repeated key is
// told apart by its unit number.
void addNode(FleetListScreen& list, FleetNode node) {
  const bool taken = std::any_of(list.nodes.begin(), list.nodes.end(),
                                 [&](const FleetNode& n) { return n.key == node.key; });
  if (taken) node.key += "#" + std::to_string(node.unit);
  list.nodes.push_back(std::move(node));
}

}  // namespace

void showFleetList(gameState& gs, Host& host) {
  const int side = gs.phaseSide == 1 ? 1 : 0;
  FleetListScreen& list = gs.screen.reports.fleetList;
  list.nodes.clear();
  addNode(list, {"top", gs.countryName[static_cast<std::size_t>(side)] + "艦隊司令部", 255, -1, true});
  int d = 255, fleetNode = 0;
  const int first = firstSlotOfSide(side), end = slotEndOfSide(gs, side);
  for (int slot = first; slot < end; ++slot) {
    const int fleet = gs.fp[1][static_cast<std::size_t>(slot)];
    if (fleet == d) {
      const int u = slotUnit(gs, slot);
      if (!isUnitSlot(u)) continue;  // a slot naming no ship gives no node
      const std::string text = shortOf(gs, u) + (sunk(gs, u) ? " -沈没" : "");
      addNode(list, {text, text, u, fleetNode, false});
      continue;
    }
    d = fleet;
    std::string text = "第" + Str(d) + "艦隊";
    const int flagSlot = flagshipSlot(gs, d);
    const int flagship = slotUnit(gs, flagSlot);
    // The member count of the head slot is never lowered by a sinking: a fleet is wiped
    // out when none of its ships is afloat.
    if (fleetAfloat(gs, d) <= 0) text += " 全滅 ";
    text += " 旗艦 " + shortOf(gs, flagship);
    if (sunk(gs, flagship)) text += " -沈没";
    fleetNode = static_cast<int>(list.nodes.size());
    addNode(list, {text, text, isUnitSlot(flagship) ? flagship : 255, 0, false});
  }
  list.visible = true;
  gs.openWindows[static_cast<std::size_t>(side)] =
      to16(gs.openWindows[static_cast<std::size_t>(side)] | FLEET_LIST_OPEN_BIT);
  host.showWindow(WindowId::Formfleetlist);
}

void clickFleetNode(gameState& gs, Host& host, int n) {
  const FleetListScreen& list = gs.screen.reports.fleetList;
  if (n < 0 || n >= static_cast<int>(list.nodes.size())) return;
  const FleetNode& node = list.nodes[static_cast<std::size_t>(n)];
  if (node.unit > 254 || !isUnitSlot(node.unit)) return;
  gs.selUnit = to16(node.unit);
  bringUnitIntoView(gs, node.unit);
  const std::string mark = "沈没";
  const bool sunkNode = node.text.size() >= mark.size() &&
                        node.text.compare(node.text.size() - mark.size(), mark.size(), mark) == 0;
  if (!sunkNode && gs.uiMode == 0) {
    gs.uiMode = UI_UNIT_SELECTED;
    openOrderMenu(gs, host, node.unit);
  }
}

}  // namespace volcane
