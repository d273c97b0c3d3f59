// The game's random draws: uniform in [0, 1), a fresh draw for each use.
//
// In play the source is seeded from the clock at a new game and at every phase start. A
// tool or test may fix a seed instead; the later reseeds then derive their seeds from it,
// so that a whole game replays identically for the same seed.
//
// With a fixed seed, the reseed at a phase start depends on the seed and the phase number
// alone, not on how many reseeds came before. A saved game holds no generator state, yet a
// game loaded in phase p and reseeded for phase p draws exactly what the uninterrupted game
// drew from the start of that phase on.
//
// Tests and tools may also hand the source a fixed list of draws: the next draws return
// them in order, and once the list is used up the generator takes over again. A shot can
// so be checked draw by draw against numbers worked out by hand.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <random>
#include <vector>

namespace volcane {

class RandomSource {
 public:
  RandomSource();

  // A fixed seed makes every later reseed deterministic; nullopt returns to the clock.
  void setFixedSeed(std::optional<std::uint64_t> seed);
  bool fixed() const { return fixedSeed_.has_value(); }
  std::optional<std::uint64_t> fixedSeed() const { return fixedSeed_; }

  // Seeds afresh: from the clock, or the next seed of the fixed sequence.
  void reseed();
  // Seeds afresh for the start of phase `phase`: from the clock, or from the fixed seed and
  // the phase number (the same seed for the same phase, however the game got there).
  void reseedForPhase(int phase);

  // A uniform draw in [0, 1) as the game's single-precision random value.
  float draw();
  // A uniform draw in [0, 1) in double precision, for formulas that need it.
  double drawDouble();

  // The next draws return these values in order (each kept in [0, 1)), after any scripted
  // draws still waiting; the generator takes over when they are used up.
  void scriptDraws(const std::vector<double>& draws);
  // Scripted draws not yet taken.
  std::size_t scriptedLeft() const { return scripted_.size(); }
  // Draws taken since the source was made (scripted or not): lets a test count them.
  std::uint64_t drawsTaken() const { return drawsTaken_; }

 private:
  std::optional<std::uint64_t> fixedSeed_;
  std::uint64_t reseedCount_ = 0;
  std::mt19937_64 engine_;
  std::deque<double> scripted_;
  std::uint64_t drawsTaken_ = 0;
};

}  // namespace volcane
