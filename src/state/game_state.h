// The one record that holds everything of a running game.
//
// Every table keeps the shape and the 16-bit storage of the game's data files, so that
// reading a scenario and saving or loading a game are plain copies. Arithmetic is done in
// int; a value is narrowed only when it is stored back.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "screen/screen_model.h"
#include "state/random_source.h"

namespace volcane {

using i16 = std::int16_t;
using i32 = std::int32_t;

// ---- Constants -------------------------------------------------------------------------
constexpr int SIDES = 2;
constexpr int UNITS_PER_SIDE = 51;
constexpr int UNIT_SLOTS = 102;          // slots 0..101; side s owns s*51 .. s*51+50
constexpr int MAP_ROWS = 54;
constexpr int MAP_COLS = 52;
constexpr int MAX_ROW = MAP_ROWS - 1;    // 53
constexpr int MAX_COL = MAP_COLS - 1;    // 51
constexpr int PORTS_PER_SIDE = 20;
constexpr int EXP_PER_HIT = 2;
constexpr int MAX_SCRIPT_LINES = 256;
constexpr int DEFAULT_MAX_TURNS = 50;    // the turn limit a game starts with

constexpr int UNIT_PARAMS = 100;         // up[0..99]
constexpr int UNIT_COLUMNS = 103;        // column 102 is spare, never read or saved
constexpr int SCENARIO_UNIT_PARAMS = 50; // up[0..49] come from the scenario
constexpr int FLEET_PARAMS = 50;         // fp[0..49] at first; the order stack may grow it
constexpr int FLEET_SLOTS = 102;
constexpr int SCENARIO_FLEET_PARAMS = 30;

constexpr int SHOT_REPORTS = 255;        // reports 0..254 per phase
constexpr int SHOT_PHASES = 100;         // phases with shot positions
constexpr int SHOT_PHASES_WIDE = 200;    // firect and fireunit have room for 200
constexpr int NEWS_FIELDS = 10;
constexpr int NEWS_ENTRIES = 52;
constexpr int SAVED_WINDOWS = 10;

constexpr int NEIGHBOUR_ENTRIES = 18;
constexpr int RANGE_ROWS = 108;
constexpr int RANGE_FIELDS = 5;
constexpr int LINE_HEX_FIELDS = 4;
constexpr int MAP_HEXES = MAP_ROWS * MAP_COLS;  // 2808
constexpr int PATH_STEPS = 120;
constexpr int SCHEDULE_TURNS = 101;      // portSchedule turns 0..100
constexpr int CONTACT_LISTS = 9;
constexpr int CONTACT_FIELDS = 3;
constexpr int SHIP_TYPES = 9;           // ship types 0..8 (up[31])

constexpr int FIRST_COMMAND_WORDS = 256;
constexpr int COM_MSG_START = 21;        // room of the phase message buffer at first
constexpr int COM_MSG_STEP = 20;         // and the step it grows by
constexpr int DISPLAY_QUEUE_START = 8;
constexpr int EFFECT_QUEUE_START = 21;

constexpr int NO_UNIT = 255;             // hoverUnit when the pointer is over no ship

// Flags: -1 yes, 0 no.
constexpr i16 YES = -1;
constexpr i16 NO = 0;

// ---- Interaction modes (uiMode) ----------------------------------------------------------
enum UiMode : i16 {
  UI_IDLE = 0,            // a game runs, no order being given
  UI_NO_GAME = 1,         // no game; also while the scenario list is up
  UI_LOAD_LIST = 2,       // saved-game list shown for loading
  UI_SAVE_LIST = 3,       // saved-game list shown for saving
  UI_TITLE = 4,           // title screen
  UI_MOVE_TARGET = 5,     // choosing a move destination
  UI_WEAPON_CHOSEN = 6,   // a weapon has just been chosen
  UI_UNIT_SELECTED = 8,   // a unit is selected and its order menu is up
  UI_MOVING = 9,          // a user-ordered move is being carried out
  UI_TARGET_MAIN = 10,    // choosing a target: 10 + weapon code
  UI_TARGET_TORPEDO = 11,
  UI_TARGET_SECONDARY = 12,
  UI_WAIT_EFFECTS = 13,   // waiting for an animation or message before the menu returns
  UI_FLEET_MOVE = 15,     // choosing a fleet move destination
  UI_FLEET_FIRE = 16,     // choosing a target for fleet led fire
};

// ---- Records ---------------------------------------------------------------------------
struct EventRecord {
  i16 kind = 0, a = 0, b = 0, c = 0;
  bool operator==(const EventRecord&) const = default;
};

struct HexEntry {          // one (column, row) pair of the neighbour table
  i16 col = 0, row = 0;
  bool operator==(const HexEntry&) const = default;
};

struct QueuedMessage {     // a message waiting for the battle-information box
  std::string text, title;
};

template <typename T, std::size_t Rows, std::size_t Cols>
using Grid = std::array<std::array<T, Cols>, Rows>;

using MapLayer = Grid<i16, MAP_ROWS, MAP_COLS>;                       // [row][col]
using SideMapLayer = std::array<std::array<std::array<i16, SIDES>, MAP_COLS>, MAP_ROWS>;  // [row][col][side]

// ---- The game state ----------------------------------------------------------------------
struct gameState {
  // Units: up[param][unit]. A slot holds a unit when up[2] > 0.
  Grid<i16, UNIT_PARAMS, UNIT_COLUMNS> up{};
  // Fleets: fp[param][slot]. Grows in parameters when a fleet's order stack deepens.
  std::vector<std::array<i16, FLEET_SLOTS>> fp;

