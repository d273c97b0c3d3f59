// The rule set that turns a ship class's historical figures into unit values.
//
// Scale of the game: one hex is 2 nautical miles (3.7 km), one turn about 20 minutes. The
// combat rules the values feed:
//   - a gun hit has damage potential P = floor(F * C * (1 + 2 * random) / 300), C about 50
//     (point blank) to 92 (full range) plus up to 50 for experience; it pierces when P is
//     above the target's armour K and then does P - K damage;
//   - a ship is out of action at half its durability and sinks at its durability;
//   - a torpedo hit does about half its power plus 3/10 of the target's armour;
//   - the evasion rating adds 10 per point to the target's evasion roll.
// Durability is the displacement in thousands of tonnes (the results table adds it up as
// tonnage), which fixes the scale of everything else: a dreadnought has 25 to 37 hull
// points, a destroyer 1 or 2. Firepower and armour are therefore small numbers, chosen so
// that a battleship's main battery pierces another battleship's belt about half the time
// for a few points, a cruiser's guns seldom pierce a battleship's belt, and a destroyer's
// guns sink destroyers but cannot hurt a cruiser. SHIP_RULES.md explains every rule with
// worked examples; the tests keep the examples and the code in step.
#include "files/ship_rules.h"

#include <algorithm>
#include <cmath>

#include "text/number_format.h"

