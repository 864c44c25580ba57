#include "mappers/mmc3_state.h"

#include "mappers/mapper_framework.h"
#include "mappers/mmc3_banks.h"

namespace {

// Byte positions inside the 13-byte bank part.
constexpr int kSelectByte = 0;
constexpr int kPrgBytes = 1;  // R6, R7, two unused
constexpr int kChrBytes = 5;  // R0-R5, two unused

void SaveMmc3BanksBlock(StateWriter& out) { WriteMmc3Banks(out); }

// A block cut short changes nothing.
void LoadMmc3BanksBlock(StateReader& in) {
  const Mmc3BankSnapshot banks = ReadMmc3Banks(in);
  if (!in.failed()) RestoreMmc3Banks(banks);
}

}  // namespace

void InstallMmc3BanksState() {
  MapperSaveState = SaveMmc3BanksBlock;
  MapperLoadState = LoadMmc3BanksBlock;
}

void WriteCounterState(StateWriter& out) {
  out.U32(IrqEnable);
  out.U32(IrqCounter);
  out.U32(IrqLatch);
}

CounterSnapshot ReadCounterState(StateReader& in) {
  CounterSnapshot snapshot;
  snapshot.enable = in.U32();
  snapshot.counter = in.U32();
  snapshot.latch = in.U32();
  return snapshot;
}

void RestoreCounterState(const CounterSnapshot& snapshot) {
  IrqEnable = snapshot.enable;
  IrqCounter = snapshot.counter;
  IrqLatch = snapshot.latch;
}

void WriteMmc3Banks(StateWriter& out) {
  std::array<std::uint8_t, 13> bytes{};
  bytes[kSelectByte] = Mmc3.select;
  for (int i = 0; i < 2; ++i) bytes[kPrgBytes + i] = Mmc3.prg[i];
  for (int i = 0; i < 6; ++i) bytes[kChrBytes + i] = Mmc3.chr[i];
  out.Bytes(bytes.data(), bytes.size());
}

Mmc3BankSnapshot ReadMmc3Banks(StateReader& in) {
  Mmc3BankSnapshot snapshot;
  in.Bytes(snapshot.bytes.data(), snapshot.bytes.size());
  return snapshot;
}

void RestoreMmc3Banks(const Mmc3BankSnapshot& snapshot) {
  Mmc3.select = snapshot.bytes[kSelectByte];
  for (int i = 0; i < 2; ++i) Mmc3.prg[i] = snapshot.bytes[kPrgBytes + i];
  for (int i = 0; i < 6; ++i) Mmc3.chr[i] = snapshot.bytes[kChrBytes + i];
}