  // Map layers, [row][col] (and [side]).
  MapLayer umap{};
  SideMapLayer hexmap{};
  SideMapLayer firemap{};
  MapLayer defmap{};
  MapLayer smokemap{};
  MapLayer watermap{};
  MapLayer cmdmap2{};

  // Shot reports.
  std::array<i16, SHOT_PHASES_WIDE> firect{};
  Grid<i16, SHOT_REPORTS, SHOT_PHASES> firepx{};
  Grid<i16, SHOT_REPORTS, SHOT_PHASES> firepy{};
  Grid<i16, SHOT_REPORTS, SHOT_PHASES> firepp{};
  Grid<i16, SHOT_REPORTS, SHOT_PHASES_WIDE> fireunit{};

  // Per-side tables.
  Grid<i16, PORTS_PER_SIDE, SIDES> portX{}, portY{};
  std::array<i16, SIDES> portCount{};
  std::array<i16, SIDES> capitalX{}, capitalY{};
  std::array<std::string, SIDES> countryName, countryName2, countryName3;
  std::array<i16, SIDES> shipsLeft{};
  std::array<i16, SIDES> unitCount{};
  std::array<i16, SIDES> priorityTarget{};
  std::array<i16, SIDES> controller{};     // -1 user, 0 computer
  std::array<i16, SIDES> autoSupply{};
  std::array<i16, SIDES> openWindows{};    // bit mask of open tool windows
  Grid<i32, SAVED_WINDOWS, SIDES> windowLeft{}, windowTop{};
  std::array<Grid<i16, NEWS_ENTRIES, SIDES>, NEWS_FIELDS> unitNews{};  // [field][entry][side]

  // Scalars.
  i16 MAX_TURNS = DEFAULT_MAX_TURNS;  // saved and restored with a game
  i16 scenarioNo = 2;
  i16 turnNo = 0;
  i16 phaseSide = 0;
  i16 weather = 1;
  i16 viewSide = 0;
  i16 userSide = 0;
  i16 nextController = 0;
  i16 selUnit = 0;
  i16 hoverUnit = NO_UNIT;
  i16 hoverCol = -1, hoverRow = -1;
  i16 uiMode = UI_TITLE;
  i16 searchOn = YES;
  i16 animationOn = YES;
  i16 soundOn = YES;
  i16 messagesOn = YES;
  i16 displayWait = 500;
  i16 torpedoRange = 1;
  float randomBias = 0.7f;
  i16 viewCol = 0, viewRow = 0;
  i16 viewCols = 16, viewRows = 14;
  i16 scrollStepX = 8, scrollStepY = 8;
  i16 scrollReqX = 0, scrollReqY = 0;
  i16 frameCol = 0, frameRow = 0;
  i16 worldMapShown = 0;
  i16 titleShown = 0;
  std::string titleText;
  std::string careerRank;
  i32 winCount = 0;  // the career count is kept as a 32-bit number
  i16 setupLaunched = 0;
  i16 answer = 0;

