// The game's random draws: uniform in [0, 1), a fresh draw for each use.
//
// In play the source is seeded from the clock at a new game and at every phase start. A
// tool or test may fix a seed instead; the later reseeds then derive their seeds from it in
// order, so that a whole game replays identically for the same seed.
#pragma once

#include <cstdint>
#include <optional>
#include <random>

namespace volcane {

class RandomSource {
 public:
  RandomSource();

  // A fixed seed makes every later reseed deterministic; nullopt returns to the clock.
  void setFixedSeed(std::optional<std::uint64_t> seed);
  bool fixed() const { return fixedSeed_.has_value(); }

  // Seeds afresh: from the clock, or the next seed of the fixed sequence.
  void reseed();

  // A uniform draw in [0, 1) as the game's single-precision random value.
  float draw();
  // A uniform draw in [0, 1) in double precision, for formulas that need it.
  double drawDouble();

 private:
  std::optional<std::uint64_t> fixedSeed_;
  std::uint64_t reseedCount_ = 0;
  std::mt19937_64 engine_;
};

}  // namespace volcane
