#include "art/sounds.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <system_error>

namespace volcane {

namespace {

constexpr double PI = 3.14159265358979323846;
constexpr double RATE = SOUND_RATE;

using Buffer = std::vector<double>;

Buffer silence(double seconds) { return Buffer(static_cast<std::size_t>(seconds * RATE), 0.0); }

double timeOf(std::size_t i) { return static_cast<double>(i) / RATE; }

// White noise in [-1, 1) from a fixed seed, so every set-up writes the same files.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1u) {}
  double next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<double>(state_) / 2147483648.0 - 1.0;
  }
  // Uniform in [lo, hi).
  double between(double lo, double hi) { return lo + (next() + 1.0) * 0.5 * (hi - lo); }

 private:
  std::uint32_t state_;
};

// One-pole low pass; the cut-off may be moved while it runs.
class LowPass {
 public:
  explicit LowPass(double cutoff) { set(cutoff); }
  void set(double cutoff) { a_ = 1.0 - std::exp(-2.0 * PI * cutoff / RATE); }
  double operator()(double x) {
    y_ += a_ * (x - y_);
    return y_;
  }

 private:
  double a_ = 0.0;
  double y_ = 0.0;
};

// Two-pole band pass with a peak gain of one.
class BandPass {
 public:
  BandPass(double centre, double q) { set(centre, q); }
  void set(double centre, double q) {
    const double w0 = 2.0 * PI * centre / RATE;
    const double alpha = std::sin(w0) / (2.0 * q);
    const double a0 = 1.0 + alpha;
    b0_ = alpha / a0;
    b2_ = -alpha / a0;
    a1_ = -2.0 * std::cos(w0) / a0;
    a2_ = (1.0 - alpha) / a0;
  }
  double operator()(double x) {
    const double y = b0_ * x + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
  }

 private:
  double b0_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

double smoothstep(double x) {
  x = std::clamp(x, 0.0, 1.0);
  return x * x * (3.0 - 2.0 * x);
}

// A decaying sine added into the buffer from a start time; used for the ringing partials
// of struck metal and for the bubbles.
void addRing(Buffer& out, double start, double freq, double amp, double tau, double phase = 0.0) {
  const std::size_t first = static_cast<std::size_t>(start * RATE);
  const std::size_t last = std::min(out.size(), first + static_cast<std::size_t>(tau * 8.0 * RATE));
  for (std::size_t i = first; i < last; ++i) {
    const double t = timeOf(i - first);
    const double attack = std::min(1.0, t / 0.0015);
    out[i] += amp * attack * std::exp(-t / tau) * std::sin(2.0 * PI * freq * t + phase);
  }
}

// A short bright click of noise, the moment of a strike.
void addClick(Buffer& out, Noise& noise, double start, double amp, double length) {
  const std::size_t first = static_cast<std::size_t>(start * RATE);
  LowPass body(1500.0);
  for (std::size_t i = first; i < out.size() && timeOf(i - first) < length * 6.0; ++i) {
    const double t = timeOf(i - first);
    const double n = noise.next();
    out[i] += amp * std::exp(-t / length) * (n - body(n));
  }
}

// Takes the rumble's offset out, brings the loudest sample to 90 % of full scale and fades
// both ends so that the sound neither clicks at the start nor stops with a jump.
std::vector<std::int16_t> finish(Buffer sound, double fadeIn, double fadeOut) {
  double x1 = 0.0;
  double y1 = 0.0;
  for (double& s : sound) {  // DC blocker, about 15 Hz
    const double y = s - x1 + 0.996 * y1;
    x1 = s;
    y1 = y;
    s = y;
  }
  const std::size_t n = sound.size();
  for (std::size_t i = 0; i < n; ++i) {
    const double fromStart = timeOf(i) / fadeIn;
    const double toEnd = timeOf(n - 1 - i) / fadeOut;
    sound[i] *= smoothstep(fromStart) * smoothstep(toEnd);
  }
  double peak = 0.0;
  for (double s : sound) peak = std::max(peak, std::abs(s));
  const double gain = peak > 0.0 ? 0.9 * 32767.0 / peak : 0.0;
  std::vector<std::int16_t> samples(n);
  for (std::size_t i = 0; i < n; ++i) {
    const double v = std::clamp(std::round(sound[i] * gain), -32767.0, 32767.0);
    samples[i] = static_cast<std::int16_t>(v);
  }
  return samples;
}

// Waves running along the hull: low surging noise that swells, breaks into hissing foam
// and washes away, with a smaller second wave behind it.
std::vector<std::int16_t> billow() {
  Buffer out = silence(2.4);
  Noise noise(0x5EA5u);
  LowPass surge1(300.0), surge2(300.0);
  BandPass foam(2600.0, 0.6);
  LowPass foamSmooth(5000.0);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = timeOf(i);
    // The wave: builds for 0.8 s, breaks, washes out; the second follows at 1.3 s.
    auto wave = [](double t0, double rise, double fall, double tt) {
      if (tt < t0) return 0.0;
      const double x = tt - t0;
      return x < rise ? smoothstep(x / rise) : std::exp(-(x - rise) / fall);
    };
    const double swell = wave(0.0, 0.8, 0.45, t) + 0.55 * wave(1.25, 0.5, 0.35, t);
    const double wash = 1.0 + 0.15 * std::sin(2.0 * PI * 3.1 * t);
    const double cutoff = 220.0 + 900.0 * swell;
    surge1.set(cutoff);
    surge2.set(cutoff);
    const double n = noise.next();
    const double low = surge2(surge1(n)) * 3.0;
    // Foam hisses loudest just after each crest.
    const double crest = wave(0.75, 0.12, 0.35, t) + 0.5 * wave(1.7, 0.1, 0.25, t);
    const double hiss = foamSmooth(foam(n)) * crest;
    out[i] = (low * swell * wash) + 0.5 * hiss;
  }
  return finish(std::move(out), 0.05, 0.3);
}

