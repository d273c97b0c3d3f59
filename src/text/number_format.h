// The game's number conventions: rounding to the nearest integer and the decimal texts
// shown in status lines and messages.
#pragma once

#include <string>

namespace volcane {

// Nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
int nearest(double x);

// A number as the game writes it in texts: one leading blank when not negative,
// a minus sign otherwise (" 5", "-3").
std::string Str(long long x);

// Right-aligned fields: the last characters of a blank-padded Str(x).
std::string R3(long long x);  // last 3 of "   " + Str(x)
std::string R2(long long x);  // last 2 of "   " + Str(x)
std::string A2(long long x);  // last 2 of Str(x), nothing added in front

// The last n characters of an ASCII string (the whole string when shorter).
std::string rightChars(const std::string& s, std::size_t n);

}  // namespace volcane
