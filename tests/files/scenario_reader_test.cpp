/*
 * Tests loading a scenario data set from its files. readScenario fills a gameState and reports the
 * outcome in answer, and readScenarioDataSet fills a ScenarioData. Before each test the fixture
 * writes the sample data set as scenario 2 with writeScenarioDataSet, so each test starts from a
 * complete set. It then removes, cuts or replaces single files. freshState plants values that a
 * successful read must overwrite or clear and a failed read must leave alone. RecordingIcons
 * captures the icon calls readScenario makes.
 */
#include <gtest/gtest.h>

#include <memory>

#include "files/scenario_files.h"
#include "files/scenario_reader.h"
#include "files/scenario_writer.h"
#include "sample_data_set.h"
#include "text/cp932.h"

using namespace volcane;
using volcane::filetest::fileBytes;
using volcane::filetest::putFile;
using volcane::filetest::sampleDataSet;
using volcane::filetest::ScratchDir;

namespace {

// answer starts at 7 so a read that never sets it shows, and smoke in cell 3,3 shows whether the
// smoke map was cleared.
std::unique_ptr<gameState> freshState(int scenarioNo) {
  auto gs = std::make_unique<gameState>();
  allocateGameState(*gs);
  gs->scenarioNo = to16(scenarioNo);
  gs->answer = 7;
  gs->smokemap[3][3] = 4;
  return gs;
}

// Counts hide calls and keeps every ship and port icon call in order, so tests can compare the
// exact sequence.
struct RecordingIcons : ScenarioIconSink {
  int hidden = 0;
  std::vector<std::pair<int, int>> ships;
  std::vector<int> ports;
  void hideAllShipIcons() override { ++hidden; }
  void setShipIconPicture(int unit, int picture) override { ships.emplace_back(unit, picture); }
  void setPortIconPicture(int picture) override { ports.push_back(picture); }
};

class ScenarioReader : public ::testing::Test {
 protected:
  void SetUp() override {
    data = sampleDataSet();
    std::string error;
    // Prints the writer's error text if the setup write fails.
    ASSERT_TRUE(writeScenarioDataSet(*data, dir.path(), 2, &error)) << error;
  }
  std::filesystem::path file(const std::string& name) const { return dir / name; }

  ScratchDir dir;
  std::unique_ptr<ScenarioData> data;
};

}  // namespace

