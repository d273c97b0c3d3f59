// The battle record: the event log of one turn replayed as readable lines, either for a
// navy (every attack that reached a ship with the phase side taking part, damage,
// sinkings and scuttlings, phase by phase) or for one ship (what it did and what was done
// to it).
#pragma once

#include <string>
#include <vector>

#include "host/host.h"
#include "state/game_state.h"

namespace volcane {

constexpr int NAVY_RECORD = 255;  // the ship shown when the record is the navy's

// Appends the lines of the phase side's navy record for a turn.
void fillNavyRecord(const gameState& gs, int turn, std::vector<std::string>& lines);
// Appends the lines of ship s's record for a turn.
void fillShipRecord(const gameState& gs, int ship, int turn, std::vector<std::string>& lines);

// Opens the record window: "TURN" the navy of the phase side, "UNIT" the selected ship.
// The turn list offers every turn of the game and starts at the current one.
void showBattleRecord(gameState& gs, Host& host, const std::string& mode);
// The turn chosen in the list and 表  示: the lines again for that turn.
void showRecordTurn(gameState& gs, int turn);

// The battle record of a navy as plain text (every turn), for the record file.
std::string navyRecordText(const gameState& gs, int side);

}  // namespace volcane
