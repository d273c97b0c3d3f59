// Hunting: reports on enemy ships and the side's own recent losses send computer fleets.
#include "contacts_fixture.h"

using namespace volcane;
using namespace volcane::contactstest;

namespace {

class SightingsTest : public ContactsTest {
 protected:
  // Side 0, turn 3 (phase 6): fleets 1 to 4 of one ship each, slots 0 to 3, mission 0,
  // order 1 unless a test says otherwise. The enemy ship E is a battleship.
  static constexpr int E = 51;

  void SetUp() override {
    ContactsTest::SetUp();
    setUpFleets({1, 2, 3, 1});
    addShip(E, 40, 40);
  }
  void setUpFleets(const std::vector<int>& classes) {
    for (std::size_t k = 0; k < classes.size(); ++k) {
      const int u = static_cast<int>(k);
      addShip(u, 5 + u, 5);
      addFleet(u, u + 1, classes[k]);
    }
  }
  bool hunts(int slot, int e, int col, int row) {
    return fp(5, slot) == 5 && fp(6, slot) == 1 && fp(19, slot) == e + 1 && fp(8, slot) == col &&
           fp(9, slot) == row && fp(20, slot) == col && fp(21, slot) == row;
  }
};

TEST_F(SightingsTest, APriorityTargetTurnsEveryEligibleFleet) {
  gs().priorityTarget[0] = E + 1;
  setUpFleets({1, 2, 3, 4, 5, 1, 1});
  fp(6, 0) = 3;  fp(7, 0) = 1;         // engaging: its order is kept on the stack
  fp(5, 1) = 5;  fp(19, 1) = 53;       // already hunting another ship
  fp(6, 2) = 2;                        // patrolling
  fp(4, 4) = 5;                        // class 5
  fp(0, 5) = 0;                        // the user's fleet
  fp(6, 6) = 6;                        // refitting
  report(0, 0, E, 30, 31, 5);
  respondToSightings(gs());

  for (const int slot : {0, 1, 3}) EXPECT_TRUE(hunts(slot, E, 30, 31)) << slot;
  EXPECT_EQ(fp(7, 0), 3) << "the engage order was pushed";
  EXPECT_EQ(fp(31, 0), 1);
  EXPECT_EQ(fp(32, 0), 1);
  for (const int slot : {2, 4, 5, 6}) EXPECT_EQ(fp(19, slot), 0) << slot;
  EXPECT_EQ(fp(6, 2), 2);
  EXPECT_EQ(fp(6, 6), 6);
}

TEST_F(SightingsTest, OneHunterOfTheClassTheShipTypeWants) {
  // Fleet classes by slot: 1, 2 (keeping station: mission 2), 3, 1. Each case one report.
  struct Case {
    int type;
    int hunter;  // slot, -1 for none
  } cases[] = {
      {8, 0}, {7, 0}, {6, -1}, {5, 2}, {4, 2}, {1, 2}, {12, -1},
  };
  for (const Case& c : cases) {
    reset();
    SetUp();
    fp(5, 1) = 2;
    fp(7, 0) = 2;
    fp(7, 2) = 2;
    up(31, E) = static_cast<i16>(c.type);
    report(0, 0, E, 30, 31, 6);
    respondToSightings(gs());
    for (int slot = 0; slot < 4; ++slot) {
      const bool chosen = slot == c.hunter;
      EXPECT_EQ(hunts(slot, E, 30, 31), chosen) << "type " << c.type << " slot " << slot;
      if (chosen) {
        EXPECT_EQ(fp(7, slot), 0) << "the previous order is dropped";
      }
    }
  }
}

TEST_F(SightingsTest, AHunterFollowsTheNewReport) {
  fp(5, 3) = 5;
  fp(19, 3) = E + 1;
  fp(8, 3) = 10;
  report(0, 0, E, 30, 31, 6);
  respondToSightings(gs());
  EXPECT_TRUE(hunts(3, E, 30, 31));
  EXPECT_EQ(fp(19, 0), 0) << "no second hunter while one follows the ship";
}

TEST_F(SightingsTest, OldAndSunkReportsAreIgnored) {
  report(0, 0, E, 30, 31, 3);  // older than two phases
  addShip(52, 41, 40);
  up(12, 52) = 1;
  report(0, 1, 52, 32, 31, 6);
  report(0, 2, 53, 70, 31, 6);  // off the map
  addShip(53, 42, 40);
  respondToSightings(gs());
  for (int slot = 0; slot < 4; ++slot) {
    EXPECT_EQ(fp(5, slot), 0) << slot;
    EXPECT_EQ(fp(19, slot), 0) << slot;
  }
}

TEST_F(SightingsTest, AnOwnLossDrawsAFleetUntilTheTurnAfter) {
  // Side 1's ship sunk in phase 11 (turn 5); side 1's fleets 1 and 2.
  reset();
  gs().phaseSide = 1;
  for (int k = 0; k < 3; ++k) addShip(51 + k, 10 + k, 10);
  addFleet(51, 1, 2);
  addFleet(52, 2, 6);  // a scouting group: never drawn
  fp(5, 51) = 2;       // keeping station: not drawn either
  addFleet(53, 3, 3);
  fp(19, 53) = 7;
  up(12, 52) = 1;
  up(38, 52) = 11;
  for (const int turn : {12, 13}) {
    gs().turnNo = static_cast<i16>(turn);
    fp(5, 53) = 1;
    fp(6, 53) = 3;
    fp(7, 53) = 2;
    respondToSightings(gs());
    const bool drawn = turn == 12;
    EXPECT_EQ(fp(5, 53) == 5 && fp(6, 53) == 1 && fp(7, 53) == 0, drawn) << turn;
    if (drawn) {
      EXPECT_EQ(fp(8, 53), 11);
      EXPECT_EQ(fp(9, 53), 10);
      EXPECT_EQ(fp(19, 53), 7) << "the hunted ship stays";
    }
    EXPECT_EQ(fp(5, 51), 2);
    EXPECT_EQ(fp(5, 52), 0);
  }
}

}  // namespace
