#include "combat/move_execution.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <utility>

#include "combat/attack.h"
#include "combat/shot.h"
#include "combat/weapons.h"
#include "host/ask_choice.h"
#include "map/hex_geometry.h"
#include "map/map_drawing.h"
#include "map/search.h"
#include "notice/effect_queue.h"
#include "notice/messages.h"
#include "units/fleet_slots.h"
#include "units/move_range.h"
#include "units/ship_checks.h"

namespace volcane {

namespace {

constexpr int SMOKE_LAID = SIDES * 2;       // phases of smoke a laying ship leaves behind
constexpr int NO_ANIMATION_FRAME = 4;       // animFrame from here on: no animation on screen
constexpr int FLUSH_INTERVAL_MS = 10;
constexpr int EVENT_MOVE = 1;               // event record: unit, column, row of a step
constexpr int MAP_CODE_PORT = 7;
constexpr const char* REACTION_TITLE_END = "の移動";
constexpr int REPORT_SEEN = NEWS_IN_ZONE;   // report kind 1: the ship was seen where it stands

// The texts of reaction fire by weapon code (main guns, torpedoes, secondary guns).
const char* reactionText(int weapon) {
  switch (weapon) {
    case WEAPON_MAIN: return "敵の臨射(主砲)";
    case WEAPON_TORPEDO: return "敵の臨射(魚雷)";
    default: return "敵の臨射(副砲)";
  }
}

std::size_t ix(int v) { return static_cast<std::size_t>(v); }
int up(const gameState& gs, int param, int u) { return gs.up[ix(param)][ix(u)]; }
void setUp(gameState& gs, int param, int u, int v) { gs.up[ix(param)][ix(u)] = to16(v); }

int unitsOfSide(const gameState& gs, int side) {
  return std::clamp<int>(gs.unitCount[ix(side)], 0, UNITS_PER_SIDE);
}

bool userPlays(const gameState& gs, int side) {
  return side >= 0 && side < SIDES && gs.controller[ix(side)] == YES;
}

bool exposedOrInContact(const gameState& gs, int u) { return up(gs, 13, u) > 0 || up(gs, 37, u) > 0; }

bool inPortHex(const gameState& gs, int u) {
  const int col = up(gs, 0, u), row = up(gs, 1, u);
  return onMap(col, row) && gs.hexmap[ix(row)][ix(col)][0] == MAP_CODE_PORT;
}

// A side's view code of an on-map hex; 0 for a side that is none of the two.
int viewCode(const gameState& gs, int side, int col, int row) {
  if (side < 0 || side >= SIDES) return 0;
  return gs.hexmap[ix(row)][ix(col)][ix(side)];
}

// The ship a lineHexes entry recorded, or -1.
int lineShip(const gameState& gs, int i) {
  const int u = gs.lineHexes[2][ix(i)] - 1;
  return shipAfloat(gs, u) ? u : -1;
}

// The weapon ship j answers a passing ship at distance d with, or WEAPON_NONE.
int reactionWeapon(const gameState& gs, int j, int d) {
  if (up(gs, 18, j) > 0 &&
      (up(gs, 4, j) >= up(gs, 17, j) || up(gs, 19, j) == 0 || d > gs.torpedoRange))
    return WEAPON_MAIN;
  if (up(gs, 34, j) > 0 && up(gs, 33, j) >= d && up(gs, 36, j) > 0) return WEAPON_SECONDARY;
  if (up(gs, 17, j) > 0 && up(gs, 19, j) > 0 && gs.torpedoRange >= d) return WEAPON_TORPEDO;
  return WEAPON_NONE;
}

// One move of one ship: the path cut to what may be walked, then the steps.
class Move {
 public:
  Move(gameState& gs, Host& host, int n, int u)
      : gs_(gs), host_(host), n_(std::min(n, PATH_STEPS)), u_(u), side_(gs.phaseSide) {}

  void run() {
    bool ranThrough = false;
    if (prepare()) ranThrough = walk();
    close(ranThrough);
  }