TEST_F(ScenarioReader, WrittenDataSetReadsBackIntoTheGameState) {
  auto gs = freshState(2);
  RecordingIcons icons;
  readScenario(*gs, dir.path(), &icons);
  // ASSERT rather than EXPECT, so a failed read stops before the long comparisons below.
  ASSERT_EQ(gs->answer, YES);

  for (int r = 0; r < MAP_ROWS; ++r)
    for (int c = 0; c < MAP_COLS; ++c)
      for (int s = 0; s < SIDES; ++s) {
        // The single hexmap layer of the file is copied into both sides of hexmap and of firemap.
        ASSERT_EQ(gs->hexmap[r][c][s], data->hexmap[r][c]) << r << "," << c;
        ASSERT_EQ(gs->firemap[r][c][s], data->hexmap[r][c]) << r << "," << c;
      }
  EXPECT_EQ(gs->defmap, data->defmap);
  for (int p = 0; p < SCENARIO_FLEET_PARAMS; ++p) EXPECT_EQ(gs->fp[p], data->fleet[p]) << p;
  // fp keeps its full FLEET_PARAMS size whatever number of rows the file fills.
  EXPECT_EQ(gs->fp.size(), static_cast<size_t>(FLEET_PARAMS));
  for (int p = 0; p < SCENARIO_UNIT_PARAMS; ++p)
    for (int u = 0; u < UNIT_SLOTS; ++u) ASSERT_EQ(gs->up[p][u], data->unit[p][u]);
  EXPECT_EQ(gs->portX, data->portX);
  EXPECT_EQ(gs->portY, data->portY);
  EXPECT_EQ(gs->capitalX, data->capitalX);
  EXPECT_EQ(gs->capitalY, data->capitalY);
  // These come from the mapinit words of the sample: 4, 2 and 52 for side 0, and 2, 1 and 1 for
  // side 1.
  EXPECT_EQ(gs->shipsLeft, (std::array<i16, 2>{4, 2}));
  EXPECT_EQ(gs->unitCount, (std::array<i16, 2>{4, 2}));
  EXPECT_EQ(gs->portCount, (std::array<i16, 2>{2, 1}));
  EXPECT_EQ(gs->priorityTarget, (std::array<i16, 2>{52, 1}));

  // Names went out as code page 932 and came back; side 1 starts at slot 51.
  for (int k = 0; k < 4; ++k) EXPECT_EQ(gs->unitName[k], data->unitNames[k]);
  EXPECT_EQ(gs->unitName[51], data->unitNames[4]);
  // Slot 52 gets the sixth, empty name, and unused slot 4 stays empty.
  EXPECT_EQ(gs->unitName[52], "");
  EXPECT_EQ(gs->unitName[4], "");
  EXPECT_EQ(shipClassField(gs->unitName[0]), "大和型戦艦");
  EXPECT_EQ(shipNameField(gs->unitName[0]), "大和           ");
  EXPECT_EQ(shipClassField(gs->unitName[51]), "Deutschland級");
  EXPECT_EQ(gs->countryName, (std::array<std::string, 2>{"英国", "独逸"}));
  EXPECT_EQ(gs->countryName2, (std::array<std::string, 2>{"英国海軍", "独逸海軍"}));
  EXPECT_EQ(gs->countryName3, (std::array<std::string, 2>{"英国南米艦隊", "ｼｭﾍﾟｰ"}));
  EXPECT_EQ(gs->victoryLines, 3);
  EXPECT_EQ(gs->victoryScript[1], "  IF TURN > 3");
  // victoryLines counts the three lines of the script; the entries past them stay empty.
  EXPECT_EQ(gs->victoryScript[3], "");

  // Ships stand in umap as slot + 1; the mark of umap.dt with no ship on it stays; slot 3
  // (picture 0) is no ship although it has a position.
  EXPECT_EQ(gs->umap[6][5], 1);
  EXPECT_EQ(gs->umap[53][51], 2);
  EXPECT_EQ(gs->umap[0][0], 3);
  EXPECT_EQ(gs->umap[31][30], 52);
  EXPECT_EQ(gs->umap[8][7], 53);
  EXPECT_EQ(gs->umap[40][30], 3);
  EXPECT_EQ(gs->umap[20][20], 0);
  EXPECT_EQ(gs->smokemap, MapLayer{});

  EXPECT_EQ(icons.hidden, 1);
  // Ship icons come in slot order, and only for slots with a picture, so slot 3 is absent. The
  // port icon is set once.
  EXPECT_EQ(icons.ships, (std::vector<std::pair<int, int>>{{0, 16}, {1, 17}, {2, 115}, {51, 20}, {52, 21}}));
  EXPECT_EQ(icons.ports, std::vector<int>{PORT_ICON_PICTURE});
}

TEST_F(ScenarioReader, DataSetReadsBackAsWritten) {
  std::string error;
  const auto back = readScenarioDataSet(dir.path(), 2, &error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->hexmap, data->hexmap);
  EXPECT_EQ(back->umap, data->umap);
  EXPECT_EQ(back->fleet, data->fleet);
  EXPECT_EQ(back->defmap, data->defmap);
  EXPECT_EQ(back->portX, data->portX);
  EXPECT_EQ(back->portY, data->portY);
  EXPECT_EQ(back->capitalX, data->capitalX);
  EXPECT_EQ(back->capitalY, data->capitalY);
  EXPECT_EQ(back->unit, data->unit);
  EXPECT_EQ(back->mapinit, data->mapinit);
  EXPECT_EQ(back->unitNames, data->unitNames);
  EXPECT_EQ(back->countryNames, data->countryNames);
  EXPECT_EQ(back->victoryLines, data->victoryLines);
  EXPECT_EQ(back->titleLine, data->titleLine);
  EXPECT_EQ(back->description, data->description);

  // The data set reader needs the title file as well, and its error names the missing file.
  std::filesystem::remove(file("map2.ttl"));
  EXPECT_FALSE(readScenarioDataSet(dir.path(), 2, &error));
  EXPECT_NE(error.find("map2.ttl"), std::string::npos) << error;
}

