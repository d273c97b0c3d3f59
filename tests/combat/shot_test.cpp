// One shot, draw by draw, against numbers worked out by hand.
//
// The standard duel: 大和 (main guns 100, range 10) fires at ビスマルク two hexes away. The
// firer's experience is 0 before the shot and 2 when the hit factor is taken (the shot's
// own experience comes first), so C = nearest(sin(37.15 deg) x 100 + 0.2) = nearest(60.59)
// = 61, and the evasion base in clear weather is 3 x 10 + 2 x 85 / 10 + 20 = 67.
#include <cmath>

#include "combat_fixture.h"
#include "map/search.h"

using namespace volcane;
using namespace volcane::combattest;

namespace {

class ShotTest : public CombatTest {};

TEST(HitFactor, RisesWithRangeAndExperience) {
  struct Case {
    int d, range, experience, c;
  } cases[] = {
      {0, 10, 0, 49},    // point blank, green: sin(29.6 deg) = 0.494
      {10, 10, 0, 92},   // full range: sin(67.35 deg) = 0.923
      {0, 10, 2, 50},    // what a green ship's first point-blank shot really gets
      {2, 10, 2, 61},    // the standard duel
      {5, 10, 2, 75},    // sin(52.35 deg) = 0.7916 -> 74.87 + 0.2 = 75.07
      {10, 10, 500, 142},  // a veteran adds 50
      {3, 0, 0, 60},     // no range is taken as range 1 (never a division by zero): 142.85 deg
  };
  for (const Case& c : cases)
    EXPECT_EQ(gunHitFactor(c.d, c.range, c.experience), c.c) << c.d << "/" << c.range << " exp " << c.experience;
}

TEST_F(ShotTest, GunHitWorkedThrough) {
  // P = floor(100 x 61 x (1 + 2 x 0.5) / 300) = floor(40.67) = 40; E = nearest(0.1 x 67)
  // = 7 < 100: a hit; K = 10, D = 30; 30 x 3 = 90 is not more than 100: no speed loss.
  shoot(A, T, WEAPON_MAIN, {0.5, 0.1});
  EXPECT_EQ(up(21, A), 9);
  EXPECT_EQ(up(18, A), 19);
  EXPECT_EQ(up(10, T), 30);
  EXPECT_EQ(up(41, T), 15);
  EXPECT_EQ(up(11, T), 0);
  EXPECT_EQ(up(13, T), 3);
  EXPECT_EQ(up(28, A), 2 + 2 + 30);
  EXPECT_TRUE(said(" 大和 の攻撃   ビスマルク の被害  30/ 100"));
  EXPECT_TRUE(played(SOUND_GUNS));
  EXPECT_TRUE(played(SOUND_HIT));
  EXPECT_EQ(gs().cmdmap2[6][7], 1);
  EXPECT_EQ(gs().targetHit, 1);
  // The record: the shot, the ship reached (with the firer's exposure + contact), damage.
  ASSERT_EQ(gs().eventLog.size(), 3u);
  EXPECT_EQ(gs().eventLog[0], (EventRecord{EVENT_MAIN_ATTACK, A, 7, 6}));
  EXPECT_EQ(gs().eventLog[1], (EventRecord{EVENT_REACHED, T, 0, 0}));
  EXPECT_EQ(gs().eventLog[2], (EventRecord{EVENT_DAMAGE, T, 30, 0}));
  // Side 0 sees the ship there and holds a report of the hit.
  EXPECT_EQ(gs().hexmap[6][7][0], VIEW_CONTACT);
  const int entry = findReport(gs(), 0, T);
  ASSERT_GE(entry, 0);
  EXPECT_EQ(gs().unitNews[5][entry][0], NEWS_HIT_MAIN);
  EXPECT_EQ(gs().screen.map.dspUnitinfo, "砲撃中です");
}

TEST_F(ShotTest, PointBlankHitFactorCountsTheShotsOwnExperience) {
  // The only point-blank shot there is: at the firer's own hex, which holds the firer. With
  // experience 0 before the shot the hit factor is 50, not 49: P = floor(300 x 50 / 300) =
  // 50 (49 would give 49), against armour 10: D = 40; the evasion base is 3 x 10 + 20 = 50,
  // 0 x 50 = 0 evades nothing.
  up(4, A) = 300;
  up(7, A) = 1000;
  shoot(A, A, WEAPON_MAIN, {0.0, 0.0});
  EXPECT_EQ(up(10, A), 40);
}

TEST_F(ShotTest, EvasionByWeatherSmokeRangingAndExperience) {
  struct Case {
    const char* what;
    int weather;
    bool smoke;
    int targetExperience;
    double evasionDraw;
    bool evaded;
    int damage;  // when hit; the P draw is 0.5 (P = 40)
  } cases[] = {
      {"clear: 0.99 x 67 = 66", 1, false, 0, 0.99, false, 30},
      {"fog: 0.99 x 87 = 86", 2, false, 0, 0.99, false, 30},
      {"storm: 0.99 x 107 = 106", 3, false, 0, 0.99, true, 0},
      {"storm: 0.9 x 107 = 96", 3, false, 0, 0.9, false, 30},
      {"storm, target 100 more experienced: 96 + 10", 3, false, 102, 0.9, true, 0},
      {"smoke: 0.5 x 67 = 33.5 -> 34, + 66.7 = 101", 1, true, 0, 0.5, true, 0},
      {"smoke: 0.45 x 67 = 30, + 66.7 = 97, P halved to 20", 1, true, 0, 0.45, false, 10},
  };
  for (const Case& c : cases) {
    SetUp();
    gs().weather = static_cast<i16>(c.weather);
    gs().smokemap[6][7] = c.smoke ? 3 : 0;
    up(28, T) = static_cast<i16>(c.targetExperience);
    shoot(A, T, WEAPON_MAIN, {0.5, c.evasionDraw});
    EXPECT_EQ(up(10, T), c.damage) << c.what;
    EXPECT_EQ(said(" 大和 の攻撃   ビスマルク  回避しました"), c.evaded) << c.what;
    if (c.evaded) {
      EXPECT_EQ(up(13, T), c.smoke ? 2 : 3) << c.what;
      EXPECT_EQ(up(28, A), 2) << c.what;  // an evaded shot earns only the firing
    }
  }
}

TEST_F(ShotTest, RangingCountsShotsAtTheSameShipFromTheSameHex) {
  up(21, A) = 60;
  up(25, T) = 100;  // evades everything: two draws a shot
  auto fire = [&] { shoot(A, T, WEAPON_MAIN, {0.0, 0.5}); return static_cast<int>(up(43, A)); };
  EXPECT_EQ(fire(), 0);  // the first shot starts a new record
  EXPECT_EQ(fire(), 1);
  EXPECT_EQ(fire(), 2);  // the third consecutive shot
  EXPECT_EQ(fire(), 3);
  EXPECT_EQ(fire(), 3);  // never more than 3
  EXPECT_EQ(up(44, A), gs().phaseNo());
  EXPECT_EQ(up(45, A), T);
  gs().phaseSide = 1;  // the next phase still counts (the numbers differ by 1)
  EXPECT_EQ(fire(), 3);
  gs().turnNo = static_cast<i16>(gs().turnNo + 1);  // two phases later: a new record
  EXPECT_EQ(fire(), 0);
  EXPECT_EQ(fire(), 1);
  moveShip(A, 5, 7);  // from another hex: a new record
  EXPECT_EQ(fire(), 0);
  moveShip(T, 8, 6);  // the target moved
  EXPECT_EQ(fire(), 0);
  // Torpedoes keep their own memory.
  EXPECT_EQ(up(63, A), 0);
  EXPECT_EQ(up(64, A), 0);
}

// Each shot remembers its own phase, so the count runs on phase after phase; the ship, the
// hexes and the kind of weapon (guns or torpedoes) must stay the same.
TEST_F(ShotTest, RangingFollowsTheLastShotsPhase) {
  struct Shot {
    int phase, target, weapon, count;
  };
  struct Case {
    const char* what;
    std::vector<Shot> shots;
  } cases[] = {
      {"phase after phase", {{4, T, WEAPON_MAIN, 0}, {5, T, WEAPON_MAIN, 1}, {6, T, WEAPON_MAIN, 2},
                             {7, T, WEAPON_MAIN, 3}, {8, T, WEAPON_MAIN, 3}}},
      {"same phase", {{6, T, WEAPON_MAIN, 0}, {6, T, WEAPON_MAIN, 1}, {7, T, WEAPON_MAIN, 2}}},
      {"a gap of two phases", {{4, T, WEAPON_MAIN, 0}, {5, T, WEAPON_MAIN, 1}, {7, T, WEAPON_MAIN, 0},
                               {8, T, WEAPON_MAIN, 1}}},
      {"another target", {{4, T, WEAPON_MAIN, 0}, {5, T2, WEAPON_MAIN, 0}, {5, T, WEAPON_MAIN, 0},
                          {6, T, WEAPON_MAIN, 1}}},
      {"secondary guns share the guns' memory",
       {{4, T, WEAPON_MAIN, 0}, {5, T, WEAPON_SECONDARY, 1}, {6, T, WEAPON_MAIN, 2}}},
      {"torpedoes keep their own", {{4, T, WEAPON_MAIN, 0}, {5, T, WEAPON_TORPEDO, 0},
                                    {5, T, WEAPON_MAIN, 1}, {6, T, WEAPON_TORPEDO, 1},
                                    {8, T, WEAPON_TORPEDO, 0}}},
  };
  for (const Case& c : cases) {
    SetUp();
    addShip(T2, 7, 7, "ティルピッツ 戦艦");
    up(21, A) = 200;
    up(17, A) = 40; up(19, A) = 20;                      // torpedoes
    up(33, A) = 1; up(34, A) = 10; up(35, A) = 20; up(36, A) = 20;  // secondary guns, out of reach
    up(25, T) = 100; up(25, T2) = 100;                   // both evade everything
    for (const Shot& s : c.shots) {
      gs().turnNo = static_cast<i16>(s.phase / 2);
      gs().phaseSide = static_cast<i16>(s.phase % 2);
      if (s.weapon == WEAPON_TORPEDO)
        shoot(A, s.target, s.weapon, {0.5, 0.5, 0.5});
      else
        shoot(A, s.target, s.weapon, {0.0, 0.5});
      EXPECT_EQ(up(s.weapon == WEAPON_TORPEDO ? 63 : 43, A), s.count)
          << c.what << ": phase " << s.phase;
      EXPECT_EQ(up(s.weapon == WEAPON_TORPEDO ? 64 : 44, A), s.phase) << c.what;
    }
  }
}

TEST_F(ShotTest, RangingLowersTheEvasion) {
  up(21, A) = 60;
  up(6, T) = 1000;  // never pierced: a third draw for the text
  shoot(A, T, WEAPON_MAIN, {0.5, 0.0, 0.5});
  shoot(A, T, WEAPON_MAIN, {0.5, 0.0, 0.5});
  up(25, T) = 10;  // base 100 + 17 + 20 - 2 x 10 = 117; 0.86 x 117 = 100.6: evaded
  shoot(A, T, WEAPON_MAIN, {0.5, 0.86});
  up(25, T) = 10;  // count 3: base 107; 0.93 x 107 = 99.5 -> 100 would evade; 0.92 -> 98 hits
  shoot(A, T, WEAPON_MAIN, {0.5, 0.92, 0.5});
  EXPECT_EQ(up(43, A), 3);
  int evaded = 0;
  for (const auto& m : messages()) evaded += m == " 大和 の攻撃   ビスマルク  回避しました";
  EXPECT_EQ(evaded, 1);  // without ranging the fourth shot (0.92 x 137) would be evaded too
}

TEST_F(ShotTest, TorpedoHitWorkedThrough) {
  // 大和 fires a torpedo of power 40 at ビスマルク next to it (d = 1, torpedo range 1).
  // g = 80 / 1 x 0.5 = 40; nearest(40 x (1 + 2/500)) = 40; P = 40 x 40 / 100 x 80 = 1280;
  // P = nearest(12.8 x (0.5 + 0.7)) = 15; P + armour 20 \ 2 = 25. E = 0 + 100 + 0 = 100,
  // same speeds; E = nearest((0.0 + 0.7) x 100) = 70: hit. K = 0.2 x 20 = 4; D = 21,
  // which puts a ship of durability 40 out of action: always the engine room, no draw.
  moveShip(T, 6, 6);
  up(17, A) = 40; up(15, A) = 2; up(19, A) = 2;
  up(25, T) = 0; up(6, T) = 20; up(7, T) = 40;
  shoot(A, T, WEAPON_TORPEDO, {0.5, 0.5, 0.0});
  EXPECT_EQ(up(19, A), 1);
  EXPECT_EQ(up(18, A), 20);
  EXPECT_EQ(up(10, T), 21);
  EXPECT_EQ(up(11, T), 10);  // 63 > 40: a third of speed 30
  EXPECT_TRUE(said(" ビスマルク    機関室に被弾、発電機が停止しました。"));
  EXPECT_TRUE(said(" 大和 の攻撃   ビスマルク  は戦闘不能です"));
  EXPECT_FALSE(played(SOUND_GUNS));  // torpedoes make no gun sound
  EXPECT_EQ(count(EVENT_TORPEDO_ATTACK, A), 1);
  EXPECT_EQ(gs().unitNews[5][findReport(gs(), 0, T)][0], NEWS_HIT_TORPEDO);
}

TEST_F(ShotTest, TorpedoEvasionUsesSpeedsAndTheBias) {
  // E = 3 x 10 + 1 x 100 / 1 = 130; the target is 10 faster: 130 + 10 x 10 = 230;
  // nearest((0.0 + 0.7) x 230) = 161: evaded, titled as a torpedo attack.
  moveShip(T, 6, 6);
  up(17, A) = 40; up(19, A) = 2; up(8, T) = 40;
  shoot(A, T, WEAPON_TORPEDO, {0.5, 0.5, 0.0});
  EXPECT_TRUE(said(" 大和 の雷撃   ビスマルク  回避しました"));
  // The bias moves the outcome: with 0.0 it is 0 x 230 = 0, a hit; P = nearest(12.8 x 0.5)
  // = 6, plus armour 10 halved = 11 against 0.2 x 10 = 2: D = 9.
  SetUp();
  gs().randomBias = 0.0f;
  moveShip(T, 6, 6);
  up(17, A) = 40; up(19, A) = 2; up(8, T) = 40;
  shoot(A, T, WEAPON_TORPEDO, {0.5, 0.5, 0.0});
  EXPECT_EQ(up(10, T), 9);
}

TEST_F(ShotTest, ArmourThatHoldsAndDuds) {
  struct Case {
    int w;
    double textDraw;
    const char* text;
  } cases[] = {
      {WEAPON_MAIN, 0.3, " 装甲を貫通出来ません！ "},
      {WEAPON_MAIN, 0.1, " 不発弾です "},
      {WEAPON_TORPEDO, 0.6, " 魚雷が不発です "},
      {WEAPON_TORPEDO, 0.4, " 敵艦底を通過してしまいました "},
  };
  for (const Case& c : cases) {
    SetUp();
    if (c.w == WEAPON_MAIN) {
      up(6, T) = 41;  // P = 40 <= 41
      shoot(A, T, WEAPON_MAIN, {0.5, 0.0, c.textDraw});
      EXPECT_TRUE(played(SOUND_BOUNCE));
    } else {
      // A torpedo is stopped only when it has no power at all: g = 0 gives P = 0 + 1 \ 2
      // = 0 against the armour 0.2.
      moveShip(T, 6, 6);
      up(17, A) = 40; up(19, A) = 2; up(6, T) = 1; up(25, T) = 0;
      shoot(A, T, WEAPON_TORPEDO, {0.0, 0.5, 0.0, c.textDraw});
      EXPECT_FALSE(played(SOUND_BOUNCE));
    }
    EXPECT_TRUE(said(std::string(" 大和 の攻撃  ") + c.text)) << c.text;
    EXPECT_EQ(up(10, T), 0);
    EXPECT_EQ(up(13, T), 3);
    EXPECT_EQ(up(28, A), 4);  // firing and hitting
  }
}

// F = 300 with a P draw of 0 gives P = floor(300 x 61 / 300) = 61: armour 61 - D deals D.
class DamageTest : public ShotTest {
 protected:
  void hitFor(int damage, std::vector<double> extra = {}) {
    up(4, A) = 300;
    up(6, T) = static_cast<i16>(61 - damage);
    std::vector<double> draws = {0.0, 0.0};
    draws.insert(draws.end(), extra.begin(), extra.end());
    shoot(A, T, WEAPON_MAIN, draws);
  }
};

TEST_F(DamageTest, SpeedLoss) {
  struct Case {
    int durability, before, damage, speed, oldLoss, loss;
  } cases[] = {
      {90, 0, 30, 30, 0, 0},    // exactly a third: 90 is not more than 90
      {90, 0, 31, 30, 0, 10},   // more than a third: speed \ 3
      {90, 0, 61, 30, 0, 20},   // more than two thirds: speed x 2 \ 3
      {90, 30, 31, 31, 0, 20},  // 61 x 3 > 180: 62 \ 3 = 20
      {90, 0, 31, 30, 25, 25},  // a hit never gives back speed already lost
      {90, 0, 61, 1, 0, 0},     // a ship of speed 1 keeps it
      {90, 0, 31, 30, 30, 29},  // at least one point of speed is left
  };
  for (const Case& c : cases) {
    SetUp();
    up(7, T) = static_cast<i16>(c.durability);
    up(10, T) = static_cast<i16>(c.before);
    up(8, T) = static_cast<i16>(c.speed);
    up(11, T) = static_cast<i16>(c.oldLoss);
    const bool outNow = c.before * 2 < c.durability && (c.before + c.damage) * 2 >= c.durability;
    hitFor(c.damage, outNow ? std::vector<double>{0.0} : std::vector<double>{});
    EXPECT_EQ(up(10, T), c.before + c.damage);
    EXPECT_EQ(up(11, T), c.loss) << c.durability << " " << c.before << "+" << c.damage << " speed " << c.speed;
  }
}

TEST_F(DamageTest, LossOfFightingPowerNamesThePartHit) {
  struct Case {
    int before, damage;
    double partDraw;  // < 0: no part draw expected
    const char* part;
  } cases[] = {
      {40, 10, 0.0, " 機関室に被弾、発電機が停止しました。"},
      {40, 10, 0.2, " 指令艦橋に被弾、砲撃指揮出来ません。"},
      {40, 10, 0.5, " 弾薬庫に被弾、注水しました。"},
      {40, 10, 0.7, " 砲塔 に直撃弾！ 破壊されました。"},
      {40, 10, 0.99, " 射撃指揮装置が破壊されました。"},
      {50, 10, -1, nullptr},  // already out of action
      {30, 10, -1, nullptr},  // 40 is still below half
  };
  for (const Case& c : cases) {
    SetUp();
    up(10, T) = static_cast<i16>(c.before);
    hitFor(c.damage, c.partDraw >= 0 ? std::vector<double>{c.partDraw} : std::vector<double>{});
    if (c.part) {
      EXPECT_TRUE(said(std::string(" ビスマルク   ") + c.part)) << c.part;
      EXPECT_TRUE(said(" 大和 の攻撃   ビスマルク  は戦闘不能です"));
    } else {
      EXPECT_FALSE(said(" 大和 の攻撃   ビスマルク  は戦闘不能です")) << c.before;
      EXPECT_EQ(gs().comMsgCount, 1);
    }
  }
}

TEST_F(DamageTest, SinkingAtDurability) {
  // Durability 9, 4 taken, 5 more: 9 >= 9.
  up(7, T) = 9;
  up(10, T) = 4;
  hitFor(5, {0.0});  // from below half to all: out of action first, one part draw
  EXPECT_EQ(up(12, T), 1);
  EXPECT_EQ(up(10, T), 9);
  EXPECT_EQ(gs().umap[6][7], 0);
  EXPECT_EQ(gs().shipsLeft[1], 2);
  EXPECT_EQ(gs().shipsLeft[0], 3);
  EXPECT_EQ(up(38, T), gs().phaseNo());
  EXPECT_EQ(gs().eventLog.back(), (EventRecord{EVENT_SUNK, T, 7, 6}));
  EXPECT_TRUE(said(" 大和 の攻撃   ビスマルク は撃沈されました"));
  EXPECT_TRUE(played(SOUND_SINKING));
  EXPECT_EQ(gs().hexmap[6][7][0], VIEW_SEARCHED);
  EXPECT_EQ(gs().hexmap[6][7][1], VIEW_SEARCHED);
  EXPECT_EQ(gs().unitNews[5][findReport(gs(), 0, T)][0], NEWS_SUNK);
  EXPECT_EQ(cellPictureAt(7, 6), PIC_WRECK_HEX);
  EXPECT_FALSE(gs().screen.map.unitIcons[T].visible);
  // A sunk ship is no target: the next shot at the hex finds nothing.
  shoot(A, T, WEAPON_MAIN, {});
  EXPECT_EQ(gs().targetHit, 0);
}

TEST_F(DamageTest, SunkInPortIsDestroyedAndDamageStopsAtTheDurability) {
  gs().hexmap[6][7][0] = VIEW_FIXED_B;
  up(7, T) = 9;
  hitFor(40, {0.0});
  EXPECT_TRUE(said(" 大和 の攻撃   ビスマルク は破壊されました"));
  EXPECT_EQ(up(10, T), 9);
  EXPECT_EQ(up(28, A), 44);
}

TEST_F(DamageTest, ExperienceStopsAt500) {
  up(28, A) = 499;  // 501 at the hit factor: C = nearest(60.39 + 50) = 110, D = 79
  hitFor(30, {0.0});
  EXPECT_EQ(up(28, A), 500);
}

TEST_F(ShotTest, SecondaryGunsJoinAMainGunSalvo) {
  // Secondary firepower 50 within its range 3: F = 150, one shell of each.
  up(33, A) = 3; up(34, A) = 50; up(35, A) = 10; up(36, A) = 10;
  shoot(A, T, WEAPON_MAIN, {0.5, 0.0, 0.0});  // P = floor(150 x 61 x 2 / 300) = 61; D = 51
  EXPECT_EQ(up(18, A), 19);
  EXPECT_EQ(up(36, A), 9);
  EXPECT_EQ(up(10, T), 51);
  // Out of secondary range: main guns alone.
  SetUp();
  up(33, A) = 1; up(34, A) = 50; up(35, A) = 10; up(36, A) = 10;
  shoot(A, T, WEAPON_MAIN, {0.5, 0.0});
  EXPECT_EQ(up(36, A), 10);
  EXPECT_EQ(up(10, T), 30);
}

TEST_F(ShotTest, ShotAtAnEmptyHexCostsAndMarksButDrawsNothing) {
  const auto drawsBefore = gs().random.drawsTaken();
  gs().hexmap[6][9][0] = 1;
  resolveShot(gs(), host, A, 9, 6, WEAPON_MAIN);
  EXPECT_EQ(gs().random.drawsTaken(), drawsBefore);
  EXPECT_EQ(gs().targetHit, 0);
  EXPECT_EQ(up(21, A), 9);
  EXPECT_EQ(up(18, A), 19);
  EXPECT_EQ(up(28, A), 2);
  EXPECT_EQ(gs().cmdmap2[6][9], 1);
  EXPECT_EQ(gs().hexmap[6][9][0], VIEW_SEARCHED);
  ASSERT_EQ(gs().eventLog.size(), 1u);
  EXPECT_EQ(gs().comMsgCount, 0);
}

TEST_F(ShotTest, AnOwnShipOnTheHexIsHitWithoutAReport) {
  moveShip(T, 20, 20);
  addShip(A2, 7, 6, "武蔵 戦艦");
  shoot(A, A2, WEAPON_MAIN, {0.5, 0.0});
  EXPECT_EQ(up(10, A2), 30);
  EXPECT_LT(findReport(gs(), 1, A2), 0);
}

TEST_F(ShotTest, SpentShipIsFinished) {
  up(21, A) = 3;
  shoot(A, T, WEAPON_MAIN, {0.5, 0.0});
  EXPECT_EQ(up(21, A), 0);
  EXPECT_EQ(up(16, A), 1);
  EXPECT_TRUE(gs().screen.map.endMarks[A].visible);
}

TEST_F(ShotTest, RefusedShotsChangeNothing) {
  struct Case {
    const char* what;
    int w, param, value;
  } cases[] = {
      {"out of action", WEAPON_MAIN, 10, 50},
      {"no shells", WEAPON_MAIN, 18, 0},
      {"no torpedo power", WEAPON_TORPEDO, 17, 0},
      {"no torpedoes", WEAPON_TORPEDO, 19, 0},
      {"no secondary shells", WEAPON_SECONDARY, 36, 0},
      {"AP short", WEAPON_MAIN, 21, 2},
      {"no such weapon", 3, 21, 12},
  };
  for (const Case& c : cases) {
    SetUp();
    up(17, A) = 40; up(19, A) = 2;
    up(33, A) = 3; up(34, A) = 50; up(35, A) = 10; up(36, A) = 10;
    up(c.param, A) = static_cast<i16>(c.value);
    const auto upBefore = gs().up;
    const auto drawsBefore = gs().random.drawsTaken();
    resolveShot(gs(), host, A, 7, 6, c.w);
    EXPECT_EQ(gs().up, upBefore) << c.what;
    EXPECT_TRUE(gs().eventLog.empty()) << c.what;
    EXPECT_EQ(gs().random.drawsTaken(), drawsBefore) << c.what;
    EXPECT_EQ(gs().cmdmap2[6][7], 0) << c.what;
    EXPECT_TRUE(host.sounds.empty()) << c.what;
  }
  // A hex off the map and a unit outside the table are refused too.
  SetUp();
  const auto upBefore = gs().up;
  resolveShot(gs(), host, A, -1, 6, WEAPON_MAIN);
  resolveShot(gs(), host, A, 7, MAP_ROWS, WEAPON_MAIN);
  resolveShot(gs(), host, UNIT_SLOTS, 7, 6, WEAPON_MAIN);
  EXPECT_EQ(gs().up, upBefore);
}

}  // namespace
