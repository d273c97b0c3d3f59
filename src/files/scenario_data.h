// A scenario data set as it lies in its files: the word tables of the binary files and the
// text lines of the text files, before anything is derived from them. The scenario reader
// fills the game state from the files; the scenario compiler builds one of these from an
// author's source and writes it out byte for byte.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "state/game_state.h"

namespace volcane {

struct ScenarioData {
  MapLayer hexmap{};                                      // hexmap.dt: map picture numbers
  MapLayer umap{};                                        // umap.dt: unit + 1 per hex
  Grid<i16, SCENARIO_FLEET_PARAMS, FLEET_SLOTS> fleet{};  // fleet.dt: fp[0..29][slot]
  MapLayer defmap{};                                      // defmap.dt: watch bits per hex
  Grid<i16, PORTS_PER_SIDE, SIDES> portX{}, portY{};      // portx.dt, porty.dt
  std::array<i16, SIDES> capitalX{}, capitalY{};          // capx.dt, capy.dt
  Grid<i16, SCENARIO_UNIT_PARAMS, UNIT_SLOTS> unit{};     // unit.dt: up[0..49][slot]
  // mapinit.dt: per side shipsLeft, unitCount, portCount, priorityTarget, one unused word.
  Grid<i16, SIDES, 5> mapinit{};
  // uname.dt: unitCount[0] lines for side 0, then unitCount[1] lines for side 1 (UTF-8).
  std::vector<std::string> unitNames;
  // cntrynam.dt: the three name lines of side 0, then of side 1 (UTF-8).
  std::array<std::string, 6> countryNames;
  // victory.dt, when the scenario has one (UTF-8 lines).
  std::optional<std::vector<std::string>> victoryLines;
  // "map" & n & ".ttl": the first line is the list entry; the title starts at character 8.
  std::string titleLine;
  // "map_" & n & ".txt", when the scenario has one.
  std::optional<std::vector<std::string>> description;
};

}  // namespace volcane