TEST_F(ScenarioReader, ScenarioTenReadsTheLetterSuffix) {
  // Writes scenario 10 beside scenario 2, so both sets lie in one directory.
  ASSERT_TRUE(writeScenarioDataSet(*data, dir.path(), 10));
  EXPECT_TRUE(std::filesystem::exists(file("hexmap.dtA")));
  EXPECT_TRUE(std::filesystem::exists(file("map10.ttl")));
  EXPECT_TRUE(std::filesystem::exists(file("map_10.txt")));
  // Scenario 10 reads the A files even with scenario 2's set beside it.
  putFile(file("hexmap.dtA"), std::string(HEXMAP_FILE_BYTES, '\x02'));
  auto gs = freshState(10);
  readScenario(*gs, dir.path());
  EXPECT_EQ(gs->answer, YES);
  EXPECT_EQ(gs->hexmap[7][9][1], 0x0202);
}

TEST_F(ScenarioReader, NoVictoryFileMeansNoScript) {
  // With no victory lines the writer removes the victory file left by setup. The reader then
  // succeeds with a script of 0 lines, replacing the 9 planted below.
  data->victoryLines.reset();
  ASSERT_TRUE(writeScenarioDataSet(*data, dir.path(), 2));
  EXPECT_FALSE(std::filesystem::exists(file("victory.dt2")));  // the earlier one is gone
  auto gs = freshState(2);
  gs->victoryLines = 9;
  readScenario(*gs, dir.path());
  EXPECT_EQ(gs->answer, YES);
  EXPECT_EQ(gs->victoryLines, 0);
}

TEST_F(ScenarioReader, VictoryScriptKeepsAtMost256Lines) {
  std::string bytes;
  // 300 lines go in, but the script keeps only the first MAX_SCRIPT_LINES, so index 255 holds
  // "L255".
  for (int i = 0; i < 300; ++i) bytes += "L" + std::to_string(i) + "\r\n";
  putFile(file("victory.dt2"), bytes);
  auto gs = freshState(2);
  readScenario(*gs, dir.path());
  EXPECT_EQ(gs->answer, YES);
  EXPECT_EQ(gs->victoryLines, MAX_SCRIPT_LINES);
  EXPECT_EQ(gs->victoryScript.size(), static_cast<size_t>(MAX_SCRIPT_LINES));
  EXPECT_EQ(gs->victoryScript[255], "L255");
}

// A missing file stops the reading there: what came before is in, nothing after it.
TEST_F(ScenarioReader, MissingFileStopsTheReadingWhereItIs) {
  // Files are listed in the order the reader takes them. Each one is removed in turn and restored
  // after its read, so every pass misses exactly one file.
  const char* order[] = {"hexmap", "umap", "fleet", "defmap", "portx", "porty", "capx",
                         "capy", "unit", "mapinit", "uname", "cntrynam"};
  for (std::size_t i = 0; i < std::size(order); ++i) {
    const auto name = std::string(order[i]) + ".dt2";
    const auto kept = fileBytes(file(name));
    std::filesystem::remove(file(name));
    auto gs = freshState(2);
    RecordingIcons icons;
    readScenario(*gs, dir.path(), &icons);
    putFile(file(name), kept);

    EXPECT_EQ(gs->answer, NO) << name;
    // The sample gives hexmap cell 0,1 the word 1. It is nonzero exactly when hexmap was read,
    // which is true for every file that comes after it.
    EXPECT_EQ(gs->hexmap[0][1][1] != 0, i > 0) << name;         // hexmap read before
    // up[4][0] holds 4 * 300 = 1200 once the unit file is read, and the unit file is the ninth in
    // order.
    EXPECT_EQ(gs->up[4][0] != 0, i > 8) << name;                // unit.dt read before
    EXPECT_EQ(gs->unitCount[0] != 0, i > 9) << name;
    EXPECT_EQ(gs->countryName[0].empty(), true) << name;        // cntrynam is last
    // Ships are placed and icons set only after every file has been read, so a failure anywhere
    // leaves none.
    EXPECT_EQ(gs->umap[6][5], 0) << name;                       // ships never placed
    EXPECT_EQ(gs->smokemap[3][3], 4) << name;                   // smoke not cleared
    EXPECT_TRUE(icons.ships.empty()) << name;
    EXPECT_TRUE(icons.ports.empty()) << name;
  }
  // 36 has no suffix, so no file name exists and the read fails.
  auto gs = freshState(36);  // a number without files
  readScenario(*gs, dir.path());
  EXPECT_EQ(gs->answer, NO);
}