 private:
  int col(int k) const { return gs_.pathCol[ix(k)]; }
  int row(int k) const { return gs_.pathRow[ix(k)]; }
  int occupant(int k) const { return gs_.pathOccupant[ix(k)]; }
  bool enemyOf(int v) const { return up(gs_, 3, v) != side_; }

  // An afloat ship of another side on path point k, or -1.
  int enemyOn(int k) const {
    const int v = shipOn(gs_, col(k), row(k));
    return (v >= 0 && shipAfloat(gs_, v) && enemyOf(v)) ? v : -1;
  }

  // Returns false when only the closing steps are to run.
  bool prepare() {
    if (up(gs_, 12, u_) != 0 || up(gs_, 16, u_) == 1 || n_ < 2) return false;

    // A step that is not to a neighbour (or off the map) breaks the path: it is cut there.
    int firstBreak = -1;
    for (int k = 0; k + 1 < n_; ++k) {
      const bool onTheMap = onMap(col(k), row(k)) && onMap(col(k + 1), row(k + 1));
      if (onTheMap && neighbourDirection(col(k), row(k), col(k + 1), row(k + 1)) >= 0) continue;
      host_.beep();
      if (firstBreak < 0) firstBreak = k;
    }
    if (firstBreak >= 0) {
      n_ = firstBreak;
      if (n_ < 2) return false;
    }

    // As many steps as the AP pay for; a ship that cannot pay a step (its move cost is 0 or
    // less in damaged data) makes none.
    const int cost = up(gs_, 23, u_);
    const int affordable = cost > 0 ? up(gs_, 21, u_) / cost : 0;
    if (n_ > affordable + 1) n_ = affordable + 1;

    // Never end on a hex that holds a ship.
    while (n_ - 1 >= 1 && shipOn(gs_, col(n_ - 1), row(n_ - 1)) >= 0) n_ = n_ - 1;
    if (n_ < 2) return false;

    gs_.messageBusy = YES;
    if ((userPlays(gs_, side_) && gs_.computerBusy == 0) ||
        (gs_.viewSide != side_ && exposedOrInContact(gs_, u_)))
      playEffect(gs_, host_, EFFECT_SOUND, MOVE_SOUND);

    // The path ends before the first ship of another side on it, seen or not.
    for (int k = 1; k < n_; ++k) {
      if (enemyOn(k) >= 0) {
        n_ = k;
        break;
      }
    }
    if (n_ < 2) return false;

    gs_.pathOccupant[0] = 0;
    for (int k = 1; k < n_; ++k) gs_.pathOccupant[ix(k)] = gs_.umap[ix(row(k))][ix(col(k))];
    return true;
  }

  // The steps; true when the ship walked the whole path without being stopped.
  bool walk() {
    for (int k = 1; k < n_; ++k) {
      if (!step(k)) return false;
    }
    return true;
  }

