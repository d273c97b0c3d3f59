// The computer's fire: the target and weapon of one shot, fire at ships in sight with its
// result codes, fire at contacts in priority order, and probing blind fire.
#include "contacts_fixture.h"
#include "units/fleet_slots.h"

using namespace volcane;
using namespace volcane::contactstest;

namespace {

class FireTest : public ContactsTest {
 protected:
  static constexpr int S = 0;  // the firing ship at (20, 20), main guns at range 5

  void SetUp() override {
    ContactsTest::SetUp();
    addShip(S, 20, 20);
  }
  // A ship no shell can harm.
  void harden(int u) {
    up(6, u) = 5000;
    up(7, u) = 10000;
  }
  void giveTorpedoes(int u, int salvoes) {
    up(15, u) = static_cast<i16>(salvoes);
    up(17, u) = 100;
    up(19, u) = static_cast<i16>(salvoes);
  }
  void giveSecondaryOnly(int u) {
    up(18, u) = 0;
    up(33, u) = 3;
    up(34, u) = 30;
    up(35, u) = 10;
    up(36, u) = 10;
  }
  void shot() {
    computerShot(gs(), host, S);
    settle();
  }
  int fire(int extraShots) {
    const int result = fireAtVisibleEnemies(gs(), host, S, extraShots);
    settle();
    return result;
  }
  static Shot main(int col, int row) { return {EVENT_MAIN_ATTACK, col, row}; }
};

using Shots = std::vector<Shot>;

// ---- One shot -------------------------------------------------------------------------

TEST_F(FireTest, GunsTakeTheGreatestDurabilityWithinRange) {
  addShip(51, 23, 20);                     // 3 hexes, durability 100
  addShip(52, 26, 20); up(7, 52) = 300;    // 6 hexes: out of range
  addShip(53, 20, 24); up(7, 53) = 150;    // 4 hexes, unseen: still a ship
  addShip(54, 17, 20); up(7, 54) = 150;    // as large, later in the table
  candidates({{23, 20}, {26, 20}, {20, 24}, {17, 20}});
  const auto revision = state->screen.fireTraces.revision;
  shot();
  EXPECT_EQ(shotsBy(S), (Shots{main(20, 24)}));
  EXPECT_EQ(state->returnFireArmed, YES) << "armed for the one return fire of the attack";
  EXPECT_EQ(state->screen.fireTraces.revision - revision, 2u) << "the arc drawn, then cleared";
  EXPECT_TRUE(state->screen.fireTraces.pieces.empty());
}

TEST_F(FireTest, NeverAtAnOwnShipAndNotFromSmoke) {
  addShip(1, 22, 20); up(7, 1) = 300;  // an own ship, the largest in the table
  addShip(51, 23, 20);
  candidates({{22, 20}, {23, 20}});
  shot();
  EXPECT_TRUE(shotsBy(S).empty()) << "no second choice after the own ship";

  candidates({{23, 20}});
  gs().smokemap[20][20] = 2;
  shot();
  EXPECT_TRUE(shotsBy(S).empty()) << "a ship in smoke does not fire";
  gs().smokemap[20][20] = 0;
  shot();
  EXPECT_EQ(shotsBy(S), (Shots{main(23, 20)}));
}

TEST_F(FireTest, TorpedoesOnlyAtAnAdjacentShipInSight) {
  giveTorpedoes(S, 2);
  gs().torpedoRange = 4;
  addSeen(52, 23, 20); up(7, 52) = 300;  // in sight, three hexes
  addShip(53, 19, 20);                   // adjacent, unseen
  addSeen(51, 21, 20); up(7, 51) = 50;   // adjacent, in sight
  candidates({{23, 20}, {19, 20}, {21, 20}});
  shot();
  EXPECT_EQ(shotsBy(S), (Shots{{EVENT_TORPEDO_ATTACK, 21, 20}}));

  // Without a ship in sight next to it the guns fire, whatever the torpedo range.
  gs().eventLog.clear();
  candidates({{23, 20}, {19, 20}});
  shot();
  EXPECT_EQ(shotsBy(S), (Shots{main(23, 20)}));
}

TEST_F(FireTest, SecondaryGunsWhenTheShellsAreGone) {
  giveSecondaryOnly(S);
  addShip(51, 24, 20); up(7, 51) = 300;  // 4 hexes: beyond the secondary range of 3
  addShip(52, 23, 20);
  candidates({{24, 20}, {23, 20}});
  shot();
  EXPECT_EQ(shotsBy(S), (Shots{{EVENT_SECONDARY_ATTACK, 23, 20}}));
}

TEST_F(FireTest, ASunkCandidateIsPassedOver) {
  addShip(51, 23, 20);
  up(6, 51) = 0;
  up(7, 51) = 2;
  addShip(52, 22, 21);
  up(7, 52) = 1;
  candidates({{23, 20}, {22, 21}});
  gs().random.scriptDraws({0.5, 0.0, 0.5});  // damage, no evasion, the part hit
  shot();
  ASSERT_EQ(up(12, 51), 1);
  EXPECT_EQ(state->candidates[0][2], 1);
  EXPECT_EQ(state->candidates[1][2], 0);

  // Even with a large ship on that hex again the candidate stays passed over.
  addShip(53, 23, 20);
  up(7, 53) = 500;
  shot();
  EXPECT_EQ(shotsBy(S), (Shots{main(23, 20), main(22, 21)}));
}

// ---- Fire at ships in sight ------------------------------------------------------------

TEST_F(FireTest, NothingToDo) {
  struct Case {
    const char* what;
    int param, value;
  } cases[] = {
      {"finished", 16, 1},
      {"AP short of an attack", 21, 2},
      {"crippled", 10, 50},
      {"no ammunition of any kind", 18, 0},
  };
  for (const Case& c : cases) {
    reset();
    addShip(S, 20, 20);
    addSeen(51, 22, 20);
    up(c.param, S) = static_cast<i16>(c.value);
    EXPECT_EQ(fire(0), FIRE_NOTHING_TO_DO) << c.what;
    EXPECT_TRUE(shotsBy(S).empty()) << c.what;
  }
}

TEST_F(FireTest, NoEnemyInSightWithinReach) {
  addShip(51, 22, 20);  // unseen
  addSeen(52, 26, 20);  // beyond the main-gun range
  EXPECT_EQ(fire(5), FIRE_NO_TARGET);
  EXPECT_TRUE(shotsBy(S).empty());
}

TEST_F(FireTest, ExtraShotsFollowWhileEveryShotFindsAShip) {
  struct Case {
    int extraShots, shots, result;
  } cases[] = {
      {0, 1, FIRE_SHOTS_DONE},
      {2, 3, FIRE_SHOTS_DONE},
      {5, 4, FIRE_OUT_OF_AP},  // 12 AP pay four attacks
  };
  for (const Case& c : cases) {
    reset();
    addShip(S, 20, 20);
    addSeen(51, 22, 20);
    harden(51);
    EXPECT_EQ(fire(c.extraShots), c.result) << c.extraShots;
    EXPECT_EQ(shotsBy(S).size(), static_cast<std::size_t>(c.shots)) << c.extraShots;
  }
}

TEST_F(FireTest, LastShellEndsTheFire) {
  addSeen(51, 22, 20);
  harden(51);
  up(18, S) = 1;
  EXPECT_EQ(fire(5), FIRE_OUT_OF_AMMUNITION);
  EXPECT_EQ(shotsBy(S).size(), 1u);
}

TEST_F(FireTest, CrippledByReturnFire) {
  up(13, S) = 3;  // exposed: the target answers
  up(6, S) = 0;
  up(7, S) = 10;
  addSeen(51, 22, 20);
  harden(51);
  // The shot bounces off (damage, evasion, the text); the answer hits and sinks it
  // (damage, no evasion, the part hit).
  gs().random.scriptDraws({0.5, 0.5, 0.5, 0.99, 0.0, 0.5});
  EXPECT_EQ(fire(5), FIRE_CRIPPLED);
  EXPECT_EQ(shotsBy(S).size(), 1u);
  EXPECT_EQ(shotsBy(51).size(), 1u);
}

TEST_F(FireTest, OnlyTorpedoesLeft) {
  up(18, S) = 0;
  giveTorpedoes(S, 2);
  gs().torpedoRange = 3;
  addSeen(51, 22, 20);  // within the torpedo range, not adjacent
  harden(51);
  gs().targetHit = 1;   // left by an earlier shot: no shot here finds no ship
  EXPECT_EQ(fire(0), FIRE_MISSED_SHIP) << "scanned, but no shot";
  EXPECT_TRUE(shotsBy(S).empty());

  addSeen(52, 21, 20);
  harden(52);
  EXPECT_EQ(fire(0), FIRE_SHOTS_DONE);
  EXPECT_EQ(shotsBy(S), (Shots{{EVENT_TORPEDO_ATTACK, 21, 20}}));
}

// ---- Fire at contacts ------------------------------------------------------------------

TEST_F(FireTest, ContactsInPriorityOrderUntilAHit) {
  auto& view = gs().hexmap;
  view[21][21][0] = 6;                     // list 2: contact, but the hex is empty
  gs().firemap[20][22][0] = 6;             // list 7: an unseen ship
  addShip(51, 22, 20);
  view[19][19][0] = 5;                     // list 1: a larger unseen ship
  addShip(52, 19, 19);
  up(7, 52) = 300;
  harden(51);
  harden(52);
  fireAtContacts(gs(), host, S);
  settle();
  EXPECT_EQ(shotsBy(S), (Shots{main(22, 20)}));
}

TEST_F(FireTest, AHitOnAReportedShipDoesNotEndTheFire) {
  addShip(51, 23, 20);
  report(0, 0, 51, 23, 20, 6);             // list 8
  gs().hexmap[21][21][0] = 6;              // list 2
  addShip(52, 21, 21);
  gs().hexmap[19][19][0] = 4;              // list 0: not reached
  addShip(53, 19, 19);
  harden(51);
  harden(52);
  harden(53);
  fireAtContacts(gs(), host, S);
  settle();
  EXPECT_EQ(shotsBy(S), (Shots{main(23, 20), main(21, 21)}));
}

TEST_F(FireTest, ContactsNeedGunShells) {
  up(18, S) = 0;
  giveTorpedoes(S, 2);
  addSeen(51, 21, 20);
  fireAtContacts(gs(), host, S);
  settle();
  EXPECT_TRUE(shotsBy(S).empty());
}

// ---- Blind fire ------------------------------------------------------------------------

class BlindFireTest : public FireTest {
 protected:
  void SetUp() override {
    FireTest::SetUp();
    for (auto& line : gs().hexmap)
      for (auto& hex : line) hex = {1, 1};  // nothing searched
    up(21, S) = 18;                         // six shots
    fp(0, S) = 1; fp(1, S) = 1; fp(2, S) = 0; fp(3, S) = S + 1;
    heading(2);
  }
  void heading(int h) { fp(18, S) = static_cast<i16>(h); }
  // The corner of the main-gun hexagon in direction dir.
  Hex corner(int dir) {
    fillRangeRows(gs(), 20, 20, 5);
    return {state->neighbourTable[dir].col, state->neighbourTable[dir].row};
  }
  int blind() {
    blindFire(gs(), host, S);
    const int answer = state->answer;
    settle();
    return answer;
  }
};

TEST_F(BlindFireTest, SixDirectionsFromTheFleetsHeading) {
  Shots expected;
  for (const int dir : {2, 3, 1, 4, 0, 5}) {
    const Hex h = corner(dir);
    expected.push_back(main(h.first, h.second));
  }
  EXPECT_EQ(blind(), 0);
  EXPECT_EQ(shotsBy(S), expected);
}

TEST_F(BlindFireTest, NeverTheSameHexTwiceInAPhase) {
  const Hex first = corner(2);
  fireReport(gs().phaseNo(), first.first, first.second);
  const Hex land = corner(3);
  gs().hexmap[land.second][land.first] = {3, 3};
  blind();
  const Shots shots = shotsBy(S);
  ASSERT_EQ(shots.size(), 4u);
  EXPECT_EQ(shots.front(), main(corner(1).first, corner(1).second));
}

TEST_F(BlindFireTest, StopsWhenAShotFindsAShip) {
  const Hex second = corner(3);
  addShip(51, second.first, second.second);
  harden(51);
  up(21, S) = 6;  // no AP left after the find: no scan follows
  EXPECT_EQ(blind(), 1);
  EXPECT_EQ(shotsBy(S).size(), 2u);

  // With AP left the scan after the find sees the ship, now exposed.
  reset();
  SetUp();
  addShip(51, second.first, second.second);
  harden(51);
  EXPECT_EQ(blind(), 2);
  EXPECT_EQ(shotsBy(S).size(), 2u);
}

TEST_F(BlindFireTest, SearchedWaterAllRoundTurnsToAFallbackThatPassesTheSameTests) {
  // Heading 0: the first direction is the upper left. Its aim and 17 of the 18 hexes
  // around it are searched; the last one, next to the aim toward the ship, decides.
  heading(0);
  const Hex aim = corner(0);
  fillNeighbours(gs(), aim.first, aim.second);
  const Hex spare{state->neighbourTable[3].col, state->neighbourTable[3].row};
  struct Case {
    const char* what;
    int view;          // the spare hex's view value
    bool firedAt;      // already fired at in this phase
    bool ownShip;      // an own ship stands on it
    bool fallbackShot;
  } cases[] = {
      {"open water", 1, false, false, true},
      {"fixed terrain", 3, false, false, false},
      {"fired at already", 1, true, false, false},
      {"an own ship", 1, false, true, false},
  };
  for (const Case& c : cases) {
    reset();
    SetUp();
    heading(0);
    fillRangeRows(gs(), aim.first, aim.second, 2);
    visitRangeRows(gs(), 2, [&](int x, int y) { gs().hexmap[y][x] = {2, 2}; });
    gs().hexmap[spare.second][spare.first] = {static_cast<i16>(c.view), static_cast<i16>(c.view)};
    if (c.firedAt) fireReport(gs().phaseNo(), spare.first, spare.second);
    if (c.ownShip) addShip(1, spare.first, spare.second);
    blind();
    const Shots shots = shotsBy(S);
    ASSERT_FALSE(shots.empty()) << c.what;
    const Shot next = main(corner(1).first, corner(1).second);
    EXPECT_EQ(shots.front(), c.fallbackShot ? main(spare.first, spare.second) : next) << c.what;
    for (const Shot& s : shots) EXPECT_NE(s, main(aim.first, aim.second)) << c.what;
  }
}

TEST_F(BlindFireTest, AnswerIsSetEvenWhenNoAttackIsMade) {
  up(16, S) = 1;  // finished: every attack is refused
  gs().answer = 300;
  EXPECT_EQ(blind(), 0);
  EXPECT_TRUE(shotsBy(S).empty());

  up(16, S) = 0;
  up(18, S) = 0;  // nothing to fire
  gs().answer = 300;
  EXPECT_EQ(blind(), 0);
}

}  // namespace