  // Orders and combat.
  i16 rangeOverlayShown = 0;  // -1 while the marks of markLayer are drawn on the map
  i16 returnFireArmed = 0;    // -1: the next ship fired upon may return fire once
  i16 targetHit = 0;          // 1 when the hex of the last shot held an afloat ship
  i16 nearShips = 0;          // afloat enemy ships counted around a hex
  i16 nearUnseen = 0;         // of those, the ones neither exposed nor in contact
  i16 animFrame = 4;          // frame of the animation on screen; 4 and above: none
  int lineCount = 0;          // entries of lineHexes in use

  // Busy flags holding the phase hand-over back.
  i16 computerBusy = 0, animationBusy = 0, messageBusy = 0, textBusy = 0;
  i16 phaseEndBusy = 0;

  // Text tables (UTF-8 inside; Shift-JIS only in files and byte cuts).
  std::vector<std::string> unitName;          // one line per unit slot
  std::vector<std::string> victoryScript;     // MAX_SCRIPT_LINES lines
  i16 victoryLines = 0;
  std::vector<std::string> comMsgLines;       // room grows in steps of COM_MSG_STEP
  i16 comMsgCount = 0;
  std::vector<std::string> cmdArgs;           // words of the command line

  // Event log: never shrinks during a game.
  std::vector<EventRecord> eventLog;
  int eventCount = 0;

  // Working tables, filled and read within one operation; never saved.
  std::array<HexEntry, NEIGHBOUR_ENTRIES> neighbourTable{};
  Grid<i16, RANGE_ROWS, RANGE_FIELDS> rangeRows{};         // leftCol, row, rightCol, row, count
  Grid<i16, LINE_HEX_FIELDS, MAP_HEXES> lineHexes{};
  MapLayer markLayer{};
  MapLayer blockedLayer{};
  MapLayer passLayer{};
  std::array<i16, PATH_STEPS> pathCol{}, pathRow{}, pathDir{}, pathOccupant{};
  Grid<i16, SCHEDULE_TURNS, PORTS_PER_SIDE> portSchedule{};
  std::array<Grid<i16, CONTACT_FIELDS, MAP_HEXES>, CONTACT_LISTS> contactLists{};  // [list][field][entry]
  std::array<i16, CONTACT_LISTS> contactCount{};    // entries of each contact list
  std::array<i16, SHIP_TYPES> typeCount{};          // enemy ships per type in lists 4 and 8
  Grid<i16, MAP_HEXES, CONTACT_FIELDS> candidates{}; // the computer's targets: column, row, status
  i16 candidateCount = 0;
  // Port routing: column 0 the ship + 1, column l + 1 the earliest service turn at port l.
  Grid<i16, UNITS_PER_SIDE, PORTS_PER_SIDE + 1> portCandidates{};
  std::vector<QueuedMessage> displayQueue;
  std::vector<i16> effectQueue;

  // The one random source of the game.
  RandomSource random;

  // What the windows show, as the rules decided it (not part of a saved game).
  ScreenModel screen;

  int phaseNo() const { return turnNo * SIDES + phaseSide; }
};

// Empties every table and layer; touches no scalar. Runs at start-up, before a scenario is
// read and before a saved game is loaded, so that nothing of an earlier game survives.
void allocateGameState(gameState& gs);

// Makes fp hold at least `params` parameters for every slot, keeping what it holds (a
// fleet's order stack grows the table past its first 50 parameters).
void ensureFleetParams(gameState& gs, int params);

// Appends one record to the event log.
void logEvent(gameState& gs, int kind, int a, int b, int c);

// Narrows an int to the 16-bit storage of the tables (two's complement wrap, as the
// original 16-bit stores behave only for in-range values; callers keep values in range).
constexpr i16 to16(int v) { return static_cast<i16>(v); }

// True for a slot number inside the unit table.
constexpr bool isUnitSlot(int u) { return u >= 0 && u < UNIT_SLOTS; }
// True for a hex on the map.
constexpr bool onMap(int col, int row) {
  return col >= 0 && col < MAP_COLS && row >= 0 && row < MAP_ROWS;
}

}  // namespace volcane
