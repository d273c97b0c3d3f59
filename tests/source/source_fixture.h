// A small scenario source that checks clean, built in code so that tests can break one thing
// at a time and know on which line the problem must be reported.
#pragma once

#include <string>

namespace volcane::test {

// Terrain: row 0 starts with four land hexes and one shallows hex; row 53 is all land;
// everything else is sea.
inline std::string fixtureTerrain() {
  // Builds 54 rows of 52 columns, each row ending in a newline. The checks reject a row one column
  // short and a missing row, so every row must keep this width.
  std::string out;
  for (int r = 0; r < 54; ++r) {
    std::string row(52, '.');
    // Row 0 holds "####:" plus 47 sea hexes, giving land at columns 0 to 3 and shallows at column
    // 4. Ports at [0, 0], [1, 0] and [2, 0] sit on this land, and tests place ships here to hit
    // land and shallows.
    if (r == 0) row = "####:" + std::string(47, '.');
    // The all-land last row lets tests add ports at [c, 53] without hitting sea.
    if (r == 53) row = std::string(52, '#');
    out += row + "\n";
  }
  return out;
}

// Same 54 × 52 shape as the terrain. Only row 0 is marked, with "01*" over the first three hexes.
inline std::string fixtureWatch() {
  std::string out;
  for (int r = 0; r < 54; ++r) {
    std::string row(52, '.');
    if (r == 0) row = "01*" + std::string(49, '.');
    out += row + "\n";
  }
  return out;
}

inline std::string fixtureSource() {
  // Tests locate expected problem lines by searching this text for the first occurrence of a
  // marker. A change here can therefore make a marker match an earlier line, and any edited
  // snippet must still appear exactly as the fault cases spell it. Each line after number = 5 gets
  // its line number from the text above it, with the terrain and watch blocks adding 54 lines
  // each.
  return R"(number = 5
title = "テスト海戦 1940年1月1日"
description = """
一行目
二行目
"""
priority_target = ["bismarck", "hood"]

[map]
terrain = """
)" + fixtureTerrain() +
         R"("""
watch = """
)" + fixtureWatch() +
         R"("""

[[side]] # side 0
names = ["英国", "英国海軍", "本国艦隊"]
capital = [10, 10]
ports = [[0, 0], [1, 0]]

[[side]] # side 1
names = ["独逸", "独逸海軍", "大洋艦隊"]
capital = [40, 40]
ports = [[2, 0]]

[[class]] # hood class
id = "hood"
name = "フッド級巡洋戦艦"
type = "battlecruiser"
displacement_t = 42670
speed_kn = 31
main_calibre_mm = 381
main_guns = 8
main_range_km = 27.5
secondary_calibre_mm = 140
secondary_guns = 12
torpedo_tubes = 4
torpedo_calibre_mm = 533
belt_mm = 305

[[class]] # tribal class
id = "tribal"
name = "トライバル級駆逐艦"
type = "destroyer"
displacement_t = 1891
speed_kn = 36
main_calibre_mm = 120
main_guns = 8
main_range_km = 15.5
secondary_calibre_mm = 0
secondary_guns = 0
torpedo_tubes = 4
torpedo_calibre_mm = 533
belt_mm = 0
crew = "veteran"
[class.values]
search_range = 7

[[class]] # bismarck class
id = "bismarck"
name = "ビスマルク級戦艦"
type = "battleship"
displacement_t = 41700
speed_kn = 30
main_calibre_mm = 380
main_guns = 8
main_range_km = 36.5
secondary_calibre_mm = 150
secondary_guns = 12
torpedo_tubes = 0
torpedo_calibre_mm = 0
belt_mm = 320

[[ship]] # hood
id = "hood"
name = "フッド"
class = "hood"
side = 0
at = [10, 10]

[[ship]] # cossack
id = "cossack"
name = "コサック"
class = "tribal"
side = 0
at = [11, 10]
[ship.values]
experience = 300

[[ship]] # bismarck
id = "bismarck"
name = "ビスマルク"
class = "bismarck"
side = 1
at = [40, 40]

[[ship]] # z1
id = "z1"
name = "Z1 Leberecht"
class = "tribal"
side = 1
at = [40, 41]

[[fleet]] # home fleet
side = 0
members = ["hood", "cossack"]
offsets = [[0, 0], [-1, 1]]
class = 2
mission = 1
order = 0
target = [20, 20]
patrol = [21, 21]
home = [10, 12]
computer = false

[[fleet]] # rheinuebung
side = 1
members = ["bismarck"]
offsets = [[0, 0]]
class = 1
mission = 4
order = 1
target = [30, 30]
computer = true

[[fleet]] # escort
side = 1
members = ["z1"]
offsets = [[0, 0]]
class = 6
mission = 3
order = 2
target = [41, 41]
computer = true

[victory]
script = """
START_C0
[ UNIT {bismarck} SUNK = 1 EndUnit CHKTURN = 9 ]
END_C0
START_C1
( ESUNKCT >= 2 )
END_C1
WIN_C0
英国の勝利
ENDWIN_C0
WIN_C1
独逸の勝利
ENDWIN_C1
NOWINNER
引き分け
ENDNOWINNER
"""
)";
}

}  // namespace volcane::test