  // One step to point k; false when the move ends here.
  bool step(int k) {
    const int pc = col(k), pr = row(k), qc = col(k - 1), qr = row(k - 1);
    if (enemyOn(k) >= 0) return false;

    // The ship enters P; an own ship it passed through on Q has its hex back.
    setUp(gs_, 0, u_, pc);
    setUp(gs_, 1, u_, pr);
    gs_.umap[ix(pr)][ix(pc)] = to16(u_ + 1);
    const int left = occupant(k - 1);
    gs_.umap[ix(qr)][ix(qc)] = to16(shipAfloat(gs_, left - 1) ? left : 0);
    markHex(gs_, side_, qc, qr, VIEW_SEARCHED);
    markHex(gs_, side_, pc, pr, VIEW_SEARCHED);
    redrawUnit(gs_, u_);

    if (up(gs_, 51, u_) > 0) laySmoke(pc, pr);

    // What the other sides see of the mover.
    if (!exposedOrInContact(gs_, u_)) {
      if (viewCode(gs_, gs_.viewSide, qc, qr) == VIEW_UNSEARCHED)
        markHexForOthers(gs_, side_, qc, qr, VIEW_UNSEARCHED);
    } else {
      markHexForOthers(gs_, side_, pc, pr, VIEW_CONTACT);
      markHexForOthers(gs_, side_, qc, qr, VIEW_SEARCHED);
    }

    setUp(gs_, 21, u_, up(gs_, 21, u_) - up(gs_, 23, u_));
    stop_ = 0;

    if (left > 0 && shipAfloat(gs_, left - 1)) {
      markHexForOthers(gs_, side_, qc, qr,
                       exposedOrInContact(gs_, left - 1) ? VIEW_CONTACT : VIEW_UNSEARCHED);
      requestRefresh(gs_);
    }

    // Heading, the count of moves, the fleet's record of it and the event record.
    int heading = gs_.pathDir[ix(k)];
    if (heading < 0 || heading > 5) heading = std::max(0, neighbourDirection(qc, qr, pc, pr));
    setUp(gs_, 29, u_, heading);
    setUp(gs_, 30, u_, up(gs_, 30, u_) + 1);
    // A ship in no fleet slot has no formation heading to keep.
    if (unitHasSlot(gs_, u_) && gs_.fp.size() > 18)
      gs_.fp[18][ix(slotOfUnit(gs_, u_))] = to16(heading);
    logEvent(gs_, EVENT_MOVE, u_, pc, pr);

    enterZones(pc, pr);
    sightAhead(k, pc, pr, heading);
    beSighted(pc, pr);
    reactionFire(k, pc, pr);
    if (up(gs_, 12, u_) != 0) return false;
    remarkShotAreas(gs_);
    return !stopsHere(k);
  }

  void laySmoke(int pc, int pr) {
    gs_.smokemap[ix(pr)][ix(pc)] = SMOKE_LAID;
    gs_.scrollReqX = 0;
    gs_.scrollReqY = 0;
    const int vs = gs_.viewSide;
    if (vs >= 0 && vs < SIDES) markHex(gs_, vs, pc, pr, viewCode(gs_, vs, pc, pr));
    setUp(gs_, 51, u_, 1);
    updateOwnListRow(gs_, gs_.selUnit);
  }

  // Exposure by the other sides' watch zones: kept while in one, gone on leaving them all.
  void enterZones(int pc, int pr) {
    if (up(gs_, 13, u_) == 1 && !inForeignZone(gs_, side_, pc, pr)) {
      setUp(gs_, 13, u_, 0);
      redrawUnit(gs_, u_);
    }
    if (up(gs_, 13, u_) == 0 && inForeignZone(gs_, side_, pc, pr)) setUp(gs_, 13, u_, 1);
    if (exposedOrInContact(gs_, u_)) reportUnit(gs_, NEWS_EXPOSED, pc, pr, u_);
  }

