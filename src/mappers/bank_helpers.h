#pragma once
// Bank choices shared by several latch boards.
#include <cstdint>

#include "core/cartridge.h"
#include "mappers/mapper_framework.h"

// The 8 KB bank `fromEnd` places before the end of the image (1 = the last
// bank); bank 0 when the image is smaller than that.
inline std::uint32_t Prg8KBankFromEnd(std::uint32_t fromEnd) {
  const std::uint32_t banks = Cart.PrgRomBanks16K * 2;
  return banks >= fromEnd ? banks - fromEnd : 0;
}

// Multicart PRG: 32 KB bank `bank32K`, or in 16 KB mode the lower or upper
// half of it shown at both 0x8000 and 0xC000.
inline void SetMulticartPrg(std::uint32_t bank32K, bool sixteenKMode, bool upperHalf) {
  if (sixteenKMode) {
    const std::uint32_t bank16K = bank32K * 2 + (upperHalf ? 1 : 0);
    SetPrg16K(0, bank16K);
    SetPrg16K(2, bank16K);
  } else {
    SetPrg32K(bank32K);
  }
}
