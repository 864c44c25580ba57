// Save-state blocks of the counter-interrupt boards: their size and field
// order, the round trip, and what a loaded block does next.
#include <cstdint>
#include <string>
#include <vector>

#include "core/console_memory.h"
#include "core/mapper_hooks.h"
#include "core/memory_map.h"
#include "core/page_tables.h"
#include "core/save_state.h"
#include "core/sound_unit.h"
#include "mappers/latch_mapper_fixture.h"
#include "mappers/mmc3_fixture.h"  // SaveBlock, LoadBlock
#include "session/power_on.h"

namespace {

std::uint32_t Field(const std::vector<std::uint8_t>& block, std::size_t offset, int width) {
  std::uint32_t value = 0;
  for (int i = width - 1; i >= 0; --i) value = (value << 8) | block.at(offset + i);
  return value;
}

struct Expected {
  std::size_t offset;
  int width;  // 4 or 1 bytes
  std::uint32_t value;
};
constexpr Expected W(std::size_t word, std::uint32_t value) { return {word * 4, 4, value}; }
constexpr Expected B(std::size_t offset, std::uint32_t value) { return {offset, 1, value}; }

struct StateCase {
  std::string name;
  Cartridge cartridge;
  std::vector<BusEvent> events;
  std::size_t size;
  std::vector<Expected> fields;
  std::vector<BusEvent> change;  // registers changed after the save
};
void PrintTo(const StateCase& c, std::ostream* out) { *out << c.name; }

const StateCase kCases[] = {
    {"M16", {.mapper = 16},
     {Write(0x800B, 0x56), Write(0x800C, 0x01), Write(0x800A, 1)}, 325,
     {W(0, 1), W(1, 3), W(2, 0x56), W(3, 1), W(4, 3)}, {Write(0x800A, 0)}},
    {"M16_LargePrgRegisters", {.mapper = 16, .prgBanks16K = 32, .chrBanks8K = 0},
     {Write(0x8000, 1), Write(0x8008, 3)}, 325, {W(5, 1), W(6, 3)}, {Write(0x8000, 0)}},
    {"M18", {.mapper = 18},
     {Write(0x8000, 5), Write(0x8001, 1), Write(0xA002, 9), Write(0xE000, 4), Write(0xE001, 0xE), Write(0xF000),
      Write(0xF001, 7)},
     128, {W(0, 1), W(1, 114), W(2, 228), W(3, 5), W(4, 1), W(3 + 8, 9), W(3 + 22, 4), W(3 + 23, 0xE),
           W(3 + 26, 0xE4), W(3 + 27, 0), W(3 + 28, 6)},
     {Write(0xF001, 0)}},
    {"M19", {.mapper = 19}, {Write(0x5000, 0x1B), Write(0x5800, 0xFF), Write(0x8000, 5), Write(0xF800, 0x85)}, 346,
     {W(0, 1), W(1, 114), W(2, 0xFF1B), W(3, 0x1B), W(4, 0xFF), W(5, 0), B(24, 0x85), B(25, 4), B(26, 5),
      B(26 + 15, 0x85)},
     {Write(0x5800, 0x00)}},
    {"M21", {.mapper = 21},
     {Write(0xF000, 0xE), Write(0xF002, 0xF), Write(0xF004, 3), Write(0xB000, 5), Write(0xB002, 1)}, 88, {W(0, 1), W(1, 1), W(2, 0xFE), W(3, 0xE), W(4, 0xF), W(5, 0xFE), W(6, 5), W(7, 1)}, {Write(0xF004, 0)}},
    {"M22", {.mapper = 22}, {Write(0xB000, 4), Write(0xB002, 1), Write(0xE003, 2)}, 64,
     {W(0, 4), W(1, 1), W(15, 2)}, {Write(0xB000, 0)}},
    {"M23", {.mapper = 23}, {Write(0xF000, 0xE), Write(0xF004, 0xF), Write(0xF008, 2), Write(0xE00C, 3)}, 88,
     {W(0, 1), W(1, 0), W(2, 0xFE), W(3, 0xE), W(4, 0xF), W(5, 0xFE), W(6 + 15, 3)}, {Write(0xF00C)}},
    {"M25", {.mapper = 25}, {Write(0xF000, 0xE), Write(0xF002, 0xF), Write(0xF001, 2), Write(0x9000, 2)}, 89,
     {W(0, 1), W(2, 0xFE), W(5, 0xFE), B(88, 2)}, {Write(0x9000, 1)}},
    {"M24", {.mapper = 24}, {Write(0xF000, 0xFD), Write(0xF001, 3)}, 16, {W(0, 1), W(1, 1), W(2, 0xFD), W(3, 0xFD)},
     {Write(0xF001, 0)}},
    {"M26", {.mapper = 26}, {Write(0xF000, 0xFD), Write(0xF002, 3)}, 16, {W(0, 1), W(1, 1), W(2, 0xFD), W(3, 0xFD)},
     {Write(0xF000, 0x10)}},
    {"M33", {.mapper = 33}, {Write(0xC000, 0xFE), Write(0xC002)}, 12, {W(0, 1), W(1, 0xFE), W(2, 0xFE)},
     {Write(0xC003)}},
    {"M40", {.mapper = 40}, {Write(0x8000), Write(0xA000)}, 8, {W(0, 1), W(1, 16)}, {Write(0x8000)}},
    {"M65", {.mapper = 65}, {Write(0x9005, 1), Write(0x9006, 0x56), Write(0x9003, 0x80), Write(0x9000, 2)}, 21,
     {W(0, 1), W(1, 114), W(2, 3), W(3, 0x56), W(4, 1), B(20, 2)}, {Write(0x9000, 0)}},
    {"M67", {.mapper = 67}, {Write(0xC000, 0x55), Write(0xC000, 0x01), Write(0xD000, 0x10)}, 20,
     {W(0, 1), W(1, 0), W(2, 229), W(3, 0x55), W(4, 1)}, {Write(0xC000, 0x02)}},
    {"M69", {.mapper = 69},
     {Write(0x8000, 13), Write(0xA000, 1), Write(0x8000, 14), Write(0xA000, 0x74), Write(0x8000, 15),
      Write(0xA000, 0x04)},
     21, {W(0, 1), W(1, 0), W(2, 10), W(3, 0x74), W(4, 4), B(20, 15)}, {Write(0x8000, 3)}},
    {"M73", {.mapper = 73}, {Write(0xD000, 3), Write(0xC000)}, 8, {W(0, 1), W(1, 35)}, {Write(0xD000, 1)}},
    {"M83", {.mapper = 83}, {Write(0x8100, 0x80), Write(0x8200, 0x56), Write(0x8201, 0x01)}, 24,
     {W(0, 0x56), W(1, 1), W(2, 114), W(3, 0x80), W(4, 3), W(5, 1)}, {Write(0x8200, 0)}},
    {"M85", {.mapper = 85}, {Write(0xE008, 0xFE), Write(0xF000, 3)}, 16, {W(0, 0xFE), W(1, 1), W(2, 0xFE), W(3, 1)},
     {Write(0xF000, 0)}},
    {"M90", {.mapper = 90},
     {Write(0xC004, 0x56), Write(0xC005, 1), Write(0xC003), Write(0xC006, 0x10), Write(0xD000, 0xA6),
      Write(0xB002, 9), Write(0xB006, 1), Write(0xC001, 1), Write(0x9003, 7), Write(0xA003, 1)},
     192,
     {W(0, 1), W(1, 3), W(2, 0x56), W(3, 1), W(4, 114), W(5, 2), W(6, 1), W(7, 0), W(8, 1), W(9, 1), W(12, 9),
      W(16, 1), W(18, 2), W(19, 0x10), W(23, 7), W(31, 0), W(36 + 6, 1), W(36 + 7, 1)},
     {Write(0xC006, 0)}},
    {"M91", {.mapper = 91}, {Write(0x7007)}, 8, {W(0, 0), W(1, 1)}, {Write(0x7006)}},
    {"M117", {.mapper = 117}, {Write(0xC001, 3), Write(0xE000, 1), Write(0xC003)}, 12, {W(0, 1), W(1, 3), W(2, 1)},
     {Write(0xE000, 0)}},
    {"M252", {.mapper = 252}, {Write(0xF004, 0xF), Write(0xF008, 0xC), Write(0xF000), Write(0xB004, 1)}, 48,
     {W(0, 1), W(1, 252), W(2, 0xC), W(3, 0xF), W(4, 16)}, {Write(0xF408)}},
};

class CounterStateTest : public LatchMapperTest, public ::testing::WithParamInterface<StateCase> {
 protected:
  void SetUp() override {
    ResetSound();  // mapper 19's block holds the sound chip's RAM
    Start(GetParam().cartridge);
    ASSERT_NE(MapperSaveState, nullptr);
    ASSERT_NE(MapperLoadState, nullptr);
  }
};

TEST_P(CounterStateTest, BlockHoldsTheFieldsInOrder) {
  Apply(GetParam().events);
  const std::vector<std::uint8_t> block = SaveBlock();
  ASSERT_EQ(block.size(), GetParam().size);
  for (const Expected& e : GetParam().fields) {
    EXPECT_EQ(Field(block, e.offset, e.width), e.value) << "at byte " << e.offset;
  }
}

TEST_P(CounterStateTest, PowerOnStartsFromTheSameBlock) {
  const std::vector<std::uint8_t> powerOn = SaveBlock();
  Apply(GetParam().events);
  ASSERT_NE(SaveBlock(), powerOn);
  PowerOn(session);
  EXPECT_EQ(SaveBlock(), powerOn);
}

TEST_P(CounterStateTest, LoadBringsTheRegistersBack) { ExpectSavedBlockLoadsBack(GetParam().events, GetParam().change); }

TEST_P(CounterStateTest, ShortBlockChangesNothing) { ExpectShortBlockChangesNothing(GetParam().events, GetParam().change); }

INSTANTIATE_TEST_SUITE_P(Boards, CounterStateTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<StateCase>& info) { return info.param.name; });