  // The hexes that come into the mover's search range by this step: the two front edges of
  // the hexagon of its range, from the corner ahead to its two neighbouring corners.
  void sightAhead(int k, int pc, int pr, int heading) {
    const int range = up(gs_, 20, u_);
    fillRangeRows(gs_, pc, pr, std::max(range, 0));
    std::array<HexEntry, 6> corner{};
    std::copy_n(gs_.neighbourTable.begin(), 6, corner.begin());
    const HexEntry ahead = corner[ix(heading)];
    gs_.lineCount = 0;
    traceLine(gs_, ahead.col, ahead.row, corner[ix((heading + 1) % 6)].col,
              corner[ix((heading + 1) % 6)].row);
    traceLine(gs_, ahead.col, ahead.row, corner[ix((heading + 5) % 6)].col,
              corner[ix((heading + 5) % 6)].row);
    const bool alone = occupant(k) == 0;

    for (int i = 0; i < gs_.lineCount; ++i) {
      const int s = lineShip(gs_, i);
      if (s < 0 || !enemyOf(s)) continue;
      const int sc = up(gs_, 0, s), sr = up(gs_, 1, s);
      if (up(gs_, 13, s) >= 1 && alone) {
        stop_ = 1;
        continue;
      }
      const int d = hexDistance(ahead.col, ahead.row, sc, sr);
      if (range < d) continue;
      if (up(gs_, 20, s) < d) setUp(gs_, 37, s, 1);
      if (up(gs_, 20, s) >= d && up(gs_, 13, s) == 0) setUp(gs_, 13, s, 1);
      ++sightings_;
      if (alone) stop_ = 1;
      reportUnit(gs_, REPORT_SEEN, sc, sr, s);
      redrawUnit(gs_, s);
      requestRefresh(gs_);
    }

    for (int i = 0; i < gs_.lineCount; ++i) {
      const int c = gs_.lineHexes[0][ix(i)], r = gs_.lineHexes[1][ix(i)];
      const int s = lineShip(gs_, i);
      if (s >= 0 && enemyOf(s)) {
        markHex(gs_, side_, c, r, VIEW_CONTACT);
        markHexForOthers(gs_, up(gs_, 3, s), c, r, VIEW_CONTACT);
        continue;
      }
      const int code = viewCode(gs_, side_, c, r);
      if (code != VIEW_SEARCHED && !fixedTerrain(code)) markHex(gs_, side_, c, r, VIEW_SEARCHED);
    }
  }

  // The mover comes into the search range of ships of the other sides.
  void beSighted(int pc, int pr) {
    setUp(gs_, 37, u_, 0);
    for (int s = 0; s < SIDES; ++s) {
      if (s == side_) continue;
      for (int k = 0; k < unitsOfSide(gs_, s); ++k) {
        const int j = s * UNITS_PER_SIDE + k;
        if (!shipAfloat(gs_, j)) continue;
        // No hex lies nearer than its difference of rows.
        if (std::abs(up(gs_, 1, j) - pr) > up(gs_, 20, j)) continue;
        const int d = hexDistance(pc, pr, up(gs_, 0, j), up(gs_, 1, j));
        if (d > up(gs_, 20, j)) continue;
        reportUnit(gs_, REPORT_SEEN, pc, pr, u_);
        setUp(gs_, 37, u_, 1);
        if (up(gs_, 20, u_) >= d && up(gs_, 13, u_) == 0) setUp(gs_, 13, u_, 1);
        markHexForOthers(gs_, side_, pc, pr, VIEW_CONTACT);
      }
    }
    requestRefresh(gs_);
  }

  // Every able enemy within main-gun range fires once at a mover it knows of. An own ship
  // the mover is passing through stands on the hex and takes the fire.
  void reactionFire(int k, int pc, int pr) {
    for (int l = 0; l < SIDES; ++l) {
      if (l == side_) continue;
      std::string subject = messageName(gs_, u_);
      const int f = occupant(k) - 1;
      const bool shared = occupant(k) > 0 && isUnitSlot(f);
      if (shared) {
        gs_.umap[ix(pr)][ix(pc)] = to16(f + 1);
        subject += "(" + messageName(gs_, f).substr(1) + ")";  // no blank inside the brackets
      }
      for (int i = 0; i < unitsOfSide(gs_, l) && shipAfloat(gs_, u_); ++i) {
        const int j = l * UNITS_PER_SIDE + i;
        if (!shipAfloat(gs_, j) || !exposedOrInContact(gs_, u_) || shipOutOfAction(gs_, j)) continue;
        const int d = hexDistance(pc, pr, up(gs_, 0, j), up(gs_, 1, j));
        if (d > up(gs_, 5, j) || checkCanFire(gs_, j) != YES) continue;
        const int weapon = reactionWeapon(gs_, j, d);
        if (weapon == WEAPON_NONE) continue;
        drawFireTrace(gs_, up(gs_, 0, j), up(gs_, 1, j), pc, pr, weapon);
        if (weapon != WEAPON_TORPEDO && !inPortHex(gs_, j)) {
          gs_.messageBusy = YES;
          playEffect(gs_, host_, j);
        }
        postMessage(gs_, host_, reactionText(weapon), subject + REACTION_TITLE_END);
        resolveShot(gs_, host_, j, pc, pr, weapon);
        stop_ = 1;
      }
      if (shared) gs_.umap[ix(pr)][ix(pc)] = to16(u_ + 1);
      if (up(gs_, 12, u_) != 0) break;
    }
  }

