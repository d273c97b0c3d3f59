#include "game/phase_start.h"

#include <array>

#include "game/phase_cycle.h"
#include "gameflow_fixture.h"
#include "map/hex_geometry.h"
#include "map/search.h"

namespace volcane::gameflowtest {
namespace {

TEST_F(GameFlowTest, ActionPointsRefilledForBothSidesAndPhaseSideLogged) {
  load();
  gs.up[11][52] = 1;  // speed 3, durability 12, one hex of speed lost
  gs.up[10][52] = 2;  // damage and experience, so the record of kind 20 shows its field order
  gs.up[28][52] = 6;
  gs.up[12][53] = 1;  // sunk
  gs.up[38][53] = 14; // scuttled in phase 14: kept
  gs.up[38][0] = 1;
  gs.up[16][0] = 1;
  gs.up[30][51] = 4;
  gs.up[30][0] = 3;
  gs.phaseSide = 1;
  resetUnitsForPhase(gs);
  EXPECT_EQ(gs.up[21][52], 3 * 12 - 12);
  EXPECT_EQ(gs.up[22][52], 18);
  EXPECT_EQ(gs.up[23][52], 12);
  EXPECT_EQ(gs.up[21][53], 18);  // a sunk ship is refilled too
  EXPECT_EQ(gs.up[38][53], 14);
  EXPECT_EQ(gs.up[38][0], 0);
  EXPECT_EQ(gs.up[16][0], 0);
  EXPECT_EQ(gs.up[30][51], 0);
  EXPECT_EQ(gs.up[30][0], 3);    // not the phase side
  const std::vector<EventRecord> expected = {
      {10, 51, 40, 40}, {20, 0, 0, 0}, {10, 52, 41, 40}, {20, 2, 1, 6}, {11, 53, 42, 40}, {20, 0, 0, 0}};
  EXPECT_EQ(gs.eventLog, expected);
}

TEST_F(GameFlowTest, ZeroSpeedOrAttackDivisorDoesNotStopThePhase) {
  load();
  gs.up[8][0] = 0;
  gs.up[24][1] = 0;
  resetUnitsForPhase(gs);
  EXPECT_EQ(gs.up[21][0], 0);
  EXPECT_EQ(gs.up[22][1], 32);
}

TEST_F(GameFlowTest, ExposureWearsOffByTheWeather) {
  load();
  struct Case { int weather; std::array<int, 3> seen; };
  for (const Case c : {Case{1, {2, 1, 0}}, Case{2, {1, 0, 0}}, Case{3, {0, 0, 0}}}) {
    gs.weather = static_cast<i16>(c.weather);
    gs.up[13][51] = 3;  // the other side's ship
    gs.up[13][0] = 3;   // a phase side ship
    for (int step = 0; step < 3; ++step) {
      gs.phaseSide = 0;
      updateExposure(gs);
      EXPECT_EQ(gs.up[13][51], c.seen[static_cast<std::size_t>(step)]) << c.weather << " " << step;
      EXPECT_EQ(gs.up[13][0], c.seen[static_cast<std::size_t>(step)]) << c.weather << " " << step;
    }
  }
}

// The phase start lets exposure wear off by the weather of the turn that ends, before the
// new turn's weather is drawn, and reports each still exposed ship to the other side as
// "still known" (kind 5).
TEST_F(GameFlowTest, ExposureWearsOffByTheOldWeatherAtATurnStartAndIsReportedAsStillKnown) {
  load();
  start(YES, YES);
  gs.turnNo = 1;
  gs.phaseSide = 0;
  gs.weather = 1;
  gs.up[13][51] = 3;  // the other side's ship
  gs.up[13][0] = 3;   // a phase side ship
  gs.random.scriptDraws({0.6});  // the weather draw: 6 turns clear into fog
  beginPhase(gs, host);
  ASSERT_EQ(gs.weather, 2);
  EXPECT_EQ(gs.up[13][51], 2);
  EXPECT_EQ(gs.up[13][0], 2);
  for (const auto& [side, unit] : {std::pair{0, 51}, std::pair{1, 0}}) {
    const int entry = findReport(gs, side, unit);
    ASSERT_GE(entry, 0) << unit;
    EXPECT_EQ(gs.unitNews[5][static_cast<std::size_t>(entry)][static_cast<std::size_t>(side)],
              NEWS_EXPOSED) << unit;
  }
}

TEST_F(GameFlowTest, WatchedCoastExposesAndContactFollowsLastSearchRange) {
  load();
  gs.defmap[40][41] = 1;  // watched by side 0, where ship 52 stands
  gs.up[20][0] = static_cast<i16>(hexDistance(10, 10, 40, 40));  // just reaches ship 51
  ASSERT_GT(hexDistance(10, 10, 42, 40), gs.up[20][0]);
  gs.phaseSide = 0;
  updateExposure(gs);
  EXPECT_EQ(gs.up[13][52], 1);
  EXPECT_EQ(gs.up[13][51], 0);
  EXPECT_EQ(gs.up[37][51], 1);
  EXPECT_EQ(gs.up[37][53], 0);  // beyond the range
}

TEST(Weather, NeverJumpsBetweenClearAndStorm) {
  auto gs = std::make_unique<gameState>();
  gs->random.setFixedSeed(11);
  gs->random.reseed();
  for (int scenario : {2, STORMY_SCENARIO}) {
    gs->scenarioNo = static_cast<i16>(scenario);
    gs->weather = 1;
    for (int i = 0; i < 5000; ++i) {
      const int before = gs->weather;
      gs->turnNo = static_cast<i16>(i % 50);
      changeWeather(*gs);
      EXPECT_LE(std::abs(gs->weather - before), 1) << i;
      EXPECT_EQ(gs->eventLog.back(), (EventRecord{16, gs->turnNo, gs->weather, 0}));
    }
  }
}

TEST(Weather, ProbabilityTable) {
  auto gs = std::make_unique<gameState>();
  gs->random.setFixedSeed(3);
  gs->random.reseed();
  struct Case { int scenario, now; std::array<double, 3> expected; };
  const Case cases[] = {
      {2, 1, {0.45, 0.55, 0}}, {2, 2, {0.45, 0.30, 0.25}}, {2, 3, {0, 0.75, 0.25}},
      {6, 1, {0.05, 0.95, 0}}, {6, 2, {0.05, 0.30, 0.65}}, {6, 3, {0, 0.35, 0.65}},
  };
  for (const Case& c : cases) {
    gs->scenarioNo = static_cast<i16>(c.scenario);
    std::array<int, 3> counts{};
    for (int i = 0; i < 10000; ++i) {
      gs->weather = static_cast<i16>(c.now);
      changeWeather(*gs);
      ++counts[static_cast<std::size_t>(gs->weather - 1)];
    }
    for (int w = 0; w < 3; ++w)
      EXPECT_NEAR(counts[static_cast<std::size_t>(w)] / 10000.0, c.expected[static_cast<std::size_t>(w)], 0.02)
          << "scenario " << c.scenario << " from " << c.now << " to " << w + 1;
  }
}

TEST(Smoke, LastsFourClearPhaseStartsAndBlowsAwayInFogOrStorm) {
  auto gs = std::make_unique<gameState>();
  gs->weather = 1;
  gs->smokemap[5][6] = 4;
  gs->smokemap[0][0] = 1;
  for (int expected : {3, 2, 1, 0, 0}) {
    decaySmoke(*gs);
    EXPECT_EQ(gs->smokemap[5][6], expected);
  }
  EXPECT_EQ(gs->smokemap[0][0], 0);
  for (int weather : {2, 3}) {
    gs->smokemap[5][6] = 4;
    gs->weather = static_cast<i16>(weather);
    decaySmoke(*gs);
    EXPECT_EQ(gs->smokemap[5][6], 0);
  }
}

}  // namespace
}  // namespace volcane::gameflowtest
