// The computer's fleets on an open sea: side 0 is the computer's and plays its phase, side 1
// is the enemy. Helpers build fleets in line astern, place enemies and land, and fill the
// list of enemy ships in sight by hand where a test needs one without a scan.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "../movement/movement_fixture.h"
#include "computer/order_handlers.h"
#include "computer/ship_manoeuvres.h"
#include "map/hex_geometry.h"
#include "state/game_state.h"

namespace volcane::handlertest {

class HandlersTest : public movetest::MovementTest {
 protected:
  void SetUp() override {
    MovementTest::SetUp();
    gs().controller = {NO, NO};
    gs().computerBusy = YES;
  }

  // A computer ship of side 0 (or an enemy of side 1) heading east, speed 8, with `ap` AP
  // and a hex cost of 1; its main guns reach `range` hexes and have shells.
  void ship(int u, int col, int row, int ap = 12, int range = 3) {
    addShip(u, col, row, ap, 1, 0);
    gs().up[26][u] = 1;
    gs().up[29][u] = 2;
    arm(u, range);
  }

  // An enemy ship of side 1 that the computer sees (exposed), without shells, so that it
  // never fires back.
  void seenEnemy(int u, int col, int row, int firepower = 10) {
    addShip(u, col, row, 0, 1, 0);
    gs().up[4][u] = static_cast<i16>(firepower);
    gs().up[13][u] = 1;
  }

  // A fleet headed by slot `first`: slot first + i holds the i-th ship, the members
  // stationed two hexes apart astern; computer-controlled, fleet number `number`.
  void fleet(int first, std::initializer_list<int> ships, int number = 1) {
    int i = 0;
    for (const int u : ships) {
      const int s = first + i;
      setFp(0, s, 1);
      setFp(1, s, number);
      setFp(2, s, i == 0 ? 0 : 1);
      setFp(3, s, u + 1);
      setFp(25, s, -2 * i);
      ++i;
    }
    setFp(13, first, i);
  }

  // Fleet fields of the flagship slot: class, mission, order and target point.
  void orders(int f, int fleetClass, int mission, int order, int col = 0, int row = 0) {
    setFp(4, f, fleetClass);
    setFp(5, f, mission);
    setFp(6, f, order);
    setFp(8, f, col);
    setFp(9, f, row);
  }

  void setFp(int param, int slot, int v) { gs().fp[param][slot] = static_cast<i16>(v); }
  int fp(int param, int slot) const { return holder->fp[param][slot]; }

  // List 4 (enemy ships in sight) holding the given hexes.
  void shipsInView(std::initializer_list<std::pair<int, int>> hexes) {
    int k = 0;
    for (const auto& [col, row] : hexes) {
      gs().contactLists[4][0][k] = static_cast<i16>(col);
      gs().contactLists[4][1][k] = static_cast<i16>(row);
      gs().contactLists[4][2][k] = 0;
      ++k;
    }
    gs().contactCount[4] = static_cast<i16>(k);
  }

  // The hex reached from (col, row) by `steps` steps in direction dir.
  static std::pair<int, int> walk(int col, int row, int dir, int steps) {
    for (int k = 0; k < steps; ++k) stepHex(col, row, dir);
    return {col, row};
  }
  int distance(int u, int col, int row) const {
    return hexDistance(holder->up[0][u], holder->up[1][u], col, row);
  }
};

}  // namespace volcane::handlertest
