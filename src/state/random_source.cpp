#include "state/random_source.h"

#include <chrono>
#include <cmath>

namespace volcane {

namespace {
// splitmix64: spreads consecutive seeds over the whole state of the engine.
std::uint64_t mix(std::uint64_t x) {
  x += 0x9E3779B97F4A7C15ULL;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
  return x ^ (x >> 31);
}
}  // namespace

RandomSource::RandomSource() { reseed(); }

void RandomSource::setFixedSeed(std::optional<std::uint64_t> seed) {
  fixedSeed_ = seed;
  reseedCount_ = 0;
  reseed();
}

void RandomSource::reseed() {
  std::uint64_t seed;
  if (fixedSeed_) {
    seed = mix(*fixedSeed_ ^ mix(reseedCount_++));
  } else {
    seed = mix(static_cast<std::uint64_t>(
        std::chrono::steady_clock::now().time_since_epoch().count()));
  }
  engine_.seed(seed);
}

void RandomSource::reseedForPhase(int phase) {
  if (!fixedSeed_) {
    reseed();
    return;
  }
  // Phase keys lie far from the counts of the plain sequence, so the two never share a seed.
  constexpr std::uint64_t PHASE_KEYS = 0x5048000000000000ULL;
  engine_.seed(mix(*fixedSeed_ ^ mix(PHASE_KEYS + static_cast<std::uint32_t>(phase))));
}

void RandomSource::scriptDraws(const std::vector<double>& draws) {
  for (double d : draws) {
    if (!(d >= 0.0)) d = 0.0;  // also catches NaN
    if (d >= 1.0) d = std::nextafter(1.0, 0.0);
    scripted_.push_back(d);
  }
}

float RandomSource::draw() {
  ++drawsTaken_;
  if (!scripted_.empty()) {
    const double d = scripted_.front();
    scripted_.pop_front();
    const float f = static_cast<float>(d);
    return f < 1.0f ? f : std::nextafter(1.0f, 0.0f);
  }
  // 24 random bits give every float in [0, 1) with an exact, uniform spacing.
  return static_cast<float>(engine_() >> 40) * (1.0f / 16777216.0f);
}

double RandomSource::drawDouble() {
  ++drawsTaken_;
  if (!scripted_.empty()) {
    const double d = scripted_.front();
    scripted_.pop_front();
    return d;
  }
  return static_cast<double>(engine_() >> 11) * (1.0 / 9007199254740992.0);
}

}  // namespace volcane
