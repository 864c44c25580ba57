#pragma once
// Constant waveforms, lookup tables and clocks of the sound unit. Waveform
// values are signed steps; times voice volume they reach about 7500 per
// channel before the mix scales each channel to the console's loudness.
#include <array>
#include <cstddef>
#include <cstdint>

constexpr std::uint32_t kPulseWaveLength = 32;
constexpr std::uint32_t kTriangleWaveLength = 112;
constexpr std::uint32_t kNoiseWaveLength = 2;
constexpr std::uint32_t kVrc6PulseWaveLength = 32;
constexpr std::uint32_t kSawtoothWaveLength = 7;

template <std::size_t N>
using Wave = std::array<std::int8_t, N>;

extern const std::array<Wave<kPulseWaveLength>, 4> PulseWaves;  // by duty 0-3
extern const Wave<kTriangleWaveLength> TriangleWave;
extern const std::array<Wave<kVrc6PulseWaveLength>, 8> Vrc6PulseWaves;  // by duty 0-7
extern const Wave<kSawtoothWaveLength> SawtoothWave;

// Note lengths in samples at 44100 per second, by bits 3-7 of a channel's
// fourth register.
extern const std::array<std::uint32_t, 32> LengthTable;
// CPU cycles between two steps of the noise generator, by $400E bits 0-3.
extern const std::array<std::uint32_t, 16> NoisePeriodTable;
// CPU cycles per bit of a delta sample, by $4010 bits 0-3.
extern const std::array<std::uint32_t, 16> DmcRateTable;

// The console's CPU clock; every timer of the sound unit divides it.
constexpr std::uint64_t kCpuHz = 1789773;

// Voice frequencies are waveform steps per second in 1/65536 units, so a
// divider's period + 1 keeps its pitch to a small fraction of a cent.
using Frequency = std::uint64_t;
constexpr std::uint32_t kFrequencyFractionBits = 16;

// A 32-step pulse table runs through once per 16 x (period + 1) cycles
// (the console's pulses and the VRC6's), the 112-step triangle once per
// 32 x (period + 1), the 7-step VRC6 sawtooth once per 14 x (period + 1).
constexpr Frequency PulseFrequency(std::uint32_t period) { return (2 * kCpuHz << kFrequencyFractionBits) / (period + 1); }
constexpr Frequency TriangleFrequency(std::uint32_t period) {
  return (7 * kCpuHz << (kFrequencyFractionBits - 1)) / (period + 1);
}
constexpr Frequency SawtoothFrequency(std::uint32_t period) {
  return (kCpuHz << (kFrequencyFractionBits - 1)) / (period + 1);
}
inline Frequency NoiseFrequency(std::uint32_t periodIndex) {
  return (kCpuHz << kFrequencyFractionBits) / NoisePeriodTable[periodIndex & 15];
}
// Namco 163: each active channel is updated once per 15 x channels cycles
// and moves by f / 65536 wave samples.
constexpr Frequency NamcoFrequency(std::uint32_t f, std::uint32_t channels) { return f * kCpuHz / (15ull * channels); }

// Voice volumes of the console's channels.
constexpr std::int32_t kPulseVolumeStep = 10;   // per step of the 4-bit volume
constexpr std::int32_t kNoiseVolumeStep = 500;  // per step of the 4-bit volume
constexpr std::int32_t kTriangleVolume = 250;