TEST_F(ScenarioReader, TooFewNameLinesIsAFailedRead) {
  // Six used ships need six names; five lines fail, and cntrynam is never reached.
  putFile(file("uname.dt2"), "a\r\nb\r\nc\r\nd\r\ne\r\n");  // six ships, five lines
  auto gs = freshState(2);
  readScenario(*gs, dir.path());
  EXPECT_EQ(gs->answer, NO);
  EXPECT_TRUE(gs->countryName[0].empty());

  // The sixth line without a line end counts, so the names pass and slot 52 keeps "f". cntrynam
  // then has only five of its six lines and fails the read.
  putFile(file("uname.dt2"), "a\r\nb\r\nc\r\nd\r\ne\r\nf");  // the last line without end counts
  putFile(file("cntrynam.dt2"), "1\r\n2\r\n3\r\n4\r\n5\r\n");
  gs = freshState(2);
  readScenario(*gs, dir.path());
  EXPECT_EQ(gs->answer, NO);
  EXPECT_EQ(gs->unitName[52], "f");
}

TEST_F(ScenarioReader, ShortFilesReadAsZeroAndLongFilesOnlyUpToTheirSize) {
  // A single byte fills the low half of the first word, giving 5, and the missing bytes read as
  // zero. Extra bytes past a file's size are ignored, and an empty defmap reads as all zero. The
  // read still succeeds.
  putFile(file("capx.dt2"), "\x05");                       // one byte of the first word
  putFile(file("portx.dt2"), fileBytes(file("portx.dt2")) + "\x01\x01garbage");
  putFile(file("defmap.dt2"), "");
  auto gs = freshState(2);
  readScenario(*gs, dir.path());
  EXPECT_EQ(gs->answer, YES);
  EXPECT_EQ(gs->capitalX, (std::array<i16, 2>{5, 0}));
  EXPECT_EQ(gs->portX, data->portX);
  EXPECT_EQ(gs->defmap, MapLayer{});
}

TEST_F(ScenarioReader, OutOfRangeValuesNeverIndexATable) {
  // Read back, 60 ships become 51, 25 ports become 20, and a target of 500 becomes 0. The negative
  // counts and target of side 1 become 0.
  data->mapinit[0] = {4, 60, 25, 500, 0};    // 60 ships, 25 ports, a target that is no ship
  data->mapinit[1] = {2, -3, -1, -7, 0};
  data->unit[0][1] = 52;                      // a used slot off the map: no umap entry
  data->unit[1][2] = -1;
  data->unit[2][51] = 116;                    // a picture number past the pictures
  data->umap[1][1] = 103;                     // umap.dt naming no slot
  data->umap[2][2] = -5;
  // Write the files by hand: the writer refuses these counts.
  ScenarioData ok = *data;
  ok.mapinit[0] = {4, 4, 2, 52, 0};
  ok.mapinit[1] = {2, 2, 1, 1, 0};
  ASSERT_TRUE(writeScenarioDataSet(ok, dir.path(), 2));
  std::string mapinit;
  for (const auto& side : data->mapinit)
    for (i16 w : side) mapinit += {static_cast<char>(w & 0xFF), static_cast<char>((w >> 8) & 0xFF)};
  putFile(file("mapinit.dt2"), mapinit);
  std::string names;
  // Sixty names, so side 0's 51 ships have enough lines; the fifty-first lands in slot 50.
  for (int i = 0; i < 60; ++i) names += "ship" + std::to_string(i) + "\r\n";
  putFile(file("uname.dt2"), names);

  auto gs = freshState(2);
  RecordingIcons icons;
  readScenario(*gs, dir.path(), &icons);
  ASSERT_EQ(gs->answer, YES);
  EXPECT_EQ(gs->unitCount, (std::array<i16, 2>{51, 0}));
  EXPECT_EQ(gs->portCount, (std::array<i16, 2>{20, 0}));
  EXPECT_EQ(gs->priorityTarget, (std::array<i16, 2>{0, 0}));
  EXPECT_EQ(gs->unitName[50], "ship50");
  EXPECT_EQ(gs->unitName[51], "");            // side 1 has no ships
  EXPECT_EQ(gs->umap[53][51], 0);
  EXPECT_EQ(gs->umap[1][1], 0);
  EXPECT_EQ(gs->umap[2][2], 0);
  // Slot 51, whose picture is out of range, gets no icon. Slot 52 still gets one even though side
  // 1 counts no ships.
  EXPECT_EQ(gs->umap[31][30], 52);            // the slot with a bad picture still stands on the map
  EXPECT_EQ(icons.ships, (std::vector<std::pair<int, int>>{{0, 16}, {1, 17}, {2, 115}, {52, 21}}));
}
