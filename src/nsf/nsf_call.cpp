#include "nsf/nsf_call.h"

#include "core/console_memory.h"
#include "core/cpu.h"

namespace {

constexpr int kSliceCycles = 30000;  // RunCpu's budget is a signed 16-bit count
constexpr std::uint16_t kTrapEnd = kNsfTrapAddress + 3;

bool trapHit = false;
std::uint8_t entryS = 0xFF;  // S when the routine was entered

// STA kNsfTrapAddress; JMP kNsfTrapAddress
void PlaceTrap() {
  const std::uint8_t low = kNsfTrapAddress & 0xFF, high = kNsfTrapAddress >> 8;
  const std::uint8_t code[6] = {0x8D, low, high, 0x4C, low, high};
  for (int i = 0; i < 6; ++i) CpuMemory[kNsfTrapAddress + i] = code[i];
}

void Push(std::uint8_t value) { CpuMemory[0x100 + Cpu.S--] = value; }

}  // namespace

bool NsfTrapWrite(std::uint16_t address) {
  if (address != kNsfTrapAddress) return false;
  trapHit = true;
  BreakRun = 1;
  return true;
}

void BeginRoutine() {
  PlaceTrap();
  entryS = Cpu.S;
  // The return address RTS expects: one before the trap.
  constexpr std::uint16_t kReturn = kNsfTrapAddress - 1;
  Push(kReturn >> 8);
  Push(kReturn & 0xFF);
}

bool RunRoutine(std::uint64_t cycles) {
  std::uint64_t spent = 0;
  bool returned = false;
  while (!returned && spent < cycles) {
    trapHit = false;
    BreakRun = 0;
    const std::uint64_t left = cycles - spent;
    const int slice = left < kSliceCycles ? static_cast<int>(left) : kSliceCycles;
    const int unused = RunCpu(slice);
    spent += static_cast<std::uint64_t>(slice - unused);
    // A stray write to the trap address from the routine itself does not count.
    returned = trapHit && Cpu.PC == kTrapEnd;
  }
  BreakRun = 0;
  if (returned) Cpu.S = entryS;
  return returned;
}

bool CallRoutine(std::uint64_t cycleLimit) {
  BeginRoutine();
  return RunRoutine(cycleLimit);
}
