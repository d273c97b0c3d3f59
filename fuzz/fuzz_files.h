// The inputs of the saved-slot and data-set targets laid out as the files the game reads,
// and the reading both targets of each format share: the read-and-check target stops
// there, the play-through target plays on from the game it leaves.
//
// A saved slot: its seventeen files in the order of the slot table. The installed
// scenarios lie beside the slot. A fixed-size file shorter than its size is padded with
// zeros (the seeds are kept small that way), unless the preamble holds an "x": then every
// file is taken as it is, so that short files reach the loader's checks too.
//
// A data set: hexmap, umap, fleet, defmap, portx, porty, capx, capy, unit, mapinit, uname,
// cntrynam, victory, the title and the description. A file the input does not reach is
// missing.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "files/scenario_files.h"
#include "fuzz_games.h"

namespace volcane::fuzz {

constexpr int DATA_SET_FILES = 15;
// The names of data set n's files in the order an input holds them.
std::array<std::string, DATA_SET_FILES> dataSetFileOrder(const ScenarioFileNames& names);

// What reading an input left: the invariant it broke (empty when none), and whether the
// ships stood where the positions check wants them after reading (the positions are then
// held to that through play).
struct InputRead {
  std::string broken;
  bool taken = false;  // the slot loaded (a data set is always taken, whatever was read)
  bool placed = false;
};

// The input laid out as a slot beside the installed scenarios, its entry in the slot list
// made, and the slot loaded into game as the game loads it, tables checked.
InputRead loadSlotInput(FuzzGame& game, std::string_view input);

// The input laid out as the first data set of the list and taken the way a player takes
// it: listed in the scenario list, its description opened, chosen (a failed read goes on
// with what was read, as in the game); tables checked.
InputRead readDataSetInput(FuzzGame& game, std::string_view input);

}  // namespace volcane::fuzz
