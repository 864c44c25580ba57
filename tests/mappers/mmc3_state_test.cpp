// Save-state blocks of mapper 4 and the MMC3-type boards: the byte layout,
// the round trip through StateWriter/StateReader, and what a loaded block
// does to the writes that follow it.
#include <string>

#include "core/console_memory.h"
#include "core/page_tables.h"
#include "core/ppu.h"
#include "mappers/mapper_framework.h"
#include "mappers/mmc3_fixture.h"
#include "session/power_on.h"
#include "session/state_files.h"

namespace {

void AppendU32(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

struct Counter {
  std::uint32_t enable = 0;
  std::uint32_t counter = 0;
  std::uint32_t latch = 0;
};

// Mapper 4's 25 bytes, then the board's own.
std::vector<std::uint8_t> Mmc3Block(std::uint8_t select, std::array<std::uint8_t, 2> prg,
                                    std::array<std::uint8_t, 6> chr, Counter irq = {},
                                    std::vector<std::uint8_t> extra = {}) {
  std::vector<std::uint8_t> bytes = {select, prg[0], prg[1], 0, 0};
  bytes.insert(bytes.end(), chr.begin(), chr.end());
  bytes.insert(bytes.end(), {0, 0});
  AppendU32(bytes, irq.enable);
  AppendU32(bytes, irq.counter);
  AppendU32(bytes, irq.latch);
  bytes.insert(bytes.end(), extra.begin(), extra.end());
  return bytes;
}

constexpr std::array<std::uint8_t, 2> kPrg = {0, 1};
constexpr std::array<std::uint8_t, 6> kChr = {0, 2, 4, 5, 6, 7};

// Mapper 64's own registers (select, 1 KB mode, registers 0-15), then the
// counter's three.
std::vector<std::uint8_t> RamboBlock(std::uint8_t select, std::uint8_t chr1K, std::uint8_t r6, std::uint8_t r15,
                                     Counter irq = {}) {
  std::vector<std::uint8_t> bytes = {select, chr1K, 0, 2, 4, 5, 6, 7, r6, 1, 1, 3, 0, 0, 0, 0, 0, r15};
  AppendU32(bytes, irq.enable);
  AppendU32(bytes, irq.counter);
  AppendU32(bytes, irq.latch);
  return bytes;
}

struct StateCase {
  const char* name;
  Cartridge cartridge;
  std::vector<std::uint8_t> powerOnBlock;
  std::vector<BusEvent> events;  // registers to save
  std::vector<std::uint8_t> block;
  std::vector<BusEvent> change;  // registers changed after the save
  bool patternMemoryFollows = false;  // the board's whole pattern memory ends the block
};

// The block a case expects after its registers: the board's pattern memory
// follows them where it keeps one.
std::vector<std::uint8_t> Expected(const StateCase& c, std::vector<std::uint8_t> registers) {
  if (c.patternMemoryFollows) registers.insert(registers.end(), ChrRom, ChrRom + ChrRomBufferSize);
  return registers;
}
void PrintTo(const StateCase& c, std::ostream* out) { *out << c.name; }

const StateCase kCases[] = {
    {"M4_BanksAndCounter", {.mapper = 4}, Mmc3Block(0, kPrg, kChr),
     Join({Bank(0x46, 3), Bank(0x82, 9), {Write(0xC000, 5), Write(0xC001, 7), Write(0xE001)}}),
     Mmc3Block(0x82, {3, 1}, {0, 2, 9, 5, 6, 7}, {1, 5, 7}), Join({Bank(6, 5), {Write(0xE000)}})},
    {"M256_AsMapper4", {.mapper = 256}, Mmc3Block(0, kPrg, kChr), Bank(0x46, 3), Mmc3Block(0x46, {3, 1}, kChr),
     Bank(6, 5)},
    {"M64_OwnRegisters", {.mapper = 64}, RamboBlock(0, 0, 0, 14),
     Join({Bank(0x2F, 9), {Write(0xC800, 4), Write(0xE801)}}), RamboBlock(0x0F, 1, 0, 9, {1, 4, 0}), Bank(0x06, 2)},
    {"M74_Banks", {.mapper = 74}, Mmc3Block(0, kPrg, kChr), Bank(0, 8), Mmc3Block(0, kPrg, {8, 2, 4, 5, 6, 7}),
     Bank(0, 10)},
    {"M114_OuterRegisters", {.mapper = 114}, Mmc3Block(0, kPrg, kChr, {}, {0, 0}),
     Join({{Write(0x6000, 0x83), Write(0x6001, 1)}, Bank(4, 3, 0xA000, 0xC000)}),
     Mmc3Block(6, {3, 1}, kChr, {}, {0x83, 1}), {Write(0x6000, 0)}},
    {"M115_OuterRegisters", {.mapper = 115}, Mmc3Block(0, kPrg, kChr, {}, {0, 0}),
     {Write(0x6000, 0x82), Write(0x6001, 1), Write(0xC001, 3)}, Mmc3Block(0, kPrg, kChr, {0, 3, 3}, {0x82, 1}),
     {Write(0x6000, 0)}},
    {"M118_Banks", {.mapper = 118}, Mmc3Block(0, kPrg, kChr), Bank(2, 0x85), Mmc3Block(2, kPrg, {0, 2, 5, 5, 6, 7}),
     Bank(2, 3)},
    {"M119_Counter", {.mapper = 119}, Mmc3Block(0, kPrg, kChr), {Write(0xC001, 6)}, Mmc3Block(0, kPrg, kChr, {0, 6, 6}),
     {Write(0xC000, 1)}},
    {"M187_OverrideProtectionAnd8003", {.mapper = 187}, Mmc3Block(0, kPrg, kChr, {}, {0, 0, 0}),
     {Write(0x5000, 0xE0), Write(0x5080, 2), Write(0x8003, 0x28)}, Mmc3Block(0, kPrg, kChr, {}, {0xE0, 0x42, 0x28}),
     {Write(0x5080, 3)}},
    {"M248_PrgPair", {.mapper = 248}, Mmc3Block(0, kPrg, kChr), {Write(0x6000, 0x8E)}, Mmc3Block(0, {12, 13}, kChr),
     {Write(0x6000, 0)}},
    {"M249_Scramble", {.mapper = 249}, Mmc3Block(0, kPrg, kChr, {}, {0}), Join({{Write(0x5000, 2)}, Bank(2, 0x0C)}),
     Mmc3Block(2, kPrg, {0, 2, 36, 5, 6, 7}, {}, {1}), {Write(0x5000, 0)}},
    {"M250_Banks", {.mapper = 250}, Mmc3Block(0, kPrg, kChr), {Write(0x8046), Write(0x8003)},
     Mmc3Block(0x46, {3, 1}, kChr), {Write(0x8006)}},
    {"M251_OuterRegisters", {.mapper = 251}, Mmc3Block(0, kPrg, kChr, {}, {0, 0, 0, 0, 0, 0}),
     {Write(0xA001, 0x80), Write(0x6000, 0x10), Write(0x6000, 0x04)},
     Mmc3Block(0, kPrg, kChr, {}, {0x10, 0x04, 0, 0, 2, 1}), {Write(0x6000, 0x0F)}, true},
    {"M254_Lock", {.mapper = 254}, Mmc3Block(0, kPrg, kChr, {}, {0, 0}), {Write(0xA001, 0x80)},
     Mmc3Block(0, kPrg, kChr, {}, {1, 1}), {Write(0xA001, 0x80)}},
    {"M257_OuterBankAndProtection", {.mapper = 257}, Mmc3Block(0, kPrg, kChr, {}, {0, 0}),
     {Write(0x5180, 0x80), Write(0x5000, 2)}, Mmc3Block(0, kPrg, kChr, {}, {1, 2}), {Write(0x5000, 3)}},
};

class Mmc3StateTest : public MmcBoardTest, public ::testing::WithParamInterface<StateCase> {
 protected:
  void SetUp() override {
    StartBoard(GetParam().cartridge);
    ASSERT_NE(MapperSaveState, nullptr);
    ASSERT_NE(MapperLoadState, nullptr);
  }
};

TEST_P(Mmc3StateTest, BlockHoldsTheRegistersInOrder) {
  EXPECT_EQ(SaveBlock(), Expected(GetParam(), GetParam().powerOnBlock));
  Apply(GetParam().events);
  EXPECT_EQ(SaveBlock(), Expected(GetParam(), GetParam().block));
}

TEST_P(Mmc3StateTest, PowerOnClearsTheRegisters) {
  Apply(GetParam().events);
  PowerOn(session);
  EXPECT_EQ(SaveBlock(), Expected(GetParam(), GetParam().powerOnBlock));
}

TEST_P(Mmc3StateTest, LoadBringsTheRegistersBack) { ExpectSavedBlockLoadsBack(GetParam().events, GetParam().change); }

TEST_P(Mmc3StateTest, ShortBlockChangesNothing) { ExpectShortBlockChangesNothing(GetParam().events, GetParam().change); }

INSTANTIATE_TEST_SUITE_P(Boards, Mmc3StateTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<StateCase>& info) { return std::string(info.param.name); });

// What a loaded block does to the writes that follow it.
using Mmc3StateBehaviourTest = MmcBoardTest;

TEST_F(Mmc3StateBehaviourTest, Mapper4SelectLaysOutTheLoadedBanks) {
  Start({.mapper = 4});
  Apply(Bank(6, 3));
  const std::vector<std::uint8_t> saved = SaveBlock();
  Apply(Bank(6, 5));
  LoadBlock(saved);
  Apply({Write(0x8000, 0x40)});
  EXPECT_EQ(PrgBanks(), (std::array<int, 4>{14, 1, 3, 15}));
}

TEST_F(Mmc3StateBehaviourTest, Mapper4CounterRunsOnFromTheLoadedValues) {
  Start({.mapper = 4});
  Apply({Write(0xC000, 3), Write(0xC001, 7), Write(0xE001)});
  const std::vector<std::uint8_t> saved = SaveBlock();
  Apply({Write(0xC000, 0), Write(0xE000)});
  LoadBlock(saved);
  EXPECT_EQ(IrqLines(20), (std::vector<int>{3, 11, 19}));
}

TEST_F(Mmc3StateBehaviourTest, Mapper115OverrideHoldsAfterTheLoad) {
  Start({.mapper = 115});
  Apply({Write(0x6000, 0x82)});
  const std::vector<std::uint8_t> saved = SaveBlock();
  Apply({Write(0x6000, 0x00)});
  LoadBlock(saved);
  Apply(Bank(6, 3));
  EXPECT_EQ(PrgBanks(), (std::array<int, 4>{4, 5, 4, 5}));
}

TEST_F(Mmc3StateBehaviourTest, Mapper251NextOuterRegisterComesBack) {
  StartBoard({.mapper = 251});
  Apply({Write(0xA001, 0x80), Write(0x6000, 0x10)});
  const std::vector<std::uint8_t> saved = SaveBlock();
  Apply({Write(0xA001, 0x80)});
  LoadBlock(saved);
  Apply({Write(0x6000, 0x04)});  // the PRG OR register, second in turn
  EXPECT_EQ(PrgBanks(), (std::array<int, 4>{4, 5, 14, 15}));
}

// Mapper 251's 2 MB of pattern memory is writable: writes read back, also
// on a page the outer registers moved far into it, and a state brings them
// back.
TEST_F(Mmc3StateBehaviourTest, Mapper251PatternWritesReadBackAndComeBackWithAState) {
  StartBoard({.mapper = 251});
  Apply({Write(0xA001, 0x80), Write(0x6000, 0xA5), Write(0x6000, 0), Write(0x6000, 0xF0), Write(0xA001, 0)});
  const std::uint32_t farPage = ChrPage[7].offset / 0x400;
  ASSERT_GT(farPage, 0x700u) << "CHR OR bits 8-11 reach into the upper megabyte";
  WriteVideoMemory(0x0005, 0xAB);
  WriteVideoMemory(0x1C07, 0xCD);
  EXPECT_EQ(ReadVideoMemory(0x0005), 0xAB);
  EXPECT_EQ(ReadVideoMemory(0x1C07), 0xCD);

  const std::string file = (dir.path() / "multicart.rts").string();
  ASSERT_TRUE(SaveState(file));
  WriteVideoMemory(0x0005, 0x11);
  WriteVideoMemory(0x1C07, 0x22);
  Apply({Write(0xA001, 0x80), Write(0x6000, 0)});  // the CHR OR register moves page 7 elsewhere
  ASSERT_EQ(LoadState(file), StateFileLoad::kLoaded);
  EXPECT_EQ(ChrPage[7].offset / 0x400, farPage);
  EXPECT_EQ(ReadVideoMemory(0x0005), 0xAB);
  EXPECT_EQ(ReadVideoMemory(0x1C07), 0xCD);
}

// Blocks written before the pattern memory was kept end after the outer
// registers; they still load, and leave the pattern memory as it is.
TEST_F(Mmc3StateBehaviourTest, Mapper251RegistersOnlyBlockStillLoads) {
  StartBoard({.mapper = 251});
  Apply({Write(0xA001, 0x80), Write(0x6000, 0x10)});
  std::vector<std::uint8_t> registersOnly = SaveBlock();
  registersOnly.resize(Mmc3Block(0, kPrg, kChr, {}, {0, 0, 0, 0, 0, 0}).size());
  WriteVideoMemory(0x0400, 0x77);
  Apply({Write(0x6000, 0x04)});
  EXPECT_FALSE(LoadBlock(registersOnly));
  const std::vector<std::uint8_t> after = SaveBlock();
  EXPECT_EQ(std::vector<std::uint8_t>(after.begin(), after.begin() + static_cast<std::ptrdiff_t>(registersOnly.size())),
            registersOnly);
  EXPECT_EQ(ReadVideoMemory(0x0400), 0x77);
}

}  // namespace
