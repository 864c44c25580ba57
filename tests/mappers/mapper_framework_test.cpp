#include <gtest/gtest.h>

#include <set>

#include "core/cartridge.h"
#include "core/console_memory.h"
#include "core/memory_map.h"
#include "mappers/disk_bios.h"
#include "mappers/mapper_framework.h"
#include "session/game_session.h"
#include "session/power_on.h"
#include "support/ines_image.h"

namespace {

TEST(MapperFramework, SupportsExactlyTheListedNumbers) {
  std::set<std::uint32_t> expected = {0,   1,   2,   3,   4,   7,   8,   9,   10,  11,  15,  16,  18,  19,  21,
                                      22,  23,  24,  25,  26,  32,  33,  34,  40,  82,  83,  97,  101, 112, 113,
                                      114, 115, 117, 118, 119, 122, 180, 184, 185, 187, 225, 227, 228, 248, 249,
                                      250, 251, 252, 254, 255, 256, 257, 258};
  for (std::uint32_t n = 64; n <= 80; ++n) expected.insert(n);
  for (std::uint32_t n = 85; n <= 95; ++n) expected.insert(n);
  for (std::uint32_t n = 240; n <= 246; ++n) expected.insert(n);
  DiskBios.clear();
  int supported = 0;
  for (std::uint32_t n = 0; n < 4096; ++n) {
    EXPECT_EQ(IsMapperSupported(n), expected.count(n) == 1) << n;
    supported += IsMapperSupported(n);
  }
  EXPECT_EQ(supported, 88);  // 20 waits for the disk BIOS
  DiskBios.assign(kDiskBiosSize, 0);
  EXPECT_TRUE(IsMapperSupported(20));
  DiskBios.clear();
}

class BankTest : public ::testing::Test {
 protected:
  void Load(std::uint8_t prgBanks16K, std::uint8_t chrBanks8K) {
    ASSERT_TRUE(LoadGame(session, dir.Write("bank.nes", MakeInesImage({.prgBanks16K = prgBanks16K, .chrBanks8K = chrBanks8K}))));
    PowerOn(session);
  }
  void TearDown() override { FreeGame(session); }
  // The first byte of each 8 KB PRG bank / 1 KB CHR bank holds its number.
  static int PrgBankAt(std::uint16_t address) { return CpuRead(address); }
  static int ChrBankAt(int slot) { return ChrPage[slot].pointer[0]; }
  TempDir dir;
  GameSession session;
};

TEST_F(BankTest, SixteenKilobyteImageAppearsTwice) {
  Load(1, 1);
  for (int offset : {0x0000, 0x0123, 0x3FFF}) EXPECT_EQ(CpuRead(0x8000 + offset), CpuRead(0xC000 + offset));
}

TEST_F(BankTest, BankNumbersAreReducedByRemainder) {
  Load(8, 4);  // 128 KB PRG, 32 KB CHR
  SetPrg16K(0, 0x1F);
  EXPECT_EQ(PrgBankAt(0x8000), 14);  // 16 KB bank 7 = 8 KB banks 14, 15
  EXPECT_EQ(PrgBankAt(0xA000), 15);
  SetPrg8K(3, 17);
  EXPECT_EQ(PrgBankAt(0xE000), 1);
  SetPrg32K(5);
  EXPECT_EQ(PrgBankAt(0x8000), 4);
  EXPECT_EQ(PrgBankAt(0xE000), 7);
  SetChr1K(5, 33);
  EXPECT_EQ(ChrBankAt(5), 1);
  SetChr4K(4, 9);
  EXPECT_EQ(ChrBankAt(4), 4);
  EXPECT_EQ(ChrBankAt(7), 7);
  SetChr8K(6);
  EXPECT_EQ(ChrBankAt(0), 16);
}

TEST_F(BankTest, NonPowerOfTwoImagesUseEveryBank) {
  Load(3, 3);  // 48 KB PRG, 24 KB CHR
  SetPrg16K(0, 4);
  EXPECT_EQ(PrgBankAt(0x8000), 2);  // 4 mod 3 = 1 -> 8 KB bank 2
  SetChr2K(2, 13);                  // 13 mod 12 = 1
  EXPECT_EQ(ChrBankAt(2), 2);
  EXPECT_EQ(ChrBankAt(3), 3);
  EXPECT_EQ(LastPrg8KOffset(), 5u * 0x2000);
}

TEST_F(BankTest, PatternRamImagesIgnoreChrSwitches) {
  Load(1, 0);
  EXPECT_EQ(ChrRamWritable, 1u);
  const std::uint8_t* before = ChrPage[0].pointer;
  SetChr1K(0, 3);
  EXPECT_EQ(ChrPage[0].pointer, before);
  SetChrRamPage(0, 9);
  EXPECT_EQ(ChrPage[0].pointer, PpuMemory + 0x400);
}

TEST_F(BankTest, PagesComeBackFromOffsetAndSource) {
  Load(8, 4);
  SetPrg8K(0, 5);
  SetChr1K(3, 11);
  SetMirrorSingleHigh();
  MemoryPage prg[8], chr[8], names[4];
  std::copy(std::begin(PrgPage), std::end(PrgPage), prg);
  std::copy(std::begin(ChrPage), std::end(ChrPage), chr);
  std::copy(std::begin(NameTablePage), std::end(NameTablePage), names);
  const int readBack = PrgBankAt(0x8000);

  SetPrg8K(0, 1);
  SetChr1K(3, 2);
  SetMirrorVertical();
  // Restore only the (offset, source) pairs, as a state load does.
  for (int i = 0; i < 8; ++i) PrgPage[i] = {nullptr, prg[i].offset, prg[i].source};
  for (int i = 0; i < 8; ++i) ChrPage[i] = {nullptr, chr[i].offset, chr[i].source};
  for (int i = 0; i < 4; ++i) NameTablePage[i] = {nullptr, names[i].offset, names[i].source};
  RefreshPageTables();
  EXPECT_EQ(PrgBankAt(0x8000), readBack);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(ChrPage[i].pointer, chr[i].pointer);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(NameTablePage[i].pointer, names[i].pointer);
}

TEST_F(BankTest, MirroringFromTheHeader) {
  struct Case {
    std::uint8_t flags6;
    std::uint32_t pages[4];
  };
  const Case cases[] = {{0x00, {0x2000, 0x2000, 0x2400, 0x2400}}, {0x01, {0x2000, 0x2400, 0x2000, 0x2400}}};
  for (const Case& c : cases) {
    ASSERT_TRUE(LoadGame(session, dir.Write("mirror.nes", MakeInesImage({.flags6 = c.flags6}))));
    PowerOn(session);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(NameTablePage[i].pointer, PpuMemory + c.pages[i]) << int(c.flags6) << " " << i;
    FreeGame(session);
  }
}

}  // namespace