// A shell glancing off armour: a hard strike, the plate ringing with inharmonic partials,
// and the whine of the shell flying off.
std::vector<std::int16_t> bound() {
  Buffer out = silence(1.3);
  Noise noise(0xB0u);
  addClick(out, noise, 0.0, 1.2, 0.003);
  const double base = 780.0;
  const double ratios[] = {1.0, 2.32, 3.87, 5.12, 6.93, 8.41};
  const double amps[] = {1.0, 0.7, 0.5, 0.35, 0.25, 0.15};
  const double taus[] = {0.42, 0.28, 0.2, 0.14, 0.1, 0.07};
  for (int k = 0; k < 6; ++k) {
    // Each partial as a slightly detuned pair so the plate beats as it rings.
    addRing(out, 0.0, base * ratios[k], 0.25 * amps[k], taus[k], k * 0.7);
    addRing(out, 0.0, base * ratios[k] * 1.0025, 0.2 * amps[k], taus[k] * 0.9, k * 1.3);
  }
  // The ricochet whine, falling in pitch as the shell flies away.
  double phase = 0.0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = timeOf(i) - 0.03;
    if (t < 0.0 || t > 0.7) continue;
    const double freq = 1300.0 + 1900.0 * std::exp(-t / 0.25);
    phase += 2.0 * PI * freq / RATE;
    const double env = smoothstep(t / 0.05) * std::exp(-t / 0.2) * smoothstep((0.7 - t) / 0.15);
    out[i] += 0.12 * env * std::sin(phase);
  }
  return finish(std::move(out), 0.001, 0.15);
}

// The blast of one gun: a burst of low noise and a thump whose pitch falls.
void addGunBlast(Buffer& out, Noise& noise, double start, double amp) {
  const std::size_t first = static_cast<std::size_t>(start * RATE);
  LowPass blast1(900.0), blast2(900.0), rumble1(140.0), rumble2(140.0);
  double phase = 0.0;
  for (std::size_t i = first; i < out.size(); ++i) {
    const double t = timeOf(i - first);
    const double attack = std::min(1.0, t / 0.002);
    blast1.set(250.0 + 1400.0 * std::exp(-t / 0.05));
    blast2.set(250.0 + 1400.0 * std::exp(-t / 0.05));
    const double n = noise.next();
    const double burst = blast2(blast1(n)) * 2.5 * std::exp(-t / 0.11);
    const double rumble = rumble2(rumble1(n)) * 6.0 * std::exp(-t / 0.6);
    const double freq = 36.0 + 44.0 * std::exp(-t / 0.07);
    phase += 2.0 * PI * freq / RATE;
    const double thump = std::sin(phase) * std::exp(-t / 0.3);
    out[i] += amp * attack * (burst + 0.9 * thump + rumble);
  }
}

