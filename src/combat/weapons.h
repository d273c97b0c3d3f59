// Weapon codes shared by every combat rule and the computer player.
#pragma once

namespace volcane {

constexpr int WEAPON_MAIN = 0;       // main guns: firepower up[4], range up[5], shells up[18]
constexpr int WEAPON_TORPEDO = 1;    // torpedoes: up[17], torpedoRange, salvoes up[19]
constexpr int WEAPON_SECONDARY = 2;  // secondary guns: up[34], up[33], shells up[36]
constexpr int WEAPON_NONE = 255;

}  // namespace volcane
