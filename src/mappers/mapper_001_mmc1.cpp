// Mapper 1: four serial registers, each loaded one bit per write over five
// writes (control, CHR 0, CHR 1, PRG), and a 256 KB PRG block chosen
// through the CHR registers' bit 4 on images over 256 KB.
#include <array>

#include "core/cartridge.h"
#include "mappers/mapper_framework.h"
#include "mappers/mapper_registry.h"
#include "mappers/register_block.h"

namespace {

// The state block in its order: six unused bytes, the last 16 KB bank set
// up at power-on, one unused byte, the four shift registers, the modes, the
// PRG block and CHR bit 4s, the four bit counts, the last PRG value.
enum : int {
  kSetupLastBank = 6,
  kShift = 8,
  kPrgSlot = 12,  // 1: 0x8000 switches, 0xC000 fixed; 0: the other way round
  kPrg16K,        // 1: 16 KB PRG mode; 0: 32 KB
  kChr4K,         // 1: two 4 KB CHR banks; 0: one 8 KB bank
  kPrgBlock,      // 256 KB block of images over 256 KB
  kChr0Bit4,
  kChr1Bit4,
  kCount = 18,
  kLastPrg = 22,
  kBlockSize = 23,
};
std::array<std::uint8_t, kBlockSize> mmc1;

constexpr int kSerialBits = 5;
constexpr std::uint32_t kBlockBanks = 16;  // 16 KB banks in a 256 KB block

bool OverBlock() { return Cart.PrgRomBanks16K > kBlockBanks; }
bool OverTwoBlocks() { return Cart.PrgRomBanks16K > 2 * kBlockBanks; }
std::uint32_t BlockBase() { return kBlockBanks * mmc1[kPrgBlock]; }
bool ChrIsRom() { return Cart.ChrRomBanks8K != 0; }
std::uint32_t Prg16KBanks() { return Cart.PrgRomBanks16K != 0 ? Cart.PrgRomBanks16K : 1; }

// Pattern slots first..first+3 onto CHR RAM table 0 or 1.
void MapChrRamTable(int firstSlot, std::uint32_t table) {
  for (int i = 0; i < 4; ++i) SetChrRamPage(firstSlot + i, table * 4 + i);
}

// 32 KB from 16 KB bank `first`; each half is reduced on its own so an odd
// first bank still maps inside the image.
void MapPrg32K(std::uint32_t first) {
  SetPrg16K(0, first);
  SetPrg16K(2, first + 1);
}

void CommitControl(std::uint8_t r) {
  static constexpr void (*kLayouts[4])() = {SetMirrorSingleLow, SetMirrorSingleHigh, SetMirrorVertical,
                                            SetMirrorHorizontal};
  kLayouts[r & 3]();
  mmc1[kPrgSlot] = (r >> 2) & 1;
  mmc1[kPrg16K] = (r >> 3) & 1;
  mmc1[kChr4K] = (r >> 4) & 1;
}

void CommitChr0(std::uint8_t r) {
  mmc1[kChr0Bit4] = (r >> 4) & 1;
  if (ChrIsRom()) {
    SetChr4K(0, r);
    // 8 KB mode starts at the 4 KB bank as written (the low bit is kept);
    // the upper half wraps to bank 0 past the last bank.
    if (!mmc1[kChr4K]) SetChr4K(4, r % (Cart.ChrRomBanks8K * 2) + 1);
  } else if (mmc1[kChr4K]) {
    MapChrRamTable(0, r & 1);
  } else {
    MapChrRamTable(0, 0);
    MapChrRamTable(4, 1);
  }
  if (!OverBlock()) return;
  if (!OverTwoBlocks()) {
    mmc1[kPrgBlock] = mmc1[kChr0Bit4];
  } else if (mmc1[kChr4K]) {
    mmc1[kPrgBlock] = 2 * mmc1[kChr1Bit4] + mmc1[kChr0Bit4];
  } else {
    mmc1[kPrgBlock] = 3 * mmc1[kChr0Bit4];
  }
  SetPrg16K(0, (mmc1[kLastPrg] & 15) + BlockBase());
  SetPrg16K(2, BlockBase() + kBlockBanks - 1);
}

void CommitChr1(std::uint8_t r) {
  if (mmc1[kChr4K]) {
    if (ChrIsRom()) {
      SetChr4K(4, r);
    } else {
      MapChrRamTable(4, r & 1);
    }
  }
  if (!OverTwoBlocks()) return;
  mmc1[kChr1Bit4] = (r >> 4) & 1;
  if (mmc1[kChr4K]) mmc1[kPrgBlock] = 2 * mmc1[kChr1Bit4] + mmc1[kChr0Bit4];
}

void CommitPrg(std::uint8_t r) {
  const std::uint32_t p = r & 15;
  mmc1[kLastPrg] = static_cast<std::uint8_t>(p);
  if (!mmc1[kPrg16K]) {
    MapPrg32K(OverBlock() ? (r & 14) + BlockBase() : (r % Prg16KBanks()) & 14);
  } else if (OverBlock()) {
    const bool switchLow = mmc1[kPrgSlot] != 0;
    SetPrg16K(switchLow ? 0 : 2, p + BlockBase());
    SetPrg16K(switchLow ? 2 : 0, BlockBase() + (switchLow ? kBlockBanks - 1 : 0));
  } else if (mmc1[kPrgSlot]) {
    SetPrg16K(0, p);
    SetPrg16K(2, Prg16KBanks() - 1);
  } else {
    SetPrg16K(2, p);
    SetPrg16K(0, 0);
  }
}

void WriteMmc1(std::uint16_t address, std::uint8_t value) {
  if (value & 0x80) {
    mmc1[kPrgSlot] = 1;
    mmc1[kPrg16K] = 1;
    for (int w = 0; w < 4; ++w) mmc1[kShift + w] = mmc1[kCount + w] = 0;
    return;
  }
  const int w = (address >> 13) & 3;
  std::uint8_t& count = mmc1[kCount + w];
  std::uint8_t& shift = mmc1[kShift + w];
  if (count >= kSerialBits) return;  // only a loaded state can leave it there
  shift = static_cast<std::uint8_t>((shift >> 1) | ((value & 1) << 4));
  if (++count < kSerialBits) return;
  const std::uint8_t r = shift;
  shift = count = 0;
  static constexpr void (*kCommit[4])(std::uint8_t) = {CommitControl, CommitChr0, CommitChr1, CommitPrg};
  kCommit[w](r);
}

}  // namespace

void SetupMapperMmc1() {
  InstallRegisterBlock<mmc1>();
  // Images over 256 KB start in the first 256 KB block.
  const std::uint32_t lastBank = OverBlock() ? kBlockBanks - 1 : Cart.PrgRomBanks16K - 1;
  if (OverBlock()) SetPrg16K(2, lastBank);
  MapDefaultChr();
  InstallCartridgeWriteHandler(WriteMmc1);
  WriteMmc1(0x8000, 0x80);
  mmc1[kChr4K] = 1;
  mmc1[kSetupLastBank] = mmc1[kLastPrg] = static_cast<std::uint8_t>(lastBank);
}
