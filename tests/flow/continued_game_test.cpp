// A game without windows saved as a phase begins and continued later plays the same
// remaining phases and comes to the same end as the game that was never saved; so does a
// game that makes the save round trip (saved, loaded into a fresh state, saved again) while
// it runs.
#include <sstream>

#include "../gameflow/gameflow_fixture.h"
#include "files/saved_game.h"
#include "files/scenario_build.h"
#include "game/computer_driver.h"
#include "sim/headless_game.h"
#include "sim/save_round_trip.h"
#include "state/random_source.h"

namespace volcane::gameflowtest {
namespace {

TEST(PhaseReseed, DependsOnTheSeedAndThePhaseAlone) {
  auto drawsAfter = [](int reseedsBefore, int drawsBefore, int phase) {
    RandomSource r;
    r.setFixedSeed(42);
    for (int i = 0; i < reseedsBefore; ++i) r.reseed();
    for (int i = 0; i < drawsBefore; ++i) r.draw();
    r.reseedForPhase(phase);
    return std::vector<float>{r.draw(), r.draw(), r.draw()};
  };
  const auto phase7 = drawsAfter(0, 0, 7);
  EXPECT_EQ(drawsAfter(9, 0, 7), phase7);
  EXPECT_EQ(drawsAfter(3, 1234, 7), phase7);
  EXPECT_NE(drawsAfter(0, 0, 8), phase7);

  RandomSource otherSeed;
  otherSeed.setFixedSeed(43);
  otherSeed.reseedForPhase(7);
  EXPECT_NE((std::vector<float>{otherSeed.draw(), otherSeed.draw(), otherSeed.draw()}), phase7);
}

// What a game shows: one line per phase begun, and its end.
struct Played {
  HeadlessGameResult result;
  std::vector<std::string> phases;
  std::string end() const {
    const HeadlessGameResult& r = result;
    std::ostringstream o;
    o << r.finished << " turn " << r.turn << " side " << r.side << " left " << r.shipsLeft[0] << "/"
      << r.shipsLeft[1] << " sunk " << r.shipsSunk[0] << "/" << r.shipsSunk[1] << " events " << r.eventCount
      << " shots " << r.shots << "\n";
    for (const auto& [text, caption] : r.endMessages) o << "[" << caption << "] " << text << "\n";
    for (const auto& line : r.victoryText) o << line << "\n";
    return o.str() + r.recordText;
  }
};

class ContinuedGameTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    installComputerPlayer();
    dataDir = new std::filesystem::path(scratchDir("continued"));
    std::ostringstream messages;
    const auto sources = std::filesystem::path(VOLCANE_SOURCE_DIR) / "data" / "scenarios";
    ASSERT_TRUE(buildScenarioSources({sources / "03-yellowsea.toml", sources / "05-jutland.toml"}, *dataDir, messages))
        << messages.str();
  }
  static void TearDownTestSuite() {
    std::error_code ec;
    std::filesystem::remove_all(*dataDir, ec);
    delete dataDir;
  }
  ContinuedGameTest() : slotDir(scratchDir("slots")) {}
  ~ContinuedGameTest() override {
    std::error_code ec;
    std::filesystem::remove_all(slotDir, ec);
  }

  // Jutland with seed 9 is a long fought game: 66 phases, the last in turn 32.
  HeadlessGameOptions options(std::uint64_t seed, int scenario = 5) const {
    HeadlessGameOptions o;
    o.dataDir = *dataDir;
    o.slotDir = slotDir;
    o.scenario = scenario;
    o.seed = seed;
    return o;
  }
  static Played play(const HeadlessGameOptions& o) {
    Played p;
    p.result = playHeadlessGame(o, [&p](const PhaseReport& r) {
      std::ostringstream line;
      line << "turn " << r.turn << " side " << r.side << " weather " << r.weather << " left " << r.shipsLeft[0]
           << "/" << r.shipsLeft[1] << " sunk " << r.shipsSunk[0] << "/" << r.shipsSunk[1] << " events "
           << r.eventCount;
      p.phases.push_back(line.str());
    });
    return p;
  }

  static std::filesystem::path* dataDir;
  std::filesystem::path slotDir;
};
std::filesystem::path* ContinuedGameTest::dataDir = nullptr;

