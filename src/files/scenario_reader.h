// Reading a scenario data set into the game state.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include "files/scenario_data.h"
#include "state/game_state.h"

namespace volcane {

// The number of map pictures; a picture number is 0..MAP_PICTURES-1.
constexpr int MAP_PICTURES = 116;
constexpr bool isMapPicture(int picture) { return picture >= 0 && picture < MAP_PICTURES; }
// The picture of a port icon.
constexpr int PORT_ICON_PICTURE = 46;
constexpr int SHIP_ICONS = 128;
constexpr int PORT_ICONS = 10;
// Lines of a scenario description read at most (a damaged file of empty lines must not
// fill the memory).
constexpr std::size_t MAX_DESCRIPTION_LINES = 10000;

// What reading a scenario does to the ship and port icons of the screen. The reader calls
// these in its order; the screen model implements them. Without one, the icon steps are
// skipped.
class ScenarioIconSink {
 public:
  virtual ~ScenarioIconSink() = default;
  // Before anything is read: every ship icon 0..SHIP_ICONS-1 hidden and parked off the map.
  virtual void hideAllShipIcons() = 0;
  // For every slot in use: the ship icon of unit u gets map picture `picture` (always a
  // valid map picture; a slot with a picture number out of range is not passed on).
  virtual void setShipIconPicture(int unit, int picture) = 0;
  // After the ships: the PORT_ICONS port icons get the port picture.
  virtual void setPortIconPicture(int picture) = 0;
};

// Reads data set gs.scenarioNo from dir into the game state, which must be freshly
// allocated. gs.answer is -1 on success and 0 when a file was missing or unreadable; the
// reading stops at the first such file and keeps what was read. Nothing is shown.
//
// Damaged data never reaches outside a table: binary files shorter than their size leave
// the rest zero, longer ones are read up to their size; unitCount is kept within 0..51 and
// portCount within 0..20; a used slot whose position lies off the map gets no umap entry;
// umap.dt values that name no unit slot read as 0; priorityTarget that names no unit reads
// as 0. A text file with fewer lines than the data set needs (uname, cntrynam) is a failed
// read.
void readScenario(gameState& gs, const std::filesystem::path& dir = ".",
                  ScenarioIconSink* icons = nullptr);

// Reads every file of data set n from dir as it lies, without deriving anything: the
// inverse of writeScenarioDataSet. Fails (nullopt, error says which file) on a missing
// required file (title included) or a text file with too few lines. Binary files are read
// as readScenario reads them; uname lines are read for the side counts kept within 0..51;
// victory lines at most MAX_SCRIPT_LINES, description lines at most MAX_DESCRIPTION_LINES.
std::optional<ScenarioData> readScenarioDataSet(const std::filesystem::path& dir,
                                                int scenarioNo, std::string* error = nullptr);

}  // namespace volcane
