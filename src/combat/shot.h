// One shot of one weapon of one ship at one hex: costs, the record, hit chance, armour,
// damage, speed loss, loss of fighting power, sinking and experience. Every shot of the
// game goes through resolveShot: ordered fire, return fire, reaction fire and the
// computer player's fire.
#pragma once

#include <string>

#include "host/host.h"
#include "state/game_state.h"

namespace volcane {

// Sounds of a shot.
constexpr const char* SOUND_GUNS = "canon3.wav";
constexpr const char* SOUND_BOUNCE = "bound3.wav";
constexpr const char* SOUND_HIT = "crash3.wav";
constexpr const char* SOUND_SINKING = "sunk2a.wav";
// The cell picture of the hex where a ship went down.
constexpr int PIC_WRECK_HEX = 71;
// Experience never grows past this.
constexpr int MAX_EXPERIENCE = 500;

// Unit a fires weapon w (0 main guns, 1 torpedoes, 2 secondary guns) at (col, row). A shot
// the ship cannot make (out of action, no ammunition of that weapon, AP short, an attack
// cost of 0, a hex off
// the map) changes nothing. targetHit tells the caller whether the hex held an afloat ship.
void resolveShot(gameState& gs, Host& host, int a, int col, int row, int w);

// targetHit = 1 (and the near counters raised) when an afloat ship of any side stands on
// the hex, else targetHit = 0.
void checkTargetAt(gameState& gs, int col, int row);

// -1 while u has AP left; with none it is finished (up[16] = 1, its end mark shown) and 0.
// Either way its row in the own-ship list is refreshed.
int closeIfSpent(gameState& gs, int u);

// The own-ship list refreshes the row of one ship; the list installs its refresh here (the
// default does nothing). Returns the one installed before.
using OwnListRowUpdate = void (*)(gameState&, int unit);
OwnListRowUpdate setOwnListRowUpdate(OwnListRowUpdate refresh);
void updateOwnListRow(gameState& gs, int u);

// A ship as the combat messages name it: a blank, then its short name (its name line up to
// and including the first blank).
std::string messageName(const gameState& gs, int u);

// The hit factor of a gun shot at distance d with range R by a firer of experience exp:
// sin of an angle rising from 29.6 degrees at point blank to 67.35 at full range, times
// 100, plus up to 50 for experience, to the nearest integer.
int gunHitFactor(int d, int range, int experience);

}  // namespace volcane
