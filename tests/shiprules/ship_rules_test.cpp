#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <string>

#include "files/ship_rules.h"

using namespace volcane;

namespace {

using C = CrewQuality;

// Figures of the worked examples in data/scenarios/SHIP_RULES.md.
const std::map<std::string, ShipFigures> SHIPS = {
    {"graf_spee", {TYPE_HEAVY_CRUISER, 12100, 28.5, 283, 6, 36.5, 150, 8, 8, 533, 80, C::Trained}},
    {"exeter", {TYPE_HEAVY_CRUISER, 8390, 32, 203, 6, 26.7, 102, 4, 6, 533, 76, C::Trained}},
    {"ajax", {TYPE_LIGHT_CRUISER, 6985, 32.5, 152, 8, 22.5, 102, 4, 8, 533, 76, C::Trained}},
    {"mikasa", {TYPE_BATTLESHIP, 15140, 18, 305, 4, 13.7, 152, 14, 4, 457, 229, C::Elite}},
    {"suvorov", {TYPE_BATTLESHIP, 13516, 17.5, 305, 4, 14.6, 152, 12, 4, 381, 194, C::Green}},
    {"iron_duke", {TYPE_BATTLESHIP, 25000, 21.25, 343, 10, 21.7, 152, 12, 4, 533, 305, C::Trained}},
    {"lutzow", {TYPE_BATTLECRUISER, 26180, 26.5, 305, 8, 20.4, 150, 14, 4, 600, 300, C::Veteran}},
    {"invincible", {TYPE_BATTLECRUISER, 17250, 25.5, 305, 8, 18.7, 102, 16, 5, 457, 152, C::Trained}},
    {"v25", {TYPE_DESTROYER, 812, 33.5, 88, 3, 10.7, 0, 0, 6, 500, 0, C::Trained}},
    {"scharnhorst", {TYPE_BATTLESHIP, 32100, 31, 283, 9, 40.9, 150, 12, 6, 533, 350, C::Trained}},
    {"duke_of_york", {TYPE_BATTLESHIP, 36700, 28, 356, 10, 33.5, 133, 16, 0, 0, 374, C::Trained}},
    {"belfast", {TYPE_LIGHT_CRUISER, 11550, 32, 152, 12, 23.3, 102, 12, 6, 533, 114, C::Trained}},
    {"j_class", {TYPE_DESTROYER, 1690, 36, 120, 6, 15.5, 0, 0, 10, 533, 0, C::Trained}},
    {"transport", {TYPE_TRANSPORT, 6000, 12, 0, 0, 0, 0, 0, 0, 0, 0, C::Trained}},
};

std::array<int, 50> values(const std::string& ship) { return deriveUnitValues(SHIPS.at(ship)); }

}  // namespace

// The worked examples of SHIP_RULES.md, value by value: if a rule changes, the document's
// table must change with it.
TEST(ShipRules, WorkedExamplesMatchTheDocument) {
  // name: firepower range armour durability speed value ammunition torpedoes
  //       torpedo_power attacks evasion experience secondary_range secondary_firepower
  //       secondary_ammunition search_class search_range
  const std::map<std::string, std::array<int, 17>> want = {
      {"exeter", {6, 4, 2, 8, 5, 2, 25, 2, 6, 2, 5, 150, 2, 1, 49, 0, 6}},
      {"duke_of_york", {17, 5, 11, 37, 5, 7, 14, 0, 0, 2, 3, 150, 2, 3, 38, 0, 9}},
      {"j_class", {3, 3, 0, 2, 6, 1, 42, 3, 6, 4, 8, 150, 0, 0, 0, 0, 4}},
      {"mikasa", {9, 2, 7, 15, 3, 0, 16, 1, 4, 2, 2, 350, 2, 4, 33, 0, 7}},
  };
  const int order[17] = {UV_FIREPOWER, UV_RANGE, UV_ARMOUR, UV_DURABILITY, UV_SPEED, UV_VALUE,
                         UV_AMMUNITION, UV_TORPEDOES, UV_TORPEDO_POWER, UV_ATTACKS, UV_EVASION,
                         UV_EXPERIENCE, UV_SECONDARY_RANGE, UV_SECONDARY_FIREPOWER,
                         UV_SECONDARY_AMMUNITION, UV_SEARCH_CLASS, UV_SEARCH_RANGE};
  for (const auto& [ship, expected] : want) {
    const auto v = values(ship);
    for (int i = 0; i < 17; ++i)
      EXPECT_EQ(v[order[i]], expected[i]) << ship << " " << unitValueName(order[i]);
  }
}

