// Save-state blocks of the latch boards: their byte layout, the round trip
// through StateWriter/StateReader, and what a loaded block does next.
#include <cstdint>
#include <string>
#include <vector>

#include "core/mapper_hooks.h"
#include "core/state_stream.h"
#include "mappers/latch_mapper_fixture.h"
#include "mappers/mmc3_fixture.h"  // SaveBlock, LoadBlock and the block checks
#include "session/power_on.h"

namespace {

// (A short read yields zeros, so each row's `change` leaves some register
// nonzero to tell a half-loaded block from an ignored one.)
struct StateCase {
  const char* name;
  Cartridge cartridge;
  std::vector<std::uint8_t> powerOnBlock;
  std::vector<BusEvent> events;  // registers to save
  std::vector<std::uint8_t> block;
  std::vector<BusEvent> change;  // registers changed after the save
};
void PrintTo(const StateCase& c, std::ostream* out) { *out << c.name; }

const StateCase kCases[] = {
    {"M9_BanksAndLatches", {.mapper = 9, .chrBanks8K = 16}, {0, 0, 0xFE, 0, 0, 0xFE},
     {Write(0xB000, 4), Write(0xC000, 6), Write(0xD000, 7), Write(0xE000, 9), Fetch(0x0FD0)},
     {4, 6, 0xFD, 7, 9, 0xFE}, {Write(0xB000, 1), Fetch(0x1FD0)}},
    {"M10_BanksAndLatches", {.mapper = 10, .chrBanks8K = 16}, {0, 0, 0xFE, 0, 0, 0xFE},
     {Write(0xB000, 4), Write(0xC000, 6), Write(0xD000, 7), Write(0xE000, 9), Fetch(0x1FD8)},
     {4, 6, 0xFE, 7, 9, 0xFD}, {Write(0xE000, 1), Fetch(0x0FD0)}},
    {"M32_Prg0AndMode", {.mapper = 32}, {0, 0}, {Write(0x8000, 5), Write(0x9000, 3)}, {5, 3}, {Write(0x9000, 0)}},
    {"M68_Control", {.mapper = 68, .chrBanks8K = 32}, {0}, {Write(0xE000, 0x12)}, {0x12}, {Write(0xE000, 1)}},
    {"M75_ChrBits", {.mapper = 75}, {0, 0, 0, 0}, {Write(0x9000, 6), Write(0xE000, 3), Write(0xF000, 0x1A)},
     {1, 1, 3, 10}, {Write(0x9000, 0)}},
    {"M76_Select", {.mapper = 76}, {0}, {Write(0x8000, 5)}, {5}, {Write(0x8000, 2)}},
    {"M80_NameTableBits", {.mapper = 80}, {0, 0}, {Write(0x7EF0, 0x80)}, {1, 0}, {Write(0x7EF1, 0x80)}},
    {"M88_Select", {.mapper = 88}, {0}, {Write(0x8000, 3)}, {3}, {Write(0x8000, 4)}},
    {"M95_Select", {.mapper = 95}, {0}, {Write(0x8000, 6)}, {6}, {Write(0x8000, 1)}},
    {"M112_SelectPrgChr", {.mapper = 112}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
     {Write(0x8000, 0), Write(0xA000, 5), Write(0x8000, 1), Write(0xA000, 6), Write(0x8000, 2), Write(0xA000, 9),
      Write(0x8000, 3), Write(0xA000, 12), Write(0x8000, 4), Write(0xA000, 20), Write(0x8000, 5), Write(0xA000, 21),
      Write(0x8000, 6), Write(0xA000, 22), Write(0x8000, 7), Write(0xA000, 23)},
     {7, 5, 6, 0, 0, 8, 12, 20, 21, 22, 23, 0, 0}, {Write(0x8000, 0), Write(0xA000, 1)}},
    {"M185_Override", {.mapper = 185}, {0xFF, 0xFF, 0xFF, 0xFF}, {Write(0x8071)}, {1, 0, 0, 0}, {Write(0x8072)}},
    {"M242_Freeze", {.mapper = 242, .chrBanks8K = 0}, {0}, {Write(0x5000, 3)}, {3}, {Write(0x5000, 9)}},
    {"M243_IndexAndChrFields", {.mapper = 243}, {0, 0, 0, 0},
     {Write(0x4100, 2), Write(0x4101, 1), Write(0x4100, 6), Write(0x4101, 3), Write(0x4100, 4), Write(0x4101, 1)},
     {4, 1, 1, 3}, {Write(0x4100, 2), Write(0x4101, 0)}},
    {"M245_SelectAndHalf", {.mapper = 245, .chrBanks8K = 0}, {0, 0},
     {Write(0x8000, 0), Write(0x8001, 2), Write(0x8000, 7)}, {7, 1}, {Write(0x8000, 0), Write(0x8001, 0x02)}},
    {"M258_Select", {.mapper = 258}, {0}, {Write(0x8000, 1)}, {1}, {Write(0x8000, 2)}},
};

class LatchStateTest : public LatchMapperTest, public ::testing::WithParamInterface<StateCase> {
 protected:
  void SetUp() override {
    Start(GetParam().cartridge);
    ASSERT_NE(MapperSaveState, nullptr);
    ASSERT_NE(MapperLoadState, nullptr);
  }
};

TEST_P(LatchStateTest, BlockHoldsTheRegistersInOrder) {
  EXPECT_EQ(SaveBlock(), GetParam().powerOnBlock);
  Apply(GetParam().events);
  EXPECT_EQ(SaveBlock(), GetParam().block);
}

TEST_P(LatchStateTest, PowerOnClearsTheRegisters) {
  Apply(GetParam().events);
  PowerOn(session);
  EXPECT_EQ(SaveBlock(), GetParam().powerOnBlock);
}

TEST_P(LatchStateTest, LoadBringsTheRegistersBack) { ExpectSavedBlockLoadsBack(GetParam().events, GetParam().change); }

TEST_P(LatchStateTest, ShortBlockChangesNothing) { ExpectShortBlockChangesNothing(GetParam().events, GetParam().change); }

INSTANTIATE_TEST_SUITE_P(Boards, LatchStateTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<StateCase>& info) { return std::string(info.param.name); });

