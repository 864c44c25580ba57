#pragma once
// Runs an NSF routine (init or play) to completion on the CPU core: the
// routine's final RTS returns into a trap that ends the run. The registers
// in Cpu are the routine's entry values; on return A, X, Y and P hold what
// the routine left and S is back at its entry value.
#include <cstdint>

// Where the trap lives in the player's memory, in the I/O page beside the
// sound registers, which tunes do not load code into.
constexpr std::uint16_t kNsfTrapAddress = 0x4FF0;

// Console time a routine may take before it is given up: ten seconds for
// init (some decompress their data), half a second for play (which
// normally takes a few thousand cycles).
constexpr std::uint64_t kInitCycleLimit = 17'897'730;
constexpr std::uint64_t kPlayCycleLimit = 894'886;

// True when the routine returned within cycleLimit CPU cycles; false when
// it was cut off.
bool CallRoutine(std::uint64_t cycleLimit);

// The same in parts: BeginRoutine prepares the call (trap and return
// address), RunRoutine runs it on for up to `cycles` more CPU cycles and
// is true once it has returned; it may be called again while false.
void BeginRoutine();
bool RunRoutine(std::uint64_t cycles);

// The trap's write; the player's I/O write handler passes it on. True when
// the write was the trap's.
bool NsfTrapWrite(std::uint16_t address);