TEST(ShipRules, OnlyTheScenarioValuesAreSet) {
  for (const auto& [ship, figures] : SHIPS) {
    const auto v = deriveUnitValues(figures);
    const auto& named = scenarioUnitValues();
    for (int i = 0; i < 50; ++i) {
      if (std::find(named.begin(), named.end(), i) == named.end()) {
        EXPECT_EQ(v[i], 0) << ship << " up[" << i << "]";
      }
    }
    EXPECT_EQ(v[UV_COMPUTER_CONTROL], 0) << ship;
  }
}

// What a player expects of the ship kinds, checked on the real ships of the scenarios.
TEST(ShipRules, BattleshipsCruisersAndDestroyersDifferAsExpected) {
  const char* battleships[] = {"iron_duke", "scharnhorst", "duke_of_york", "mikasa", "lutzow"};
  // Graf Spee is left out: a cruiser's hull carrying battleship guns, made to outgun
  // cruisers, which the rules faithfully give her.
  const char* cruisers[] = {"exeter", "ajax", "belfast"};
  const char* destroyers[] = {"v25", "j_class"};
  for (const char* b : battleships)
    for (const char* c : cruisers) {
      const auto bb = values(b), cr = values(c);
      EXPECT_GT(bb[UV_DURABILITY], cr[UV_DURABILITY]) << b << " " << c;
      EXPECT_GT(bb[UV_ARMOUR], cr[UV_ARMOUR]) << b << " " << c;
      EXPECT_GE(bb[UV_FIREPOWER], cr[UV_FIREPOWER]) << b << " " << c;
      EXPECT_LT(bb[UV_EVASION], cr[UV_EVASION]) << b << " " << c;
    }
  for (const char* c : cruisers)
    for (const char* d : destroyers) {
      const auto cr = values(c), dd = values(d);
      EXPECT_GT(cr[UV_DURABILITY], dd[UV_DURABILITY]) << c << " " << d;
      EXPECT_GT(cr[UV_ARMOUR], dd[UV_ARMOUR]) << c << " " << d;
      EXPECT_GT(cr[UV_FIREPOWER], dd[UV_FIREPOWER]) << c << " " << d;
      EXPECT_LT(cr[UV_EVASION], dd[UV_EVASION]) << c << " " << d;
    }
  for (const char* b : battleships)
    for (const char* d : destroyers) {
      EXPECT_GT(values(d)[UV_SPEED], values(b)[UV_SPEED]) << b << " " << d;
      // A battleship's big guns fire fewer attacks per phase than a destroyer's.
      EXPECT_LT(values(b)[UV_ATTACKS], values(d)[UV_ATTACKS]) << b << " " << d;
    }
  // A battleship's main battery pierces a cruiser's belt even on its weakest roll
  // (about 0.3 x firepower at mid range); a cruiser's best roll (0.9 x firepower)
  // stays below a modern battleship's belt.
  for (const char* b : {"iron_duke", "scharnhorst", "duke_of_york"})
    for (const char* c : cruisers) {
      EXPECT_GT(0.3 * values(b)[UV_FIREPOWER], values(c)[UV_ARMOUR]) << b << " " << c;
      EXPECT_LT(0.9 * values(c)[UV_FIREPOWER], values(b)[UV_ARMOUR]) << c << " " << b;
    }
  // Ranges in hexes are those of real battles: a few hexes, battleships reach farthest.
  EXPECT_GT(values("graf_spee")[UV_FIREPOWER], values("exeter")[UV_FIREPOWER]);
  EXPECT_GT(values("scharnhorst")[UV_RANGE], values("belfast")[UV_RANGE]);
  EXPECT_GT(values("belfast")[UV_RANGE], values("j_class")[UV_RANGE]);
  for (const auto& [ship, figures] : SHIPS) {
    const auto v = deriveUnitValues(figures);
    EXPECT_LE(v[UV_RANGE], v[UV_SEARCH_RANGE]) << ship << ": a ship sees as far as it shoots";
    EXPECT_LE(v[UV_RANGE], 8) << ship;
  }
}