using CounterStateBehaviourTest = LatchMapperTest;

// The write toggle decides which byte the next 0xC000 write is.
TEST_F(CounterStateBehaviourTest, Mapper67ToggleComesBack) {
  Start({.mapper = 67});
  Apply({Write(0xC000, 0x55)});
  const std::vector<std::uint8_t> saved = SaveBlock();
  Apply({Write(0xC000, 0x00)});
  LoadBlock(saved);
  Apply({Write(0xC000, 0x01)});
  EXPECT_EQ(SaveBlock()[16], 1);   // latch high
  EXPECT_EQ(SaveBlock()[12], 0x55);  // latch low kept
}

// After a state load the 0x6000 window's write handler matches what the
// window shows: RAM saved as RAM stays writable.
TEST_F(CounterStateBehaviourTest, Mapper69WindowHandlersFollowTheLoadedPages) {
  Start({.mapper = 69});
  Apply({Write(0x8000, 8), Write(0xA000, 0xC0)});
  const std::vector<std::uint8_t> saved = SerializeState();
  Apply({Write(0xA000, 0x02)});
  Apply({Write(0x6000, 0x55)});
  EXPECT_EQ(CpuRead(0x6000), 2);  // ROM bank 2 shows, the write went nowhere
  ASSERT_TRUE(RestoreState(saved));
  Apply({Write(0x6000, 0x66)});
  EXPECT_EQ(CpuRead(0x6000), 0x66);
}

