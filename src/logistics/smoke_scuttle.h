// Two special orders of a selected own ship: laying a smoke screen and scuttling.
#pragma once

#include <string>

#include "host/host.h"
#include "state/game_state.h"

namespace volcane {

// Smoke left on a hex when a ship lays it, counted in phase starts.
constexpr int SMOKE_LAID = SIDES * 2;
// The picture a scuttled ship's hex shows in the view.
constexpr int PIC_SCUTTLED = 71;

inline constexpr const char* SCUTTLE_QUESTION_1 = "処分してよろしいですか？";
inline constexpr const char* SCUTTLE_QUESTION_2 = "本当に処分してよろしいのですか？";
inline constexpr const char* SCUTTLE_QUESTION_3 = "では処分します";
inline constexpr const char* SCUTTLED_TEXT = "は処分されました";
inline constexpr const char* DESTROYED_TEXT = "は破壊されました";

// "煙  幕": ship u lays smoke on its hex, in clear weather only. Costs no AP and does not
// end the ship's orders.
void laySmoke(gameState& gs, Host& host, int u);

// "処  分": after three confirmations ship u is scuttled: sounds, the sunk state and the
// records, its icon taken off the map and the hex marked as a wreck. The order mode is 0
// afterwards in every case. A side left without ships loses at the next change of phase.
void scuttleShip(gameState& gs, Host& host, int u);

}  // namespace volcane