TEST(ShipRules, TorpedoesOnlyForShipsWithTubesAndStrongerThanDestroyerGuns) {
  for (const auto& [ship, figures] : SHIPS) {
    const auto v = deriveUnitValues(figures);
    const bool tubes = figures.torpedoTubes > 0;
    EXPECT_EQ(v[UV_TORPEDOES] > 0, tubes) << ship;
    EXPECT_EQ(v[UV_TORPEDO_POWER] > 0, tubes) << ship;
  }
  // A destroyer chooses torpedoes over its guns when both reach: torpedo power must
  // beat its main-gun firepower.
  for (const char* d : {"v25", "j_class"})
    EXPECT_GT(values(d)[UV_TORPEDO_POWER], values(d)[UV_FIREPOWER]) << d;
  EXPECT_GT(values("lutzow")[UV_TORPEDO_POWER], values("iron_duke")[UV_TORPEDO_POWER]);  // 600 > 533 mm
  EXPECT_GT(values("j_class")[UV_TORPEDOES], values("v25")[UV_TORPEDOES]);              // 10 > 6 tubes
}

TEST(ShipRules, TransportIsUnarmedEvenWhenFiguresListGuns) {
  ShipFigures armed = SHIPS.at("transport");
  armed.mainCalibreMm = 102;
  armed.mainGuns = 2;
  armed.mainRangeKm = 10;
  armed.secondaryCalibreMm = 76;
  armed.secondaryGuns = 2;
  armed.torpedoTubes = 2;
  armed.torpedoCalibreMm = 533;
  for (const auto& v : {values("transport"), deriveUnitValues(armed)}) {
    for (int i : {UV_FIREPOWER, UV_RANGE, UV_AMMUNITION, UV_TORPEDOES, UV_TORPEDO_POWER,
                  UV_SECONDARY_RANGE, UV_SECONDARY_FIREPOWER, UV_SECONDARY_AMMUNITION, UV_VALUE})
      EXPECT_EQ(v[i], 0) << unitValueName(i);
    EXPECT_EQ(v[UV_DURABILITY], 6);
    EXPECT_EQ(v[UV_ATTACKS], 1);
    EXPECT_GE(v[UV_SPEED], 1);
  }
  // The same guns on an auxiliary cruiser count.
  armed.type = TYPE_AUXILIARY_CRUISER;
  const auto aux = deriveUnitValues(armed);
  EXPECT_GT(aux[UV_FIREPOWER], 0);
  EXPECT_GT(aux[UV_TORPEDOES], 0);
}

TEST(ShipRules, CrewQualitySetsExperienceAndTheFleetValue) {
  ShipFigures f = SHIPS.at("iron_duke");
  int lastExperience = -1, lastValue = 1000;
  for (CrewQuality q : {C::Green, C::Trained, C::Veteran, C::Elite}) {
    f.crew = q;
    const auto v = deriveUnitValues(f);
    EXPECT_GT(v[UV_EXPERIENCE], lastExperience);
    EXPECT_LE(v[UV_EXPERIENCE], 500);
    EXPECT_LT(v[UV_VALUE], lastValue);
    lastExperience = v[UV_EXPERIENCE];
    lastValue = v[UV_VALUE];
    // Fleets compare summed firepower with summed value: only green crews give up when
    // their flagship is lost (value above half the firepower).
    EXPECT_EQ(v[UV_VALUE] * 2 > v[UV_FIREPOWER], q == C::Green);
  }
}

