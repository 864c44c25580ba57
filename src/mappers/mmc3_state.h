#pragma once
// Save-state blocks of the MMC3-type boards. Mapper 4's block is 25 bytes:
// select; R6, R7 and two unused bytes; R0-R5 and two unused bytes;
// IrqEnable, IrqCounter, IrqLatch (4 bytes each). A board with registers
// of its own appends them as bytes; a board with its own bank registers
// writes those bytes and then the counter's three registers.
#include <array>
#include <cstdint>
#include <type_traits>

#include "core/mapper_hooks.h"
#include "core/state_stream.h"

// What a block holds, read in full before anything changes.
struct CounterSnapshot {
  std::uint32_t enable = 0;
  std::uint32_t counter = 0;
  std::uint32_t latch = 0;
};
void WriteCounterState(StateWriter& out);
CounterSnapshot ReadCounterState(StateReader& in);
void RestoreCounterState(const CounterSnapshot& snapshot);

void WriteMmc3Banks(StateWriter& out);  // the 13 bytes of select and bank registers
struct Mmc3BankSnapshot {
  std::array<std::uint8_t, 13> bytes{};
};
Mmc3BankSnapshot ReadMmc3Banks(StateReader& in);
void RestoreMmc3Banks(const Mmc3BankSnapshot& snapshot);

// A board without registers of its own.
inline std::array<std::uint8_t, 0> NoBoardRegisters;

// Mapper 4's 25 bytes, then the board's `Extra` bytes.
template <auto& Extra>
void SaveMmc3Block(StateWriter& out) {
  WriteMmc3Banks(out);
  WriteCounterState(out);
  if constexpr (Extra.size() != 0) out.Bytes(Extra.data(), Extra.size());
}

// A block cut short changes nothing.
template <auto& Extra>
void LoadMmc3Block(StateReader& in) {
  const Mmc3BankSnapshot banks = ReadMmc3Banks(in);
  const CounterSnapshot counter = ReadCounterState(in);
  std::remove_reference_t<decltype(Extra)> extra{};
  if constexpr (Extra.size() != 0) in.Bytes(extra.data(), extra.size());
  if (in.failed()) return;
  RestoreMmc3Banks(banks);
  RestoreCounterState(counter);
  Extra = extra;
}

// The board's own registers `Own`, then the counter's three registers.
template <auto& Own>
void SaveOwnBanksBlock(StateWriter& out) {
  out.Bytes(Own.data(), Own.size());
  WriteCounterState(out);
}

template <auto& Own>
void LoadOwnBanksBlock(StateReader& in) {
  std::remove_reference_t<decltype(Own)> own{};
  in.Bytes(own.data(), own.size());
  const CounterSnapshot counter = ReadCounterState(in);
  if (in.failed()) return;
  Own = own;
  RestoreCounterState(counter);
}

// Zeroes the board's extra registers and fills the two state hooks.
template <auto& Extra = NoBoardRegisters>
void InstallMmc3State() {
  Extra.fill(0);
  MapperSaveState = SaveMmc3Block<Extra>;
  MapperLoadState = LoadMmc3Block<Extra>;
}

// A board with the MMC3's bank registers and no scanline counter: the
// 13 bytes of select and bank registers alone.
void InstallMmc3BanksState();

template <auto& Own>
void InstallOwnBanksState() {
  Own.fill(0);
  MapperSaveState = SaveOwnBanksBlock<Own>;
  MapperLoadState = LoadOwnBanksBlock<Own>;
}
