#pragma once
// The delta channel's register side ($4010-$4013 and $4015 bit 4): sample
// fetching, the bytes-remaining count behind $4015 bit 4 and the 7-bit
// counter, run cycle by cycle on the CPU's thread. Every change of the
// counter is queued for the voices as an event at its cycle.
#include <cstdint>

#include "core/sound_state.h"

// Runs the output unit up to (and including) `cycle`.
void RunDeltaUntil(std::uint64_t cycle);

// $4010-$4013 at `cycle` (the unit has run up to it).
void WriteDeltaRegister(int index, std::uint8_t value, std::uint64_t cycle);
// $4015 bit 4 at `cycle`: set starts the sample if none is left to fetch,
// clear lets the byte in hand play out and fetches nothing more.
void EnableDelta(bool enable, std::uint64_t cycle);
// Whether sample bytes are left to fetch ($4015 bit 4).
inline bool DeltaBytesRemaining() { return Sound.cpu.delta.bytesRemaining != 0; }

// Power-on state, the output unit's first step `period` cycles after `cycle`.
void ResetDelta(std::uint64_t cycle);