// The name-table pages mapper 90 remembers travel in its block, so after a
// load switching ROM name tables off puts back the same pages.
TEST_F(CounterStateBehaviourTest, Mapper90RememberedPagesComeBack) {
  Start({.mapper = 90, .chrBanks8K = 8});
  Apply({Write(0xD000, 0x30), Write(0xB001, 5)});  // remember the console's pages, page 1 from CHR ROM
  const std::vector<std::uint8_t> saved = SerializeState();
  Apply({Write(0xD000, 0x10)});
  std::array<std::uint32_t, 4> once{};
  for (int page = 0; page < 4; ++page) once[page] = NameTablePage[page].offset;
  EXPECT_EQ(NameTablePage[1].source, kSourceRom);
  ASSERT_TRUE(RestoreState(saved));
  Apply({Write(0xD001, 3)});  // other pages now, and nothing remembered on the console side
  Apply({Write(0xD000, 0x10)});
  for (int page = 0; page < 4; ++page) EXPECT_EQ(NameTablePage[page].offset, once[page]) << page;
  EXPECT_EQ(CurrentLayout(), Layout::kOther);
}

// The sound chip's RAM is written and read through its ports; the block
// carries it, and the port's address is where the game left it.
TEST_F(CounterStateBehaviourTest, Mapper19SoundRamComesBackThroughThePorts) {
  ResetSound();
  Start({.mapper = 19});
  for (int i = 0; i < 8; ++i) {
    Apply({Write(0xF800, static_cast<std::uint8_t>(0x10 + i)), Write(0x4800, static_cast<std::uint8_t>(0xA0 + i))});
  }
  Apply({Write(0xF800, 0x80 | 0x12)});  // the game reads on from 0x12
  const std::vector<std::uint8_t> saved = SaveBlock();
  EXPECT_EQ(saved[24], 0x80 | 0x12);
  EXPECT_EQ(saved[24 + 2 + 192 + 0x10], 0xA0);
  EXPECT_EQ(saved[24 + 2 + 192 + 0x17], 0xA7);
  for (int i = 0; i < 8; ++i) Apply({Write(0xF800, static_cast<std::uint8_t>(0x10 + i)), Write(0x4800, 0)});
  EXPECT_FALSE(LoadBlock(saved));
  EXPECT_EQ(CpuRead(0x4800), 0xA2);
  EXPECT_EQ(CpuRead(0x4FFF), 0xA3);
  EXPECT_EQ(SaveBlock()[24], 0x80 | 0x14);
}

// Byte 0x7F of the chip's RAM gives the voice count less one in bits 4-6:
// up to four voices select the large wave layout.
TEST_F(CounterStateBehaviourTest, Mapper19ChannelModeFollowsTheVoiceCount) {
  ResetSound();
  Start({.mapper = 19});
  EXPECT_EQ(SaveBlock()[25], 4);
  Apply({Write(0xF800, 0x7F), Write(0x4800, 0x70)});
  EXPECT_EQ(SaveBlock()[25], 8);
  Apply({Write(0xF800, 0x7F), Write(0x4800, 0x30)});
  EXPECT_EQ(SaveBlock()[25], 4);
  Apply({Write(0xF800, 0x7E), Write(0x4800, 0x70)});
  EXPECT_EQ(SaveBlock()[25], 4);
  Apply({Write(0xF800, 0x7F), Write(0x4800, 0x50)});
  PowerOn(session);  // the voice count is read from the chip's RAM
  EXPECT_EQ(SaveBlock()[25], 8);
}

}  // namespace
