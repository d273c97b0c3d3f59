/*
 * Fills gs.screen.unitInfo for one ship: labels keyed by control name, each with a text and
 * colour, gauge bars given as position, length and colour, and a picture file. fillUnitInfo first
 * copies the ship's up values into a snapshot, replaces the fleet number, and then derives every
 * label and gauge from that snapshot alone. showUnitInfo fills the screen, asks for centring only
 * when the window was not already open, and sets the side's open bit, which closeUnitInfo clears.
 */
#include "reports/unit_info.h"

#include <algorithm>

#include "reports/ship_lists.h"
#include "text/cp932.h"
#include "text/number_format.h"

namespace volcane {

namespace {

constexpr unsigned WHITE = 0xFFFFFF;
constexpr unsigned RED_MAX = 0xFF1010;      // the maximum behind a max/current gauge
constexpr unsigned RED = 0xFF0000;
constexpr unsigned YELLOW = 0xFFFF00;
constexpr unsigned REPAIR_YELLOW = 0xFFE000;  // what an emergency repair could restore
constexpr unsigned GREY = 0x808080;
constexpr unsigned BLUE = 0x0000FF;

constexpr int LEFT_X = 1360;
constexpr int RIGHT_X = 4000;

int sideIndex(const gameState& gs) { return gs.phaseSide == 1 ? 1 : 0; }

// The fleet number of the fleet whose flagship entry names the ship, 0 when none does.
int fleetNumberOf(const gameState& gs, int unit, int fallback) {
  // With fewer than four fp rows there is no flagship row, so the fallback is kept.
  if (gs.fp.size() < 4) return fallback;
  for (int f = 0; f < FLEET_SLOTS; ++f)
    if (gs.fp[3][static_cast<std::size_t>(f)] == unit + 1) return gs.fp[1][static_cast<std::size_t>(f)];
  return fallback;
}

void twoGauges(UnitInfoScreen& s, int x, int y, int max, int current) {
  // The red maximum is drawn first and the white current value over it at the same place, so the
  // red tail shows the gap.
  s.gauges.push_back({x, y, max, RED_MAX});
  s.gauges.push_back({x, y, current, WHITE});
}

}  // namespace

void fillUnitInfo(gameState& gs, const Host& host, int unit) {
  if (!isUnitSlot(unit)) return;
  UnitInfoScreen& s = gs.screen.unitInfo;
  s.unit = unit;
  const auto u = static_cast<std::size_t>(unit);
  for (std::size_t i = 0; i < s.up.size(); ++i) s.up[i] = gs.up[i][u];
  // Row 50 of the snapshot takes the fleet found in fp, or else keeps its copied value.
  s.up[50] = static_cast<std::int16_t>(fleetNumberOf(gs, unit, s.up[50]));
  auto up = [&s](int i) { return static_cast<int>(s.up[static_cast<std::size_t>(i)]); };

  const std::string line = u < gs.unitName.size() ? gs.unitName[u] : std::string();
  const int side = up(3);
  const std::string country = side == 0 || side == 1 ? gs.countryName[static_cast<std::size_t>(side)] : std::string();

  s.labels.clear();
  auto put = [&s](const char* name, std::string text, unsigned rgb = 0) {
    s.labels.push_back({name, std::move(text), rgb});
  };
  // Secondary-gun values are shown only when both row 33 and row 34 are at least 1.
  s.secondaryShown = !(up(33) < 1 || up(34) < 1);
  s.torpedoShown = !(up(17) < 1 || up(15) < 1);
  const bool sunk = up(12) != 0;

  put("Label_uname", listName(line));
  put("Label_country", country);
  put("Label_class", shipClassField(line));
  put("Label_sousa", up(26) != 0 ? "ｺﾝﾋﾟｭｰﾀｰ操作" : "ﾕｰｻﾞｰ操作");
  put("Label_fleet", rightChars("  " + Str(up(50)), 2));
  put("Label_exp", Str(up(28)));
  put("Label_up4", Str(up(4)));
  put("Label_up5", Str(up(5)));
  put("Label_up18", Str(up(18)));
  put("Label_up34", s.secondaryShown ? Str(up(34)) : std::string());
  put("Label_up33", s.secondaryShown ? Str(up(33)) : std::string());
  put("Label_up36", s.secondaryShown ? Str(up(36)) : std::string());
  put("Label_up17", s.torpedoShown ? Str(up(17)) : std::string());
  // Integer division, so row 19 of 3 with row 17 of 8 gives 3*8/4 = 6.
  put("Label_up19", s.torpedoShown ? Str(up(19) * up(17) / 4) : std::string());
  put("Label_up6", Str(up(6)));
  put("Label_up8", Str(up(8) - up(11)) + "/" + Str(up(8)));
  // A sunk ship shows 0 remaining, whatever its damage in row 10.
  put("Label_up7", sunk ? " 0/" + Str(up(7)) : Str(up(7) - up(10)) + "/" + Str(up(7)));
  // The divisor rounds up for odd values; for example, a durability of 121 gives 61.
  put("Label_up42", Str(up(42)) + "/" + Str((up(7) + 1) / 2));
  put("Label_up21", Str(up(21)));
  put("Label_up22", Str(up(22)));
  put("Label_up23", Str(up(23)));
  put("Label_up20", Str(up(20)) + "/" + Str(up(40)));
  put("Label_end", up(16) >= 1 ? "行動済" : "", BLUE);
  if (up(12) == 1)
    put("Label_sunk", "沈没", RED);
  else if (up(10) * 2 < up(7))
    put("Label_sunk", up(51) != 0 ? "煙幕展開中" : "", RED);
  else
    put("Label_sunk", "戦闘不能", YELLOW);

  // The gauges, rows 225 twips apart on the two grey panels.
  s.gauges.clear();
  s.gauges.push_back({LEFT_X, 1812, up(4) * 20, WHITE});
  s.gauges.push_back({LEFT_X, 2037, up(5) * 50, WHITE});
  twoGauges(s, LEFT_X, 2262, up(14) * 5, up(18) * 5);
  if (s.secondaryShown) {
    s.gauges.push_back({LEFT_X, 2712, up(34) * 20, WHITE});
    s.gauges.push_back({LEFT_X, 2937, up(33) * 50, WHITE});
    twoGauges(s, LEFT_X, 3162, up(35) * 5, up(36) * 5);
  }
  if (s.torpedoShown) {
    s.gauges.push_back({LEFT_X, 3612, up(17) * 20, WHITE});
    twoGauges(s, LEFT_X, 3837, up(15) * 50, up(19) * 50);
  }
  s.gauges.push_back({RIGHT_X, 1350, 500, GREY});
  s.gauges.push_back({RIGHT_X, 1350, up(28), WHITE});
  s.gauges.push_back({RIGHT_X, 1812, up(6) * 20, WHITE});
  twoGauges(s, RIGHT_X, 2037, up(8) * 50, (up(8) - up(11)) * 50);
  // Three bars overlap here: red for durability, yellow for remaining plus min(row 41, row 42),
  // and white for remaining. For example, durability 100, damage 40 and a min of 15 give lengths
  // 800, 600 and 480.
  s.gauges.push_back({RIGHT_X, 2262, up(7) * 8, RED_MAX});
  if (!sunk) {
    s.gauges.push_back({RIGHT_X, 2262, (up(7) - up(10) + std::min(up(41), up(42))) * 8, REPAIR_YELLOW});
    s.gauges.push_back({RIGHT_X, 2262, (up(7) - up(10)) * 8, WHITE});
  }
  twoGauges(s, RIGHT_X, 2487, (up(7) + 1) / 2 * 8, up(42) * 8);
  s.gauges.push_back({RIGHT_X, 2937, up(21) * 2, WHITE});
  s.gauges.push_back({RIGHT_X, 3162, up(22) * 2, WHITE});
  s.gauges.push_back({RIGHT_X, 3387, up(23) * 2, WHITE});
  twoGauges(s, RIGHT_X, 3837, up(40) * 50, up(20) * 50);

  const std::string own = "unit" + std::to_string(up(2)) + ".bmp";
  // Falls back to unit256.bmp when the host has no picture for row 2.
  s.pictureFile = host.fileExists(own) ? own : "unit256.bmp";
}

void showUnitInfo(gameState& gs, Host& host, int unit) {
  if (!isUnitSlot(unit)) return;
  fillUnitInfo(gs, host, unit);
  const auto side = static_cast<std::size_t>(sideIndex(gs));
  UnitInfoScreen& s = gs.screen.unitInfo;
  // Centred only when the window was closed, so a window already open keeps its place.
  s.centre = (gs.openWindows[side] & UNIT_INFO_OPEN_BIT) == 0;
  s.visible = true;
  gs.openWindows[side] = to16(gs.openWindows[side] | UNIT_INFO_OPEN_BIT);
  host.showWindow(WindowId::FormUnitinfo);
}

void closeUnitInfo(gameState& gs) {
  const auto side = static_cast<std::size_t>(sideIndex(gs));
  gs.openWindows[side] = to16(gs.openWindows[side] & ~UNIT_INFO_OPEN_BIT);
  gs.screen.unitInfo.visible = false;
}

}  // namespace volcane