// A salvo: three guns of a turret a few milliseconds apart, and the echo of the salvo rolling
// back from far away.
std::vector<std::int16_t> cannon() {
  Buffer dry = silence(2.2);
  Noise noise(0xCA11u);
  addGunBlast(dry, noise, 0.0, 1.0);
  addGunBlast(dry, noise, 0.028, 0.8);
  addGunBlast(dry, noise, 0.061, 0.7);
  Buffer out = dry;
  const std::size_t delay = static_cast<std::size_t>(0.55 * RATE);
  LowPass far1(380.0), far2(380.0);
  for (std::size_t i = delay; i < out.size(); ++i) out[i] += 0.45 * far2(far1(dry[i - delay]));
  return finish(std::move(out), 0.001, 0.35);
}

// A shell bursting inside a ship: the explosion, crackling fire and metal debris falling
// on deck.
std::vector<std::int16_t> crash() {
  Buffer out = silence(1.9);
  Noise noise(0xC4A5u);
  LowPass blast1(3000.0), blast2(3000.0);
  BandPass crackle(2200.0, 1.5);
  double phase = 0.0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = timeOf(i);
    const double attack = std::min(1.0, t / 0.003);
    const double cutoff = 350.0 + 3200.0 * std::exp(-t / 0.12);
    blast1.set(cutoff);
    blast2.set(cutoff);
    const double n = noise.next();
    const double blast = blast2(blast1(n)) * 2.2 * std::exp(-t / 0.28);
    const double freq = 42.0 + 60.0 * std::exp(-t / 0.05);
    phase += 2.0 * PI * freq / RATE;
    const double thump = std::sin(phase) * std::exp(-t / 0.25);
    // Crackle: sparse impulses, dense at first and thinning out.
    const double density = 0.03 * std::exp(-(t - 0.05) / 0.6);
    const double spark = (t > 0.05 && noise.between(0.0, 1.0) < density) ? noise.next() * 6.0 : 0.0;
    out[i] = attack * (blast + thump) + crackle(spark);
  }
  // Debris: small pieces of metal striking, fewer and quieter as time goes on.
  for (int k = 0; k < 16; ++k) {
    const double start = 0.12 + 1.3 * (k / 16.0) + noise.between(0.0, 0.06);
    const double amp = 0.16 * std::exp(-start / 0.7) * noise.between(0.5, 1.0);
    const double freq = noise.between(900.0, 3400.0);
    const double tau = noise.between(0.03, 0.09);
    addRing(out, start, freq, amp, tau);
    addRing(out, start, freq * 2.63, amp * 0.5, tau * 0.6);
    addClick(out, noise, start, amp * 2.0, 0.002);
  }
  return finish(std::move(out), 0.001, 0.3);
}

// The ship's bell struck twice, a bronze bell's inharmonic partials dying away slowly.
std::vector<std::int16_t> bell() {
  Buffer out = silence(2.8);
  Noise noise(0xBE11u);
  const double base = 540.0;
  const double ratios[] = {0.5, 1.0, 1.19, 1.56, 2.0, 2.51, 2.66, 3.01, 4.12};
  const double amps[] = {0.35, 0.8, 0.5, 0.25, 0.6, 0.25, 0.2, 0.15, 0.1};
  const double taus[] = {1.8, 1.3, 0.95, 0.75, 0.85, 0.5, 0.45, 0.35, 0.2};
  const double strikes[] = {0.0, 0.42};
  const double strength[] = {1.0, 0.85};
  for (int s = 0; s < 2; ++s) {
    addClick(out, noise, strikes[s], 0.4 * strength[s], 0.002);
    for (int k = 0; k < 9; ++k) {
      addRing(out, strikes[s], base * ratios[k], strength[s] * amps[k] * 0.3, taus[k], k * 0.9 + s);
      addRing(out, strikes[s], base * ratios[k] * 1.0018, strength[s] * amps[k] * 0.12, taus[k], k * 1.7);
    }
  }
  return finish(std::move(out), 0.001, 0.5);
}

