// How a historical ship becomes a unit of the game: one rule set that turns a class's
// figures (displacement, speed, guns, armour, torpedoes) into the unit values, so that a
// battleship, a cruiser and a destroyer differ the way their real counterparts did.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace volcane {

// Ship types as the unit table stores them (up[31]).
enum ShipType : int {
  TYPE_AUXILIARY_CRUISER = 1,
  TYPE_TRANSPORT = 3,
  TYPE_DESTROYER = 4,
  TYPE_LIGHT_CRUISER = 5,
  TYPE_HEAVY_CRUISER = 6,
  TYPE_BATTLECRUISER = 7,
  TYPE_BATTLESHIP = 8,
};

// "battleship", "heavy_cruiser", ... -> type; nullopt for an unknown word.
std::optional<int> shipTypeFromName(std::string_view name);

enum class CrewQuality { Green, Trained, Veteran, Elite };
std::optional<CrewQuality> crewQualityFromName(std::string_view name);

// The historical figures of a ship class.
struct ShipFigures {
  int type = TYPE_DESTROYER;
  double displacementT = 0;      // standard displacement, tonnes
  double speedKn = 0;            // designed speed, knots
  double mainCalibreMm = 0;      // 0 = no main battery
  int mainGuns = 0;
  double mainRangeKm = 0;
  double secondaryCalibreMm = 0; // 0 = no secondary battery
  int secondaryGuns = 0;
  int torpedoTubes = 0;          // 0 = no torpedoes
  double torpedoCalibreMm = 0;
  double beltMm = 0;
  CrewQuality crew = CrewQuality::Trained;
};

// The unit values a scenario sets, by their index in the unit table (up[N]).
enum UnitValue : int {
  UV_FIREPOWER = 4,
  UV_RANGE = 5,
  UV_ARMOUR = 6,
  UV_DURABILITY = 7,
  UV_SPEED = 8,
  UV_VALUE = 9,
  UV_AMMUNITION = 14,
  UV_TORPEDOES = 15,
  UV_TORPEDO_POWER = 17,
  UV_ATTACKS = 24,
  UV_EVASION = 25,
  UV_COMPUTER_CONTROL = 27,
  UV_EXPERIENCE = 28,
  UV_SECONDARY_RANGE = 33,
  UV_SECONDARY_FIREPOWER = 34,
  UV_SECONDARY_AMMUNITION = 35,
  UV_SEARCH_CLASS = 39,
  UV_SEARCH_RANGE = 40,
};

// The readable name of a unit value ("firepower", "search_range", ...) and back.
std::optional<int> unitValueFromName(std::string_view name);
const char* unitValueName(int index);
// Every readable name, in index order.
const std::array<int, 18>& scenarioUnitValues();

// up[0..49] values derived from the figures; only the indices of UnitValue are set, the
// rest stay 0. Deterministic, and safe for any input: figures that are negative or not
// finite count as 0, absurdly large ones are capped, and every result fits the unit table
// (speed and attacks per phase are always at least 1, durability at least 1).
std::array<int, 50> deriveUnitValues(const ShipFigures& figures);

// A ship enters the game fully supplied: main-gun shells, torpedo salvoes and secondary
// shells left (up[18], up[19], up[36]) are set to their capacities (up[14], up[15],
// up[35]). Call after the scenario's own value changes have been applied.
void fillStartingStocks(std::array<int, 50>& values);

}  // namespace volcane
