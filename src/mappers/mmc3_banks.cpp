#include "mappers/mmc3_banks.h"

#include "core/cartridge.h"
#include "core/mapper_hooks.h"
#include "mappers/bank_helpers.h"
#include "mappers/mapper_framework.h"
#include "mappers/mmc3_counter.h"

Mmc3Registers Mmc3;
Mmc3Wiring Mmc3Board = kPlainMmc3Wiring;

bool HasChrRom() { return Cart.ChrRomBanks8K != 0; }

std::uint32_t Mmc3Chr1KBanks() { return HasChrRom() ? Cart.ChrRomBanks8K * 8 : 8; }

std::uint8_t ReducePrg8K(std::uint8_t value) {
  const std::uint32_t banks = Cart.PrgRomBanks16K * 2;
  return static_cast<std::uint8_t>(banks != 0 ? value % banks : 0);
}

void MapMmc3Prg(int window, std::uint32_t bank) { SetPrg8K(window, bank); }

void MapMmc3Chr(int slot, std::uint32_t bank) {
  if (HasChrRom()) {
    SetChr1K(slot, bank);
  } else {
    SetChrRamPage(slot, bank);
  }
}

void Mmc3UpdatePrg(std::uint32_t mode) {
  const std::uint32_t secondToLast = Prg8KBankFromEnd(2);
  Mmc3Board.mapPrg(0, mode == 0 ? Mmc3.prg[0] : secondToLast);
  Mmc3Board.mapPrg(1, Mmc3.prg[1]);
  Mmc3Board.mapPrg(2, mode == 0 ? secondToLast : Mmc3.prg[0]);
  Mmc3Board.mapPrg(3, Prg8KBankFromEnd(1));
}

void Mmc3UpdateChr(std::uint32_t mode) {
  const int twoK = mode == 0 ? 0 : 4;  // first slot of R0 and R1
  const int oneK = 4 - twoK;           // first slot of R2-R5
  for (int r = 0; r < 2; ++r) {
    Mmc3Board.mapChr(twoK + 2 * r, Mmc3.chr[r]);
    Mmc3Board.mapChr(twoK + 2 * r + 1, Mmc3.chr[r] + 1u);
  }
  for (int r = 2; r < 6; ++r) Mmc3Board.mapChr(oneK + r - 2, Mmc3.chr[r]);
}

void Mmc3UpdateBanks() {
  Mmc3UpdatePrg(Mmc3.select & 0x40);
  Mmc3UpdateChr(Mmc3.select & Mmc3Board.chrModeBit);
}

void Mmc3StoreBank(std::uint8_t value) { Mmc3StoreBankRegister(Mmc3.select & 7, value); }

void Mmc3StoreBankRegister(int reg, std::uint8_t value) {
  if (reg < 2) {
    Mmc3.chr[reg] = static_cast<std::uint8_t>((value % Mmc3Chr1KBanks()) >> 1 << 1);
  } else if (reg < 6) {
    Mmc3.chr[reg] = static_cast<std::uint8_t>(value % Mmc3Chr1KBanks());
  } else {
    Mmc3.prg[reg - 6] = ReducePrg8K(value);
  }
}

void SetupMmc3(const Mmc3Wiring& wiring) {
  Mmc3Board = wiring;
  Mmc3 = Mmc3Registers{.select = 0, .prg = {0, 1}, .chr = {0, 2, 4, 5, 6, 7}};
  Mmc3UpdatePrg(0);
  if (HasChrRom()) {
    Mmc3UpdateChr(0);
  } else {
    ChrRamWritable = 1;
  }
  IrqEnable = 0;
  MapperVisibleLineHook = Mmc3CountLine;
  MapperFrameHook = Mmc3ReloadCounter;
}
