#include "text/number_format.h"

#include <cfenv>
#include <cmath>

namespace volcane {

int nearest(double x) {
  // nearbyint rounds in the current mode; the program never leaves round-to-nearest-even,
  // but a library could, so the mode is pinned here.
  const int saved = std::fegetround();
  if (saved != FE_TONEAREST) std::fesetround(FE_TONEAREST);
  const double r = std::nearbyint(x);
  if (saved != FE_TONEAREST) std::fesetround(saved);
  return static_cast<int>(r);
}

std::string Str(long long x) {
  return x < 0 ? std::to_string(x) : " " + std::to_string(x);
}

std::string rightChars(const std::string& s, std::size_t n) {
  return s.size() <= n ? s : s.substr(s.size() - n);
}

std::string R3(long long x) { return rightChars("   " + Str(x), 3); }
std::string R2(long long x) { return rightChars("   " + Str(x), 2); }
std::string A2(long long x) { return rightChars(Str(x), 2); }

}  // namespace volcane