class StatelessBoardTest : public LatchMapperTest, public ::testing::WithParamInterface<std::uint32_t> {};

// Their banks come back through the page tables alone.
TEST_P(StatelessBoardTest, InstallsNoStateHooks) {
  Start({.mapper = GetParam()});
  EXPECT_EQ(MapperSaveState, nullptr);
  EXPECT_EQ(MapperLoadState, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Boards, StatelessBoardTest,
                         ::testing::Values(0, 2, 3, 7, 8, 11, 15, 34, 66, 70, 71, 72, 77, 78, 79, 82, 86, 87, 89, 92, 93,
                                           94, 97, 101, 113, 122, 180, 184, 225, 227, 228, 240, 241, 244, 246, 255));

// What a loaded block does to the writes that follow it.
using LatchStateBehaviourTest = LatchMapperTest;

TEST_F(LatchStateBehaviourTest, Mapper9LatchesAndBanksComeBack) {
  Start({.mapper = 9, .chrBanks8K = 16});
  Apply({Write(0xB000, 4), Write(0xC000, 6), Fetch(0x0FD0)});
  const std::vector<std::uint8_t> saved = SaveBlock();
  Apply({Write(0xB000, 1), Write(0xC000, 2), Fetch(0x0FE0)});
  LoadBlock(saved);
  Apply({Fetch(0x0FE0)});  // latch 0 was FD at the save: this fetch changes it
  EXPECT_EQ(ChrBanks()[0], 4 * 6);
  Apply({Fetch(0x0FD0)});
  EXPECT_EQ(ChrBanks()[0], 4 * 4);
}

TEST_F(LatchStateBehaviourTest, Mapper32ModeDecidesTheNextPrgWrite) {
  Start({.mapper = 32});
  Apply({Write(0x9000, 2)});
  const std::vector<std::uint8_t> saved = SaveBlock();
  Apply({Write(0x9000, 0)});
  LoadBlock(saved);
  Apply({Write(0x8000, 5)});
  EXPECT_EQ(PrgBanks(), (std::array<int, 4>{14, 1, 5, 15}));
}

TEST_F(LatchStateBehaviourTest, Mapper245HalfDecidesTheNextPrgWrite) {
  Start({.mapper = 245, .prgBanks16K = 64, .chrBanks8K = 0});
  Apply({Write(0x8000, 0), Write(0x8001, 2), Write(0x8000, 6)});
  const std::vector<std::uint8_t> saved = SaveBlock();
  Apply({Write(0x8000, 0), Write(0x8001, 0), Write(0x8000, 7)});
  LoadBlock(saved);
  Apply({Write(0x8001, 3)});  // select 6 of the upper half
  EXPECT_EQ(PrgBanks()[0], 64 + 3);
}

}  // namespace
