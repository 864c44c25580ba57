#pragma once
// The console's 6502 (NMOS, decimal mode included), run in cycle-budgeted
// slices by the frame loop.
#include <cstdint>

struct CpuRegisters {
  std::uint8_t A = 0;
  std::uint8_t S = 0xFF;
  std::uint8_t X = 0;
  std::uint8_t Y = 0;
  std::uint8_t P = 0x22;
  std::uint16_t PC = 0;
};

// Authoritative between slices; the save state and the NSF player read and
// write it there.
extern CpuRegisters Cpu;

extern std::uint32_t TotalCycles;  // every instruction adds its cycles
extern std::uint32_t BreakRun;     // non-zero after an instruction: the slice ends

constexpr std::uint32_t kDefaultCyclesPerLine = 114;
extern std::uint32_t CyclesPerLine;  // CPU cycles per scanline (114; 118 for mapper 24)

// Run-time flag form of P: Z byte (0 when Z set, else 2), V byte, C byte,
// N byte (0x80 or 0).
struct UnpackedFlags {
  std::uint8_t z, v, c, n;
};
extern const UnpackedFlags FlagUnpackTable[256];

enum InterruptKind : int { kIrq = 1, kNmi = 2 };

// Runs at least one instruction; stops once the budget (signed 16-bit)
// went negative or BreakRun is set, and returns what is left of it.
int RunCpu(int budget);

// Interrupt entry between slices. Any kind but kNmi is an IRQ, ignored
// while P.I is set. Costs no cycles here; the frame loop charges them.
void RaiseInterrupt(int kind);

// Reset values; PC from the reset vector through the CPU read handlers.
void ResetCpu();
