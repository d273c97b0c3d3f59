// Contact scans: the nine lists and the ship-type counts filled from a made-up view around
// one ship.
#include "contacts_fixture.h"

using namespace volcane;
using namespace volcane::contactstest;

namespace {

class ScanTest : public ContactsTest {
 protected:
  static constexpr int S = 0;  // the scanning ship at (20, 20)

  void SetUp() override {
    ContactsTest::SetUp();
    addShip(S, 20, 20);
  }
  void scan(int r) {
    fillRangeRows(gs(), 20, 20, r);
    scanContacts(gs(), S, r);
  }
  int typesCounted() const {
    int n = 0;
    for (const i16 c : state->typeCount) n += c;
    return n;
  }
};

using Hexes = std::vector<std::pair<int, int>>;

TEST_F(ScanTest, ViewAndPreviousViewFillTheirListsInRowOrder) {
  auto& view = gs().hexmap;
  auto& before = gs().firemap;
  view[21][22][0] = 4;
  view[18][19][0] = 4;
  view[21][18][0] = 4;
  view[20][21][0] = 5;
  view[22][20][0] = 6;
  view[26][20][0] = 6;  // six hexes away: outside the scan
  view[20][22][1] = 6;  // the other side's knowledge
  before[20][18][0] = 4;
  before[19][22][0] = 5;
  before[21][21][0] = 6;
  scan(3);

  EXPECT_EQ(list(0), (Hexes{{19, 18}, {18, 21}, {22, 21}}));
  EXPECT_EQ(list(1), (Hexes{{21, 20}}));
  EXPECT_EQ(list(2), (Hexes{{20, 22}}));
  EXPECT_EQ(list(5), (Hexes{{18, 20}}));
  EXPECT_EQ(list(6), (Hexes{{22, 19}}));
  EXPECT_EQ(list(7), (Hexes{{21, 21}}));
  EXPECT_TRUE(list(3).empty());
  EXPECT_TRUE(list(4).empty());
  EXPECT_TRUE(list(8).empty());
  EXPECT_EQ(contactTotal(gs()), 8);
  EXPECT_FALSE(noUsefulContacts(gs()));

  // In the first turn there is no earlier view to read.
  gs().turnNo = 0;
  scan(3);
  EXPECT_EQ(state->contactCount[0], 3);
  EXPECT_TRUE(list(5).empty());
  EXPECT_TRUE(list(6).empty());
  EXPECT_TRUE(list(7).empty());
}

TEST_F(ScanTest, ShipsInSightAreCountedByType) {
  addSeen(51, 21, 20);                        // battleship, exposed
  addShip(52, 20, 22); up(37, 52) = 1;        // heavy cruiser in contact
  up(31, 52) = 6;
  addShip(53, 19, 20);                        // unseen
  addSeen(54, 20, 19); up(12, 54) = 1;        // sunk
  addSeen(55, 25, 20);                        // five hexes away
  addSeen(1, 20, 21);                         // an own ship
  addSeen(56, 19, 21); up(31, 56) = 12;       // a type outside the table
  scan(3);

  EXPECT_EQ(list(4), (Hexes{{21, 20}, {19, 21}, {20, 22}}));
  EXPECT_EQ(state->typeCount[8], 1);
  EXPECT_EQ(state->typeCount[6], 1);
  EXPECT_EQ(typesCounted(), 2);
}

TEST_F(ScanTest, ShipListNeverOutgrowsItsRoom) {
  // Damaged data: one enemy written on every hex around the ship.
  addSeen(51, 30, 30);
  for (int row = 14; row <= 26; ++row)
    for (int col = 14; col <= 26; ++col)
      if (!(col == 20 && row == 20)) gs().umap[row][col] = 52;
  scan(6);
  EXPECT_EQ(state->contactCount[4], 52);
  EXPECT_EQ(state->typeCount[8], 52);
}

TEST_F(ScanTest, FireReportsOfTheOtherSidesLastPhaseWithinSight) {
  // Turn 3, side 0: phase 6; the other side's last phase is 5.
  fireReport(5, 20, 20);  // the ship's own hex
  fireReport(5, 23, 20);  // three hexes: within its search range of 4
  fireReport(5, 25, 20);  // five hexes
  fireReport(4, 21, 20);  // the side's own last phase
  fireReport(6, 21, 19);  // this phase
  scan(3);
  EXPECT_EQ(list(3), (Hexes{{20, 20}, {23, 20}}));
  EXPECT_TRUE(noUsefulContacts(gs())) << "list 3 is only counted";

  up(12, S) = 1;
  scan(3);
  EXPECT_TRUE(list(3).empty()) << "a sunk ship sees nothing";

  // The very first phase has no phase before it; the second looks at the first.
  up(12, S) = 0;
  gs().firect = {};
  fireReport(0, 21, 20);
  gs().turnNo = 0;
  scan(3);
  EXPECT_TRUE(list(3).empty());
  gs().phaseSide = 1;
  scan(3);
  EXPECT_EQ(list(3), (Hexes{{21, 20}}));
}

TEST_F(ScanTest, ReportsByAgeStateAndDistance) {
  // Turn 3, side 0: phase 6; reports of phases 4 to 6 count.
  for (int e = 51; e <= 59; ++e) addShip(e, 40, e - 40);
  up(31, 52) = 4;
  up(31, 57) = 12;
  up(13, 54) = 3;
  up(12, 55) = 1;
  report(0, 0, 51, 21, 20, 6);
  report(0, 1, 52, 20, 22, 4);
  report(0, 2, 53, 19, 20, 3);   // too old
  report(0, 3, 54, 19, 19, 6);   // exposed: it is in sight, not only reported
  report(0, 4, 55, 19, 19, 6);   // sunk
  report(0, 5, 56, 26, 20, 6);   // six hexes away
  gs().unitNews[0][6][0] = 201;  // no such unit
  gs().unitNews[1][6][0] = 6;
  report(0, 7, 58, 60, 5, 6);    // a hex off the map
  report(0, 8, 57, 19, 21, 5);   // a type outside the table: listed, not counted
  report(0, 10, 59, 21, 21, 6);  // after the free entry 9: not read
  scan(3);

  EXPECT_EQ(list(8), (Hexes{{21, 20}, {20, 22}, {19, 21}}));
  EXPECT_EQ(state->typeCount[8], 1);
  EXPECT_EQ(state->typeCount[4], 1);
  EXPECT_EQ(typesCounted(), 2);
}

TEST_F(ScanTest, AroundAndWideRadius) {
  up(5, S) = 3;   // main guns
  up(20, S) = 5;  // search: the larger one sets the radius
  addSeen(51, 25, 20);
  addSeen(52, 26, 20);
  addSeen(53, 30, 20);
  addSeen(54, 31, 20);
  scanAround(gs(), S);
  EXPECT_EQ(list(4), (Hexes{{25, 20}}));
  scanWide(gs(), S);
  EXPECT_EQ(list(4), (Hexes{{25, 20}, {26, 20}, {30, 20}}));

  // A scan for a slot outside the unit table finds nothing.
  scanAround(gs(), 102);
  EXPECT_EQ(contactTotal(gs()), 0);
}

}  // namespace
