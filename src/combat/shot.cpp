#include "combat/shot.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "combat/weapons.h"
#include "map/hex_geometry.h"
#include "map/map_drawing.h"
#include "map/search.h"
#include "map/status_line.h"
#include "map/viewport.h"
#include "notice/effect_queue.h"
#include "notice/messages.h"
#include "state/event_records.h"
#include "text/cp932.h"
#include "text/number_format.h"

namespace volcane {

namespace {

OwnListRowUpdate ownListRowUpdate = nullptr;

// Stores an int into a 16-bit field without wrapping (damage sums, experience).
i16 sat16(long long v) {
  return static_cast<i16>(std::clamp<long long>(v, -32768, 32767));
}

void addExperience(gameState& gs, int u, long long gain) {
  auto& e = gs.up[28][static_cast<std::size_t>(u)];
  e = sat16(std::min<long long>(MAX_EXPERIENCE, std::max<long long>(e, e + gain)));
}

// The part of the ship a hit that puts it out of action strikes (messages only).
constexpr const char* PART_HIT_TEXTS[5] = {
    " 機関室に被弾、発電機が停止しました。", " 指令艦橋に被弾、砲撃指揮出来ません。",
    " 弾薬庫に被弾、注水しました。", " 砲塔 に直撃弾！ 破壊されました。",
    " 射撃指揮装置が破壊されました。"};

// Ranging memory of a weapon, six fields from `first` + 1: phase, target, its hex, the
// firer's hex, all of the last shot. A shot at the same ship on the same hex from the same
// hex in the phase of the last shot or the next one raises the count (up to 3); anything
// else starts a new record at 0. Every shot records its phase, so a ship that keeps firing
// phase after phase keeps its ranging.
int rangeIn(gameState& gs, int a, int t, int col, int row, int first) {
  auto f = [&](int k) -> i16& { return gs.up[static_cast<std::size_t>(first + k)][static_cast<std::size_t>(a)]; };
  const int phase = gs.phaseNo();
  const bool same = std::abs(phase - f(1)) < 2 && f(2) == t && f(3) == col && f(4) == row &&
                    f(5) == gs.up[0][static_cast<std::size_t>(a)] &&
                    f(6) == gs.up[1][static_cast<std::size_t>(a)];
  f(0) = same ? to16(std::clamp<int>(f(0) + 1, 0, 3)) : i16{0};
  f(1) = to16(phase);
  if (!same) {
    f(2) = to16(t);
    f(3) = to16(col);
    f(4) = to16(row);
    f(5) = gs.up[0][static_cast<std::size_t>(a)];
    f(6) = gs.up[1][static_cast<std::size_t>(a)];
  }
  return f(0);
}

constexpr int GUN_RANGING = 43;
constexpr int TORPEDO_RANGING = 63;

bool outOfAction(const gameState& gs, int u) {
  return gs.up[10][static_cast<std::size_t>(u)] * 2 >= gs.up[7][static_cast<std::size_t>(u)];
}

}  // namespace

std::string messageName(const gameState& gs, int u) {
  const auto k = static_cast<std::size_t>(u);
  return " " + (u >= 0 && k < gs.unitName.size() ? shortName(gs.unitName[k]) : std::string());
}

OwnListRowUpdate setOwnListRowUpdate(OwnListRowUpdate refresh) {
  const OwnListRowUpdate previous = ownListRowUpdate;
  ownListRowUpdate = refresh;
  return previous;
}

void updateOwnListRow(gameState& gs, int u) {
  if (ownListRowUpdate != nullptr && isUnitSlot(u)) ownListRowUpdate(gs, u);
}

int gunHitFactor(int d, int range, int experience) {
  // A range of 0 or less cannot come from a sound ship; it is taken as 1 rather than
  // dividing by it.
  const double R = range > 0 ? range : 1;
  const double degrees = (d / R / 2.0 + 0.2) * 75.5 + 14.5;
  return nearest(std::sin(3.14159 * degrees / 180.0) * 100.0 + experience / 500.0 * 50.0);
}

void checkTargetAt(gameState& gs, int col, int row) {
  gs.targetHit = 0;
  if (!onMap(col, row)) return;
  const int t = gs.umap[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] - 1;
  if (!isUnitSlot(t) || gs.up[12][static_cast<std::size_t>(t)] != 0) return;
  ++gs.nearShips;
  if (gs.up[13][static_cast<std::size_t>(t)] == 0 && gs.up[37][static_cast<std::size_t>(t)] == 0)
    ++gs.nearUnseen;
  gs.targetHit = 1;
}

int closeIfSpent(gameState& gs, int u) {
  if (!isUnitSlot(u)) return NO;
  const auto c = static_cast<std::size_t>(u);
  int result = YES;
  if (gs.up[21][c] <= 0) {
    gs.up[16][c] = 1;
    const int col = gs.up[0][c], row = gs.up[1][c];
    if (hexInView(gs, col, row)) {
      beginScreenChange(gs.screen.map);
      placeEndMark(gs, u, iconLeft(gs, col, row), iconTop(gs, row));
    }
    result = NO;
  }
  updateOwnListRow(gs, u);
  return result;
}

// The order of the random draws of one shot (each a fresh uniform draw in [0, 1)):
//   guns (main or secondary), with a ship on the hex:
//     1. damage potential P = F x C x (1 + 2 x draw) / 300
//     2. evasion E = draw x (evasion base)
//   torpedoes, with a ship on the hex:
//     1. hit chance g = 80 / d x draw (only when d > 0; point blank takes no draw)
//     2. damage potential: P / 100 x (draw + randomBias)
//     3. evasion: (draw + randomBias) x E
//   then, when the shot is not evaded:
//     armour holds: one draw picks the text (guns: "cannot pierce" above 0.2, a dud
//       otherwise; torpedoes: a dud above 0.5, "passed under the keel" otherwise);
//     armour pierced and the ship just put out of action: guns take one draw for the part
//       hit (draw x 5, 0..4); a torpedo always hits the engine room and takes none.
// A shot at an empty hex and a refused shot take no draw at all.
void resolveShot(gameState& gs, Host& host, int a, int col, int row, int w) {
  if (!isUnitSlot(a) || !onMap(col, row)) return;
  const auto A = static_cast<std::size_t>(a);
  auto& up = gs.up;

  // Refusal: out of action, no ammunition of the weapon, AP short.
  if (outOfAction(gs, a)) return;
  if (w == WEAPON_MAIN && up[18][A] <= 0) return;
  if (w == WEAPON_TORPEDO && (up[17][A] == 0 || up[19][A] <= 0)) return;
  if (w == WEAPON_SECONDARY && (up[35][A] == 0 || up[36][A] <= 0)) return;
  if (w != WEAPON_MAIN && w != WEAPON_TORPEDO && w != WEAPON_SECONDARY) return;
  if (up[22][A] > up[21][A]) return;
  // An attack cost of 0 marks a ship that cannot attack this phase (its attacks per phase
  // exceed what its speed and hull allow); it never fires, let alone for nothing.
  if (up[22][A] <= 0) return;

  // Costs.
  up[21][A] = to16(up[21][A] - up[22][A]);
  closeIfSpent(gs, a);
  if (w == WEAPON_MAIN) up[18][A] = to16(up[18][A] - 1);
  if (w == WEAPON_TORPEDO) up[19][A] = to16(up[19][A] - 1);
  if (w == WEAPON_SECONDARY) up[36][A] = to16(up[36][A] - 1);

  logEvent(gs, w == WEAPON_MAIN ? EVENT_MAIN_ATTACK : w == WEAPON_TORPEDO ? EVENT_TORPEDO_ATTACK
                                                                       : EVENT_SECONDARY_ATTACK,
           a, col, row);

  // Range and firepower; secondary guns in range join a main-gun salvo.
  const int d = hexDistance(up[0][A], up[1][A], col, row);
  int R = 0;
  long long F = 0;
  if (w == WEAPON_MAIN) {
    R = up[5][A];
    F = up[4][A];
    if (up[34][A] > 0 && d <= up[33][A] && up[36][A] > 0) {
      F += up[34][A];
      up[36][A] = to16(up[36][A] - 1);
    }
  } else if (w == WEAPON_TORPEDO) {
    R = gs.torpedoRange;
    F = up[17][A];
  } else {
    R = up[33][A];
    F = up[34][A];
  }
  // A range of 0 or less would divide by zero below; such data is taken as range 1.
  const double Rd = R > 0 ? R : 1;

  const auto r0 = static_cast<std::size_t>(row), c0 = static_cast<std::size_t>(col);
  checkTargetAt(gs, col, row);
  const bool hit = gs.targetHit == 1;
  const int t = hit ? gs.umap[r0][c0] - 1 : -1;
  const auto T = static_cast<std::size_t>(hit ? t : 0);
  const int sideA = up[3][A];
  if (hit) logEvent(gs, EVENT_REACHED, t, up[13][A] + up[37][A], 0);

  // What the firing side sees of the hex.
  if (!hit) {
    markHex(gs, sideA, col, row, VIEW_SEARCHED);
  } else {
    if (up[3][T] != sideA) markHex(gs, sideA, col, row, VIEW_CONTACT);
    markHexForOthers(gs, up[3][T], col, row, VIEW_CONTACT);
  }

  bringIntoView(gs, col, row);
  gs.cmdmap2[r0][c0] = sat16(gs.cmdmap2[r0][c0] + 1);
  addExperience(gs, a, EXP_PER_HIT);

  if (w != WEAPON_TORPEDO && (hit || gs.phaseSide == gs.viewSide))
    playEffect(gs, host, EFFECT_SOUND, SOUND_GUNS);

  if (hit) {
    const std::string nameA = messageName(gs, a), nameT = messageName(gs, t);
    const std::string attackTitle = nameA + "の攻撃";
    const int phaseSide = gs.phaseSide == 1 ? 1 : 0;
    if (gs.controller[static_cast<std::size_t>(phaseSide)] == YES)
      setUnitInfoText(gs, w == WEAPON_TORPEDO ? "雷撃中です" : "砲撃中です");

    // The target is exposed now (less so behind smoke).
    const bool wasShown = unitShown(gs, t);
    const bool smoke = gs.smokemap[r0][c0] > 0;
    up[13][T] = smoke ? 2 : 3;
    if (!wasShown) {
      redrawUnit(gs, t);
      host.repaintNow();
    }
    if (up[3][T] != sideA) {
      reportUnit(gs, w == WEAPON_MAIN ? NEWS_HIT_MAIN : w == WEAPON_TORPEDO ? NEWS_HIT_TORPEDO
                                                                          : NEWS_HIT_SECONDARY,
                 col, row, t);
    }

    // Hit factor, damage potential P and evasion E.
    const int W = gs.weather;
    const int expA = up[28][A], expT = up[28][T];
    long long P = 0;
    long long E = 0;
    if (w != WEAPON_TORPEDO) {
      const int C = gunHitFactor(d, R, expA);
      P = static_cast<long long>(std::floor(static_cast<double>(F) * C *
                                            (1.0 + 2.0 * gs.random.draw()) / 300.0));
      const int r = rangeIn(gs, a, t, col, row, GUN_RANGING);
      const double base = up[25][T] * 10.0 + d * 85.0 / Rd + 20.0 - r * 10.0 + (W - 1) * 20.0;
      E = nearest(gs.random.draw() * base);
    } else {
      const int r = rangeIn(gs, a, t, col, row, TORPEDO_RANGING);
      const double g = d > 0 ? 80.0 / d * gs.random.draw() : 100.0;
      P = nearest(static_cast<double>(F) * nearest(g * (1.0 + expA / 500.0)) / 100.0 * 80.0);
      const float luckP = gs.random.draw() + gs.randomBias;
      P = nearest(static_cast<double>(P) / 100.0 * luckP);
      P += up[6][T] / 2;
      E = nearest(up[25][T] * 10.0 + d * 100.0 / Rd - r * 10.0 + (W - 1) * 20.0);
      E -= ((up[8][A] - up[11][A]) - (up[8][T] - up[11][T])) * 10LL;
      const float luckE = gs.random.draw() + gs.randomBias;
      E = nearest(static_cast<double>(luckE) * static_cast<double>(E));
    }
    if (expT > expA) E = nearest(static_cast<double>(E) + (expT - expA) * 50.0 / 500.0);
    if (smoke) {
      E = nearest(static_cast<double>(E) + 200.0 / 3.0);
      P /= 2;
    }

    if (E >= 100) {
      // Evaded.
      if (up[13][T] <= 1) up[13][T] = 2;
      postMessage(gs, host, nameT + " 回避しました",
                  nameA + (w == WEAPON_TORPEDO ? "の雷撃" : "の攻撃"));
    } else {
      addExperience(gs, a, EXP_PER_HIT);
      const double K = w == WEAPON_TORPEDO ? 0.2 * up[6][T] : up[6][T];
      if (static_cast<double>(P) <= K) {
        // The armour holds.
        if (up[13][T] <= 1) up[13][T] = 2;
        std::string text;
        if (w != WEAPON_TORPEDO) {
          playEffect(gs, host, EFFECT_SOUND, SOUND_BOUNCE);
          text = gs.random.draw() * 10.0 > 2.0 ? " 装甲を貫通出来ません！ " : " 不発弾です ";
        } else {
          text = gs.random.draw() * 10.0 > 5.0 ? " 魚雷が不発です " : " 敵艦底を通過してしまいました ";
        }
        postMessage(gs, host, text, attackTitle);
      } else {
        playEffect(gs, host, EFFECT_SOUND, SOUND_HIT);
        const long long D = nearest(static_cast<double>(P) - K);
        postMessage(gs, host, nameT + "の被害 " + Str(D) + "/" + Str(up[7][T]), attackTitle);

        // Put out of action by this hit: a message naming the part hit.
        const long long before = up[10][T];
        if (before * 2 < up[7][T] && (before + D) * 2 >= up[7][T]) {
          int k = 0;
          if (w != WEAPON_TORPEDO) k = std::clamp(static_cast<int>(std::floor(gs.random.draw() * 5.0)), 0, 4);
          postMessage(gs, host, PART_HIT_TEXTS[k], nameT);
          postMessage(gs, host, nameT + " は戦闘不能です", attackTitle);
        }

        // Damage never runs past the durability (the ship sinks at it).
        up[10][T] = sat16(std::min<long long>(before + D, std::max<long long>(before, up[7][T])));
        up[41][T] = sat16(up[41][T] + (D + 1) / 2);

        // Speed loss: a third of the speed past a third of the durability, two thirds past
        // two thirds; a hit never gives back speed already lost, and a ship keeps at least
        // one point of speed.
        const int speed = up[8][T];
        int loss = up[11][T];
        if (up[10][T] * 3 > up[7][T]) loss = std::max(loss, speed / 3);
        if (up[10][T] * 3 > up[7][T] * 2) loss = std::max(loss, speed * 2 / 3);
        if (loss >= speed) loss = std::max(speed - 1, 0);
        up[11][T] = to16(loss);

        addExperience(gs, a, D);
        up[13][T] = 3;
        logEvent(gs, EVENT_DAMAGE, t, static_cast<int>(sat16(D)), 0);

        if (up[10][T] >= up[7][T]) {
          // Sunk.
          const int sideT = up[3][T];
          up[12][T] = 1;
          gs.umap[r0][c0] = 0;
          markHex(gs, gs.phaseSide, col, row, VIEW_SEARCHED);
          markHexForOthers(gs, sideT, col, row, VIEW_SEARCHED);
          up[38][T] = to16(gs.phaseNo());
          logEvent(gs, EVENT_SUNK, t, col, row);
          if (sideT >= 0 && sideT < SIDES) {
            auto& left = gs.shipsLeft[static_cast<std::size_t>(sideT)];
            if (left > 0) left = to16(left - 1);
          }
          if (sideT != sideA) reportUnit(gs, NEWS_SUNK, col, row, t);
          const bool port = gs.hexmap[r0][c0][static_cast<std::size_t>(phaseSide)] == VIEW_FIXED_B;
          postMessage(gs, host, nameT + (port ? "は破壊されました" : "は撃沈されました"), attackTitle);
          playEffect(gs, host, t);
          playEffect(gs, host, EFFECT_SOUND, SOUND_SINKING);
          MapScreen& screen = gs.screen.map;
          beginScreenChange(screen);
          hideIcon(screen, screen.unitIcons[T]);
          if (hexInView(gs, col, row))
            setCellPicture(screen, (row - gs.viewRow) * gs.viewCols + (col - gs.viewCol), PIC_WRECK_HEX);
          placeUnitIcons(gs);
        }
        updateOwnListRow(gs, t);
      }
    }
  }

  playEffect(gs, host, EFFECT_END);
}

}  // namespace volcane
