#include "core/sound_tables.h"

namespace {

constexpr std::int8_t kPulseHigh = 50;

constexpr std::array<Wave<kPulseWaveLength>, 4> BuildPulseWaves() {
  constexpr std::uint32_t kHighSteps[4] = {4, 8, 16, 24};
  std::array<Wave<kPulseWaveLength>, 4> waves{};
  for (std::uint32_t duty = 0; duty < 4; ++duty) {
    for (std::uint32_t i = 0; i < kHighSteps[duty]; ++i) waves[duty][i] = kPulseHigh;
  }
  return waves;
}

// 0 up to 30, down to -26, back up to -1.
constexpr Wave<kTriangleWaveLength> BuildTriangleWave() {
  Wave<kTriangleWaveLength> wave{};
  std::uint32_t i = 0;
  for (int v = 0; v <= 30; ++v) wave[i++] = static_cast<std::int8_t>(v);
  for (int v = 29; v >= -26; --v) wave[i++] = static_cast<std::int8_t>(v);
  for (int v = -25; v <= -1; ++v) wave[i++] = static_cast<std::int8_t>(v);
  return wave;
}

constexpr std::array<Wave<kVrc6PulseWaveLength>, 8> BuildVrc6PulseWaves() {
  std::array<Wave<kVrc6PulseWaveLength>, 8> waves{};
  for (std::uint32_t duty = 0; duty < 8; ++duty) {
    for (std::uint32_t i = 0; i < 2 * (duty + 1); ++i) waves[duty][i] = -1;
  }
  return waves;
}

static_assert(BuildTriangleWave()[30] == 30 && BuildTriangleWave()[86] == -26 && BuildTriangleWave()[111] == -1);

}  // namespace

const std::array<Wave<kPulseWaveLength>, 4> PulseWaves = BuildPulseWaves();
const Wave<kTriangleWaveLength> TriangleWave = BuildTriangleWave();
const std::array<Wave<kVrc6PulseWaveLength>, 8> Vrc6PulseWaves = BuildVrc6PulseWaves();
const Wave<kSawtoothWaveLength> SawtoothWave = {-1, -2, -3, 3, 2, 1, 0};

const std::array<std::uint32_t, 32> LengthTable = {
    3675, 92610, 7351, 736,   13965, 1471, 29400, 2206, 58801, 2941, 22050, 3676, 5146, 4411,  9556,  5146,
    4411, 5881,  8821, 6616,  17640, 7350, 35280, 8085, 70561, 8821, 26461, 9556, 5881, 10291, 11761, 11026,
};
const std::array<std::uint32_t, 16> NoisePeriodTable = {4,   8,   16,  32,  64,  96,   128,  160,
                                                        202, 254, 380, 508, 762, 1016, 2034, 4068};
const std::array<std::uint32_t, 16> DmcRateTable = {428, 380, 340, 320, 286, 254, 226, 214,
                                                    190, 160, 142, 128, 106, 84,  72,  54};
