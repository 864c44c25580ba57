#include "core/sound_mix.h"

#include <cmath>

#include "core/sound_tables.h"

namespace {

constexpr double kPulseLevelsPerStep = 500;  // wave 50 x volume step 10
constexpr double kTndScale = 4294967296.0;   // 2^32

// The console's curves, in its units: pulse steps 0-30 and the weighted
// triangle/noise/delta sum.
double PulseCurve(double steps) { return 95.88 * steps / (8128.0 + 100.0 * steps); }
double TndCurve(double sum) { return 159.79 * sum / (1.0 + 100.0 * sum); }

// The triangle's wave runs from -26 (its lowest step) to 30; the voice
// level 0 sits 26 x 250 level units above the bottom.
constexpr double kTriangleRest = 26.0 * kTriangleVolume * kTriangleMixWeight;

const double kOutputScale = 7500.0 / PulseCurve(15.0);
const double kSilence = TndCurve(kTriangleRest / kTndScale);

}  // namespace

MixGroup VoiceMixGroup(int voice) {
  if (voice < 2) return kMixPulse;
  return voice < 6 ? kMixTnd : kMixLinear;
}

std::int32_t VoiceMixWeight(int voice) {
  switch (voice) {
    case 2:
      return kTriangleMixWeight;
    case 3:
      return kNoiseMixWeight;
    case 4:
    case 5:
      return kCounterMixWeight;
    default:
      return kPulseMixWeight;
  }
}

double ConsoleMixLevel(double pulseSum, double tndSum) {
  return kOutputScale *
         (PulseCurve(pulseSum / kPulseLevelsPerStep) + TndCurve((tndSum + kTriangleRest) / kTndScale) - kSilence);
}

std::int64_t MixLevel(const std::array<std::int64_t, kMixGroups>& sums) {
  const double level = ConsoleMixLevel(static_cast<double>(sums[kMixPulse]), static_cast<double>(sums[kMixTnd])) +
                       static_cast<double>(sums[kMixLinear]);
  return std::llround(level * kMixLevelUnits);
}
