// Latch boards that reach past their bank registers: a bank number read
// from ROM, name tables copied from CHR ROM, the PPU data port override,
// and the RAM some boards keep beside their registers.
#include <cstdio>
#include <cstring>
#include <string>

#include "core/console_memory.h"
#include "core/memory_map.h"
#include "core/page_tables.h"
#include "core/ppu.h"
#include "mappers/latch_mapper_fixture.h"
#include "mappers/mapper_framework.h"

namespace {

using LatchMemoryTest = LatchMapperTest;

TEST_F(LatchMemoryTest, Mapper71TakesTheBankFromTheRomByteWritten) {
  Start({.mapper = 71, .chrBanks8K = 0});
  PrgRom[PrgPage[6].offset + 0x123] = 3;  // the byte the CPU reads at 0xC123
  PrgRom[PrgPage[4].offset + 0x123] = 5;  // at 0x8123: below 0xC000, no register
  for (std::uint8_t value : {0x00, 0x77, 0xFF}) {
    Apply({Write(0x8123, value)});
    EXPECT_EQ(PrgBanks()[0], 0) << "value " << int{value};
    Apply({Write(0xC123, value)});
    EXPECT_EQ(PrgBanks(), (std::array<int, 4>{6, 7, 14, 15})) << "value " << int{value};
    Apply({Write(0xC000)});  // ROM byte 14 (the marker of 8 KB bank 14): 14 mod 8 = 16 KB bank 6
    EXPECT_EQ(PrgBanks(), (std::array<int, 4>{12, 13, 14, 15}));
    SetPrg16K(0, 0);
  }
}

class NameTableCopyTest : public LatchMapperTest {
 protected:
  static bool NameTableHolds(int page, std::uint32_t chrBank1K) {
    return std::memcmp(PpuMemory + 0x2000 + page * 0x400, ChrRom + chrBank1K * 0x400, 0x400) == 0;
  }
  static bool NameTableBlank(int page) {
    static const std::uint8_t kZeros[0x400] = {};
    return std::memcmp(PpuMemory + 0x2000 + page * 0x400, kZeros, sizeof kZeros) == 0;
  }
};

TEST_F(NameTableCopyTest, Mapper68CopiesFromTheUpper128KOnlyWhileEnabled) {
  Start({.mapper = 68, .chrBanks8K = 32});  // 256 KB: 1 KB banks 0-255
  Apply({Write(0xC000, 5), Write(0xD000, 6)});
  EXPECT_TRUE(NameTableBlank(0));
  EXPECT_TRUE(NameTableBlank(1));

  Apply({Write(0xE000, 0x10), Write(0xC000, 5), Write(0xD000, 0x86)});
  EXPECT_TRUE(NameTableHolds(0, 0x80 + 5));
  EXPECT_TRUE(NameTableHolds(1, 0x86));
  EXPECT_EQ(PpuMemory[0x2000], 0x85);  // the bank's marker byte
  EXPECT_EQ(CurrentLayout(), Layout::kVertical);
  // Copied, not mapped: the name-table pages stay on PpuMemory.
  for (const MemoryPage& page : NameTablePage) EXPECT_EQ(page.source, kSourceMemory);

  Apply({Write(0xE000, 0x01), Write(0xC000, 9)});
  EXPECT_TRUE(NameTableHolds(0, 0x85));
}

TEST_F(NameTableCopyTest, Mapper68BankPastASmallImageWrapsInsideIt) {
  Start({.mapper = 68, .chrBanks8K = 16});  // 128 KB: nothing above 0x20000
  Apply({Write(0xE000, 0x10), Write(0xC000, 5), Write(0xD000, 0xFF)});
  EXPECT_TRUE(NameTableHolds(0, 5));
  EXPECT_TRUE(NameTableHolds(1, 127));
}

TEST_F(LatchMemoryTest, Mapper185DataPortOverride) {
  struct Trigger {
    std::uint16_t address;
    std::uint8_t value;
    int reads;  // what 0x2007 returns afterwards
  };
  static constexpr Trigger kStarts[] = {{0xFFA1, 0x42, 0x42}, {0xC020, 0x17, 0x17}, {0x8090, 0xE0, 0xE0},
                                        {0x805C, 0x00, 0x00}, {0x803F, 0x99, 0x99}, {0x8071, 0x99, 1},
                                        {0xB69E, 0x00, 60}};
  static constexpr std::uint16_t kEnds[] = {0xFFA2, 0xC021, 0x8091, 0x8072, 0x805D, 0x8040, 0xB69F};
  Start({.mapper = 185});
  EXPECT_EQ(Ppu.readOverride, -1);
  for (const Trigger& start : kStarts) {
    for (std::uint16_t end : kEnds) {
      Apply({Write(start.address, start.value), Write(0x8000, 0x33), Write(0xFFA0, 0x33)});
      for (int i = 0; i < 3; ++i) EXPECT_EQ(CpuRead(0x2007), start.reads) << std::hex << start.address;
      Apply({Write(end, 0x55)});
      EXPECT_EQ(Ppu.readOverride, -1) << std::hex << start.address << " ended by " << end;
      const std::uint8_t buffered = Ppu.readBuffer;
      EXPECT_EQ(CpuRead(0x2007), buffered);
    }
  }
}

struct RamCase {
  std::uint32_t mapper;
  std::uint16_t address;
  bool stored;  // the written byte reaches CpuMemory
};

class LatchRamTest : public LatchMapperTest, public ::testing::WithParamInterface<RamCase> {};

TEST_P(LatchRamTest, WriteReachesRamOrNot) {
  const RamCase& c = GetParam();
  Start({.mapper = c.mapper, .chrBanks8K = 1});
  CpuMemory[c.address] = 0x00;
  Apply({Write(c.address, 0x5A)});
  EXPECT_EQ(CpuMemory[c.address] == 0x5A, c.stored);
}

INSTANTIATE_TEST_SUITE_P(
    Boards, LatchRamTest,
    ::testing::Values(RamCase{34, 0x7000, true}, RamCase{34, 0x7FFC, true}, RamCase{34, 0x7FFD, false},
                      RamCase{34, 0x7FFF, false}, RamCase{34, 0x6000, true}, RamCase{80, 0x6000, true},
                      RamCase{80, 0x7EF0, true}, RamCase{80, 0x7EFF, true}, RamCase{82, 0x7000, true},
                      RamCase{82, 0x7EF6, true}, RamCase{82, 0x6FFF, true},
                      RamCase{80, 0x7F00, true}, RamCase{80, 0x7FFF, true}, RamCase{82, 0x7EFD, true},
                      RamCase{82, 0x7F06, true}, RamCase{82, 0x7FFF, true}, RamCase{246, 0x6003, false},
                      RamCase{246, 0x6007, false}, RamCase{246, 0x6800, true}, RamCase{246, 0x7FFF, true},
                      RamCase{258, 0x6100, false}, RamCase{258, 0x6000, true}, RamCase{258, 0x7FFF, true},
                      RamCase{242, 0x5000, true}, RamCase{66, 0x6000, false}, RamCase{86, 0x7000, false},
                      RamCase{87, 0x6000, false}, RamCase{101, 0x7FFF, false}, RamCase{122, 0x6000, false},
                      RamCase{184, 0x6000, false}, RamCase{2, 0x6000, true}),
    [](const ::testing::TestParamInfo<RamCase>& info) {
      char name[32];
      std::snprintf(name, sizeof name, "M%u_%04X", info.param.mapper, info.param.address);
      return std::string(name);
    });

TEST_F(LatchMemoryTest, Mapper255RegisterFileRepeatsEveryFourBytes) {
  Start({.mapper = 255});
  for (std::uint16_t address = 0x5800; address <= 0x5FFF; ++address) {
    ASSERT_EQ(CpuRead(address), (address & 1) ? 0x00 : 0x0F) << std::hex << address;
  }
  Apply({Write(0x5802, 0x33), Write(0x5FFB, 0x44)});
  for (std::uint16_t address = 0x5800; address <= 0x5FFF; ++address) {
    int expected = (address & 1) ? 0x00 : 0x0F;
    if (address <= 0x5FFB && (address & 3) == 2) expected = 0x33;
    if (address <= 0x5FFB && (address & 3) == 3) expected = 0x44;
    ASSERT_EQ(CpuRead(address), expected) << std::hex << address;
  }
  Apply({Write(0x5123, 0x66)});
  EXPECT_EQ(CpuRead(0x5123), 0x66);
}

}  // namespace
