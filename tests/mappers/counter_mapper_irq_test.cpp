// Counting of the counter-interrupt boards, stepped line by line through
// the mapper's line hooks the way the frame loop calls them.
#include <string>
#include <vector>

#include "core/cartridge.h"
#include "core/console_memory.h"
#include "core/mapper_hooks.h"
#include "core/memory_map.h"
#include "core/ppu.h"
#include "mappers/latch_mapper_fixture.h"
#include "mappers/mapper_framework.h"
#include "session/frame_loop.h"
#include "session/power_on.h"

namespace {

// Runs `count` scanlines from `firstLine`: the visible hook on lines 0-239,
// then the line advances and the every-line hook runs. Returns the 1-based
// numbers of the lines that asked for an interrupt.
std::vector<int> RunLines(std::uint32_t firstLine, int count) {
  std::vector<int> fired;
  Scanline = firstLine;
  for (int step = 1; step <= count; ++step) {
    bool irq = false;
    if (Scanline < kVisibleLines && MapperVisibleLineHook != nullptr) irq = MapperVisibleLineHook();
    Scanline = (Scanline + 1) % kLinesPerFrame;
    if (MapperLineHook != nullptr && MapperLineHook()) irq = true;
    if (irq) fired.push_back(step);
  }
  return fired;
}

struct CountCase {
  std::string name;
  std::uint32_t mapper;
  std::uint32_t crc;  // 0: the image's own
  std::uint32_t line;  // the line the writes happen on and counting starts from
  std::vector<BusEvent> writes;
  int lines;
  std::vector<int> fired;
  bool rendering = true;
};
void PrintTo(const CountCase& c, std::ostream* out) { *out << c.name; }

// Cycle counts 342 = 3 x 114 and 1,140 = 10 x 114.
const CountCase kCases[] = {
    {"M16_FiresWhenZeroThenStops", 16, 0, 0, {Write(0x800B, 0x56), Write(0x800C, 0x01), Write(0x800A, 1)}, 12, {4}},
    {"M16_LatchWithoutEnableDoesNotCount", 16, 0, 0, {Write(0x800B, 0x56), Write(0x800C, 0x01)}, 12, {}},
    {"M18_Reload228FiresOnSecondLine", 18, 0, 0,
     {Write(0xE000, 0x4), Write(0xE001, 0xE), Write(0xF001, 1), Write(0xF000)}, 6, {2}},
    {"M18_ReloadBelowALineFiresAtOnce", 18, 0, 0,
     {Write(0xE000, 0x4), Write(0xE001, 0x6), Write(0xF000), Write(0xF001, 1)}, 6, {1}},
    {"M18_ReloadNeedsF000", 18, 0, 0, {Write(0xE000, 0x4), Write(0xE001, 0xE), Write(0xF001, 1)}, 6, {}},
    {"M18_DisabledBy0xF001", 18, 0, 0,
     {Write(0xE000, 0x4), Write(0xE001, 0xE), Write(0xF000), Write(0xF001, 6)}, 6, {}},
    // 19 counts up from high x 256 + low; 0xFEA9 + 3 x 114 = 65535.
    {"M19_CountsUpTo65535", 19, 0, 0, {Write(0x5000, 0xA9), Write(0x5800, 0xFE)}, 6, {3}},
    {"M19_Bit7OfHighEnables", 19, 0, 0, {Write(0x5000, 0xA9), Write(0x5800, 0x7E)}, 6, {}},
    {"M19_Crc120", 19, 0xBC11E61A, 0, {Write(0x5000, 0x0F), Write(0x5800, 0xFF)}, 6, {2}},  // 0xFF0F = 65535 - 240
    {"M19_Crc115", 19, 0x47C2020B, 0, {Write(0x5000, 0x19), Write(0x5800, 0xFF)}, 6, {2}},  // 65535 - 230
    {"M19_CrcTestsLimitBeforeAdding", 19, 0x5746A461, 0, {Write(0x5000, 0x1B), Write(0x5800, 0xFF)}, 6, {3}},
    {"M19_OtherImageSameStart", 19, 0, 0, {Write(0x5000, 0x1B), Write(0x5800, 0xFF)}, 6, {2}},
    {"M19_CrcLineList", 19, 0x10C9A789, 0, {Write(0x5800, 0x80)}, 262 + 60,
     {40, 56, 64, 72, 80, 88, 104, 128, 168, 234, 262 + 40, 262 + 56}},
    {"M19_CrcLateWriteAddsALine", 19, 0x098C672A, 242, {Write(0x5000, 0xA9), Write(0x5800, 0xFE)}, 6, {2}},
    {"M19_CrcEarlyWriteUnchanged", 19, 0x098C672A, 241, {Write(0x5000, 0xA9), Write(0x5800, 0xFE)}, 6, {3}},
    // Konami counter: up from the latch, firing at 256.
    {"M21_OnceWithoutRepeat", 21, 0, 0, {Write(0xF000, 0xE), Write(0xF002, 0xF), Write(0xF004, 2)}, 8, {2}},
    {"M21_RepeatOnAlternateLines", 21, 0, 0, {Write(0xF000, 0xE), Write(0xF040, 0xF), Write(0xF080, 3)}, 6,
     {2, 4, 6}},
    {"M23_RepeatEverySecondLine", 23, 0, 0, {Write(0xF000, 0xE), Write(0xF004, 0xF), Write(0xF008, 3)}, 8,
     {2, 4, 6, 8}},
    {"M23_NoRepeatFiresOnce", 23, 0, 0, {Write(0xF000, 0xE), Write(0xF004, 0xF), Write(0xF008, 2)}, 8, {2}},
    {"M23_OnlyF000F004F008F00C", 23, 0, 0, {Write(0xF000, 0xE), Write(0xF001, 0xF), Write(0xF002, 2)}, 8, {}},
    {"M24_ByteLatchRepeat", 24, 0, 0, {Write(0xF000, 0xFD), Write(0xF001, 3)}, 9, {3, 6, 9}},
    {"M24_ZeroAcknowledgeIgnored", 24, 0, 0, {Write(0xF000, 0xFD), Write(0xF001, 1), Write(0xF002, 0)}, 9, {}},
    {"M25_StaysEnabledWithoutRepeat", 25, 0, 0, {Write(0xF000, 0xE), Write(0xF002, 0xF), Write(0xF001, 2)}, 6,
     {2, 4, 6}},
    {"M26_SwappedControl", 26, 0, 0, {Write(0xF000, 0xFE), Write(0xF002, 0x02)}, 6, {2}},
    {"M85_Counter", 85, 0, 0, {Write(0xE008, 0xFE), Write(0xF000, 0x02)}, 6, {2}},
    {"M33_CountsWhileDrawing", 33, 0, 0, {Write(0xC000, 0xFE), Write(0xC002)}, 6, {3}},
    {"M33_NotWhileBlank", 33, 0, 0, {Write(0xC000, 0xFE), Write(0xE002)}, 6, {}, false},
    {"M33_Disabled", 33, 0, 0, {Write(0xC000, 0xFE), Write(0xC001, 1), Write(0xE003)}, 6, {}},
    // 40 runs down from 16 and then asks on every visible line.
    {"M40_EveryLineOnceRunDown", 40, 0, 0, {Write(0x8000), Write(0xA000)}, 20, {16, 17, 18, 19, 20}},
    // From line 230: ten visible lines, 22 blank ones, then six more visible.
    {"M40_VisibleLinesOnly", 40, 0, 230, {Write(0x8000), Write(0xA000)}, 40, {38, 39, 40}},
    {"M65_CycleCount", 65, 0, 0, {Write(0x9005, 0x01), Write(0x9006, 0x56), Write(0x9003, 0x80)}, 8, {4}},
    {"M65_Disable", 65, 0, 0, {Write(0x9005, 0x01), Write(0x9006, 0x56), Write(0x9003, 0x80), Write(0x9004, 0x80)}, 8,
     {}},
    // 67: counter = written value - 112 = 229, 114 off per line.
    {"M67_TwoWriteLatch", 67, 0, 0, {Write(0xC000, 0x55), Write(0xC000, 0x01), Write(0xD000, 0x10)}, 6, {4}},
    {"M69_CycleCount1140OnLine100", 69, 0, 100,
     {Write(0x8000, 13), Write(0xA000, 1), Write(0x8000, 14), Write(0xA000, 0x74), Write(0x8000, 15),
      Write(0xA000, 0x04)},
     24, {11}},
    {"M69_CycleCount1140OnLine250", 69, 0, 250,
     {Write(0x8000, 13), Write(0xA000, 1), Write(0x8000, 14), Write(0xA000, 0x74), Write(0x8000, 15),
      Write(0xA000, 0x04)},
     24, {21}},
    {"M73_VisibleCountdown", 73, 0, 0, {Write(0xD000, 3), Write(0xC000)}, 40, {36}},
    {"M83_RepeatFlagEnables", 83, 0, 0, {Write(0x8100, 0x80), Write(0x8200, 0x56), Write(0x8201, 0x01)}, 8, {4}},
    {"M83_NoRepeatFlagNoCount", 83, 0, 0, {Write(0x8200, 0x56), Write(0x8201, 0x01)}, 8, {}},
    {"M90_CycleMode", 90, 0, 0, {Write(0xC004, 0x56), Write(0xC005, 0x01), Write(0xC003)}, 8, {4}},
    {"M90_LineModeWithXor", 90, 0, 0, {Write(0xC001, 1), Write(0xC006, 0xFF), Write(0xC005, 0xFA), Write(0xC003)}, 8,
     {6}},
    {"M90_Disabled", 90, 0, 0, {Write(0xC004, 0x56), Write(0xC005, 0x01), Write(0xC003), Write(0xC002)}, 8, {}},
    {"M91_EveryEighthLineFrom20", 91, 0, 0, {Write(0x7007)}, 45, {27, 35, 43}},
    {"M117_CountsWhileDrawing", 117, 0, 0, {Write(0xC001, 3), Write(0xE000, 1), Write(0xC003)}, 8, {4}},
    {"M117_FlagClearDisables", 117, 0, 0, {Write(0xC001, 3), Write(0xC003)}, 8, {}},
    {"M252_UpTo255", 252, 0, 0, {Write(0xF004, 0x0F), Write(0xF008, 0x0C), Write(0xF000)}, 8, {4}},
    {"M252_Disabled", 252, 0, 0, {Write(0xF004, 0x0F), Write(0xF008, 0x0C), Write(0xF000), Write(0xF408)}, 8, {}},
};

class CounterTest : public LatchMapperTest {
 protected:
  // Loads the board (with `crc` as the image CRC when nonzero), turns
  // rendering on or off and makes the writes on `line`.
  void StartBoard(std::uint32_t mapper, std::uint32_t crc = 0, std::uint32_t line = 0, bool rendering = true) {
    Start({.mapper = mapper});
    if (crc != 0) {
      Cart.ImageCrc = crc;
      PowerOn(session);
    }
    CpuMemory[kPpuMask] = rendering ? (kMaskBackground | kMaskSprites) : 0;
    Scanline = line;
  }
};

class CounterCountTest : public CounterTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(CounterCountTest, FiresOnTheExpectedLines) {
  const CountCase& c = GetParam();
  StartBoard(c.mapper, c.crc, c.line, c.rendering);
  Apply(c.writes);
  EXPECT_EQ(RunLines(c.line, c.lines), c.fired);
}

INSTANTIATE_TEST_SUITE_P(Boards, CounterCountTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<CountCase>& info) { return info.param.name; });

