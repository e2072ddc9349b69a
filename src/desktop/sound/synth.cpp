#include "desktop/sound/synth.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string>
#include <utility>

namespace pawnrise::sound {

namespace {

constexpr double kTau = 6.283185307179586;

// A mono buffer of floats, mixed freely and turned into stereo samples at the end.
struct Track {
  std::vector<float> s;
  explicit Track(double seconds) : s(static_cast<std::size_t>(seconds * kRate), 0.0f) {}
  void add(std::size_t i, double v) {
    if (i < s.size()) s[i] += static_cast<float>(v);
  }
};

// A small, fixed noise source: the same rattle every run.
struct Noise {
  std::uint32_t state = 0x1234567u;
  double next() {
    state = state * 1664525u + 1013904223u;
    return (state >> 8) / 8388608.0 - 1.0;
  }
};

double midi(double note) {
  return 440.0 * std::pow(2.0, (note - 69) / 12);
}

// A tone with a quick attack and an exponential fade; `partials` adds bell-like overtones.
void tone(Track& t, double start, double len, double freq, double gain, double decay,
          double partials = 0, double glide_to = 0) {
  std::size_t i0 = static_cast<std::size_t>(start * kRate);
  std::size_t n = static_cast<std::size_t>(len * kRate);
  double phase = 0, phase2 = 0;
  for (std::size_t i = 0; i < n; ++i) {
    double x = static_cast<double>(i) / kRate;
    double f = glide_to > 0 ? freq + (glide_to - freq) * (x / len) : freq;
    phase += kTau * f / kRate;
    phase2 += kTau * f * 2.01 / kRate;
    double env = std::min(1.0, x / 0.004) * std::exp(-x * decay);
    double tail = std::min(1.0, (len - x) / 0.01);  // no click at the end
    double v = std::sin(phase) + partials * std::sin(phase2) * std::exp(-x * decay * 1.5);
    t.add(i0 + i, v * env * tail * gain);
  }
}

// A burst of noise through a one-pole resonator: the knock of a die on a board.
void knock(Track& t, Noise& noise, double start, double freq, double gain) {
  std::size_t i0 = static_cast<std::size_t>(start * kRate);
  double y1 = 0, y2 = 0;
  double r = 0.985, w = kTau * freq / kRate;
  double a1 = 2 * r * std::cos(w), a2 = -r * r;
  std::size_t n = static_cast<std::size_t>(0.06 * kRate);
  for (std::size_t i = 0; i < n; ++i) {
    double x = static_cast<double>(i) / kRate;
    double in = noise.next() * std::exp(-x * 180);
    double y = in + a1 * y1 + a2 * y2;
    y2 = y1;
    y1 = y;
    t.add(i0 + i, y * gain * 0.12);
  }
}

Track die_roll() {
  Track t(0.55);
  Noise noise;
  // Knocks come faster and softer as the die settles, as a real throw does.
  double at = 0.0;
  for (int k = 0; k < 9; ++k) {
    knock(t, noise, at, 900 + (k * 397) % 700, 1.0 - k * 0.07);
    knock(t, noise, at + 0.004, 2300 + (k * 211) % 900, 0.5);
    at += 0.075 - k * 0.0055;
  }
  return t;
}

Track pin_step() {
  Track t(0.12);
  tone(t, 0, 0.12, 620, 0.55, 45, 0.3, 880);
  Noise noise;
  knock(t, noise, 0, 1800, 0.4);
  return t;
}

Track capture() {
  Track t(0.6);
  tone(t, 0, 0.45, 920, 0.45, 6, 0.5, 140);  // the falling "boing" of a pin sent home
  tone(t, 0.0, 0.25, 110, 0.6, 14);
  Noise noise;
  knock(t, noise, 0, 300, 1.2);
  return t;
}

Track click() {
  Track t(0.06);
  tone(t, 0, 0.05, 1900, 0.45, 120, 0.2);
  tone(t, 0, 0.05, 950, 0.25, 90);
  return t;
}

Track coin() {
  Track t(0.6);
  tone(t, 0, 0.1, midi(83), 0.35, 25, 0.6);  // B5 then E6: the classic pickup interval
  tone(t, 0.08, 0.5, midi(88), 0.4, 7, 0.6);
  return t;
}

Track victory() {
  Track t(2.0);
  const std::array<double, 4> up = {72, 76, 79, 84};  // C major arpeggio, then the chord
  for (std::size_t i = 0; i < up.size(); ++i) {
    tone(t, i * 0.12, 0.35, midi(up[i]), 0.28, 6, 0.4);
  }
  for (double n : {72.0, 76.0, 79.0, 84.0, 60.0}) tone(t, 0.5, 1.5, midi(n), 0.16, 2.2, 0.3);
  return t;
}

Track defeat() {
  Track t(1.4);
  const std::array<double, 3> down = {67, 63, 60};
  for (std::size_t i = 0; i < down.size(); ++i) {
    tone(t, i * 0.3, 0.6, midi(down[i]), 0.3, 4, 0.2);
  }
  tone(t, 0.9, 0.5, midi(48), 0.25, 5);
  return t;
}

// A pin reaching home: a bright rising fifth and its octave.
Track pin_home() {
  Track t(0.7);
  tone(t, 0, 0.25, midi(79), 0.3, 10, 0.5);
  tone(t, 0.1, 0.55, midi(86), 0.32, 6, 0.5);
  tone(t, 0.1, 0.55, midi(91), 0.12, 6);
  return t;
}

// The turn coming to a player: a soft two-note chime.
Track turn_start() {
  Track t(0.35);
  tone(t, 0, 0.18, midi(76), 0.22, 16, 0.3);
  tone(t, 0.09, 0.25, midi(81), 0.22, 12, 0.3);
  return t;
}

// A second going by at the end of a move: a short wooden tock.
Track tick() {
  Track t(0.08);
  tone(t, 0, 0.07, 1250, 0.35, 70, 0.1, 900);
  return t;
}

// A calm loop of sixteen seconds: soft pads over four chords, a slow bass and a plucked
// pentatonic melody. Every note ends inside the loop, so it repeats without a seam.
Track music() {
  constexpr double kBar = 4.0;
  Track t(4 * kBar);
  const std::array<std::array<double, 3>, 4> chords = {
      {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}}};  // C  Am  F  G
  for (std::size_t c = 0; c < chords.size(); ++c) {
    double start = c * kBar;
    for (double n : chords[c]) {
      std::size_t i0 = static_cast<std::size_t>(start * kRate);
      std::size_t len = static_cast<std::size_t>(kBar * kRate);
      double f = midi(n), p1 = 0, p2 = 0;
      for (std::size_t i = 0; i < len; ++i) {
        double x = static_cast<double>(i) / kRate;
        p1 += kTau * f / kRate;
        p2 += kTau * f * 1.003 / kRate;  // a slight detune makes the pad breathe
        double env = std::sin(M_PI * x / kBar);
        t.add(i0 + i, (std::sin(p1) + std::sin(p2)) * env * 0.045);
      }
    }
    tone(t, start, kBar * 0.9, midi(chords[c][0] - 24), 0.22, 0.9);
    tone(t, start + kBar / 2, kBar * 0.45, midi(chords[c][0] - 12), 0.12, 1.5);
  }
  const std::array<int, 16> melody = {76, 79, 81, 79, 76, 72, 74, 76,
                                      72, 69, 67, 69, 74, 72, 71, 67};
  for (std::size_t i = 0; i < melody.size(); ++i) {
    tone(t, i * 1.0 + 0.02, 0.95, midi(melody[i]), 0.10, 3.5, 0.35);
  }
  return t;
}

// How loud a clip is made: its peak at 0.9, never clipped; quiet clips stay quiet.
double norm_of(const Track& t) {
  float peak = 0.0001f;
  for (float v : t.s) peak = std::max(peak, std::abs(v));
  return peak > 0.9f ? 0.9 / peak : 1.0;
}

// The left and right samples of frame i.
std::pair<std::int16_t, std::int16_t> frame_of(const Track& t, std::size_t i, double norm,
                                               double pan_spread) {
  double v = t.s[i] * norm;
  // A tiny delay between the ears widens the music without a reverb.
  std::size_t j = i >= kDelay ? i - kDelay : 0;
  double r = pan_spread > 0 ? (v * (1 - pan_spread) + t.s[j] * norm * pan_spread) : v;
  return {static_cast<std::int16_t>(std::clamp(v, -1.0, 1.0) * 32767),
          static_cast<std::int16_t>(std::clamp(r, -1.0, 1.0) * 32767)};
}

Pcm to_stereo(const Track& t, double pan_spread) {
  const double norm = norm_of(t);
  Pcm out(t.s.size() * 2);
  for (std::size_t i = 0; i < t.s.size(); ++i) {
    const auto [l, r] = frame_of(t, i, norm, pan_spread);
    out[i * 2] = l;
    out[i * 2 + 1] = r;
  }
  return out;
}

Samples to_samples(const Track& t, double pan_spread) {
  const double norm = norm_of(t);
  Samples out;
  out.left.resize(t.s.size());
  for (std::size_t i = 0; i < t.s.size(); ++i) out.left[i] = frame_of(t, i, norm, pan_spread).first;
  if (pan_spread <= 0) return out;
  out.spread = pan_spread;
  out.nibbles.assign((t.s.size() + 1) / 2, 0);
  for (std::size_t i = 0; i < t.s.size(); ++i) {
    const int off = frame_of(t, i, norm, pan_spread).second - out.guess(i);
    if (off < -8 || off > 7) {
      // Not this clip: its right channel is kept whole.
      out.nibbles.clear();
      out.right.resize(t.s.size());
      for (std::size_t k = 0; k < t.s.size(); ++k)
        out.right[k] = frame_of(t, k, norm, pan_spread).second;
      return out;
    }
    out.nibbles[i / 2] |= static_cast<std::uint8_t>((off & 0xF) << (i % 2 * 4));
  }
  return out;
}

// Each clip's sound and how wide it is heard.
std::pair<Track, double> made(Clip clip) {
  switch (clip) {
    case Clip::DieRoll:
      return {die_roll(), 0};
    case Clip::PinStep:
      return {pin_step(), 0};
    case Clip::Capture:
      return {capture(), 0};
    case Clip::Click:
      return {click(), 0};
    case Clip::Coin:
      return {coin(), 0};
    case Clip::Victory:
      return {victory(), 0.3};
    case Clip::Defeat:
      return {defeat(), 0.3};
    case Clip::Music:
      return {music(), 0.4};
    case Clip::PinHome:
      return {pin_home(), 0.2};
    case Clip::TurnStart:
      return {turn_start(), 0};
    case Clip::Tick:
      return {tick(), 0};
  }
  return {Track(0), 0};
}

}  // namespace