// A ship going down: the hull groaning as it breaks, water rushing in, air bubbling up.
std::vector<std::int16_t> sinking() {
  Buffer out = silence(3.0);
  Noise noise(0x50A4u);
  BandPass groanBody(320.0, 1.2);
  LowPass water1(600.0), water2(600.0);
  double phase = 0.0;
  double jitter = 0.0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = timeOf(i);
    // Groan: a saw-like tone near 55 Hz bending slowly, rough with a little jitter.
    jitter = 0.999 * jitter + 0.02 * noise.next();
    const double freq = 52.0 + 16.0 * std::sin(2.0 * PI * 0.55 * t) + 7.0 * std::sin(2.0 * PI * 1.7 * t + 1.0) + 20.0 * jitter;
    phase += 2.0 * PI * freq / RATE;
    double saw = 0.0;
    for (int k = 1; k <= 8; ++k) saw += std::sin(k * phase) / k;
    const double groanEnv = smoothstep(t / 0.25) * (0.6 + 0.4 * std::sin(2.0 * PI * 0.9 * t)) * std::exp(-t / 1.6);
    const double groan = groanBody(saw) * 2.5 * groanEnv;
    // Rushing water rising and then closing over the hull.
    const double rush = smoothstep((t - 0.2) / 0.9) * std::exp(-std::max(0.0, t - 1.3) / 0.6);
    const double cut = 300.0 + 1100.0 * rush;
    water1.set(cut);
    water2.set(cut);
    const double water = water2(water1(noise.next())) * 2.2 * rush;
    out[i] = groan + water;
  }
  // Bubbles: short rising chirps, first a few and then many as the air escapes.
  for (int k = 0; k < 70; ++k) {
    const double start = 0.6 + 2.2 * std::sqrt(k / 70.0) + noise.between(0.0, 0.05);
    const double f0 = noise.between(280.0, 900.0);
    const double amp = noise.between(0.12, 0.3);
    const std::size_t first = static_cast<std::size_t>(start * RATE);
    double ph = 0.0;
    for (std::size_t i = first; i < out.size() && i < first + static_cast<std::size_t>(0.06 * RATE); ++i) {
      const double t = timeOf(i - first);
      ph += 2.0 * PI * f0 * (1.0 + 5.0 * t) / RATE;
      out[i] += amp * std::min(1.0, t / 0.002) * std::exp(-t / 0.014) * std::sin(ph);
    }
  }
  return finish(std::move(out), 0.02, 0.6);
}

void putU16(std::vector<std::uint8_t>& b, std::uint32_t v) {
  b.push_back(static_cast<std::uint8_t>(v & 0xFF));
  b.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

void putU32(std::vector<std::uint8_t>& b, std::uint32_t v) {
  putU16(b, v & 0xFFFF);
  putU16(b, v >> 16);
}

void putTag(std::vector<std::uint8_t>& b, std::string_view tag) { b.insert(b.end(), tag.begin(), tag.end()); }

}  // namespace

std::vector<generatedSound> generateSounds() {
  return {
      {"billow2.wav", billow()}, {"bound3.wav", bound()}, {"canon3.wav", cannon()},
      {"crash3.wav", crash()},   {"ship2.wav", bell()},   {"sunk2a.wav", sinking()},
  };
}

std::vector<std::uint8_t> waveFileBytes(const std::vector<std::int16_t>& samples) {
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::vector<std::uint8_t> b;
  b.reserve(44 + dataBytes);
  putTag(b, "RIFF");
  putU32(b, 36 + dataBytes);
  putTag(b, "WAVE");
  putTag(b, "fmt ");
  putU32(b, 16);
  putU16(b, 1);  // PCM
  putU16(b, 1);  // mono
  putU32(b, SOUND_RATE);
  putU32(b, SOUND_RATE * 2);  // bytes per second
  putU16(b, 2);               // bytes per sample frame
  putU16(b, 16);              // bits per sample
  putTag(b, "data");
  putU32(b, dataBytes);
  for (std::int16_t s : samples) putU16(b, static_cast<std::uint16_t>(s));
  return b;
}

bool writeSounds(const std::filesystem::path& dir, std::string* error) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  for (const generatedSound& sound : generateSounds()) {
    const std::filesystem::path file = dir / sound.fileName;
    const std::vector<std::uint8_t> bytes = waveFileBytes(sound.samples);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (out) out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
      if (error) *error = file.string() + ": 効果音ファイルを書き込めません";
      return false;
    }
  }
  return true;
}

}  // namespace volcane
