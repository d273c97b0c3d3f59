/*
 * Carries out one attack order and what follows from it. attackHex checks the firer and its weapon
 * through chooseWeapon, resolves the shot, and lets the ship on the hex answer once while
 * returnFireArmed is YES. For gunfire at sea it then reads the two rings of hexes around the
 * splash. The hit and both ring counts are packed into one code, kept in the phase's firing record
 * (firepx, firepy, firepp, fireunit, counted by firect) and in answer. remarkShotAreas later
 * replays those records to clear hexes once the enemies about are known. nearShips and nearUnseen
 * are counters that countEnemyAt fills and each ring pass resets first.
 */
#include "combat/attack.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "combat/shot.h"
#include "combat/weapons.h"
#include "map/hex_geometry.h"
#include "map/map_drawing.h"
#include "map/search.h"
#include "map/viewport.h"
#include "map/world_map.h"
#include "notice/effect_queue.h"
#include "notice/messages.h"
#include "text/number_format.h"
#include "units/ship_checks.h"

namespace volcane {

namespace {

// hexmap is indexed row first, then column, then layer; this reads layer 0.
i16 layer0(const gameState& gs, int col, int row) {
  return gs.hexmap[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)][0];
}

bool inPortHex(const gameState& gs, int u) {
  const int col = gs.up[0][static_cast<std::size_t>(u)], row = gs.up[1][static_cast<std::size_t>(u)];
  return onMap(col, row) && layer0(gs, col, row) == VIEW_FIXED_B;
}

// The ship on a hex (its slot), or -1.
int shipAt(const gameState& gs, int col, int row) {
  if (!onMap(col, row)) return -1;
  // umap holds slot + 1 per hex and 0 for an empty one, so an empty hex gives -1; isUnitSlot turns
  // any other value outside the slots into -1 too.
  const int u = gs.umap[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] - 1;
  return isUnitSlot(u) ? u : -1;
}

// The splash sighting of one ring (neighbourTable entries first .. last): free water next
// to the splash is cleared, or, with unseen enemies about, its suspicion grade rises.
void sightRing(gameState& gs, int col, int row, int first, int last) {
  // Both counters are shared with countEnemyAt and must be zeroed before each ring, else the
  // second ring's count would include the first's.
  gs.nearShips = 0;
  gs.nearUnseen = 0;
  for (int k = first; k <= last; ++k)
    countEnemyAt(gs, gs.neighbourTable[static_cast<std::size_t>(k)].col,
                 gs.neighbourTable[static_cast<std::size_t>(k)].row);
  // Any phaseSide other than 1 uses view layer 0.
  const int side = gs.phaseSide == 1 ? 1 : 0;
  // On a hex whose cmdmap2 value is 2 or more, no grade changes: only already searched hexes are
  // marked again.
  const bool again = gs.cmdmap2[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] >= 2;
  for (int k = first; k <= last; ++k) {
    const int x = gs.neighbourTable[static_cast<std::size_t>(k)].col;
    const int y = gs.neighbourTable[static_cast<std::size_t>(k)].row;
    if (!onMap(x, y)) continue;
    const int v = gs.hexmap[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)][static_cast<std::size_t>(side)];
    // An already searched hex is marked again, whatever the rest of the ring holds.
    if (v == VIEW_SEARCHED) {
      markHex(gs, side, x, y, VIEW_SEARCHED);
      continue;
    }
    if (fixedTerrain(v) || again) continue;
    const int s = shipAt(gs, x, y);
    // With no enemy on the ring, or with every enemy known and this hex empty, the hex is cleared
    // to searched.
    if (gs.nearShips == 0 || (gs.nearUnseen == 0 && s < 0)) {
      markHex(gs, side, x, y, VIEW_SEARCHED);
      continue;
    }
    // All enemies are known and the hex holds a ship of this side: it is left as it is.
    if (gs.nearUnseen == 0 && s >= 0 && gs.up[3][static_cast<std::size_t>(s)] == side) continue;
    // Otherwise the grade climbs one step per splash: unsearched, suspected 1, suspected 2,
    // contact; a hex already at contact, or holding any other code, stays.
    if (v == VIEW_UNSEARCHED) markHex(gs, side, x, y, VIEW_SUSPECTED_1);
    else if (v == VIEW_SUSPECTED_1) markHex(gs, side, x, y, VIEW_SUSPECTED_2);
    else if (v == VIEW_SUSPECTED_2) markHex(gs, side, x, y, VIEW_CONTACT);
  }
}

