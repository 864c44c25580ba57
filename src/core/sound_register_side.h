#pragma once
// The register side's clock and what it runs: note lengths, the delta
// channel and the $4015 status bits, advanced to the CPU's current cycle
// before every access. The CPU's thread only.
#include <cstdint>

// The sound unit's CPU time now.
std::uint64_t CurrentSoundCycle();

// Runs lengths and the delta channel up to `cycle`, updates the status
// byte and hands the events so far to the voices.
void AdvanceRegisterSide(std::uint64_t cycle);

// The register side's part of a write to $4000-$4015 at `cycle`.
void RegisterSideWrite(int index, std::uint8_t value, std::uint64_t cycle);

// Back to power-on, the clock at 0 (ResetSound: the output starts with it).
void RestartRegisterSide();