std::int16_t Samples::guess(std::size_t i) const {
  const std::size_t j = i >= kDelay ? i - kDelay : 0;
  return static_cast<std::int16_t>(std::lround(left[i] * (1 - spread) + left[j] * spread));
}

std::size_t Samples::bytes() const {
  return left.size() * sizeof(std::int16_t) + nibbles.size() + right.size() * sizeof(std::int16_t);
}

Pcm synthesize(Clip clip) {
  const auto [track, spread] = made(clip);
  return to_stereo(track, spread);
}

Samples samples_of(Clip clip) {
  const auto [track, spread] = made(clip);
  return to_samples(track, spread);
}

std::optional<Clip> clip_for(std::string_view name) {
  std::string n(name);
  std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return std::tolower(c); });
  auto has = [&n](std::initializer_list<const char*> words) {
    return std::any_of(words.begin(), words.end(),
                       [&n](const char* w) { return n.find(w) != std::string::npos; });
  };
  // Order matters: "coin_click" is a coin, "dice_music" would be music.
  if (has({"music", "theme", "bgm", "background"})) return Clip::Music;
  if (has({"tick", "timer"})) return Clip::Tick;
  if (has({"turn_start", "your_turn"})) return Clip::TurnStart;
  if (has({"pin_home", "reached_home", "finish"})) return Clip::PinHome;
  if (has({"lose", "defeat", "fail"})) return Clip::Defeat;
  if (has({"win", "victory", "cheer", "celebrat", "applause", "trophy"})) return Clip::Victory;
  if (has({"coin", "reward", "cash", "prize", "bonus", "gift", "daily", "star"})) return Clip::Coin;
  if (has({"kill", "capture", "cut", "hit"})) return Clip::Capture;
  if (has({"dice", "roll"})) return Clip::DieRoll;
  if (has({"jump", "step", "move", "pin", "token"})) return Clip::PinStep;
  if (has({"click", "button", "tap", "pop", "ui", "spin", "wheel", "tick", "chat", "emoji",
           "message"}))
    return Clip::Click;
  return std::nullopt;
}

}  // namespace pawnrise::sound