// Each value only grows with the figure it comes from.
TEST(ShipRules, EveryRuleIsMonotone) {
  const ShipFigures base = SHIPS.at("belfast");
  struct Sweep {
    double ShipFigures::*field;
    int value;
    double from, to, step;
    int direction;  // +1: never falls as the figure grows; -1: never rises
  } sweeps[] = {
      {&ShipFigures::displacementT, UV_DURABILITY, 0, 80000, 50, +1},
      {&ShipFigures::displacementT, UV_SEARCH_RANGE, 0, 80000, 50, +1},
      {&ShipFigures::displacementT, UV_EVASION, 0, 80000, 50, -1},
      {&ShipFigures::speedKn, UV_SPEED, 0, 45, 0.25, +1},
      {&ShipFigures::speedKn, UV_EVASION, 0, 45, 0.25, +1},
      {&ShipFigures::mainCalibreMm, UV_FIREPOWER, 0, 460, 1, +1},
      {&ShipFigures::mainCalibreMm, UV_ATTACKS, 1, 460, 1, -1},
      {&ShipFigures::mainRangeKm, UV_RANGE, 0, 45, 0.1, +1},
      {&ShipFigures::beltMm, UV_ARMOUR, 0, 450, 1, +1},
      {&ShipFigures::secondaryCalibreMm, UV_SECONDARY_FIREPOWER, 0, 200, 1, +1},
      {&ShipFigures::torpedoCalibreMm, UV_TORPEDO_POWER, 0, 620, 1, +1},
  };
  for (const auto& s : sweeps) {
    ShipFigures f = base;
    int last = 0;
    for (double x = s.from; x <= s.to; x += s.step) {
      f.*s.field = x;
      const int v = deriveUnitValues(f)[s.value];
      if (x > s.from) {
        ASSERT_GE((v - last) * s.direction, 0) << unitValueName(s.value) << " at " << x;
      }
      last = v;
    }
  }
  // Bigger ships evade less, more guns give more firepower, more tubes more salvoes.
  ShipFigures f = base;
  int lastEvasion = 100, lastFirepower = 0, lastSalvoes = 0;
  for (int n = 1; n <= 20; ++n) {
    f.displacementT = n * 3000;
    f.mainGuns = n;
    f.torpedoTubes = n;
    const auto v = deriveUnitValues(f);
    EXPECT_LE(v[UV_EVASION], lastEvasion);
    EXPECT_GE(v[UV_FIREPOWER], lastFirepower);
    EXPECT_GE(v[UV_TORPEDOES], lastSalvoes);
    lastEvasion = v[UV_EVASION];
    lastFirepower = v[UV_FIREPOWER];
    lastSalvoes = v[UV_TORPEDOES];
  }
}

// Figures come from an author's file: nothing in them may yield values that break the
// phase arithmetic (divisions by speed and attacks, action points = speed x durability in
// 16 bits).
TEST(ShipRules, HostileFiguresGiveSafeValues) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const ShipFigures cases[] = {
      {},
      {TYPE_BATTLESHIP, nan, nan, nan, 10, nan, nan, 10, 10, nan, nan, C::Trained},
      {TYPE_BATTLESHIP, inf, inf, inf, 1 << 30, inf, inf, 1 << 30, 1 << 30, inf, inf, C::Elite},
      {TYPE_DESTROYER, -5, -30, -120, -4, -10, -100, -8, -6, -533, -50, C::Green},
      {TYPE_BATTLESHIP, 1e12, 1e6, 1e5, 500, 1e4, 1e5, 500, 500, 1e5, 1e6, C::Veteran},
      {TYPE_DESTROYER, 500, 30, 120, 0, 15, 0, 3, 4, 0, 0, static_cast<C>(17)},
  };
  for (const auto& f : cases) {
    const auto v = deriveUnitValues(f);
    EXPECT_GE(v[UV_DURABILITY], 1);
    EXPECT_GE(v[UV_SPEED], 1);
    EXPECT_GE(v[UV_ATTACKS], 1);
    EXPECT_LE(v[UV_SPEED] * v[UV_DURABILITY], 32767);
    for (int i : scenarioUnitValues()) {
      EXPECT_GE(v[i], 0) << unitValueName(i);
      EXPECT_LE(v[i], 500) << unitValueName(i);
    }
    EXPECT_GE(v[UV_SEARCH_RANGE], 1);
  }
  // A battery with guns but no calibre, or tubes without a calibre, is no weapon.
  const auto v = deriveUnitValues(cases[5]);
  EXPECT_EQ(v[UV_FIREPOWER], 0);
  EXPECT_EQ(v[UV_RANGE], 0);
  EXPECT_EQ(v[UV_TORPEDOES], 0);
  EXPECT_EQ(v[UV_DURABILITY], 1);
}

