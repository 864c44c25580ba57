// Register writes of mapper 4 and the MMC3-type boards, one row per
// behaviour: which PRG and CHR banks appear where, and the name tables.
#include "mappers/mapper_framework.h"
#include "mappers/mmc3_fixture.h"

namespace {

constexpr std::uint8_t kV = kHeaderVertical;
constexpr std::array<int, 4> kPrgPowerOn = {0, 1, 14, 15};  // 128 KB: 8 KB banks 0-15
constexpr std::array<int, 4> kPrgPowerOn256K = {0, 1, 30, 31};
constexpr std::array<int, 8> kChrPowerOn = {0, 1, 2, 3, 4, 5, 6, 7};
constexpr std::array<int, 8> kChrSwapped = {4, 5, 6, 7, 0, 1, 2, 3};  // power-on banks in CHR mode 1
constexpr std::array<int, 8> kChrUpperHalf = {256, 257, 258, 259, 260, 261, 262, 263};
constexpr std::array<int, 8> kChrRamPowerOn = {Ram(0), Ram(1), Ram(2), Ram(3), Ram(4), Ram(5), Ram(6), Ram(7)};
constexpr Layout kH = Layout::kHorizontal;

// All six CHR registers of mapper 4 with `mode` (0 or 0x80) in the select.
std::vector<BusEvent> AllChr(std::uint8_t mode) {
  return Join({Bank(mode | 0, 9), Bank(mode | 1, 12), Bank(mode | 2, 20), Bank(mode | 3, 21), Bank(mode | 4, 22),
               Bank(mode | 5, 23)});
}

// Default cartridge: 128 KB PRG, 32 KB CHR (1 KB banks 0-31), horizontal
// header; rows that expect horizontal name tables from a write start
// from a vertical header.
const RegisterCase kCases[] = {
    // Mapper 4.
    {"M4_PowerOn", {.mapper = 4}, {}, kPrgPowerOn, kChrPowerOn, kH},
    {"M4_PrgMode0", {.mapper = 4}, Join({Bank(6, 3), Bank(7, 5)}), {3, 5, 14, 15}, kChrPowerOn, kH},
    {"M4_PrgMode1", {.mapper = 4}, Join({Bank(0x46, 3), Bank(0x47, 5)}), {14, 5, 3, 15}, kChrPowerOn, kH},
    {"M4_ChrMode0", {.mapper = 4, .chrBanks8K = 16}, AllChr(0), kPrgPowerOn, {8, 9, 12, 13, 20, 21, 22, 23}, kH},
    {"M4_ChrMode1", {.mapper = 4, .chrBanks8K = 16}, AllChr(0x80), kPrgPowerOn, {20, 21, 22, 23, 8, 9, 12, 13}, kH},
    {"M4_SelectAloneRelaysTheBanks", {.mapper = 4}, Join({Bank(6, 3), Bank(2, 20), {Write(0x8000, 0xC0)}}),
     {14, 1, 3, 15}, {20, 5, 6, 7, 0, 1, 2, 3}, kH},
    // 96 KB PRG (8 KB banks 0-11), 24 KB CHR (1 KB banks 0-23).
    {"M4_BanksReducedByRemainder", {.mapper = 4, .prgBanks16K = 6, .chrBanks8K = 3},
     Join({Bank(6, 13), Bank(2, 30), Bank(0, 27)}), {1, 1, 10, 11}, {2, 3, 2, 3, 6, 5, 6, 7}, kH},
    {"M4_9000RepeatsSelectAndData", {.mapper = 4}, Bank(6, 4, 0x9000, 0x9FFF), {4, 1, 14, 15}, kChrPowerOn, kH},
    {"M4_IgnoredAddresses", {.mapper = 4},
     {Write(0xB000, 0x00), Write(0xB001, 0x46), Write(0xD000, 0x47), Write(0xD001, 0x46), Write(0xF000, 0x47),
      Write(0xF001, 0x03), Write(0xA001, 0x00)},
     kPrgPowerOn, kChrPowerOn, kH},
    {"M4_Vertical", {.mapper = 4}, {Write(0xA000, 0x00)}, kPrgPowerOn, kChrPowerOn, Layout::kVertical},
    {"M4_Horizontal", {.mapper = 4, .headerFlags = kV}, {Write(0xAFFE, 0x01)}, kPrgPowerOn, kChrPowerOn, kH},
    {"M4_SingleHigh", {.mapper = 4}, {Write(0xA000, 0x41)}, kPrgPowerOn, kChrPowerOn, Layout::kSingleHigh},
    {"M4_ChrRamPagesModulo8", {.mapper = 4, .chrBanks8K = 0}, Join({Bank(2, 9), Bank(0, 3)}), kPrgPowerOn,
     {Ram(2), Ram(3), Ram(2), Ram(3), Ram(1), Ram(5), Ram(6), Ram(7)}, kH},
    // An image without PRG ROM reads zeros everywhere and divides by nothing.
    {"M4_NoPrgRom", {.mapper = 4, .prgBanks16K = 0}, Join({Bank(6, 3), Bank(0x47, 5)}), {0, 0, 0, 0}, kChrPowerOn, kH},
    {"M256_SameAsMapper4", {.mapper = 256}, Bank(0x46, 3), {14, 1, 3, 15}, kChrPowerOn, kH},

    // Mapper 64: registers 6, 7, 15 for PRG, 8 and 9 in 1 KB CHR mode.
    {"M64_PowerOn", {.mapper = 64}, {}, kPrgPowerOn, kChrPowerOn, kH},
    {"M64_ThreePrgBanksNeverSwap", {.mapper = 64}, Join({Bank(0x46, 3), Bank(0x87, 4), Bank(0x0F, 5)}), {3, 4, 5, 15},
     kChrPowerOn, kH},
    {"M64_SelectKeepsBits0To3", {.mapper = 64}, Bank(0x16, 7), {7, 1, 14, 15}, kChrPowerOn, kH},
    {"M64_Chr2KModeLeaves8And9Unseen", {.mapper = 64}, Join({Bank(0, 9), Bank(1, 12), Bank(8, 30), Bank(9, 31)}),
     kPrgPowerOn, {8, 9, 12, 13, 4, 5, 6, 7}, kH},
    {"M64_Chr1KMode", {.mapper = 64},
     Join({Bank(0x20, 9), Bank(0x28, 30), Bank(0x21, 12), Bank(0x29, 31), Bank(0xA2, 20)}), kPrgPowerOn,
     {9, 30, 12, 31, 20, 5, 6, 7}, kH},
    {"M64_NoPrgRom", {.mapper = 64, .prgBanks16K = 0}, Bank(0x0F, 3), {0, 0, 0, 0}, kChrPowerOn, kH},
    {"M64_LayoutBit0Horizontal", {.mapper = 64, .headerFlags = kV}, {Write(0xA000, 0x01)}, kPrgPowerOn, kChrPowerOn,
     kH},
    {"M64_LayoutBit6Ignored", {.mapper = 64}, {Write(0xA000, 0x40)}, kPrgPowerOn, kChrPowerOn, Layout::kVertical},
    {"M64_OnlyListedAddresses", {.mapper = 64}, Join({Bank(6, 3, 0x9000, 0x9001), Bank(6, 3, 0x8000, 0x8003)}),
     kPrgPowerOn, kChrPowerOn, kH},

    // Mapper 74: 1 KB banks 8 and 9 are pattern RAM.
    {"M74_Banks8And9AreRam", {.mapper = 74, .chrBanks8K = 16}, Join({Bank(0, 8), Bank(2, 9), Bank(3, 10)}),
     kPrgPowerOn, {Ram(0), Ram(1), 2, 3, Ram(1), 10, 6, 7}, kH},
    {"M74_8F00Aliases", {.mapper = 74}, Bank(7, 6, 0x8F00, 0x8F01), {0, 6, 14, 15}, kChrPowerOn, kH},
    {"M74_OnlyListedAddresses", {.mapper = 74}, Bank(7, 6, 0x9000, 0x9001), kPrgPowerOn, kChrPowerOn, kH},

    // Mapper 114: shuffled ports and register numbers, two outer registers.
    // Its games select at 0xA000 and write data at 0xC000; mapper 4's
    // select/data pair reaches nothing there but the name tables (0x8001).
    {"M114_Mapper4PortsSwitchNoBank", {.mapper = 114}, Join({Bank(6, 5), Bank(2, 20)}), kPrgPowerOn, kChrPowerOn,
     Layout::kVertical},
    {"M114_ShuffledRegisterNumbers", {.mapper = 114},
     Join({Bank(4, 3, 0xA000, 0xC000), Bank(5, 5, 0xA000, 0xC000), Bank(1, 20, 0xA000, 0xC000),
           Bank(6, 21, 0xA000, 0xC000)}),
     {3, 5, 14, 15}, {0, 1, 2, 3, 21, 20, 6, 7}, kH},
    {"M114_ModeBitsPass", {.mapper = 114}, Bank(0xC4, 3, 0xA000, 0xC000), {14, 1, 3, 15}, kChrSwapped, kH},
    {"M114_NameTablesAt8001", {.mapper = 114}, {Write(0x8000, 0x01), Write(0x8001, 0x00)}, kPrgPowerOn, kChrPowerOn,
     Layout::kVertical},
    {"M114_Override16K", {.mapper = 114}, {Write(0x6000, 0x83)}, {6, 7, 6, 7}, kChrPowerOn, kH},
    {"M114_Override32K", {.mapper = 114}, {Write(0x7FFE, 0xA3)}, {4, 5, 6, 7}, kChrPowerOn, kH},
    {"M114_OverrideHoldsThroughBankWrites", {.mapper = 114}, Join({{Write(0x6000, 0x82)}, Bank(4, 9, 0xA000, 0xC000)}),
     {4, 5, 4, 5}, kChrPowerOn, kH},
    {"M114_OverrideOffShowsTheMmc3Banks", {.mapper = 114},
     Join({{Write(0x6000, 0x82)}, Bank(4, 9, 0xA000, 0xC000), {Write(0x6000, 0x02)}}), {9, 1, 14, 15}, kChrPowerOn,
     kH},
    {"M114_ChrUpperHalf", {.mapper = 114, .chrBanks8K = 64}, {Write(0x6001, 0x01)}, kPrgPowerOn, kChrUpperHalf, kH},

    // Mapper 115: mapper 4's ports, a 16 KB override and a CHR half.
    {"M115_OverrideBothHalves", {.mapper = 115}, {Write(0x6000, 0x82)}, {4, 5, 4, 5}, kChrPowerOn, kH},
    {"M115_OverrideValueModulo", {.mapper = 115}, {Write(0x6000, 0x8B)}, {6, 7, 6, 7}, kChrPowerOn, kH},
    {"M115_OverrideOffShowsTheMmc3Banks", {.mapper = 115},
     Join({Bank(6, 3), {Write(0x6000, 0x82), Write(0x6000, 0x02)}}), {3, 1, 14, 15}, kChrPowerOn, kH},
    {"M115_NoPrgRom", {.mapper = 115, .prgBanks16K = 0}, {Write(0x6000, 0x82)}, {0, 0, 0, 0}, kChrPowerOn, kH},
    {"M115_9000RepeatsSelectAndData", {.mapper = 115}, Bank(0x47, 5, 0x9000, 0x9001), {14, 5, 0, 15}, kChrPowerOn, kH},
    {"M115_ChrUpperHalf", {.mapper = 115, .chrBanks8K = 64}, Join({{Write(0x6001, 0x01)}, Bank(2, 5)}), kPrgPowerOn,
     {256, 257, 258, 259, 261, 261, 262, 263}, kH},
    {"M115_OtherLowAddressesNoRegister", {.mapper = 115, .chrBanks8K = 64}, {Write(0x6002, 0x82), Write(0x6003, 1)},
     kPrgPowerOn, kChrPowerOn, kH},

    // Mapper 118: name tables from CHR register 2.
    {"M118_A000SingleLow", {.mapper = 118, .headerFlags = kV}, {Write(0xA000, 0x01)}, kPrgPowerOn, kChrPowerOn,
     Layout::kSingleLow},
    {"M118_Chr2Bit7SingleHigh", {.mapper = 118, .chrBanks8K = 16}, Bank(2, 0x85), kPrgPowerOn,
     {0, 1, 2, 3, 5, 5, 6, 7}, Layout::kSingleHigh},
    {"M118_Chr2Bit7ClearSingleLow", {.mapper = 118, .chrBanks8K = 16}, Join({Bank(2, 0x85), Bank(2, 0x05)}),
     kPrgPowerOn, {0, 1, 2, 3, 5, 5, 6, 7}, Layout::kSingleLow},
    {"M118_OtherRegistersLeaveLayout", {.mapper = 118, .chrBanks8K = 16}, Bank(3, 0x85), kPrgPowerOn,
     {0, 1, 2, 3, 4, 5, 6, 7}, kH},
    {"M118_8800Aliases", {.mapper = 118}, Bank(6, 4, 0x8800, 0x8801), {4, 1, 14, 15}, kChrPowerOn, kH},

    // Mapper 119: decoded on address & 0xE001.
    {"M119_WholeWindows", {.mapper = 119}, Join({Bank(6, 4, 0x9FFE, 0x9FFF), {Write(0xBFFE, 0x00)}}), {4, 1, 14, 15},
     kChrPowerOn, Layout::kVertical},

    // Mapper 187: 256 KB PRG (8 KB banks 0-31) unless a row says otherwise.
    {"M187_5000E0First32K", {.mapper = 187, .prgBanks16K = 16}, {Write(0x5000, 0xE0)}, {0, 1, 2, 3}, kChrPowerOn, kH},
    {"M187_5000EE", {.mapper = 187, .prgBanks16K = 16}, {Write(0x5000, 0xEE)}, {12, 13, 14, 15}, kChrPowerOn, kH},
    {"M187_5001WhileNoOverride", {.mapper = 187, .prgBanks16K = 16}, {Write(0x5001, 0x00)}, {28, 29, 30, 31},
     kChrPowerOn, kH},
    {"M187_5001WithOverride", {.mapper = 187, .prgBanks16K = 16}, {Write(0x5000, 0xE0), Write(0x5001, 0x00)},
     {0, 1, 2, 3}, kChrPowerOn, kH},
    {"M187_8003Six", {.mapper = 187, .prgBanks16K = 16}, {Write(0x8003, 0x06)}, {30, 31, 31, 31}, kChrPowerOn, kH},
    {"M187_800328", {.mapper = 187, .prgBanks16K = 16}, {Write(0x8003, 0x28)}, {31, 31, 23, 31}, kChrPowerOn, kH},
    {"M187_80032A", {.mapper = 187, .prgBanks16K = 16}, {Write(0x9FFF, 0x2A)}, {31, 15, 23, 31}, kChrPowerOn, kH},
    {"M187_8003WrapsOnSmallImage", {.mapper = 187}, {Write(0x8003, 0x2A)}, {15, 15, 7, 15}, kChrPowerOn, kH},
    {"M187_DataIgnoredWhileOverride", {.mapper = 187, .prgBanks16K = 16}, Join({{Write(0x5000, 0x01)}, Bank(6, 5)}),
     kPrgPowerOn256K, kChrPowerOn, kH},
    {"M187_DataAfter8003Six", {.mapper = 187, .prgBanks16K = 16},
     Join({{Write(0x5000, 0x01), Write(0x8003, 0x06)}, Bank(6, 5)}), {5, 1, 30, 31}, kChrPowerOn, kH},
    {"M187_SelectKeepsOverride", {.mapper = 187, .prgBanks16K = 16}, {Write(0x5000, 0xE0), Write(0x8000, 0xC0)},
     {0, 1, 2, 3}, kChrSwapped, kH},
    {"M187_Chr2KFromUpperHalf", {.mapper = 187, .chrBanks8K = 64}, {}, kPrgPowerOn,
     {256, 257, 258, 259, 4, 5, 6, 7}, kH},
    {"M187_Chr2KFromUpperHalfSwapped", {.mapper = 187, .chrBanks8K = 64}, {Write(0x8000, 0x80)}, kPrgPowerOn,
     {4, 5, 6, 7, 256, 257, 258, 259}, kH},
    {"M187_SingleHigh", {.mapper = 187}, {Write(0xA000, 0x40)}, kPrgPowerOn, kChrPowerOn, Layout::kSingleHigh},

    // Mapper 248.
    {"M248_6000Value8E", {.mapper = 248}, {Write(0x6000, 0x8E)}, {12, 13, 14, 15}, kChrPowerOn, kH},
    {"M248_6000OtherValue", {.mapper = 248}, Join({Bank(6, 7), {Write(0x6000, 0x8E), Write(0x6000, 0x00)}}),
     kPrgPowerOn, kChrPowerOn, kH},
    {"M248_6000OnlyExact", {.mapper = 248}, {Write(0x6001, 0x8E)}, kPrgPowerOn, kChrPowerOn, kH},
    {"M248_ChrNeverSwaps", {.mapper = 248, .chrBanks8K = 16}, Join({Bank(0x80, 9), Bank(0x82, 20)}), kPrgPowerOn,
     {8, 9, 2, 3, 20, 5, 6, 7}, kH},
    {"M248_8F00Aliases", {.mapper = 248}, Bank(0x46, 3, 0x8F00, 0x8F01), {14, 1, 3, 15}, kChrPowerOn, kH},

    // Mapper 249: 256 KB PRG and CHR.
    {"M249_ScrambleOff", {.mapper = 249, .prgBanks16K = 16, .chrBanks8K = 32}, Join({Bank(2, 0x0C), Bank(6, 3)}),
     {3, 1, 30, 31}, {0, 1, 2, 3, 12, 5, 6, 7}, kH},
    {"M249_ScrambleOn", {.mapper = 249, .prgBanks16K = 16, .chrBanks8K = 32},
     Join({{Write(0x5000, 2)}, Bank(2, 0x0C), Bank(0, 0x0D), Bank(6, 0x03), Bank(7, 0x10)}), {9, 2, 30, 31},
     {36, 37, 2, 3, 36, 5, 6, 7}, kH},
    {"M249_OtherValueTurnsItOff", {.mapper = 249, .prgBanks16K = 16, .chrBanks8K = 32},
     Join({{Write(0x5000, 2), Write(0x5000, 3)}, Bank(2, 0x0C)}), kPrgPowerOn256K, {0, 1, 2, 3, 12, 5, 6, 7}, kH},
    {"M249_8800Aliases", {.mapper = 249}, Bank(6, 4, 0x8800, 0x8801), {4, 1, 14, 15}, kChrPowerOn, kH},

    // Mapper 250: the value is the address's low byte.
    {"M250_AddressCarriesTheValue", {.mapper = 250}, {Write(0x8046, 0x00), Write(0x8003, 0xFF)}, {14, 1, 3, 15},
     kChrPowerOn, kH},
    {"M250_Vertical", {.mapper = 250}, {Write(0xA000, 0xFF)}, kPrgPowerOn, kChrPowerOn, Layout::kVertical},
    {"M250_SingleHigh", {.mapper = 250}, {Write(0xA040, 0x00)}, kPrgPowerOn, kChrPowerOn, Layout::kSingleHigh},

    // Mapper 251 (2 MB of CHR): the outer registers confine the MMC3's banks.
    {"M251_PowerOnKeepsNoChrBits", {.mapper = 251}, {}, kPrgPowerOn, {0, 0, 0, 0, 0, 0, 0, 0}, kH},
    {"M251_ClosedOuterRegisters", {.mapper = 251}, {Write(0x6000, 0x0F), Write(0x6000, 0x0F)}, kPrgPowerOn,
     {0, 0, 0, 0, 0, 0, 0, 0}, kH},
    {"M251_OuterRegistersInTurn", {.mapper = 251},
     {Write(0xA001, 0x80), Write(0x6000, 0x10), Write(0x7000, 0x04), Write(0x6000, 0x2F), Write(0x6123, 0x38)},
     {4, 5, 6, 7}, {528, 529, 530, 531, 532, 533, 534, 535}, kH},
    {"M251_LockHoldsThroughReopening", {.mapper = 251},
     {Write(0xA001, 0x80), Write(0x6000, 0x10), Write(0x6000, 0x04), Write(0x6000, 0x0F), Write(0x6000, 0x78),
      Write(0x6000, 0x77), Write(0xA001, 0x80), Write(0x6000, 0x55)},
     {4, 5, 6, 7}, {16, 17, 18, 19, 20, 21, 22, 23}, kH},
    {"M251_A001Bit7ClearCloses", {.mapper = 251},
     {Write(0xA001, 0x80), Write(0x6000, 0x10), Write(0xA001, 0x00), Write(0x6000, 0x55)}, kPrgPowerOn,
     {16, 16, 16, 16, 16, 16, 16, 16}, kH},
    {"M251_ReopeningStartsAtTheFirst", {.mapper = 251},
     {Write(0xA001, 0x80), Write(0x6000, 0x10), Write(0x6000, 0x01), Write(0xA001, 0x80), Write(0x6000, 0x20)},
     {1, 1, 15, 15}, {32, 32, 32, 32, 32, 32, 32, 32}, kH},
    {"M251_8800Aliases", {.mapper = 251}, Bank(6, 4, 0x8800, 0x8801), {4, 1, 14, 15}, {0, 0, 0, 0, 0, 0, 0, 0}, kH},

    // Mapper 254: the 0x8800 set as on mapper 249.
    {"M254_8800Aliases", {.mapper = 254}, Bank(0x47, 4, 0x8800, 0x8801), {14, 4, 0, 15}, kChrPowerOn, kH},
    {"M254_A001IsNotNameTables", {.mapper = 254}, {Write(0xA001, 0x00)}, kPrgPowerOn, kChrPowerOn, kH},

    // Mapper 257: 512 KB PRG and CHR, the outer 256 KB bank at 0x5180.
    {"M257_PowerOnFirstBlock", {.mapper = 257, .prgBanks16K = 32, .chrBanks8K = 64}, {}, kPrgPowerOn256K, kChrPowerOn,
     kH},
    {"M257_OuterBank", {.mapper = 257, .prgBanks16K = 32, .chrBanks8K = 64}, {Write(0x5180, 0x80)}, {32, 33, 62, 63},
     kChrUpperHalf, kH},
    {"M257_5080IsNotTheOuterBank", {.mapper = 257, .prgBanks16K = 32, .chrBanks8K = 64}, {Write(0x5080, 0x80)},
     kPrgPowerOn256K, kChrPowerOn, kH},
    {"M257_870FAnd870D", {.mapper = 257}, Bank(6, 4, 0x870F, 0x870D), {4, 1, 14, 15}, kChrPowerOn, kH},
    {"M257_A800NameTables", {.mapper = 257}, {Write(0xA800, 0x00)}, kPrgPowerOn, kChrPowerOn, Layout::kVertical},
};

INSTANTIATE_TEST_SUITE_P(Boards, MmcRegisterTest, ::testing::ValuesIn(kCases), RegisterCaseName);

// Pattern RAM the boards start on when the image has no CHR ROM.
class MmcChrRamTest : public MmcBoardTest, public ::testing::WithParamInterface<std::uint32_t> {};

TEST_P(MmcChrRamTest, StartsOnWritablePatternRam) {
  StartBoard({.mapper = GetParam(), .chrBanks8K = 0});
  EXPECT_EQ(ChrBankNumbers(), kChrRamPowerOn);
  EXPECT_NE(ChrRamWritable, 0u);
}

INSTANTIATE_TEST_SUITE_P(Boards, MmcChrRamTest,
                         ::testing::Values(1, 4, 64, 74, 114, 115, 118, 119, 187, 248, 249, 250, 254, 256, 257));

}  // namespace
