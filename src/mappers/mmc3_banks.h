#pragma once
// The MMC3 bank registers and the two routines that lay them out, shared by
// mapper 4 and the boards built around an MMC3 or a clone of it. A board
// changes where the chosen banks land through its wiring (outer bank bits,
// pattern RAM pages, a fixed PRG override).
#include <cstdint>

struct Mmc3Registers {
  std::uint8_t select = 0;   // bits 0-2 register, bit 6 PRG mode, bit 7 CHR mode
  std::uint8_t prg[2] = {};  // R6, R7: 8 KB banks
  std::uint8_t chr[6] = {};  // R0, R1: 2 KB banks in 1 KB units (even); R2-R5: 1 KB banks
};
extern Mmc3Registers Mmc3;

struct Mmc3Wiring {
  void (*mapPrg)(int window, std::uint32_t bank);  // 8 KB bank into window 0-3 (0x8000-0xE000)
  void (*mapChr)(int slot, std::uint32_t bank);    // 1 KB bank into pattern slot 0-7
  std::uint8_t chrModeBit;                         // select bit that swaps the pattern halves (0: none)
};
extern Mmc3Wiring Mmc3Board;

// The plain wiring: PRG ROM, and CHR ROM or pattern RAM (bank modulo 8).
void MapMmc3Prg(int window, std::uint32_t bank);
void MapMmc3Chr(int slot, std::uint32_t bank);
constexpr Mmc3Wiring kPlainMmc3Wiring = {MapMmc3Prg, MapMmc3Chr, 0x80};

bool HasChrRom();
// 1 KB CHR banks the data register reduces by: the CHR ROM's, or 8 of pattern RAM.
std::uint32_t Mmc3Chr1KBanks();

// An 8 KB PRG bank number reduced by the image's 8 KB bank count.
std::uint8_t ReducePrg8K(std::uint8_t value);

// Mode 0: R6, R7, then the last 16 KB; otherwise the second-to-last 8 KB,
// R7, R6, the last 8 KB.
void Mmc3UpdatePrg(std::uint32_t mode);
// Mode 0: R0, R1 (2 KB) at 0x0000-0x0FFF, R2-R5 at 0x1000-0x1FFF; otherwise
// the halves are swapped.
void Mmc3UpdateChr(std::uint32_t mode);
// Both, in the modes the select register holds.
void Mmc3UpdateBanks();

// The data register: stores `value` into register select & 7, reduced by
// the bank count (R0 and R1 rounded down to an even bank).
void Mmc3StoreBank(std::uint8_t value);
// The same for register `reg` (0-7), for boards that number them otherwise.
void Mmc3StoreBankRegister(int reg, std::uint8_t value);

// Power-on: select 0, R6 0, R7 1, R0-R5 0, 2, 4, 5, 6, 7 and the banks
// laid out (CHR only with CHR ROM; pattern RAM is made writable instead);
// the scanline counter and the frame reload in their hook slots, counter
// disabled.
void SetupMmc3(const Mmc3Wiring& wiring = kPlainMmc3Wiring);