namespace volcane {

namespace {

constexpr double KM_PER_HEX = 3.7;

// Outside input: anything not a finite, positive number counts as 0, and figures far
// beyond any real ship are capped so every derived value stays inside the 16-bit tables
// (action points are speed times durability).
double figure(double x, double cap) {
  if (!std::isfinite(x) || x <= 0) return 0;
  return std::min(x, cap);
}

int count(int n, int cap) { return std::clamp(n, 0, cap); }

int atLeast1(double x) { return std::max(1, nearest(x)); }

constexpr double MAX_DISPLACEMENT_T = 150000;
constexpr double MAX_SPEED_KN = 60;
constexpr double MAX_CALIBRE_MM = 600;
constexpr double MAX_TORPEDO_MM = 800;
constexpr double MAX_RANGE_KM = 60;
constexpr double MAX_BELT_MM = 800;
constexpr int MAX_GUNS = 60;
constexpr int MAX_TUBES = 60;

// Firepower of a battery: 0.75 x calibre^1.5 x sqrt(guns) + 1, calibre in units of
// 100 mm. The calibre carries penetration and shell weight together; more guns make a
// telling hit more likely rather than each hit stronger, hence the square root. The
// added point keeps light guns effective against unarmoured ships: a damage roll is
// rounded down, and a battery of firepower 1 would almost never score.
int batteryPower(double calibreMm, double guns) {
  return nearest(0.75 * std::pow(calibreMm / 100.0, 1.5) * std::sqrt(guns) + 1.0);
}

// Attacks per phase: a heavy gun fires fewer well-aimed salvoes in 20 minutes than a
// light one: 450 / calibre, 2 to 4. Never below 2, so that a ship that moves part of its
// allowance can still fire (one attack costs AP / attacks).
int attacksFor(double calibreMm) { return std::clamp(nearest(450.0 / calibreMm), 2, 4); }

// Ammunition capacity, in salvoes: 5000 / calibre, since smaller calibres carry more
// rounds per gun. Enough for about seven phases of continuous fire, and for a battleship
// to cripple or sink an equal opponent with a full load.
int ammunitionFor(double calibreMm) { return std::clamp(nearest(5000.0 / calibreMm), 1, 99); }

// Effective battle range: 60 percent of the maximum range, in hexes.
int effectiveRangeHexes(double rangeKm) { return std::clamp(atLeast1(rangeKm * 0.6 / KM_PER_HEX), 1, 50); }

// A secondary battery's range follows from its calibre (its maximum range is about
// 0.11 km per mm), counted the same way as the main battery's.
double secondaryRangeKm(double calibreMm) { return calibreMm * 0.11; }

int experienceFor(CrewQuality crew) {
  switch (crew) {
    case CrewQuality::Green: return 50;
    case CrewQuality::Trained: return 150;
    case CrewQuality::Veteran: return 250;
    case CrewQuality::Elite: return 350;
  }
  return 150;
}

// Share of its firepower a ship does not count on once its fleet's flagship is lost:
// fleets whose summed share is above one half withdraw.
double valueShareFor(CrewQuality crew) {
  switch (crew) {
    case CrewQuality::Green: return 0.6;
    case CrewQuality::Trained: return 0.4;
    case CrewQuality::Veteran: return 0.2;
    case CrewQuality::Elite: return 0.0;
  }
  return 0.4;
}

struct NamedValue {
  const char* name;
  int index;
};

constexpr NamedValue VALUE_NAMES[] = {
    {"firepower", UV_FIREPOWER},
    {"range", UV_RANGE},
    {"armour", UV_ARMOUR},
    {"durability", UV_DURABILITY},
    {"speed", UV_SPEED},
    {"value", UV_VALUE},
    {"ammunition", UV_AMMUNITION},
    {"torpedoes", UV_TORPEDOES},
    {"torpedo_power", UV_TORPEDO_POWER},
    {"attacks", UV_ATTACKS},
    {"evasion", UV_EVASION},
    {"computer_control", UV_COMPUTER_CONTROL},
    {"experience", UV_EXPERIENCE},
    {"secondary_range", UV_SECONDARY_RANGE},
    {"secondary_firepower", UV_SECONDARY_FIREPOWER},
    {"secondary_ammunition", UV_SECONDARY_AMMUNITION},
    {"search_class", UV_SEARCH_CLASS},
    {"search_range", UV_SEARCH_RANGE},
};

}  // namespace

std::optional<int> shipTypeFromName(std::string_view name) {
  static constexpr struct {
    std::string_view name;
    int type;
  } types[] = {
      {"battleship", TYPE_BATTLESHIP},       {"battlecruiser", TYPE_BATTLECRUISER},
      {"heavy_cruiser", TYPE_HEAVY_CRUISER}, {"light_cruiser", TYPE_LIGHT_CRUISER},
      {"destroyer", TYPE_DESTROYER},         {"transport", TYPE_TRANSPORT},
      {"auxiliary_cruiser", TYPE_AUXILIARY_CRUISER},
  };
  for (const auto& t : types)
    if (t.name == name) return t.type;
  return std::nullopt;
}

std::optional<CrewQuality> crewQualityFromName(std::string_view name) {
  if (name == "green") return CrewQuality::Green;
  if (name == "trained") return CrewQuality::Trained;
  if (name == "veteran") return CrewQuality::Veteran;
  if (name == "elite") return CrewQuality::Elite;
  return std::nullopt;
}

std::optional<int> unitValueFromName(std::string_view name) {
  for (const auto& v : VALUE_NAMES)
    if (name == v.name) return v.index;
  return std::nullopt;
}

const char* unitValueName(int index) {
  for (const auto& v : VALUE_NAMES)
    if (v.index == index) return v.name;
  return nullptr;
}

const std::array<int, 18>& scenarioUnitValues() {
  static const std::array<int, 18> indices = [] {
    std::array<int, 18> a{};
    for (std::size_t i = 0; i < a.size(); ++i) a[i] = VALUE_NAMES[i].index;
    return a;
  }();
  return indices;
}

std::array<int, 50> deriveUnitValues(const ShipFigures& f) {
  std::array<int, 50> up{};

  const double displacement = figure(f.displacementT, MAX_DISPLACEMENT_T);
  const double knots = figure(f.speedKn, MAX_SPEED_KN);
  const double belt = figure(f.beltMm, MAX_BELT_MM);
  // A transport carries no weapons in the game; an armed merchant is an auxiliary cruiser.
  const bool armed = f.type != TYPE_TRANSPORT;
  const double mainCal = armed ? figure(f.mainCalibreMm, MAX_CALIBRE_MM) : 0;
  const int mainGuns = armed && mainCal > 0 ? count(f.mainGuns, MAX_GUNS) : 0;
  const double secCal = armed ? figure(f.secondaryCalibreMm, MAX_CALIBRE_MM) : 0;
  const int secGuns = armed && secCal > 0 ? count(f.secondaryGuns, MAX_GUNS) : 0;
  const double torpCal = armed ? figure(f.torpedoCalibreMm, MAX_TORPEDO_MM) : 0;
  const int tubes = armed && torpCal > 0 ? count(f.torpedoTubes, MAX_TUBES) : 0;

  // Hull: durability is the displacement in thousands of tonnes.
  const double kt = displacement / 1000.0;
  up[UV_DURABILITY] = std::clamp(atLeast1(kt), 1, 150);

  // Speed in hexes per phase: knots / 6 (20 minutes at V knots is V / 3 nautical miles).
  up[UV_SPEED] = std::clamp(atLeast1(knots / 6.0), 1, 10);

  // Armour: belt thickness / 35 mm.
  up[UV_ARMOUR] = nearest(belt / 35.0);

  // Main battery.
  if (mainGuns > 0) {
    up[UV_FIREPOWER] = batteryPower(mainCal, mainGuns);
    up[UV_RANGE] = effectiveRangeHexes(figure(f.mainRangeKm, MAX_RANGE_KM));
    up[UV_AMMUNITION] = ammunitionFor(mainCal);
    up[UV_ATTACKS] = attacksFor(mainCal);
  } else if (secGuns > 0) {
    up[UV_ATTACKS] = attacksFor(secCal);
  } else if (tubes > 0) {
    up[UV_ATTACKS] = 2;
  } else {
    up[UV_ATTACKS] = 1;  // unarmed; never 0: the attack cost is divided by it
  }

  // Secondary battery: half its guns bear on one side.
  if (secGuns > 0) {
    up[UV_SECONDARY_FIREPOWER] =
        atLeast1(0.75 * std::pow(secCal / 100.0, 1.5) * std::sqrt(std::max(1.0, secGuns / 2.0)));
    int range = effectiveRangeHexes(secondaryRangeKm(secCal));
    if (up[UV_RANGE] > 0) range = std::min(range, up[UV_RANGE]);
    up[UV_SECONDARY_RANGE] = range;
    up[UV_SECONDARY_AMMUNITION] = ammunitionFor(secCal);
  }

  // Torpedoes: one salvo per four tubes (rounded up); power from the warhead, which grows
  // with the cube of the calibre: a 533 mm torpedo has power 6.
  if (tubes > 0) {
    up[UV_TORPEDOES] = (tubes + 3) / 4;
    up[UV_TORPEDO_POWER] = atLeast1(6.0 * std::pow(torpCal / 533.0, 3));
  }

  // Evasion: fast ships evade, big ships do not: (knots - 10) / 4 - log2(kt) / 2 + 1.5.
  // Hulls below 250 t count as 250 t, so the size bonus stays bounded.
  {
    const double sizeTerm = std::log2(std::max(kt, 0.25)) / 2.0;
    up[UV_EVASION] = std::clamp(nearest((knots - 10.0) / 4.0 - sizeTerm + 1.5), 0, 20);
  }

  up[UV_EXPERIENCE] = experienceFor(f.crew);
  up[UV_VALUE] = nearest(up[UV_FIREPOWER] * valueShareFor(f.crew));

  // Search: class 0 (lookouts: fog halves the range, storm divides it by three); range
  // 3 + sqrt(kt) hexes, since a bigger ship has higher masts and more lookouts.
  up[UV_SEARCH_CLASS] = 0;
  up[UV_SEARCH_RANGE] = std::clamp(nearest(3.0 + std::sqrt(kt)), 1, 50);

  up[UV_COMPUTER_CONTROL] = 0;
  return up;
}

void fillStartingStocks(std::array<int, 50>& up) {
  up[18] = up[UV_AMMUNITION];
  up[19] = up[UV_TORPEDOES];
  up[36] = up[UV_SECONDARY_AMMUNITION];
}

}  // namespace volcane
