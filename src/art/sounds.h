// The six wave files the game plays for its events, synthesised at set-up time.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace volcane {

constexpr int SOUND_RATE = 22050;  // samples per second, 16-bit mono

// One generated sound: its file name and its samples.
struct generatedSound {
  std::string fileName;
  std::vector<std::int16_t> samples;
};

// The six sounds, always the same samples (the noise comes from a fixed seed):
// billow2.wav waves along the hull, bound3.wav a shell glancing off armour, canon3.wav a
// gun salvo, crash3.wav a shell bursting inside a ship, ship2.wav the ship's bell, and
// sunk2a.wav a ship going down.
std::vector<generatedSound> generateSounds();

// A complete RIFF/WAVE file (PCM, 16-bit mono, SOUND_RATE) holding the samples.
std::vector<std::uint8_t> waveFileBytes(const std::vector<std::int16_t>& samples);

// Writes the six wave files into dir. On failure returns false and, when error is given,
// puts a message naming the file there.
bool writeSounds(const std::filesystem::path& dir, std::string* error);

}  // namespace volcane
