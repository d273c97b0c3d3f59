// Presses on ship icons, map cells and port icons in every mode, the questions they ask
// and the presses that must change nothing.
#include <functional>
#include <vector>

#include "orders/order_clicks.h"
#include "orders/order_menu.h"
#include "orders_fixture.h"

namespace volcane::testing_orders {
namespace {

// What a press may change, compared whole.
struct Snapshot {
  int uiMode, selUnit, answer, rangeOverlayShown;
  std::size_t popups, choices;
  MapLayer marks;
  bool operator==(const Snapshot&) const = default;
};

class ClicksTest : public OrdersTest {
 public:
  Snapshot snap() const {
    return {state->uiMode, state->selUnit, state->answer, state->rangeOverlayShown,
            host.popups.size(), host.choices.size(), state->markLayer};
  }
  // The selected ship with its marks out, as a move or weapon item leaves it.
  void marking(int mode, int unit = SPEY) {
    gs().selUnit = static_cast<i16>(unit);
    gs().uiMode = static_cast<i16>(mode);
    gs().rangeOverlayShown = YES;
    gs().markLayer[4][7] = 1;
  }
};

TEST_F(ClicksTest, LeftPressOnShipsInIdleMode) {
  unitMouseDown(gs(), host, TAY, MOUSE_LEFT);
  EXPECT_EQ(gs().uiMode, UI_UNIT_SELECTED);
  EXPECT_EQ(gs().selUnit, TAY);
  EXPECT_TRUE(gs().screen.orderMenus.order.popup1move.enabled);
  ASSERT_EQ(host.popups.size(), 1u);

  // An enemy gets the reduced menu.
  gs().uiMode = UI_IDLE;
  unitMouseDown(gs(), host, EMS, MOUSE_LEFT);
  EXPECT_EQ(gs().selUnit, EMS);
  EXPECT_FALSE(gs().screen.orderMenus.order.popup1move.enabled);

  // An own ship of a computer-played side gives nothing at all.
  SetUp();
  gs().controller = {NO, NO};
  const Snapshot before = snap();
  unitMouseDown(gs(), host, SPEY, MOUSE_LEFT);
  EXPECT_EQ(snap(), before);
}

TEST_F(ClicksTest, LeftPressInMode8ReopensTheSelectedShipsMenu) {
  unitMouseDown(gs(), host, SPEY, MOUSE_LEFT);
  unitMouseDown(gs(), host, TAY, MOUSE_LEFT);
  EXPECT_EQ(gs().selUnit, SPEY);
  EXPECT_EQ(host.popups.size(), 2u);
}

TEST_F(ClicksTest, BadPressesChangeNothing) {
  struct Case {
    const char* name;
    std::function<void(ClicksTest&)> setup;
    std::function<void(ClicksTest&)> press;
  } cases[] = {
      {"sunk ship", [](ClicksTest& t) { t.setUp(12, TAY, 1); },
       [](ClicksTest& t) { unitMouseDown(t.gs(), t.host, TAY, MOUSE_LEFT); }},
      {"empty unit slot", [](ClicksTest&) {},
       [](ClicksTest& t) { unitMouseDown(t.gs(), t.host, 30, MOUSE_LEFT); }},
      {"unit number off the table", [](ClicksTest&) {},
       [](ClicksTest& t) { unitMouseDown(t.gs(), t.host, 500, MOUSE_LEFT); }},
      {"title screen", [](ClicksTest& t) { t.gs().uiMode = UI_TITLE; },
       [](ClicksTest& t) { unitMouseDown(t.gs(), t.host, SPEY, MOUSE_RIGHT); }},
      {"scenario list", [](ClicksTest& t) { t.gs().uiMode = UI_NO_GAME; },
       [](ClicksTest& t) { cellMouseDown(t.gs(), t.host, 3, MOUSE_RIGHT); }},
      {"animation running", [](ClicksTest& t) { t.gs().animationBusy = YES; },
       [](ClicksTest& t) { unitMouseDown(t.gs(), t.host, SPEY, MOUSE_LEFT); }},
      {"message pending", [](ClicksTest& t) { t.marking(UI_MOVE_TARGET); t.gs().messageBusy = YES; t.hover(7, 4); },
       [](ClicksTest& t) { cellMouseDown(t.gs(), t.host, 7, MOUSE_LEFT); }},
      {"waiting for effects", [](ClicksTest& t) { t.gs().uiMode = UI_WAIT_EFFECTS; },
       [](ClicksTest& t) { unitMouseDown(t.gs(), t.host, EMS, MOUSE_LEFT); }},
      {"unmarked hex", [](ClicksTest& t) { t.marking(UI_MOVE_TARGET); t.hover(9, 9); },
       [](ClicksTest& t) { cellMouseDown(t.gs(), t.host, 0, MOUSE_LEFT); }},
      {"pointer off the map", [](ClicksTest& t) { t.marking(UI_MOVE_TARGET); t.hover(-1, -1); },
       [](ClicksTest& t) { cellMouseDown(t.gs(), t.host, 0, MOUSE_LEFT); }},
      {"cell number off the table", [](ClicksTest& t) { t.marking(UI_MOVE_TARGET); t.hover(7, 4); },
       [](ClicksTest& t) { cellMouseDown(t.gs(), t.host, 9999, MOUSE_LEFT); }},
      {"torpedo at a hex", [](ClicksTest& t) { t.marking(UI_TARGET_TORPEDO); t.hover(7, 4); },
       [](ClicksTest& t) { cellMouseDown(t.gs(), t.host, 0, MOUSE_LEFT); }},
      {"cell in idle mode", [](ClicksTest& t) { t.hover(7, 4); },
       [](ClicksTest& t) { cellMouseDown(t.gs(), t.host, 0, MOUSE_LEFT); }},
      {"attacker itself", [](ClicksTest& t) { t.marking(UI_TARGET_MAIN); },
       [](ClicksTest& t) { unitMouseDown(t.gs(), t.host, SPEY, MOUSE_LEFT); }},
      {"target out of range", [](ClicksTest& t) { t.marking(UI_TARGET_SECONDARY); },
       [](ClicksTest& t) { unitMouseDown(t.gs(), t.host, EMS, MOUSE_LEFT); }},
      {"ship in move mode", [](ClicksTest& t) { t.marking(UI_MOVE_TARGET); },
       [](ClicksTest& t) { unitMouseDown(t.gs(), t.host, EMS, MOUSE_LEFT); }},
      {"middle button", [](ClicksTest& t) { t.marking(UI_MOVE_TARGET); t.hover(7, 4); },
       [](ClicksTest& t) { cellMouseDown(t.gs(), t.host, 0, MOUSE_MIDDLE); }},
  };
  for (const Case& c : cases) {
    SetUp();
    host = HeadlessHost{};
    c.setup(*this);
    const Snapshot before = snap();
    const auto ships = gs().up;
    c.press(*this);
    EXPECT_EQ(snap(), before) << c.name;
    EXPECT_EQ(gs().up, ships) << c.name;
  }
}

TEST_F(ClicksTest, MovePressAsksAndReselectLeavesTheMarks) {
  marking(UI_MOVE_TARGET);
  hover(7, 4);
  host.choiceAnswers = {false};
  cellMouseDown(gs(), host, 0, MOUSE_LEFT);
  ASSERT_EQ(host.choices.size(), 1u);
  EXPECT_EQ(host.choices[0].caption, "移動");
  EXPECT_EQ(host.choices[0].text, "移動しますか？ ( 7, 4)");
  EXPECT_EQ(gs().uiMode, UI_MOVE_TARGET);
  EXPECT_EQ(gs().markLayer[4][7], 1);
  EXPECT_EQ(gs().rangeOverlayShown, YES);

  // Confirmed: the overlay goes, and the order ends with the ship selected.
  cellMouseDown(gs(), host, 0, MOUSE_LEFT);
  EXPECT_EQ(gs().rangeOverlayShown, NO);
  EXPECT_EQ(gs().uiMode, UI_UNIT_SELECTED);
}

TEST_F(ClicksTest, FleetMovePressNamesTheFleet) {
  marking(UI_FLEET_MOVE);
  hover(7, 4);
  host.choiceAnswers = {false};
  portMouseDown(gs(), host, 0, MOUSE_LEFT);
  ASSERT_EQ(host.choices.size(), 1u);
  EXPECT_EQ(host.choices[0].caption, "第 1艦隊の艦隊機動");
  EXPECT_EQ(host.choices[0].text, "移動しますか？ ( 7, 4)");
  EXPECT_EQ(gs().uiMode, UI_FLEET_MOVE);
}

TEST_F(ClicksTest, AttackOnAShipAsksInOrder) {
  struct Case {
    int mode, ap;
    std::vector<bool> answers;
    std::vector<HeadlessHost::Shown> asked;
  } cases[] = {
      // Main guns, four shots' worth of AP: continuous fire offered; stopped at the last.
      {UI_TARGET_MAIN, 12, {true, true, false},
       {{" エムス  を攻撃しますか？ ", "攻撃(主砲) スペイ "},
        {"連続射撃をしますか？ ", "攻撃  スペイ "},
        {" エムス  を攻撃します ", "攻撃の確認"}}},
      // Exactly one shot: no continuous-fire question.
      {UI_TARGET_SECONDARY, 3, {true, false},
       {{" エムス  を攻撃しますか？ ", "攻撃(副砲) スペイ "},
        {" エムス  を攻撃します ", "攻撃の確認"}}},
      // Torpedoes never fire continuously; "再選択" at the first question ends the order.
      {UI_TARGET_TORPEDO, 12, {false}, {{" エムス  を攻撃しますか？ ", "攻撃(魚雷) スペイ "}}},
  };
  for (const Case& c : cases) {
    SetUp();
    host = HeadlessHost{};
    moveShip(EMS, 6, 4);  // next to SPEY: in range of every weapon
    setUp(21, SPEY, c.ap);
    marking(c.mode);
    host.choiceAnswers.assign(c.answers.begin(), c.answers.end());
    unitMouseDown(gs(), host, EMS, MOUSE_LEFT);
    ASSERT_EQ(host.choices.size(), c.asked.size()) << c.mode;
    for (std::size_t i = 0; i < c.asked.size(); ++i) {
      EXPECT_EQ(host.choices[i].text, c.asked[i].text) << c.mode << " " << i;
      EXPECT_EQ(host.choices[i].caption, c.asked[i].caption) << c.mode << " " << i;
    }
    EXPECT_EQ(gs().uiMode, c.mode);  // the order ended, the marks stay
    EXPECT_EQ(gs().markLayer[4][7], 1);
  }
}

TEST_F(ClicksTest, OwnShipWarningComesFirst) {
  marking(UI_TARGET_MAIN);
  host.choiceAnswers = {false};
  unitMouseDown(gs(), host, TAY, MOUSE_LEFT);
  ASSERT_EQ(host.choices.size(), 1u);
  EXPECT_EQ(host.choices[0].caption, "攻撃");
  EXPECT_EQ(host.choices[0].text, "自軍の艦艇です");
}

TEST_F(ClicksTest, HexAttackQuestion) {
  marking(UI_TARGET_SECONDARY);
  hover(7, 4);
  host.choiceAnswers = {false};
  cellMouseDown(gs(), host, 0, MOUSE_LEFT);
  ASSERT_EQ(host.choices.size(), 1u);
  EXPECT_EQ(host.choices[0].caption, "攻撃(副砲)");
  EXPECT_EQ(host.choices[0].text, "攻撃しますか？ ( 7, 4)");
}

TEST_F(ClicksTest, RightButton) {
  // On a ship while marking: the order is abandoned and that ship's menu opens.
  marking(UI_TARGET_MAIN);
  unitMouseDown(gs(), host, TAY, MOUSE_RIGHT);
  EXPECT_EQ(gs().uiMode, UI_UNIT_SELECTED);
  EXPECT_EQ(gs().selUnit, TAY);
  EXPECT_EQ(gs().markLayer[4][7], 0);
  EXPECT_EQ(host.popups.back().id, PopupMenuId::mnupopup1);

  // On a ship in a fleet move: the general menu at the pointer, idle.
  marking(UI_FLEET_MOVE);
  unitMouseDown(gs(), host, TAY, MOUSE_RIGHT);
  EXPECT_EQ(gs().uiMode, UI_IDLE);
  EXPECT_EQ(host.popups.back().id, PopupMenuId::mnupopup2);
  EXPECT_EQ(host.popups.back().xTwips, POPUP_AT_POINTER);

  // On a cell in a fleet move: back to the flagship's menu.
  marking(UI_FLEET_MOVE);
  cellMouseDown(gs(), host, 0, MOUSE_RIGHT);
  EXPECT_EQ(gs().uiMode, UI_UNIT_SELECTED);
  EXPECT_EQ(gs().selUnit, SPEY);
  EXPECT_EQ(host.popups.back().id, PopupMenuId::mnupopup1);

  // On a port icon with nothing going on: the general menu.
  gs().uiMode = UI_UNIT_SELECTED;
  portMouseDown(gs(), host, 0, MOUSE_RIGHT);
  EXPECT_EQ(gs().uiMode, UI_IDLE);
  EXPECT_EQ(host.popups.back().id, PopupMenuId::mnupopup2);
}

TEST_F(ClicksTest, MoveItemWithNothingToReachFallsBackToIdle) {
  // A move cost of 0 (damaged data) would divide the AP by it: no move at all.
  gs().selUnit = SPEY;
  gs().uiMode = UI_UNIT_SELECTED;
  setUp(23, SPEY, 0);
  orderMove(gs(), host);
  EXPECT_EQ(gs().uiMode, UI_IDLE);
  EXPECT_EQ(gs().rangeOverlayShown, NO);

  // Boxed in by land on every side: nothing to mark, idle again rather than a move mode
  // without marks.
  SetUp();
  for (int row = 3; row <= 5; ++row)
    for (int col = 4; col <= 6; ++col)
      if (col != 5 || row != 4) gs().hexmap[row][col] = {7, 7};
  moveShip(TAY, 20, 20);
  moveShip(EMS, 20, 22);
  gs().selUnit = SPEY;
  gs().uiMode = UI_UNIT_SELECTED;
  orderFleetMove(gs(), host);
  EXPECT_EQ(gs().uiMode, UI_IDLE);
  EXPECT_EQ(gs().rangeOverlayShown, NO);
}

}  // namespace
}  // namespace volcane::testing_orders