TEST_F(ContinuedGameTest, ASavedGameContinuesAsTheGameThatWasNeverSaved) {
  struct Case { int scenario; std::uint64_t seed; int saveAt; };
  for (const Case c : {Case{5, 9, 1}, Case{5, 9, 12}, Case{5, 9, 31}, Case{3, 42, 2}}) {
    SCOPED_TRACE("scenario " + std::to_string(c.scenario) + ", seed " + std::to_string(c.seed) + ", saved at turn " +
                 std::to_string(c.saveAt));
    HeadlessGameOptions whole = options(c.seed, c.scenario);
    whole.saveSlot = 3;
    whole.saveAtTurn = c.saveAt;
    const Played uninterrupted = play(whole);
    ASSERT_TRUE(uninterrupted.result.finished);
    ASSERT_TRUE(uninterrupted.result.saved) << uninterrupted.result.slotProblem;
    ASSERT_GT(uninterrupted.phases.size(), static_cast<std::size_t>(c.saveAt * 2));

    // A later run continues the slot: the scenario comes from the slot, the seed is given again.
    HeadlessGameOptions later = options(c.seed, 2);
    later.loadSlot = 3;
    const Played continued = play(later);
    ASSERT_TRUE(continued.result.loaded) << continued.result.slotProblem;
    const std::vector<std::string> remaining(uninterrupted.phases.begin() + c.saveAt * 2, uninterrupted.phases.end());
    EXPECT_EQ(continued.phases, remaining);
    EXPECT_EQ(continued.end(), uninterrupted.end());
  }
}

TEST_F(ContinuedGameTest, TheRoundTripGivesTheSameBytesAndTheGamePlaysOnToTheSameEnd) {
  const Played uninterrupted = play(options(9));
  ASSERT_TRUE(uninterrupted.result.finished);
  EXPECT_GT(uninterrupted.result.shots, 0);  // a game with gunfire, not only movement
  EXPECT_GT(uninterrupted.result.shipsSunk[0] + uninterrupted.result.shipsSunk[1], 0);
  for (const int phase : {0, 7, 30, 65}) {
    SCOPED_TRACE("round trip at phase " + std::to_string(phase));
    HeadlessGameOptions o = options(9);
    o.roundTripAtPhase = phase;
    const Played tripped = play(o);
    EXPECT_TRUE(tripped.result.roundTripMade) << tripped.result.slotProblem;
    EXPECT_TRUE(tripped.result.roundTripIdentical) << tripped.result.slotProblem;
    EXPECT_EQ(tripped.phases, uninterrupted.phases);
    EXPECT_EQ(tripped.end(), uninterrupted.end());
  }
  // The scratch working directories of the round trips are gone.
  for (const auto& e : std::filesystem::directory_iterator(std::filesystem::temp_directory_path()))
    EXPECT_FALSE(e.path().filename().string().starts_with("volcane-roundtrip-") &&
                 std::filesystem::exists(e.path() / "others.sv0"))
        << e.path();
}

TEST_F(ContinuedGameTest, TheSoakCheckOfARoundTripReportsADifferentGame) {
  std::vector<PhaseReport> phases;
  const HeadlessGameResult seed9 = playHeadlessGame(options(9), [&](const PhaseReport& p) { phases.push_back(p); });
  const int phase = roundTripPhaseFor(9, seed9.phases);
  EXPECT_LT(phase, seed9.phases);
  EXPECT_TRUE(roundTripDifferences(options(9), phase, seed9, phases).empty());
  // Measured against another seed's game, the round trip's game is found to differ.
  const auto found = roundTripDifferences(options(10), phase, seed9, phases);
  ASSERT_FALSE(found.empty());
  EXPECT_NE(found.front().find("save round trip at phase " + std::to_string(phase)), std::string::npos);
  // A phase the game never reaches is no round trip.
  EXPECT_NE(roundTripDifferences(options(9), 99, seed9, phases).front().find("not made"), std::string::npos);
}

TEST_F(ContinuedGameTest, SlotsThatCannotBeUsed) {
  HeadlessGameOptions o = options(1);
  o.loadSlot = 4;  // empty
  Played p = play(o);
  EXPECT_FALSE(p.result.loaded);
  EXPECT_NE(p.result.slotProblem.find("empty"), std::string::npos) << p.result.slotProblem;
  EXPECT_TRUE(p.phases.empty());

  // A damaged slot is refused with the load's own message.
  o = options(1);
  o.saveSlot = 4;
  o.saveAtTurn = 0;
  o.turnLimit = 1;
  ASSERT_TRUE(play(o).result.saved);
  std::filesystem::resize_file(slotDir / "umap.sv4", 10);
  o = options(1);
  o.loadSlot = 4;
  p = play(o);
  EXPECT_FALSE(p.result.loaded);
  EXPECT_NE(p.result.slotProblem.find("umap.sv4"), std::string::npos) << p.result.slotProblem;

  // A turn the game never reaches saves nothing.
  o = options(1);
  o.saveSlot = 5;
  o.saveAtTurn = 7;
  o.turnLimit = 3;
  p = play(o);
  EXPECT_TRUE(p.result.finished);
  EXPECT_FALSE(p.result.saved);
  EXPECT_FALSE(std::filesystem::exists(slotDir / "hexmap.sv5"));
}

}  // namespace
}  // namespace volcane::gameflowtest
