// Attacks: the weapon a ship answers with, return fire, the splash sighting around the hex,
// the battle record and the wave report, fire traces.
#include "combat_fixture.h"
#include "map/search.h"

using namespace volcane;
using namespace volcane::combattest;

namespace {

class AttackTest : public CombatTest {
 protected:
  // Both ships shoot without effect: armour and durability far beyond any shell.
  void hardened() {
    up(6, T) = 5000; up(7, T) = 10000;
    up(6, A) = 5000; up(7, A) = 10000;
  }
  int attack(int a, int col, int row, int w = WEAPON_MAIN) {
    const int t = attackHex(gs(), host, a, col, row, w);
    settle();
    return t;
  }
  int answers() const {  // return fire: main-gun shots of the ship fired upon
    return count(EVENT_MAIN_ATTACK, T);
  }
};

TEST_F(AttackTest, ChooseWeapon) {
  struct Case {
    const char* what;
    int d;  // target column 5 + d on the firer's row
    int mainPower, torpedoPower, shells, salvoes, secondaryShells, torpedoRange;
    int finished, damage;
    int weapon;
  } cases[] = {
      {"main guns", 2, 100, 0, 20, 0, 0, 1, 0, 0, WEAPON_MAIN},
      {"torpedoes stronger and in range", 1, 100, 200, 20, 2, 0, 1, 0, 0, WEAPON_TORPEDO},
      {"torpedoes stronger, none left", 1, 100, 200, 20, 0, 0, 1, 0, 0, WEAPON_MAIN},
      {"torpedoes stronger, out of their range", 2, 100, 200, 20, 2, 0, 1, 0, 0, WEAPON_MAIN},
      {"torpedoes weaker", 1, 100, 50, 20, 2, 0, 1, 0, 0, WEAPON_MAIN},
      {"no shells: torpedoes", 1, 100, 50, 0, 2, 0, 1, 0, 0, WEAPON_TORPEDO},
      {"no shells, no torpedoes: secondary guns", 2, 100, 0, 0, 0, 5, 1, 0, 0, WEAPON_SECONDARY},
      {"beyond main-gun range", 11, 100, 0, 20, 0, 5, 1, 0, 0, WEAPON_NONE},
      {"finished", 2, 100, 0, 20, 0, 0, 1, 1, 0, WEAPON_NONE},
      {"out of action", 2, 100, 0, 20, 0, 0, 1, 0, 50, WEAPON_NONE},
      {"long torpedoes", 3, 100, 200, 20, 2, 0, 4, 0, 0, WEAPON_TORPEDO},
  };
  for (const Case& c : cases) {
    SetUp();
    up(4, A) = static_cast<i16>(c.mainPower);
    up(17, A) = static_cast<i16>(c.torpedoPower);
    up(18, A) = static_cast<i16>(c.shells);
    up(19, A) = static_cast<i16>(c.salvoes);
    up(33, A) = 3; up(34, A) = 30; up(36, A) = static_cast<i16>(c.secondaryShells);
    gs().torpedoRange = static_cast<i16>(c.torpedoRange);
    up(16, A) = static_cast<i16>(c.finished);
    up(10, A) = static_cast<i16>(c.damage);
    EXPECT_EQ(chooseWeapon(gs(), A, 5 + c.d, 6), c.weapon) << c.what;
  }
  up(12, A) = 1;
  EXPECT_EQ(chooseWeapon(gs(), A, 7, 6), WEAPON_NONE) << "sunk";
  EXPECT_EQ(chooseWeapon(gs(), -1, 7, 6), WEAPON_NONE);
}

TEST_F(AttackTest, ReturnFireNeedsAnArmedOrderASeenAttackerAndAnAbleTarget) {
  struct Case {
    const char* what;
    bool armed;
    int attackerExposure, attackerContact;
    int targetParam, targetValue;  // changed on the target before the attack
    int answers;
  } cases[] = {
      {"exposed attacker", true, 3, 0, 21, 12, 1},
      {"attacker in contact", true, 0, 1, 21, 12, 1},
      {"unseen attacker", true, 0, 0, 21, 12, 0},
      {"order not armed", false, 3, 0, 21, 12, 0},
      {"target out of action", true, 3, 0, 10, 5000, 0},
      {"target finished", true, 3, 0, 16, 1, 0},
      {"target without AP for a shot", true, 3, 0, 21, 2, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    hardened();
    gs().returnFireArmed = c.armed ? YES : NO;
    up(13, A) = static_cast<i16>(c.attackerExposure);
    up(37, A) = static_cast<i16>(c.attackerContact);
    up(c.targetParam, T) = static_cast<i16>(c.targetValue);
    EXPECT_EQ(attack(A, 7, 6), T) << c.what;
    EXPECT_EQ(answers(), c.answers) << c.what;
    EXPECT_EQ(said(" 大和 の攻撃   ビスマルク の反撃"), c.answers == 1) << c.what;
    if (c.armed && c.answers == 1) {
      EXPECT_EQ(gs().returnFireArmed, NO) << c.what;
    }
    EXPECT_EQ(count(EVENT_MAIN_ATTACK, A), 1) << c.what;
    // Firing never changes the firer's own exposure.
    EXPECT_EQ(up(13, A), c.attackerExposure + (c.answers == 1 ? 3 - c.attackerExposure : 0)) << c.what;
  }
}

TEST_F(AttackTest, AtMostOneReturnFirePerOrder) {
  hardened();
  up(13, A) = 3;
  gs().returnFireArmed = YES;
  attack(A, 7, 6);
  attack(A, 7, 6);
  EXPECT_EQ(count(EVENT_MAIN_ATTACK, A), 2);
  EXPECT_EQ(answers(), 1);
}

TEST_F(AttackTest, NoReturnFireFromAShipSunkByTheShot) {
  up(7, T) = 1; up(6, T) = 0; up(25, T) = 0;
  up(13, A) = 3;
  gs().returnFireArmed = YES;
  attack(A, 7, 6);
  EXPECT_EQ(up(12, T), 1);
  EXPECT_EQ(answers(), 0);
  EXPECT_EQ(gs().returnFireArmed, YES);  // still there for the next ship fired upon
}

TEST_F(AttackTest, RefusedAttacksDoNothing) {
  // A ship of the side not in its phase, a ship that can fire nothing, a hex off the map.
  gs().returnFireArmed = YES;
  up(13, A) = 3;
  attack(T, 5, 6);
  up(16, A) = 1;
  attack(A, 7, 6);
  up(16, A) = 0;
  attack(A, -3, 6);
  EXPECT_TRUE(gs().eventLog.empty());
  EXPECT_EQ(gs().firect[gs().phaseNo()], 0);
  EXPECT_EQ(gs().messageBusy, NO);
  EXPECT_EQ(gs().returnFireArmed, YES);
}

TEST_F(AttackTest, ARefusedShotStillDrawsReturnFireAndIsRecordedAsNoHit) {
  // Secondary guns ordered without secondary shells: the main guns could still fire, so
  // the attack goes on without a shot.
  hardened();
  up(13, A) = 3;
  gs().returnFireArmed = YES;
  gs().targetHit = 1;  // left over from an earlier shot
  attack(A, 7, 6, WEAPON_SECONDARY);
  EXPECT_EQ(count(EVENT_SECONDARY_ATTACK, A), 0);
  EXPECT_EQ(answers(), 1);
  const int p = gs().phaseNo();
  ASSERT_EQ(gs().firect[p], 1);
  EXPECT_EQ(gs().firepp[0][p] / 256, 0);
}

class SplashTest : public AttackTest {
 protected:
  void SetUp() override {
    AttackTest::SetUp();
    moveShip(T, 11, 6);  // unseen, next to the hex (10, 6) fired at
    for (auto& line : gs().hexmap)
      for (auto& hex : line) hex[0] = VIEW_UNSEARCHED;
  }
  int view(int col, int row) const { return state->hexmap[row][col][0]; }
  // A fresh phase of side 0: shots of the phase forgotten, AP back.
  void nextTurn() {
    gs().turnNo = static_cast<i16>(gs().turnNo + 1);
    for (auto& line : gs().cmdmap2) line.fill(0);
    up(21, A) = 12;
  }
};

TEST_F(SplashTest, UnseenShipRaisesTheGradeOfTheFreeWaterTurnByTurn) {
  // The free neighbours of (10, 6) go 1 -> 4 -> 5 -> 6; the ring two hexes out holds no
  // enemy and is cleared.
  const int grades[] = {VIEW_SUSPECTED_1, VIEW_SUSPECTED_2, VIEW_CONTACT};
  for (int grade : grades) {
    attack(A, 10, 6);
    EXPECT_EQ(view(9, 6), grade);
    EXPECT_EQ(view(10, 5), grade);
    EXPECT_EQ(view(12, 6), VIEW_SEARCHED);  // two hexes out
    const int p = gs().phaseNo();
    ASSERT_EQ(gs().firect[p], 1);
    EXPECT_EQ(gs().firepx[0][p], 10);
    EXPECT_EQ(gs().firepy[0][p], 6);
    EXPECT_EQ(gs().firepp[0][p], 0 * 256 + 1 * 16 + 0);
    EXPECT_EQ(gs().fireunit[0][p], A);
    EXPECT_EQ(gs().answer, 16);
    nextTurn();
  }
  EXPECT_EQ(gs().watermap[6][10], 1);
  EXPECT_EQ(cellPictureAt(10, 6), PIC_SPLASH);
  EXPECT_TRUE(said("    <波高し>  1  <波低し>  0   "));
}

TEST_F(SplashTest, ASecondShotAtTheHexInOnePhaseChangesNothingAround) {
  attack(A, 10, 6);
  ASSERT_EQ(view(9, 6), VIEW_SUSPECTED_1);
  attack(A, 10, 6);
  EXPECT_EQ(view(9, 6), VIEW_SUSPECTED_1);
  EXPECT_EQ(gs().firect[gs().phaseNo()], 2);
}

TEST_F(SplashTest, EmptySeaIsClearedInBothRings) {
  moveShip(T, 30, 30);
  attack(A, 10, 6);
  EXPECT_EQ(view(9, 6), VIEW_SEARCHED);
  EXPECT_EQ(view(12, 6), VIEW_SEARCHED);
  EXPECT_EQ(gs().firepp[0][gs().phaseNo()], 0);
  EXPECT_TRUE(said("    <波高し>  0  <波低し>  0   "));
}

TEST_F(SplashTest, AKnownShipNextToTheSplashLeavesTheWaterClear) {
  up(37, T) = 1;  // in contact: nothing unseen about
  attack(A, 10, 6);
  EXPECT_EQ(view(9, 6), VIEW_SEARCHED);
}

TEST_F(SplashTest, TorpedoAttackWritesNoBattleRecord) {
  up(17, A) = 40; up(19, A) = 2;
  moveShip(A, 9, 6);
  attack(A, 10, 6, WEAPON_TORPEDO);
  EXPECT_EQ(count(EVENT_TORPEDO_ATTACK, A), 1);
  EXPECT_EQ(gs().firect[gs().phaseNo()], 0);
  EXPECT_EQ(gs().watermap[6][10], 0);
  EXPECT_EQ(view(10, 5), VIEW_UNSEARCHED);
  for (const auto& m : messages()) EXPECT_EQ(m.find("波高し"), std::string::npos);
}

TEST_F(SplashTest, AHitReMarksTheSplashAreasOfThePhase) {
  attack(A, 10, 6);  // the water round (10, 6) suspected: ビスマルク unseen next to it
  ASSERT_EQ(view(9, 6), VIEW_SUSPECTED_1);
  // ビスマルク is sighted; then a hit far off re-marks the phase's splash areas: with every
  // enemy round (10, 6) known, its free water is clear, the known ship's hex stays.
  up(13, T) = 3;
  addShip(T2, 14, 6, "ティルピッツ 戦艦");
  up(6, T2) = 5000;
  attack(A, 14, 6);
  EXPECT_EQ(view(9, 6), VIEW_SEARCHED);
  EXPECT_EQ(view(10, 5), VIEW_SEARCHED);
  EXPECT_EQ(view(11, 6), VIEW_SUSPECTED_1);
}

TEST_F(AttackTest, FireTraceOfGunsAndTorpedoes) {
  drawFireTrace(gs(), 5, 6, 7, 6, WEAPON_MAIN);
  const auto& pieces = gs().screen.fireTraces.pieces;
  ASSERT_EQ(pieces.size(), 21u);  // the start point and 20 pieces of the arc
  // From (5 x 420 + 570, 6 x 360 + 555) = (2670, 2715); D = 840, the top of the arc
  // (point 10) is 72 x 840 / 400 = 151.2 higher.
  EXPECT_EQ(pieces[0], (FireTracePiece{2670, 2715, 2670, 2715, 255, 200, 0}));
  EXPECT_EQ(pieces[1].x1, 2670);
  EXPECT_EQ(pieces[1].y1, 2715);
  EXPECT_EQ(pieces[10].x2, 3070);  // 2670 + 840 x 10 / 21
  EXPECT_EQ(pieces[10].y2, 2564);  // 2715 - 151.2
  EXPECT_EQ(pieces[20].x2, 3470);  // point 20: 20/21 of the way
  EXPECT_EQ(pieces[20].y2, 2715);
  clearFireTraces(gs());
  EXPECT_TRUE(pieces.empty());
  drawFireTrace(gs(), 5, 7, 6, 6, WEAPON_TORPEDO);  // odd row: half a cell to the right
  ASSERT_EQ(pieces.size(), 1u);
  EXPECT_EQ(pieces[0], (FireTracePiece{2880, 7 * 360 + 635, 3090, 6 * 360 + 635, 255, 255, 255}));
}

}  // namespace