TEST(ShipRules, StartingStocksAreFull) {
  auto v = values("exeter");
  fillStartingStocks(v);
  EXPECT_EQ(v[18], v[UV_AMMUNITION]);
  EXPECT_EQ(v[19], v[UV_TORPEDOES]);
  EXPECT_EQ(v[36], v[UV_SECONDARY_AMMUNITION]);
  EXPECT_GT(v[18] * v[19] * v[36], 0);
}

TEST(ShipRules, NameLookups) {
  const struct {
    const char* name;
    int type;
  } types[] = {{"battleship", 8},  {"battlecruiser", 7}, {"heavy_cruiser", 6}, {"light_cruiser", 5},
               {"destroyer", 4},   {"transport", 3},     {"auxiliary_cruiser", 1}};
  for (const auto& t : types) EXPECT_EQ(shipTypeFromName(t.name), t.type) << t.name;
  for (const char* bad : {"", "Battleship", "cruiser", "battleship ", "submarine"})
    EXPECT_FALSE(shipTypeFromName(bad)) << bad;

  EXPECT_EQ(crewQualityFromName("green"), C::Green);
  EXPECT_EQ(crewQualityFromName("trained"), C::Trained);
  EXPECT_EQ(crewQualityFromName("veteran"), C::Veteran);
  EXPECT_EQ(crewQualityFromName("elite"), C::Elite);
  EXPECT_FALSE(crewQualityFromName("Elite"));
  EXPECT_FALSE(crewQualityFromName(""));

  // The "Game values" table of the scenario format, in index order.
  const struct {
    const char* name;
    int index;
  } names[] = {{"firepower", 4},
               {"range", 5},
               {"armour", 6},
               {"durability", 7},
               {"speed", 8},
               {"value", 9},
               {"ammunition", 14},
               {"torpedoes", 15},
               {"torpedo_power", 17},
               {"attacks", 24},
               {"evasion", 25},
               {"computer_control", 27},
               {"experience", 28},
               {"secondary_range", 33},
               {"secondary_firepower", 34},
               {"secondary_ammunition", 35},
               {"search_class", 39},
               {"search_range", 40}};
  const auto& all = scenarioUnitValues();
  ASSERT_EQ(all.size(), std::size(names));
  for (std::size_t i = 0; i < all.size(); ++i) {
    EXPECT_EQ(all[i], names[i].index);
    EXPECT_EQ(unitValueFromName(names[i].name), names[i].index) << names[i].name;
    ASSERT_NE(unitValueName(names[i].index), nullptr);
    EXPECT_STREQ(unitValueName(names[i].index), names[i].name);
  }
  for (int notAValue : {-1, 0, 3, 10, 18, 26, 41, 49, 50, 1000}) EXPECT_EQ(unitValueName(notAValue), nullptr);
  for (const char* bad : {"", "Firepower", "armor", "up4", "speed "}) EXPECT_FALSE(unitValueFromName(bad)) << bad;
}
