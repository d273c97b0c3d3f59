// The battle record: a hand-made event log with every record kind, read back as the navy
// record and as the records of single ships.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reports/battle_record.h"
#include "state/event_records.h"
#include "reports_fixture.h"

namespace volcane::reportstest {
namespace {

using Lines = std::vector<std::string>;

class BattleRecordTest : public ReportsTest {
 protected:
  BattleRecordTest() {
    ship(0, "長門 型", 8, 100);
    ship(1, "陸奥 型", 8, 90);
    ship(51, "Hood 0000Admiral", 7, 80);
    ship(52, "Renown 0000Renown", 7, 70);
    log(EVENT_PHASE, 0);  // turn 0
    log(EVENT_MOVE, 0, 3, 3);
    log(EVENT_PHASE, 2);  // turn 1, side 0
    log(EVENT_WEATHER, 2, 1);
    log(EVENT_START_AFLOAT, 0, 5, 5);
    log(EVENT_SHIP_STATE, 0, 0, 0);
    log(EVENT_MOVE, 0, 6, 5);
    log(EVENT_MAIN_ATTACK, 0, 10, 10);  // 長門 hits Hood for 20
    log(EVENT_REACHED, 51, 3);
    log(EVENT_DAMAGE, 51, 20);
    log(EVENT_TORPEDO_ATTACK, 1, 10, 10);  // 陸奥's torpedo reaches Renown, no damage
    log(EVENT_REACHED, 52, 0);
    log(EVENT_SECONDARY_ATTACK, 0, 9, 9);  // reached no ship: listed nowhere
    log(EVENT_SUPPLY, 1, 2, 2);
    log(EVENT_PORT_REPAIR, 1, 2, 2);
    log(EVENT_EMERGENCY_REPAIR, 0, 6, 5);
    log(EVENT_PHASE, 3);  // turn 1, side 1
    log(EVENT_MAIN_ATTACK, 51, 6, 5);  // Hood sinks 長門
    log(EVENT_REACHED, 0, 2);
    log(EVENT_DAMAGE, 0, 100);
    log(EVENT_SUNK, 0, 6, 5);
    log(EVENT_SCUTTLED, 52, 8, 8);
    log(EVENT_REACTION_MAIN, 52, 2, 2);  // a kind no rule writes, known to the record
    log(EVENT_REACHED, 1, 0);
    log(EVENT_SECONDARY_ATTACK, 52, 8, 8);  // side 1 on side 1
    log(EVENT_REACHED, 51, 0);
    log(EVENT_DAMAGE, 51, 1);
    log(99, 0, 0, 0);             // a kind the record does not know
    log(EVENT_DAMAGE, 200, 5);    // a unit outside the table
    log(EVENT_SUNK, -3, 0, 0);
    log(EVENT_PHASE, 4);          // turn 2 ends the walk
    log(EVENT_DAMAGE, 51, 5);
  }
};

TEST_F(BattleRecordTest, NavyRecordListsAttacksThatReachedShipsOfTheSideAndAllDamage) {
  const Lines side0 = {
      "☆☆☆ 日本 フェイズ ☆☆☆ ",
      "長門  の主砲砲撃",
      "Hood  の損害  20/ 80",
      "陸奥  の雷撃",
      "Renown  の損害はありません",
      "☆☆☆ 英国 フェイズ ☆☆☆ ",
      "Hood  の主砲砲撃",
      "長門  の損害  100/ 100",
      "長門  は撃沈されました",
      "Renown  は自沈しました",
      "Renown  の臨射（主砲砲撃）",
      "陸奥  の損害はありません",
      "Hood  の損害  1/ 80",
  };
  Lines lines;
  gs.phaseSide = 0;
  fillNavyRecord(gs, 1, lines);
  EXPECT_EQ(lines, side0);

  // Side 1 also sees its own ships' fire on each other.
  lines.clear();
  gs.phaseSide = 1;
  fillNavyRecord(gs, 1, lines);
  Lines side1 = side0;
  side1.insert(side1.begin() + 12, "Renown  の副砲砲撃");
  EXPECT_EQ(lines, side1);
}

TEST_F(BattleRecordTest, ShipRecordsShowWhatEachShipDidAndSuffered) {
  struct Case {
    int ship;
    Lines lines;
  };
  const Case cases[] = {
      {0,
       {"☆☆☆ 日本 フェイズ ☆☆☆ ", "長門  の主砲砲撃", "Hood  の損害  20/ 80", "長門  の応急修理",
        "☆☆☆ 英国 フェイズ ☆☆☆ ", "Hood  の主砲砲撃", "長門  の損害  100/ 100    ★★★★",
        "長門  は撃沈されました"}},
      {1,
       {"☆☆☆ 日本 フェイズ ☆☆☆ ", "陸奥  の雷撃", "Renown  の損害はありません", "陸奥  の修理",
        "☆☆☆ 英国 フェイズ ☆☆☆ ", "Renown  の臨射（主砲砲撃）", "陸奥  の損害はありません"}},
      {51,
       {"☆☆☆ 日本 フェイズ ☆☆☆ ", "長門  の主砲砲撃", "Hood  の損害  20/ 80    ★★★★",
        "☆☆☆ 英国 フェイズ ☆☆☆ ", "Hood  の主砲砲撃", "長門  の損害  100/ 100", "長門  は撃沈されました",
        "Renown  の副砲砲撃", "Hood  の損害  1/ 80    ★★★★"}},
      {52,
       {"☆☆☆ 日本 フェイズ ☆☆☆ ", "陸奥  の雷撃", "Renown  の損害はありません",
        "☆☆☆ 英国 フェイズ ☆☆☆ ", "Renown  は自沈しました", "Renown  の臨射（主砲砲撃）",
        "陸奥  の損害はありません", "Renown  の副砲砲撃", "Hood  の損害  1/ 80"}},
  };
  for (const Case& c : cases) {
    Lines lines;
    fillShipRecord(gs, c.ship, 1, lines);
    EXPECT_EQ(lines, c.lines) << "ship " << c.ship;
  }
}

TEST_F(BattleRecordTest, TurnsWithoutPhaseRecordAreEmptyAndTheLogsEndIsNoRecord) {
  Lines lines;
  fillNavyRecord(gs, 5, lines);
  fillShipRecord(gs, 0, 5, lines);
  EXPECT_TRUE(lines.empty());

  // The last record of the log is an attack that reached a ship: what follows it is no
  // record at all, so the ship is listed without damage.
  gs.eventLog.clear();
  gs.eventCount = 0;
  log(EVENT_PHASE, 2);
  log(EVENT_MAIN_ATTACK, 0, 1, 1);
  log(EVENT_REACHED, 51, 0);
  gs.eventLog.reserve(gs.eventLog.size() + 8);  // memory past the end holds no record
  fillNavyRecord(gs, 1, lines);
  EXPECT_EQ(lines, (Lines{"☆☆☆ 日本 フェイズ ☆☆☆ ", "長門  の主砲砲撃", "Hood  の損害はありません"}));
}

TEST_F(BattleRecordTest, OpeningOffersEveryTurnAndShowsTheCurrentOne) {
  gs.turnNo = 1;
  gs.phaseSide = 1;
  showBattleRecord(gs, host, "TURN");
  const BattleRecordScreen& w = gs.screen.reports.battleRecord;
  EXPECT_EQ(w.caption, "英国海軍の戦闘記録");
  EXPECT_EQ(w.turnItems, (Lines{" 0", " 1"}));
  EXPECT_EQ(w.turnText, " 1");
  EXPECT_EQ(w.unitShown, NAVY_RECORD);
  EXPECT_EQ(w.lines.size(), 14u);
  ASSERT_EQ(host.modalWindows.size(), 1u);
  EXPECT_EQ(host.modalWindows[0], WindowId::FormUnitRec);

  showRecordTurn(gs, 0);
  EXPECT_EQ(w.lines, (Lines{"☆☆☆ 日本 フェイズ ☆☆☆ "}));

  gs.selUnit = 52;
  showBattleRecord(gs, host, "UNIT");
  EXPECT_EQ(w.caption, "Renown の戦闘記録");
  EXPECT_EQ(w.unitShown, 52);
  EXPECT_EQ(w.lines.size(), 9u);
}

}  // namespace
}  // namespace volcane::reportstest