// Re-marks one ring of an earlier shot as clear when every enemy around is known.
void remarkRing(gameState& gs, int first, int last, int storedCount) {
  gs.nearShips = 0;
  gs.nearUnseen = 0;
  for (int k = first; k <= last; ++k)
    countEnemyAt(gs, gs.neighbourTable[static_cast<std::size_t>(k)].col,
                 gs.neighbourTable[static_cast<std::size_t>(k)].row);
  // storedCount is this ring's ship count from the shot record; a ring that held no ship when
  // fired on, or that still has an unseen enemy, is left alone.
  if (gs.nearUnseen != 0 || storedCount == 0) return;
  const int side = gs.phaseSide == 1 ? 1 : 0;
  for (int k = first; k <= last; ++k) {
    const int x = gs.neighbourTable[static_cast<std::size_t>(k)].col;
    const int y = gs.neighbourTable[static_cast<std::size_t>(k)].row;
    if (!onMap(x, y) || fixedTerrain(layer0(gs, x, y))) continue;
    if (gs.hexmap[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)][static_cast<std::size_t>(side)] == VIEW_SEARCHED)
      continue;
    const int s = shipAt(gs, x, y);
    // The hex is cleared when it is empty or when its ship has neither up[13] nor up[37] above
    // zero.
    if (s < 0 || (gs.up[13][static_cast<std::size_t>(s)] <= 0 && gs.up[37][static_cast<std::size_t>(s)] <= 0))
      markHex(gs, side, x, y, VIEW_SEARCHED);
  }
}

// Arc heights of a shell's flight, 21 points from gun to splash.
constexpr int ARC[21] = {128, 141, 153, 164, 173, 181, 188, 193, 197, 199, 200,
                         199, 197, 193, 188, 181, 173, 164, 153, 141, 128};

void addPiece(FireTraceScreen& traces, int x1, int y1, int x2, int y2, std::uint8_t r,
              std::uint8_t g, std::uint8_t b) {
  traces.pieces.push_back({x1, y1, x2, y2, r, g, b});
}

}  // namespace

// Ships with up[12] nonzero, with up[10] at least half of up[7], or with up[16] at 1 or more fire
// nothing. Main guns win when in range with ammunition and either up[4] reaches up[17], no
// torpedoes are aboard, or the hex lies beyond torpedo range; then torpedoes, then secondary guns.
// Example: distance 3, main range 5 with shells, torpedoRange 4, torpedoes aboard, up[4] below
// up[17]: torpedo.
int chooseWeapon(const gameState& gs, int u, int col, int row) {
  if (!isUnitSlot(u)) return WEAPON_NONE;
  const auto U = static_cast<std::size_t>(u);
  const auto& up = gs.up;
  if (up[12][U] != 0 || up[10][U] * 2 >= up[7][U] || up[16][U] >= 1) return WEAPON_NONE;
  const int d = hexDistance(up[0][U], up[1][U], col, row);
  if (up[5][U] >= d && up[18][U] > 0 &&
      (up[4][U] >= up[17][U] || up[19][U] == 0 || gs.torpedoRange < d))
    return WEAPON_MAIN;
  if (gs.torpedoRange >= d && up[19][U] >= 1) return WEAPON_TORPEDO;
  if (up[33][U] >= d && up[34][U] > 0 && up[36][U] > 0) return WEAPON_SECONDARY;
  return WEAPON_NONE;
}

// Counts only afloat ships not of the phase side; nearUnseen also needs up[13] and up[37] both at
// zero. Neither counter is reset here.
void countEnemyAt(gameState& gs, int x, int y) {
  const int s = shipAt(gs, x, y);
  if (s < 0) return;
  const auto S = static_cast<std::size_t>(s);
  if (gs.up[12][S] != 0 || gs.up[3][S] == gs.phaseSide) return;
  ++gs.nearShips;
  if (gs.up[13][S] == 0 && gs.up[37][S] == 0) ++gs.nearUnseen;
}

