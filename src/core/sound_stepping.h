#pragma once
// Steps voices through a stretch of the frame and hands their level
// changes to the step synthesizer. The caller holds Sound.lock.
#include <cstdint>

#include "core/sound_state.h"

// Notes a change of the voice's output to `level` at sample + phase, for
// the voice's mix group.
inline void EmitLevel(Voice& v, std::uint32_t sample, std::uint32_t phase, std::int32_t level) {
  if (level == v.emitted) return;
  Sound.mixSteps.push_back({sample, phase, v.group, (level - v.emitted) * v.weight});
  v.emitted = level;
}

// Samples [first, last) of the frame for one voice of the table.
void RenderVoice(int voice, std::uint32_t first, std::uint32_t last);