// Without repeat the counter stays off until the control register turns
// it on again.
TEST_F(CounterTest, Mapper23ControlEnablesAgain) {
  StartBoard(23);
  Apply({Write(0xF000, 0xE), Write(0xF004, 0xF), Write(0xF008, 2)});
  EXPECT_EQ(RunLines(0, 4), std::vector<int>{2});
  EXPECT_EQ(RunLines(4, 10), std::vector<int>{});
  Apply({Write(0xF008, 2)});
  EXPECT_EQ(RunLines(14, 4), std::vector<int>{2});
}

TEST_F(CounterTest, Mapper23AcknowledgeKeepsCountingOnlyWithRepeat) {
  StartBoard(23);
  Apply({Write(0xF000, 0xE), Write(0xF004, 0xF), Write(0xF008, 2), Write(0xF00C)});
  EXPECT_EQ(RunLines(0, 4), std::vector<int>{});
  Apply({Write(0xF008, 3), Write(0xF00C)});
  EXPECT_EQ(RunLines(4, 4), (std::vector<int>{2, 4}));
}

// The running counter shows at 0x5000 (low byte) and 0x5800 (bits 8-15);
// at the limit both read 0xFF and counting stops.
TEST_F(CounterTest, Mapper19MirrorsTheRunningCounter) {
  StartBoard(19);
  Apply({Write(0x5000, 0x1B), Write(0x5800, 0xFF)});
  EXPECT_EQ(CpuRead(0x5800), 0xFF);
  EXPECT_EQ(RunLines(0, 1), std::vector<int>{});
  EXPECT_EQ(CpuRead(0x5000), (0xFF1B + 114) & 0xFF);
  EXPECT_EQ(CpuRead(0x5800), 0xFF);
  EXPECT_EQ(RunLines(1, 1), std::vector<int>{1});
  EXPECT_EQ(CpuRead(0x5000), 0xFF);
  EXPECT_EQ(CpuRead(0x5800), 0xFF);
  EXPECT_EQ(RunLines(2, 5), std::vector<int>{});
  Apply({Write(0x5000, 0x00), Write(0x5800, 0x80)});
  EXPECT_EQ(CpuRead(0x5800), 0x80);
  RunLines(7, 2);
  EXPECT_EQ(CpuRead(0x5000), 228);
  EXPECT_EQ(CpuRead(0x5800), 0x80);
}

// Mapper 24 runs 118 CPU cycles per line; its swapped twin keeps 114.
TEST_F(CounterTest, Mapper24LengthensTheLine) {
  StartBoard(24);
  EXPECT_EQ(CyclesPerLine, 118u);
}

TEST_F(CounterTest, Mapper26KeepsTheUsualLine) {
  StartBoard(26);
  EXPECT_EQ(CyclesPerLine, 114u);
}

// A frame of the real loop: 262 lines of mapper 23 repeating every 64
// lines reach the CPU as interrupt requests.
TEST_F(CounterTest, FrameLoopDeliversTheRequests) {
  StartBoard(23);
  Apply({Write(0xF000, 0x0), Write(0xF004, 0xC), Write(0xF008, 3)});  // latch 0xC0
  SetFrameSkip(1, 1);
  int requests = 0;
  Scanline = 0;
  for (int line = 0; line < 262; ++line) {
    if (StepScanline() & 1) ++requests;
  }
  EXPECT_EQ(requests, 262 / 64);
}

}  // namespace