int attackHex(gameState& gs, Host& host, int a, int col, int row, int w, int target) {
  // An attack by a ship of the other side, at a hex off the map, or by a ship that can fire
  // nothing at the hex, does nothing at all (and holds nothing busy).
  if (!isUnitSlot(a) || !onMap(col, row)) return target;
  const auto A = static_cast<std::size_t>(a);
  if (gs.up[3][A] != gs.phaseSide) return target;
  if (chooseWeapon(gs, a, col, row) == WEAPON_NONE) return target;
  // Only gunfire holds the message line busy and reads the splash rings afterwards; a torpedo
  // attack skips both.
  const bool guns = w != WEAPON_TORPEDO;
  if (guns) gs.messageBusy = YES;

  // A refused shot hits nothing: its record must not carry the hit of an earlier shot.
  gs.targetHit = 0;
  resolveShot(gs, host, a, col, row, w);
  // Saved because the return fire's resolveShot overwrites targetHit.
  const i16 shotHit = gs.targetHit;

  // Return fire, once per order, by the ship fired upon when it can see its attacker.
  int t = target;
  // Any ship on the hex becomes the returned unit, even one that cannot answer.
  const int onHex = shipAt(gs, col, row);
  if (onHex >= 0) {
    t = onHex;
    const auto T = static_cast<std::size_t>(t);
    const int ac = gs.up[0][A], ar = gs.up[1][A];
    // The answering ship must be afloat, have up[10] under half of up[7] and be of another side,
    // and the attacker must have up[13] or up[37] above zero.
    if (gs.up[12][T] == 0 && gs.up[10][T] * 2 < gs.up[7][T] && gs.up[3][T] != gs.up[3][A] &&
        (gs.up[13][A] > 0 || gs.up[37][A] > 0)) {
      const int w2 = chooseWeapon(gs, t, ac, ar);
      // Clearing the flag before checkCanFire spends the one answer even when that answer then
      // cannot be fired.
      if (w2 != WEAPON_NONE && gs.returnFireArmed == YES) {
        gs.returnFireArmed = NO;
        if (checkCanFire(gs, t) == YES) {
          drawFireTrace(gs, gs.up[0][T], gs.up[1][T], ac, ar, w2);
          if (w2 != WEAPON_TORPEDO) {
            gs.messageBusy = YES;
            if (!inPortHex(gs, t)) playEffect(gs, host, t);
          }
          postMessage(gs, host, messageName(gs, t) + "の反撃", messageName(gs, a) + "の攻撃");
          resolveShot(gs, host, t, ac, ar, w2);
          gs.targetHit = shotHit;  // what the record and the report tell is the attack's shot
        }
      }
    }
  }

  // What the splashes show around the hex (gunfire at sea only).
  if (guns && !fixedTerrain(layer0(gs, col, row))) {
    // sightRing reads the ring the preceding fill put into neighbourTable, so each fill must come
    // right before its pass.
    fillNeighbours(gs, col, row);
    sightRing(gs, col, row, 0, 5);
    const int ring1 = gs.nearShips;
    fillSecondRing(gs, col, row);
    sightRing(gs, col, row, 6, 17);
    const int ring2 = gs.nearShips;
    host.repaintNow();

    // Hit in 256s, first ring in 16s, second ring in units; the rings have 6 and 12 entries, so
    // each count fits its 4 bits. Example: a hit with 2 and 3 ships gives 256 + 32 + 3 = 291, read
    // back as 291 / 16 % 16 = 2 and 291 % 16 = 3.
    const int code = gs.targetHit * 256 + ring1 * 16 + ring2;
    const int p = gs.phaseNo();
    if (p >= 0 && p < SHOT_PHASES) {
      const auto P = static_cast<std::size_t>(p);
      const int e = gs.firect[P];
      // When firect has reached SHOT_REPORTS the shot is not recorded, but the rest of the attack
      // still runs.
      if (e >= 0 && e < SHOT_REPORTS) {
        const auto E = static_cast<std::size_t>(e);
        gs.firepx[E][P] = to16(col);
        gs.firepy[E][P] = to16(row);
        gs.firepp[E][P] = to16(code);
        gs.fireunit[E][P] = to16(a);
        gs.firect[P] = to16(e + 1);
      }
    }

    // A miss gets its sound and water column only when the viewer is the firing side, the firer is
    // shown, or some enemy was near.
    if (gs.targetHit == 0) {
      const bool seen = gs.viewSide == gs.phaseSide || unitShown(gs, a);
      if (seen || ring1 + ring2 > 0) {
        playEffect(gs, host, EFFECT_SOUND, SOUND_GUNS);
        markSplash(gs, col, row);
      }
    }

    const int side = gs.phaseSide == 1 ? 1 : 0;
    if (gs.phaseSide == gs.viewSide && gs.controller[static_cast<std::size_t>(side)] == YES)
      postMessage(gs, host, " <波高し> " + Str(ring1) + "  <波低し> " + Str(ring2) + "   ", " ");
    gs.answer = to16(code);
  }

  // Uses the attack's own hit, restored after any return fire; a hit replays every recorded shot
  // of the phase.
  if (gs.targetHit == 1) remarkShotAreas(gs);
  // Reached on every path past the early returns, including torpedo attacks that never set it.
  gs.messageBusy = NO;
  return t;
}

