#pragma once
// Rendering and measuring sound for the sound tests: pitch by zero
// crossings, loudness by RMS, the level of one frequency by a windowed DFT.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <vector>

#include "core/sound_unit.h"

using Samples = std::vector<std::int16_t>;

// `frames` frames from a frame source (RenderSoundFrame, PlayNsfFrame), joined.
inline Samples CollectFrames(int frames, void (*render)(std::int16_t* block) = RenderSoundFrame) {
  Samples out;
  std::vector<std::int16_t> block(kMaxSamplesPerFrame);
  for (int f = 0; f < frames; ++f) {
    render(block.data());
    out.insert(out.end(), block.begin(), block.begin() + SoundSamplesPerFrame());
  }
  return out;
}

inline double Mean(const Samples& s, std::size_t begin, std::size_t end) {
  double sum = 0;
  for (std::size_t i = begin; i < end; ++i) sum += s[i];
  return end > begin ? sum / static_cast<double>(end - begin) : 0;
}

// Root mean square around the window's own mean.
inline double Rms(const Samples& s, std::size_t begin, std::size_t end) {
  const double mean = Mean(s, begin, end);
  double sum = 0;
  for (std::size_t i = begin; i < end; ++i) sum += (s[i] - mean) * (s[i] - mean);
  return end > begin ? std::sqrt(sum / static_cast<double>(end - begin)) : 0;
}

// Fundamental frequency from the rising crossings of the window's mean.
inline double ZeroCrossingFrequency(const Samples& s, std::size_t begin, std::size_t end, double sampleRate) {
  const double mean = Mean(s, begin, end);
  double first = -1, last = -1;
  int crossings = 0;
  for (std::size_t i = begin + 1; i < end; ++i) {
    const double a = s[i - 1] - mean, b = s[i] - mean;
    if (a < 0 && b >= 0) {
      const double at = static_cast<double>(i - 1) + a / (a - b);
      if (first < 0) first = at;
      last = at;
      ++crossings;
    }
  }
  return crossings < 2 ? 0 : (crossings - 1) * sampleRate / (last - first);
}

// Amplitude of one frequency (Blackman-Harris window, normalised so a
// full-scale sine of amplitude A reads A).
inline double ToneAmplitude(const Samples& s, std::size_t begin, std::size_t end, double sampleRate, double hz) {
  const double pi = std::acos(-1.0);
  const std::size_t n = end - begin;
  double re = 0, im = 0, gain = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const double x = 2 * pi * static_cast<double>(i) / static_cast<double>(n - 1);
    const double w = 0.35875 - 0.48829 * std::cos(x) + 0.14128 * std::cos(2 * x) - 0.01168 * std::cos(3 * x);
    const double phase = 2 * pi * hz * static_cast<double>(i) / sampleRate;
    re += w * s[begin + i] * std::cos(phase);
    im += w * s[begin + i] * std::sin(phase);
    gain += w;
  }
  return 2 * std::sqrt(re * re + im * im) / gain;
}

// The console's delta rule, bit by bit from the least significant: +2 for
// a 1, -2 for a 0, held at 0 and 127. The levels after each change (a bit
// that changes nothing adds none).
inline std::vector<std::uint8_t> DeltaStaircase(std::uint8_t start, const std::vector<std::uint8_t>& bytes) {
  std::vector<std::uint8_t> levels;
  int level = start;
  for (std::uint8_t byte : bytes) {
    for (int bit = 0; bit < 8; ++bit) {
      const int next = ((byte >> bit) & 1) ? (level <= 125 ? level + 2 : level) : (level >= 2 ? level - 2 : level);
      if (next != level) levels.push_back(static_cast<std::uint8_t>(next));
      level = next;
    }
  }
  return levels;
}

inline double Decibels(double ratio) { return 20 * std::log10(ratio); }

// Frequency at which the signal repeats, for sounds without one clean
// crossing per period (short-mode noise, a step at the mean): the lag
// within a third of a period of k periods of `expected` (k as many as a
// third of the window holds) where the signal best matches itself,
// refined between samples. A pitch more than 0.3 / k off reads as that.
inline double RepeatFrequency(const Samples& s, std::size_t begin, std::size_t end, double sampleRate, double expected) {
  const double period = sampleRate / expected;
  const double periods = std::max(1.0, std::floor(static_cast<double>(end - begin) / 3 / period));
  const double mean = Mean(s, begin, end);
  auto match = [&](std::size_t lag) {
    double sum = 0;
    for (std::size_t i = begin; i + lag < end; ++i) sum += (s[i] - mean) * (s[i + lag] - mean);
    return sum / static_cast<double>(end - begin - lag);
  };
  const auto low = static_cast<std::size_t>((periods - 0.3) * period);
  const auto high = static_cast<std::size_t>((periods + 0.3) * period) + 1;
  std::size_t best = low;
  for (std::size_t lag = low; lag <= high; ++lag) {
    if (match(lag) > match(best)) best = lag;
  }
  const double a = match(best - 1), b = match(best), c = match(best + 1);
  const double offset = (a - 2 * b + c) == 0 ? 0 : 0.5 * (a - c) / (a - 2 * b + c);
  return sampleRate * periods / (static_cast<double>(best) + offset);
}
