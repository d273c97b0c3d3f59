/*
 * Tests the scenario source pipeline from TOML text to game state. A text is parsed with
 * parseScenarioSource, checked with checkScenarioSource, compiled into ScenarioData, written as a
 * data set and then read back into a gameState. The fixture from source_fixture.h is the clean
 * starting point. Each fault case edits the fixture by string replacement and expects exactly one
 * problem naming the right field and line, where the line is found by searching the edited text
 * for a marker. Later tests check that every problem is collected, that damaged input is handled,
 * that the delivered scenarios build, and that the builder writes only when every source checks
 * clean.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>
#include <fstream>

#include "files/scenario_build.h"
#include "files/scenario_reader.h"
#include "files/scenario_source.h"
#include "files/scenario_writer.h"
#include "source_fixture.h"
#include "text/cp932.h"

using namespace volcane;
using volcane::test::fixtureSource;

namespace {

// Joins each problem's formatted text into one line apiece, so that a failed assertion prints the
// whole problem list.
std::string describe(const std::vector<SourceProblem>& problems) {
  std::string out;
  for (const auto& p : problems) out += formatProblem(p) + "\n";
  return out;
}

// 1-based line of the first line holding `marker`; 0 when none does.
int lineOf(const std::string& text, const std::string& marker) {
  // Only the first occurrence counts, so each marker must appear earlier in the text than any copy
  // of itself. For example, a marker that starts after two newlines gives 1 + 2 = 3.
  const std::size_t pos = text.find(marker);
  if (pos == std::string::npos) return 0;
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(pos), '\n'));
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  // Only the first match is replaced. If the fixture no longer holds `from`, the test fails here
  // and the text comes back unchanged, rather than silently testing the clean source.
  const std::size_t pos = text.find(from);
  EXPECT_NE(pos, std::string::npos) << from;
  if (pos != std::string::npos) text.replace(pos, from.size(), to);
  return text;
}

std::filesystem::path freshDir(const std::string& name) {
  // The process id in the name keeps concurrent test runs apart. remove_all first clears leftovers
  // from an earlier run with the same id.
  auto dir = std::filesystem::temp_directory_path() / ("volcane_source_" + name + "_" +
                                                       std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

}  // namespace

TEST(ScenarioSource, FixtureChecksCleanAndCompiles) {
  const auto src = parseScenarioSource(fixtureSource(), "fixture.toml");
  const auto problems = checkScenarioSource(src);
  ASSERT_TRUE(problems.empty()) << describe(problems);

  // Compiles only after the check passed; the later damaged-input test calls compileScenario on
  // sources that do not check clean.
  const ScenarioData d = compileScenario(src);
  // Terrain and watch zones.
  EXPECT_EQ(d.hexmap[0][0], 7);
  EXPECT_EQ(d.hexmap[0][4], 3);
  EXPECT_EQ(d.hexmap[0][5], 1);
  EXPECT_EQ(d.hexmap[53][51], 7);
  // The watch row starts with "01*": '0' maps to 1, '1' to 2, '*' to 3, and '.' to 0.
  EXPECT_EQ(d.defmap[0][0], 1);
  EXPECT_EQ(d.defmap[0][1], 2);
  EXPECT_EQ(d.defmap[0][2], 3);
  EXPECT_EQ(d.defmap[0][3], 0);
  // Ships: side 0 from slot 0, side 1 from slot 51, in file order.
  EXPECT_EQ(d.umap[10][10], 1);
  EXPECT_EQ(d.umap[10][11], 2);
  EXPECT_EQ(d.umap[40][40], 52);
  EXPECT_EQ(d.umap[41][40], 53);
  EXPECT_EQ(d.unit[2][0], 87);   // battlecruiser of side 0
  EXPECT_EQ(d.unit[2][51], 98);  // battleship of side 1
  EXPECT_EQ(d.unit[2][52], 94);
  EXPECT_EQ(d.unit[3][52], 1);
  EXPECT_EQ(d.unit[31][1], 4);
  // Rows 0 and 1 carry z1's position [40, 41].
  EXPECT_EQ(d.unit[0][52], 40);
  EXPECT_EQ(d.unit[1][52], 41);
  EXPECT_EQ(d.unit[2][2], 0);    // unused slots stay empty
  // Derived values, overridden by the class, then by the ship.
  const auto hood = deriveUnitValues(src.classes[0].figures);
  EXPECT_EQ(d.unit[UV_FIREPOWER][0], hood[UV_FIREPOWER]);
  EXPECT_EQ(d.unit[UV_DURABILITY][0], hood[UV_DURABILITY]);
  // Both tribal ships (slots 1 and 52) take search_range 7 from the class. Only cossack sets
  // experience 300 in its ship values, so z1 must not have it.
  EXPECT_EQ(d.unit[UV_SEARCH_RANGE][1], 7);
  EXPECT_EQ(d.unit[UV_SEARCH_RANGE][52], 7);
  EXPECT_EQ(d.unit[UV_EXPERIENCE][1], 300);
  EXPECT_NE(d.unit[UV_EXPERIENCE][52], 300);
  // Full magazines.
  EXPECT_EQ(d.unit[18][0], d.unit[UV_AMMUNITION][0]);
  EXPECT_EQ(d.unit[19][1], d.unit[UV_TORPEDOES][1]);
  EXPECT_EQ(d.unit[36][0], d.unit[UV_SECONDARY_AMMUNITION][0]);
  // Control preset from the fleet.
  EXPECT_EQ(d.unit[UV_COMPUTER_CONTROL][0], 0);
  EXPECT_EQ(d.unit[UV_COMPUTER_CONTROL][51], 1);

  // Fleets.
  const auto& fp = d.fleet;
  EXPECT_EQ(fp[0][0], 0);
  EXPECT_EQ(fp[1][0], 1);
  EXPECT_EQ(fp[1][1], 1);
  EXPECT_EQ(fp[2][0], 0);
  EXPECT_EQ(fp[2][1], 1);
  EXPECT_EQ(fp[3][0], 1);
  EXPECT_EQ(fp[3][1], 2);
  EXPECT_EQ(fp[4][0], 2);
  EXPECT_EQ(fp[5][0], 1);
  // Rows 8 and 9 match the home fleet's target = [20, 20], row 10 its patrol = [21, 21], and rows
  // 23 and 24 its home = [10, 12].
  EXPECT_EQ(fp[8][0], 20);
  EXPECT_EQ(fp[9][0], 20);
  EXPECT_EQ(fp[10][0], 21);
  EXPECT_EQ(fp[13][0], 2);
  EXPECT_EQ(fp[23][0], 10);
  EXPECT_EQ(fp[24][0], 12);
  EXPECT_EQ(fp[25][1], -1);
  EXPECT_EQ(fp[26][1], 1);
  // Rows 15 and 17 sum a value over both members of the home fleet, slots 0 and 1.
  EXPECT_EQ(fp[15][0], d.unit[UV_FIREPOWER][0] + d.unit[UV_FIREPOWER][1]);
  EXPECT_EQ(fp[17][0], d.unit[UV_DURABILITY][0] + d.unit[UV_DURABILITY][1]);
  EXPECT_EQ(fp[3][2], 0);
  // Side 1: two fleets of one ship each.
  EXPECT_EQ(fp[0][51], 1);
  EXPECT_EQ(fp[1][51], 1);
  EXPECT_EQ(fp[1][52], 2);
  EXPECT_EQ(fp[2][52], 0);
  EXPECT_EQ(fp[3][52], 53);
  EXPECT_EQ(fp[6][52], 2);
  // Rheinuebung sets neither patrol nor home, so the compiler falls back to the target [30, 30]
  // and to bismarck's start at [40, 40].
  EXPECT_EQ(fp[10][51], 30);  // no patrol point: the target
  EXPECT_EQ(fp[23][51], 40);  // no home: where the flagship starts
  EXPECT_EQ(fp[24][51], 40);

  // Per side record.
  EXPECT_EQ(d.mapinit[0][0], 2);
  EXPECT_EQ(d.mapinit[0][1], 2);
  EXPECT_EQ(d.mapinit[0][2], 2);
  // Priority targets are stored one-based here as well: bismarck in slot 51 becomes 52 and hood in
  // slot 0 becomes 1.
  EXPECT_EQ(d.mapinit[0][3], 52);  // side 0 hunts bismarck, unit 51
  EXPECT_EQ(d.mapinit[1][2], 1);
  EXPECT_EQ(d.mapinit[1][3], 1);   // side 1 hunts hood, unit 0
  EXPECT_EQ(d.portX[1][0], 1);
  EXPECT_EQ(d.portX[0][1], 2);
  EXPECT_EQ(d.capitalX[1], 40);

  // Texts.
  ASSERT_EQ(d.unitNames.size(), 4u);
  // The name field is 15 bytes in code page 932: フッド takes 6 bytes plus 9 spaces, and "Z1
  // Leberecht" takes 12 bytes plus 3 spaces. Four spaces then separate it from the class name.
  EXPECT_EQ(d.unitNames[0], "フッド" + std::string(9, ' ') + "    フッド級巡洋戦艦");
  EXPECT_EQ(d.unitNames[3], "Z1 Leberecht   " "    トライバル級駆逐艦");
  EXPECT_EQ(d.countryNames[4], "独逸海軍");
  // The scenario number 5 is written as two digits after "No.".
  EXPECT_EQ(d.titleLine, "No.05  テスト海戦 1940年1月1日");
  ASSERT_TRUE(d.description);
  EXPECT_EQ(*d.description, (std::vector<std::string>{"一行目", "二行目"}));
  ASSERT_TRUE(d.victoryLines);
  ASSERT_EQ(d.victoryLines->size(), 15u);
  EXPECT_EQ((*d.victoryLines)[1], "[ UNIT 51 SUNK = 1 EndUnit CHKTURN = 9 ]");
  EXPECT_EQ((*d.victoryLines)[7], "英国の勝利");
}

TEST(ScenarioSource, CompiledSetRoundTripsThroughTheFiles) {
  const auto src = parseScenarioSource(fixtureSource(), "fixture.toml");
  const ScenarioData d = compileScenario(src);
  const auto dir = freshDir("roundtrip");
  std::string error;
  // Number 5 selects the file names of the set; readScenario finds them through gs->scenarioNo, so
  // both must agree.
  ASSERT_TRUE(writeScenarioDataSet(d, dir, 5, &error)) << error;

  auto gs = std::make_unique<gameState>();
  allocateGameState(*gs);
  gs->scenarioNo = 5;
  readScenario(*gs, dir);
  // A successful read is expected to leave answer at -1, and the delivered-scenario test checks
  // the same.
  ASSERT_EQ(gs->answer, -1);
  EXPECT_EQ(gs->unitCount[0], 2);
  EXPECT_EQ(gs->unitCount[1], 2);
  EXPECT_EQ(gs->shipsLeft[1], 2);
  EXPECT_EQ(gs->portCount[0], 2);
  EXPECT_EQ(gs->priorityTarget[0], 52);
  EXPECT_EQ(shortName(gs->unitName[52]), "Z1 ");
  EXPECT_EQ(shipClassField(gs->unitName[0]), "フッド級巡洋戦艦");
  EXPECT_EQ(shipClassField(gs->unitName[51]), "ビスマルク級戦艦");
  // コサック is 12 bytes in UTF-8, so the first 12 bytes of the name field hold exactly the name.
  EXPECT_EQ(shipNameField(gs->unitName[1]).substr(0, 12), "コサック");
  EXPECT_EQ(gs->countryName3[1], "大洋艦隊");
  EXPECT_EQ(gs->umap[40][40], 52);
  EXPECT_EQ(gs->up[UV_EXPERIENCE][1], 300);
  // Every fleet parameter must survive writing and reading, not just the sampled ones checked
  // above.
  for (int p = 0; p < SCENARIO_FLEET_PARAMS; ++p)
    for (int k = 0; k < FLEET_SLOTS; ++k)
      ASSERT_EQ(gs->fp[static_cast<std::size_t>(p)][static_cast<std::size_t>(k)], d.fleet[p][k]) << p << "," << k;
  EXPECT_EQ(gs->victoryLines, 15);
  EXPECT_EQ(gs->victoryScript[1], "[ UNIT 51 SUNK = 1 EndUnit CHKTURN = 9 ]");

  // Reads the text files back without a game state, so the names, title and description can be
  // compared with what was written.
  auto back = readScenarioDataSet(dir, 5, &error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->unitNames, d.unitNames);
  EXPECT_EQ(back->titleLine, d.titleLine);
  EXPECT_EQ(back->description, d.description);
  std::filesystem::remove_all(dir);
}

// One fault each: the problem must name the right field on the right line.
TEST(ScenarioSource, EachBrokenSourceReportsItsOneProblem) {
  // Builds 21 ports, [0, 53] to [20, 53], all on the all-land row 53, so the only fault is their
  // count. The marker "[20, 53]" is the 21st.
  auto manyPorts = [] {
    std::string p = "ports = [";
    for (int c = 0; c < 21; ++c) p += (c ? ", [" : "[") + std::to_string(c) + ", 53]";
    return p + "]";
  }();
  // Adds 51 tribal ships to side 0, all in one fleet, so every ship is validly placed and in a
  // fleet. They follow the four fixture ships, making extra k into ship[4 + k]. Side 0 then holds
  // hood, cossack and extra0 to extra48, filling slots 0 to 50, so extra49 (ship[53]) is the first
  // that no longer fits.
  auto manyShips = [] {
    std::string s, members, offsets;
    for (int k = 0; k < 51; ++k) {
      const std::string id = "extra" + std::to_string(k);
      s += "[[ship]]\nid = \"" + id + "\"\nname = \"E\"\nclass = \"tribal\"\nside = 0 # " + id + "\nat = [" +
           std::to_string(k) + ", 20]\n";
      members += (k ? ", \"" : "\"") + id + "\"";
      offsets += k ? ", [0, 0]" : "[0, 0]";
    }
    return s + "[[fleet]]\nside = 0\nmembers = [" + members + "]\noffsets = [" + offsets +
           "]\nclass = 1\nmission = 1\norder = 0\ntarget = [1, 1]\n";
  }();
  struct Case {
    const char* what;
    std::string from, to;
    std::string field;
    std::string marker;  // text on the line the problem must name (in the broken source)
    // Used when a single edit would cause a second, unrelated problem that must be undone.
    std::string from2 = {}, to2 = {};  // a second edit, when one fault needs two
  };
  const std::string seaRow(52, '.');
  const Case cases[] = {
      {"toml syntax", "number = 5", "number = = 5", "toml", "number = = 5"},
      {"missing field", "name = \"フッド\"\n", "", "ship[0].name", "[[ship]] # hood"},
      {"unknown field", "at = [10, 10]", "at = [10, 10]\ncolour = 1", "ship[0].colour", "colour = 1"},
      {"wrong type", "side = 0\nat = [10, 10]", "side = \"0\"\nat = [10, 10]", "ship[0].side", "side = \"0\""},
      {"wrong type of a pair", "at = [10, 10]", "at = [10]", "ship[0].at", "at = [10]"},
      {"short map row", "####:" + std::string(47, '.'), "####:" + std::string(46, '.'), "map.terrain", "####:"},
      {"unknown terrain", "####:", "###X:", "map.terrain", "###X:"},
      {"missing map row", "\n" + seaRow + "\n" + seaRow + "\n", "\n" + seaRow + "\n", "map.terrain", "####:"},
      {"unknown watch mark", "01*", "01+", "map.watch", "01+"},
      {"ship on land", "at = [10, 10]", "at = [0, 0]", "ship[0].at", "at = [0, 0]"},
      {"ship on shallows", "at = [10, 10]", "at = [4, 0]", "ship[0].at", "at = [4, 0]"},
      {"ship off the map", "at = [10, 10]", "at = [52, 10]", "ship[0].at", "at = [52, 10]"},
      {"two ships on a hex", "at = [11, 10]", "at = [10, 10]", "ship[1].at", "at = [10, 10]\n[ship.values]"},
      {"port on sea", "ports = [[0, 0], [1, 0]]", "ports = [[0, 0], [5, 5]]", "side[0].ports[1]", "[5, 5]"},
      {"port off the map", "ports = [[2, 0]]", "ports = [[2, -1]]", "side[1].ports[0]", "[2, -1]"},
      {"too many ports", "ports = [[0, 0], [1, 0]]", manyPorts, "side[0].ports", "[20, 53]"},
      {"capital off the map", "capital = [40, 40]", "capital = [40, 54]", "side[1].capital", "[40, 54]"},
      {"capital on an odd row", "capital = [10, 10]", "capital = [10, 11]", "side[0].capital", "[10, 11]"},
      {"too many ships", "[[fleet]] # home fleet", manyShips + "[[fleet]] # home fleet", "ship[53].side", "side = 0 # extra49"},
      {"unknown class", "class = \"tribal\"\nside = 0", "class = \"tribe\"\nside = 0", "ship[1].class", "class = \"tribe\""},
      {"unknown ship in fleet", "members = [\"bismarck\"]\noffsets = [[0, 0]]", "members = [\"bismarck\", \"tirpitz\"]\noffsets = [[0, 0], [0, 1]]", "fleet[1].members", "tirpitz"},
      {"duplicate ship id", "[[fleet]] # home fleet", "[[ship]]\nid = \"hood\"\nname = \"H\"\nclass = \"hood\"\nside = 0\nat = [30, 30]\n[[fleet]] # home fleet", "ship[4].id", "id = \"hood\"\nname = \"H\""},
      {"duplicate class id", "id = \"bismarck\"\nname = \"ビスマルク級戦艦\"", "id = \"tribal\"\nname = \"ビスマルク級戦艦\"", "class[2].id", "id = \"tribal\"\nname = \"ビスマルク", "class = \"bismarck\"", "class = \"hood\""},
      {"ship in no fleet", "members = [\"hood\", \"cossack\"]\noffsets = [[0, 0], [-1, 1]]", "members = [\"hood\"]\noffsets = [[0, 0]]", "ship[1]", "# cossack"},
      {"ship in two fleets", "members = [\"z1\"]\noffsets = [[0, 0]]", "members = [\"z1\", \"bismarck\"]\noffsets = [[0, 0], [1, 0]]", "fleet[2].members", "[\"z1\", \"bismarck\"]"},
      {"fleet of two sides", "members = [\"z1\"]\noffsets = [[0, 0]]", "members = [\"z1\", \"cossack\"]\noffsets = [[0, 0], [1, 1]]", "fleet[2].members", "[\"z1\", \"cossack\"]", "members = [\"hood\", \"cossack\"]\noffsets = [[0, 0], [-1, 1]]", "members = [\"hood\"]\noffsets = [[0, 0]]"},
      {"offsets for the members", "offsets = [[0, 0], [-1, 1]]", "offsets = [[0, 0]]", "fleet[0].offsets", "offsets = [[0, 0]]\nclass = 2"},
      {"order out of range", "order = 2", "order = 10", "fleet[2].order", "order = 10"},
      {"name too long", "name = \"フッド\"", "name = \"フッドフッドフッドフ\"", "ship[0].name", "フッドフッドフッドフ"},
      {"class name without code page 932", "name = \"フッド級巡洋戦艦\"", "name = \"フッド級🚢\"", "class[0].name", "フッド級🚢"},
      {"ship name without code page 932", "name = \"コサック\"", "name = \"코사크\"", "ship[1].name", "코사크"},
      {"side name without code page 932", "\"本国艦隊\"", "\"本国艦隊🚢\"", "side[0].names", "本国艦隊🚢"},
      {"title without code page 932", "title = \"テスト海戦", "title = \"🚢テスト海戦", "title", "title ="},
      {"description without code page 932", "二行目", "二行目🚢", "description", "二行目"},
      {"experience out of range", "experience = 300", "experience = 501", "ship[1].values.experience", "experience = 501"},
      {"computer control not a flag", "experience = 300", "computer_control = 2", "ship[1].values.computer_control", "computer_control = 2"},
      {"value beyond 16 bits", "search_range = 7", "search_range = 40000", "class[1].values.search_range", "search_range = 40000"},
      {"unknown game value", "search_range = 7", "search_rang = 7", "class[1].values.search_rang", "search_rang = 7"},
      {"unknown ship type", "type = \"destroyer\"", "type = \"frigate\"", "class[1].type", "\"frigate\""},
      {"unknown crew", "crew = \"veteran\"", "crew = \"salty\"", "class[1].crew", "\"salty\""},
      {"scenario number too low", "number = 5", "number = 1", "number", "number = 1"},
      {"scenario number too high", "number = 5", "number = 34", "number", "number = 34"},
      {"priority target of the own side", "[\"bismarck\", \"hood\"]", "[\"hood\", \"hood\"]", "priority_target[0]", "priority_target"},
      {"unknown ship in the script", "UNIT {bismarck}", "UNIT {tirpitz}", "victory.script", "UNIT {tirpitz}"},
      {"unit number of no ship", "UNIT {bismarck}", "UNIT 7", "victory.script", "UNIT 7"},
      {"script block not closed", "END_C0\n", "", "victory.script", "START_C1"},
      {"script word unknown", "( ESUNKCT >= 2 )", "( ESUNKCT >= 2 ) FOO", "victory.script", "FOO"},
      {"script bracket unbalanced", "( ESUNKCT >= 2 )", "( ESUNKCT >= 2", "victory.script", "END_C1"},
  };
  for (const auto& c : cases) {
    std::string text = replaced(fixtureSource(), c.from, c.to);
    // The second edit applies to the text already changed by the first.
    if (!c.from2.empty()) text = replaced(text, c.from2, c.to2);
    const auto problems = checkScenarioSource(parseScenarioSource(text, "broken.toml"));
    EXPECT_EQ(problems.size(), 1u) << c.what << "\n" << describe(problems);
    // The expectation above has already failed; skip the index checks so they cannot read past an
    // empty list.
    if (problems.empty()) continue;
    EXPECT_EQ(problems[0].field, c.field) << c.what;
    EXPECT_EQ(problems[0].line, lineOf(text, c.marker)) << c.what << "\n" << describe(problems);
    EXPECT_EQ(problems[0].file, "broken.toml");
  }
}

TEST(ScenarioSource, EveryProblemIsReportedNotJustTheFirst) {
  // Four faults of different kinds: hood on land, number 40 out of range, an unknown ship in the
  // script, and an unknown speed key in the tribal class.
  std::string text = replaced(fixtureSource(), "at = [10, 10]", "at = [0, 0]");
  text = replaced(text, "number = 5", "number = 40");
  text = replaced(text, "UNIT {bismarck}", "UNIT {tirpitz}");
  text = replaced(text, "crew = \"veteran\"", "crew = \"veteran\"\nspeed = 3");
  const auto problems = checkScenarioSource(parseScenarioSource(text, "x.toml"));
  ASSERT_EQ(problems.size(), 4u) << describe(problems);
  EXPECT_EQ(problems[0].field, "number");  // in line order
  EXPECT_EQ(problems[3].field, "victory.script");
}

TEST(ScenarioSource, DamagedInputNeverCrashes) {
  // Covers an empty text, bytes that are not TOML, a lone valid key, wrong value types, too many
  // sides, huge or out-of-range numbers and a broken script. Each must yield at least one problem,
  // and compileScenario must still return.
  const std::string inputs[] = {
      "", "\x00\xff", "number = 2", "[map]\nterrain = 5\nwatch = []",
      "[[side]]\n[[side]]\n[[side]]\ncapital = [1, 1]\nports = 3",
      "[[ship]]\nat = [999999999999, 1]\nside = 7\n[[fleet]]\nmembers = [1, 2]\noffsets = 3",
      "[victory]\nscript = \"\"\"\n{\n{}\nUNIT\nSTART_C0\nUNIT {x}\nUNIT 3 X\n)\"\"\"",
  };
  for (const auto& in : inputs) {
    const auto src = parseScenarioSource(in, "bad.toml");
    EXPECT_FALSE(checkScenarioSource(src).empty());
    const ScenarioData d = compileScenario(src);
    (void)d;
  }
  EXPECT_EQ(readScenarioSource("/nonexistent/x.toml").readProblems.at(0).line, 0);
}

// Every scenario delivered with the game must check clean and build.
TEST(ScenarioSource, DeliveredScenariosCheckClean) {
  const std::filesystem::path dir = std::filesystem::path(VOLCANE_SOURCE_DIR) / "data" / "scenarios";
  // Returns without failing when the tree has no scenario directory.
  if (!std::filesystem::is_directory(dir)) return;
  std::set<long long> numbers;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (entry.path().extension() != ".toml") continue;
    const auto src = readScenarioSource(entry.path());
    const auto problems = checkScenarioSource(src);
    EXPECT_TRUE(problems.empty()) << describe(problems);
    // insert reports false for a number seen before, so two scenario files sharing a number fail
    // the test.
    EXPECT_TRUE(numbers.insert(src.number).second) << entry.path() << ": number used twice";
    // Only sources that check clean are compiled, written and read back.
    if (!problems.empty()) continue;
    const auto out = freshDir("delivered");
    std::string error;
    EXPECT_TRUE(writeScenarioDataSet(compileScenario(src), out, static_cast<int>(src.number), &error))
        << entry.path() << ": " << error;
    auto gs = std::make_unique<gameState>();
    allocateGameState(*gs);
    gs->scenarioNo = static_cast<i16>(src.number);
    readScenario(*gs, out);
    EXPECT_EQ(gs->answer, -1) << entry.path();
    // Every ship in the source must end up in one of the two sides' unit counts.
    EXPECT_EQ(gs->unitCount[0] + gs->unitCount[1], static_cast<int>(src.ships.size())) << entry.path();
    std::filesystem::remove_all(out);
  }
}

// Building refuses a broken source and writes nothing; a clean one is written.
TEST(ScenarioBuild, BrokenSourcesWriteNothing) {
  const auto dir = freshDir("build");
  const auto good = dir / "good.toml", bad = dir / "bad.toml", twin = dir / "twin.toml";
  std::ofstream(good) << fixtureSource();
  std::ofstream(bad) << replaced(fixtureSource(), "at = [10, 10]", "at = [0, 0]");
  std::ofstream(twin) << fixtureSource();  // the same scenario number again
  const auto out = dir / "out";
  std::ostringstream messages;
  // One broken file among several must stop the whole build; the out directory must not even be
  // created.
  EXPECT_FALSE(buildScenarioSources({good, bad}, out, messages));
  // messages keeps collecting across the calls below; this search covers only the first call.
  EXPECT_NE(messages.str().find("bad.toml:"), std::string::npos) << messages.str();
  EXPECT_FALSE(std::filesystem::exists(out));
  // Two files with the same scenario number also stop the build.
  EXPECT_FALSE(buildScenarioSources({good, twin}, out, messages));
  EXPECT_FALSE(std::filesystem::exists(out));

  EXPECT_TRUE(buildScenarioSources({good}, out, messages)) << messages.str();
  // The scenario number 5 appears in the names of the written files.
  EXPECT_TRUE(std::filesystem::exists(out / "unit.dt5"));
  EXPECT_TRUE(std::filesystem::exists(out / "map5.ttl"));
  // Returns the directory's sources sorted by name, not in the order they were written.
  EXPECT_EQ(scenarioSourcesIn(dir), (std::vector<std::filesystem::path>{bad, good, twin}));
  std::filesystem::remove_all(dir);
}