  // The stop question or the rule that takes its place; true when the move ends here.
  bool stopsHere(int k) {
    if (stop_ != 1 || occupant(k) != 0) return false;
    if (userPlays(gs_, side_) && up(gs_, 26, u_) == 0 && k < n_ - 1 && gs_.computerBusy == 0) {
      placeUnitIcons(gs_);
      std::string title;
      return askChoice(gs_, host_, MOVE_STOP_QUESTION, MOVE_STOP_KIND, title) != YES;
    }
    // A computer ship out of action has nothing to fight with and keeps going.
    if (up(gs_, 26, u_) == 0) return true;
    return !shipOutOfAction(gs_, u_);
  }

  // The pending messages go to the screen once no animation or its end step is running.
  void flushEffects() {
    if (userPlays(gs_, side_) && !gs_.displayQueue.empty() &&
        gs_.animFrame >= NO_ANIMATION_FRAME && !host_.timerRunning(TimerId::ANIMETimer1) &&
        !host_.timerRunning(TimerId::AnimeEndTimer)) {
      host_.startTimer(TimerId::AnimeEndTimer, FLUSH_INTERVAL_MS);
    } else {
      gs_.messageBusy = NO;
    }
  }

  void close(bool ranThrough) {
    // The arcs of the reaction fire stood on the map while the move went on; the move's end
    // repaints the window without them.
    clearFireTraces(gs_);
    flushEffects();
    if (ranThrough) flushEffects();
    closeIfSpent(gs_, u_);
    gs_.answer = to16(stop_);
    if (sightings_ > 0) gs_.answer = 1;

    // Occupancy from the ships' own positions; a second ship on a hex is not written.
    for (auto& line : gs_.umap) line.fill(0);
    for (int v = 0; v < UNIT_SLOTS; ++v) {
      if (!shipAfloat(gs_, v)) continue;
      const int c = up(gs_, 0, v), r = up(gs_, 1, v);
      if (!onMap(c, r)) continue;
      i16& held = gs_.umap[ix(r)][ix(c)];
      if (held > 0) {
        host_.beep();
        continue;
      }
      held = to16(v + 1);
    }
    requestRefresh(gs_);
  }

  gameState& gs_;
  Host& host_;
  int n_;
  const int u_;
  const int side_;
  int stop_ = 0;
  int sightings_ = 0;
};

}  // namespace

void executeMove(gameState& gs, Host& host, int n, int u) {
  if (!isUnitSlot(u)) {
    gs.answer = 0;
    return;
  }
  Move(gs, host, n, u).run();
}

void traceLine(gameState& gs, int c1, int r1, int c2, int r2) {
  if (r2 < r1) {
    std::swap(c1, c2);
    std::swap(r1, r2);
  }
  auto put = [&gs](int c, int r) {
    if (!onMap(c, r) || gs.lineCount < 0 || gs.lineCount >= MAP_HEXES) return;
    const auto i = ix(gs.lineCount);
    gs.lineHexes[0][i] = to16(c);
    gs.lineHexes[1][i] = to16(r);
    gs.lineHexes[2][i] = gs.umap[ix(r)][ix(c)];
    gs.lineHexes[3][i] = 0;
    ++gs.lineCount;
  };
  // Down the rows as the distance walks them, then along the last row.
  int c = c1, r = r1;
  put(c, r);
  while (r != r2) {
    ++r;
    if (rowParity(r) == 0 && c < c2) ++c;
    if (rowParity(r) == 1 && c2 < c) --c;
    put(c, r);
  }
  const int dir = c < c2 ? 1 : -1;
  for (int x = c;; x += dir) {
    put(x, r);
    if (x == c2) break;
  }
}

}  // namespace volcane
