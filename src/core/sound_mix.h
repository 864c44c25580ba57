#pragma once
// The console mixes its channels in two groups whose outputs are not
// linear in the channel levels: the two pulses share one curve, the
// triangle, noise and delta channel another; the expansion chips' voices
// add linearly. Each voice's level changes are weighted into its group's
// sum, and the mix of the three sums is what the synthesizer makes into
// a band-limited signal: a staircase, stepping wherever a voice steps.
#include <array>
#include <cstdint>

enum MixGroup : std::uint8_t { kMixPulse, kMixTnd, kMixLinear, kMixGroups };

// A voice's level change: at sample + phase / kStepPhases, the group's sum
// moves by delta.
struct MixStep {
  std::uint32_t sample;
  std::uint32_t phase;
  MixGroup group;
  std::int32_t delta;
};

// Weights from voice levels to the group sums. Pulse voices enter the pulse
// group as they are (500 level units per step of the 4-bit volume). The
// triangle, noise and delta counter enter the other group as
// 2^32 x (triangle / 8227 + noise / 12241 + counter / 22638), the three in
// the console's own units (0-15, 0-15, 0-127): a triangle level unit is
// 15 / (56 x 250) of a step, a noise level unit 1/500.
constexpr std::int32_t kPulseMixWeight = 1;
constexpr std::int32_t kTriangleMixWeight = 559;
constexpr std::int32_t kNoiseMixWeight = 702;
constexpr std::int32_t kCounterMixWeight = 189726;

// The mix is handed to the synthesizer in whole 1/256ths of an output
// unit, so its running sum stays exact.
constexpr std::int64_t kMixLevelUnits = 256;

// The group and weight of voice `voice` (0-13).
MixGroup VoiceMixGroup(int voice);
std::int32_t VoiceMixWeight(int voice);

// Output level of the console's channels for group sums as above, scaled
// so a lone pulse at volume 15 swings 7500, and 0 when every channel rests
// at 0 (the triangle at the bottom of its wave).
double ConsoleMixLevel(double pulseSum, double tndSum);

// The whole mix (console channels and expansion voices) in kMixLevelUnits.
std::int64_t MixLevel(const std::array<std::int64_t, kMixGroups>& sums);