void drawFireTrace(gameState& gs, int c1, int r1, int c2, int r2, int w) {
  bringIntoView(gs, c1, r1);
  FireTraceScreen& traces = gs.screen.fireTraces;
  // Twips: 420 per column, 360 per row, rows of parity 1 shifted by half a column (210), plus 570.
  // bringIntoView can move viewCol and viewRow, so it must run before these offsets are taken.
  const int x1 = (c1 - gs.viewCol) * 420 + rowParity(r1) * 210 + 570;
  const int y1 = (r1 - gs.viewRow) * 360;
  const int x2 = (c2 - gs.viewCol) * 420 + rowParity(r2) * 210 + 570;
  if (w != WEAPON_TORPEDO) {
    // D is the straight distance in twips; the lift (ARC[i] - 128) * D / 400 is zero at both ends
    // and largest at i = 10. Example: D = 4000 gives 72 * 4000 / 400 = 720 twips at the middle
    // point.
    const double dx = x1 - x2, dy = (r1 - r2) * 360.0;
    const int D = nearest(std::sqrt(dx * dx + dy * dy));
    int px[21], py[21];
    for (int i = 0; i <= 20; ++i) {
      px[i] = nearest(x1 + (x2 - x1) * i / 21.0);
      py[i] = nearest(y1 + 555 + (r2 - r1) * 360.0 * i / 21.0 - (ARC[i] - 128) * D / 400.0);
    }
    // A zero-length piece marks the muzzle, then 20 pieces join the 21 arc points.
    addPiece(traces, x1, y1 + 555, x1, y1 + 555, 255, 200, 0);
    for (int i = 0; i < 20; ++i) addPiece(traces, px[i], py[i], px[i + 1], py[i + 1], 255, 200, 0);
  } else {
    // Torpedo track: one straight white line, 80 twips lower than a shell's start.
    addPiece(traces, x1, y1 + 635, x2, (r2 - gs.viewRow) * 360 + 635, 255, 255, 255);
  }
  ++traces.revision;
}

void markSplash(gameState& gs, int col, int row) {
  // A hex outside the viewport gets no watermap mark either.
  if (!onMap(col, row) || !hexInView(gs, col, row)) return;
  gs.watermap[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = 1;
  MapScreen& screen = gs.screen.map;
  beginScreenChange(screen);
  // The cell index runs row by row within the view. Example: view at (10, 5) with 16 columns, hex
  // (12, 7) is cell 2 * 16 + 2 = 34.
  setCellPicture(screen, (row - gs.viewRow) * gs.viewCols + (col - gs.viewCol), PIC_SPLASH);
}

void remarkShotAreas(gameState& gs) {
  const int p = gs.phaseNo();
  if (p < 0 || p >= SHOT_PHASES) return;
  const auto P = static_cast<std::size_t>(p);
  // firect is clamped, so a count outside 0..SHOT_REPORTS never reads past the stored records.
  const int count = std::clamp<int>(gs.firect[P], 0, SHOT_REPORTS);
  for (int j = 0; j < count; ++j) {
    const auto J = static_cast<std::size_t>(j);
    const int c = gs.firepx[J][P], r = gs.firepy[J][P], code = gs.firepp[J][P];
    fillNeighbours(gs, c, r);
    // Unpacks the ring counts stored by attackHex: code / 16 % 16 for the first ring, code % 16
    // for the second.
    remarkRing(gs, 0, 5, (code / 16) % 16);
    fillSecondRing(gs, c, r);
    remarkRing(gs, 6, 17, code % 16);
  }
  // The world map window is drawn afresh whenever it opens, so a closed one needs no
  // repaint here; every move step would otherwise repaint all 2808 hexes of it.
  if (gs.worldMapShown == YES) redrawWorldMap(gs);
}

}  // namespace volcane
