// The computer player's phase driver: which ships the phase-end services reach, the order of
// its steps, the fleet counters of scouting and fighting groups, the second order run and
// the bounds that keep it from looping or growing without end.
#include "game/computer_driver.h"

#include <array>

#include "computer/formation.h"
#include "computer/order_handlers.h"
#include "driver_fixture.h"

namespace volcane::computertest {
namespace {

// ---- Port services and the control test ------------------------------------------------------

TEST_F(DriverTest, PortServicesReachOnlyTheSidesShipsThatPassTheControlTest) {
  struct Case {
    const char* name;
    int controller, autoSupply, computerShip;
    int unit;          // the ship standing on port 0
    int sunk, finished, damage;
    int expectedEvent;  // 0: not serviced
  };
  const Case cases[] = {
      {"computer ship of a computer side", NO, NO, 1, 0, 0, 0, 0, EVENT_SUPPLY},
      {"user ship of a computer side", NO, NO, 0, 0, 0, 0, 0, 0},
      {"user ship, automatic supply", NO, YES, 0, 0, 0, 0, 0, EVENT_SUPPLY},
      {"user ship of a user side", YES, NO, 0, 0, 0, 0, 0, EVENT_SUPPLY},
      {"damaged: repaired, not supplied", NO, NO, 1, 0, 0, 0, 7, EVENT_PORT_REPAIR},
      {"finished", NO, NO, 1, 0, 0, 1, 0, 0},
      {"sunk", NO, NO, 1, 0, 1, 0, 0, 0},
      {"an enemy ship on the port", YES, YES, 1, 51, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    gs().controller[0] = static_cast<i16>(c.controller);
    gs().autoSupply[0] = static_cast<i16>(c.autoSupply);
    addShip(c.unit, 2, 30);
    setUp(26, c.unit, c.computerShip);
    setUp(18, c.unit, 5);  // short of main-gun shells
    setUp(12, c.unit, c.sunk);
    setUp(16, c.unit, c.finished);
    setUp(10, c.unit, c.damage);
    servicePorts(gs(), host);
    const auto kinds = eventKinds();
    if (c.expectedEvent == 0) {
      EXPECT_TRUE(kinds.empty()) << c.name;
    } else {
      EXPECT_EQ(kinds, std::vector<int>{c.expectedEvent}) << c.name;
    }
  }
}

TEST_F(DriverTest, AUsersSideIsServicedAndRepairedBeforeAndWithoutAnyComputerFleet) {
  gs().controller[0] = YES;
  // Port 0: damaged; port 1: short of shells; at sea: damaged with repairable damage.
  addShip(0, 2, 30);
  addShip(1, 5, 30);
  addShip(2, 20, 12);
  for (int u : {0, 1, 2}) setUp(26, u, 0);
  setUp(10, 0, 12);
  setUp(18, 1, 0);
  setUp(10, 2, 6);
  setUp(41, 2, 6);
  // A user's fleet away from its home gets no order.
  addFleet(1, {2}, 2, 1, 0);
  setFp(0, 2, 0);
  setFp(23, 2, 30);
  gs().messageBusy = YES;
  host.startTimer(TimerId::ComThinkTimer, 20);

  runComputerPhase(gs(), host);

  // Port repair, supply, then the emergency repair at sea, each once.
  EXPECT_EQ(eventKinds(), (std::vector<int>{EVENT_PORT_REPAIR, EVENT_SUPPLY, EVENT_EMERGENCY_REPAIR}));
  EXPECT_EQ(gs().up[10][0], 7);
  EXPECT_EQ(gs().up[18][1], 20);
  EXPECT_EQ(gs().up[10][2], 3);
  EXPECT_EQ(gs().up[0][2], 20);  // the user's fleet stayed
  EXPECT_EQ(gs().up[1][2], 12);
  EXPECT_EQ(fp(17, 2), 40);      // its totals were refreshed all the same
  EXPECT_EQ(fp(16, 2), 37);
  EXPECT_EQ(gs().computerBusy, NO);
  EXPECT_EQ(gs().messageBusy, YES);  // a user's side keeps its messages waiting
  EXPECT_FALSE(host.timerRunning(TimerId::ComThinkTimer));
  EXPECT_TRUE(host.timerRunning(TimerId::NextturnTimer));
}

// ---- The second order run ------------------------------------------------------------------------

std::array<int, FLEET_SLOTS> runs{};
std::array<int, FLEET_SLOTS> answers{};
int countingRunner(gameState&, Host&, int flagship) {
  ++runs[static_cast<std::size_t>(flagship)];
  return answers[static_cast<std::size_t>(flagship)];
}

TEST_F(DriverTest, AFleetIsRunAgainOnlyOncePerPhaseAndOnlyWhenComputerControlled) {
  // Fleet 1 always asks to be run again, fleet 2 is done at once, fleet 3 is the user's,
  // fleet 4 has lost its flagship's ship from the table.
  for (int u : {0, 1, 2, 3, 4}) addShip(u, 10 + 2 * u, 10);
  addFleet(1, {0, 1}, 2, 2, 0);
  addFleet(2, {2}, 2, 2, 0);
  addFleet(3, {3}, 2, 2, 0);
  setFp(0, 3, 0);
  addFleet(4, {4}, 2, 2, 0);
  setFp(3, 4, 0);
  runs = {};
  answers = {};
  answers[2] = -1;

  fleetOrdersLoop(gs(), host, &countingRunner);
  EXPECT_EQ(runs[0], 2);
  EXPECT_EQ(runs[2], 1);
  EXPECT_EQ(runs[3], 0);
  EXPECT_EQ(runs[4], 0);
  EXPECT_EQ(fp(30, 0), 1);
  EXPECT_EQ(fp(30, 2), 0);

  // Later in the same phase: no second run is left.
  fleetOrdersLoop(gs(), host, &countingRunner);
  EXPECT_EQ(runs[0], 3);

  // The next phase's totals allow it again.
  updateFleetTotals(gs());
  EXPECT_EQ(fp(30, 0), 0);
  fleetOrdersLoop(gs(), host, &countingRunner);
  EXPECT_EQ(runs[0], 5);
}

// ---- Scouting and fighting groups ----------------------------------------------------------------

TEST_F(DriverTest, AScoutingGroupSpreadsOnContactAndClosesUpEverySecondQuietPhase) {
  addShip(0, 20, 10);
  addShip(1, 21, 11);
  addShip(51, 24, 10);  // within the search range when known
  addFleet(1, {0, 1}, 6, 3, ORDER_PATROL);
  struct Phase {
    bool contact;
    int counter, order;
  };
  const Phase phases[] = {
      {false, 5, ORDER_PATROL},  // quiet: marked
      {false, 0, 0},             // quiet again: the (empty) stack popped
      {true, 1, ORDER_SPREAD},   // contact: spread
      {true, 2, ORDER_SPREAD},   // wider
      {false, 5, ORDER_SPREAD},  // quiet: marked
      {true, 6, ORDER_SPREAD},   // contact after a quiet phase only counts on
      {false, 0, 0},             // and the next quiet phase pops
  };
  int n = 0;
  for (const Phase& p : phases) {
    setUp(37, 51, p.contact ? 1 : 0);
    scoutingLoop(gs());
    EXPECT_EQ(fp(29, 0), p.counter) << "phase " << n;
    EXPECT_EQ(fp(6, 0), p.order) << "phase " << n;
    ++n;
  }
}

TEST_F(DriverTest, AnEngagedFleetReturnsToItsOrderInItsFourthQuietPhase) {
  // class 2 gives up its engage mission afterwards, class 4 keeps it.
  for (const auto& [cls, missionAfter] : {std::pair{2, 1}, std::pair{4, 4}}) {
    SetUp();
    addShip(0, 20, 10);
    addShip(51, 26, 10);  // out of gun range, within the search range when known
    addFleet(1, {0}, cls, 4, ORDER_ENGAGE);
    setFp(7, 0, ORDER_MOVE);
    const bool contact[] = {false, false, true, false, false};
    const int counter[] = {1, 2, 2, 3, 0};
    for (int i = 0; i < 5; ++i) {
      setUp(37, 51, contact[i] ? 1 : 0);
      fightingLoop(gs(), host);
      EXPECT_EQ(fp(29, 0), counter[i]) << "class " << cls << " phase " << i;
      EXPECT_EQ(fp(6, 0), i < 4 ? ORDER_ENGAGE : ORDER_MOVE) << "class " << cls << " phase " << i;
    }
    EXPECT_EQ(fp(5, 0), missionAfter) << "class " << cls;
    EXPECT_EQ(countEvents(EVENT_MAIN_ATTACK), 0);  // nothing was in reach

    // Contact again: engaged anew; a patrol or order 8 is left alone.
    using P = std::pair<int, int>;
    for (const auto& [before, after] : {P{ORDER_MOVE, ORDER_ENGAGE}, P{ORDER_PATROL, ORDER_PATROL}, P{8, 8},
                                        P{-2, ORDER_ENGAGE}}) {
      setFp(6, 0, before);
      setFp(29, 0, 2);
      setUp(37, 51, 1);
      fightingLoop(gs(), host);
      EXPECT_EQ(fp(6, 0), after) << "order " << before;
      EXPECT_EQ(fp(29, 0), after == before ? 2 : 0) << "order " << before;
    }
  }
}

TEST_F(DriverTest, FleetsWithoutAHandlerForTheirOrderStillFireAndStayWhereTheyAre) {
  using P = std::pair<int, int>;
  for (const auto& [order, after] : {P{4, ORDER_ENGAGE}, P{8, 8}, P{12, 12}, P{-1, ORDER_ENGAGE}}) {
    SetUp();
    addShip(0, 20, 10);
    addShip(51, 22, 10);  // in gun range
    setUp(7, 51, 400);    // and hard to sink
    expose(51);
    addFleet(1, {0}, 2, 2, order);
    runComputerPhase(gs(), host);
    bool fired = false;
    for (int i = 0; i < gs().eventCount; ++i)
      fired = fired || (gs().eventLog[i].kind == EVENT_MAIN_ATTACK && gs().eventLog[i].a == 0);
    EXPECT_TRUE(fired) << "order " << order;
    EXPECT_EQ(fp(6, 0), after) << "order " << order;
    if (after == order) {
      EXPECT_EQ(gs().up[0][0], 20) << "order " << order;
      EXPECT_EQ(gs().up[1][0], 10) << "order " << order;
    }
  }
}

TEST_F(DriverTest, AComputerMemberFiresBeforeItTakesUpItsStation) {
  installComputerPlayer();
  installComputerPlayer();  // a second call changes nothing
  addShip(0, 20, 10);
  addShip(1, 26, 10);
  addShip(51, 28, 10);  // in gun range of the member only
  setUp(7, 51, 400);
  expose(51);
  addFleet(1, {0, 1}, 2, 2, ORDER_HOLD);
  setFp(25, 1, -1);
  keepFormation(gs(), host, 0, 0);
  bool memberFired = false;
  for (int i = 0; i < gs().eventCount; ++i)
    memberFired = memberFired || (gs().eventLog[i].kind == EVENT_MAIN_ATTACK && gs().eventLog[i].a == 1);
  EXPECT_TRUE(memberFired);
}

// ---- Bounds ------------------------------------------------------------------------------------

TEST_F(DriverTest, AConvoyThatCannotMoveKeepsItsOrderStackWithinTheSavedParameters) {
  addShip(0, 20, 10, 3);
  setUp(21, 0, 0);  // no AP: it can neither move nor fire
  addShip(51, 30, 10, 8);
  expose(51);
  addFleet(1, {0}, 3, 7, ORDER_STATION);
  for (int phase = 0; phase < 30; ++phase) runComputerPhase(gs(), host);
  EXPECT_EQ(fp(6, 0), ORDER_EVADE);
  EXPECT_EQ(fp(30, 0), 1);  // evading answered 0 and was run a second time
  EXPECT_EQ(fp(31, 0), 18);
  EXPECT_EQ(gs().fp.size(), static_cast<std::size_t>(FLEET_PARAMS));
  EXPECT_EQ(gs().up[0][0], 20);
}

TEST_F(DriverTest, MemberSlotsPastTheSidesSlotsAndUnknownShipsAreSkipped) {
  gs().phaseSide = 1;
  addShip(100, 20, 10);
  addShip(101, 21, 10);
  addFleet(1, {100, 101}, 2, 2, ORDER_HOLD);
  setFp(13, 100, 40);  // runs past slot 101
  updateFleetTotals(gs());
  EXPECT_EQ(fp(17, 100), 80);
  setFp(3, 101, 3000);  // names no unit
  updateFleetTotals(gs());
  EXPECT_EQ(fp(17, 100), 40);
  runComputerPhase(gs(), host);
  EXPECT_EQ(gs().computerBusy, NO);
}

}  // namespace
}  // namespace volcane::computertest