namespace volcane::testing_orders {
namespace {

TEST_F(ClicksTest, ConfirmedAttackFiresAndWaitsForTheEffects) {
  moveShip(EMS, 6, 4);
  setUp(21, SPEY, 3);  // one shot's worth
  marking(UI_TARGET_MAIN);
  unitMouseDown(gs(), host, EMS, MOUSE_LEFT);  // every question answered "攻 撃"
  EXPECT_EQ(host.choices.size(), 2u);
  EXPECT_EQ(gs().up[21][SPEY], 0);  // the shot was paid for
  EXPECT_EQ(gs().rangeOverlayShown, NO);
  EXPECT_EQ(gs().uiMode, (gs().messageBusy == YES || gs().animationBusy == YES)
                             ? UI_WAIT_EFFECTS
                             : UI_UNIT_SELECTED);
}

TEST_F(ClicksTest, MoveFromAPortIconPlacesTheIconsAgain) {
  gs().selUnit = SPEY;
  gs().uiMode = UI_UNIT_SELECTED;
  orderMove(gs(), host);
  ASSERT_EQ(gs().markLayer[4][7], 2);
  hover(7, 4);
  const auto revision = gs().screen.map.revision;
  portMouseDown(gs(), host, 0, MOUSE_LEFT);
  EXPECT_GT(gs().screen.map.revision, revision);
  EXPECT_EQ(gs().up[0][SPEY], 7);
  EXPECT_EQ(gs().uiMode, (gs().messageBusy == YES || gs().animationBusy == YES)
                             ? UI_WAIT_EFFECTS
                             : UI_UNIT_SELECTED);
}

}  // namespace
}  // namespace volcane::testing_orders
