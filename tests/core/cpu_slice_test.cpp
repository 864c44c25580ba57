// A slice must end exactly where running the same budget one instruction at
// a time (RunCpu(0), as the tracer does) ends: same registers, PC, cycles
// and budget left, whatever shortcuts the slice takes through idle loops.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <ostream>
#include <vector>

#include "core/memory_map.h"
#include "support/console_fixture.h"

namespace {

using CpuSliceTest = ConsoleFixture;

struct Outcome {
  CpuRegisters cpu;
  std::uint32_t cycles;  // TotalCycles spent
  int left;              // budget at the end
};

bool operator==(const Outcome& a, const Outcome& b) {
  return a.cpu.A == b.cpu.A && a.cpu.X == b.cpu.X && a.cpu.Y == b.cpu.Y && a.cpu.S == b.cpu.S && a.cpu.P == b.cpu.P &&
         a.cpu.PC == b.cpu.PC && a.cycles == b.cycles && a.left == b.left;
}

std::ostream& operator<<(std::ostream& out, const Outcome& o) {
  char text[96];
  std::snprintf(text, sizeof text, "PC %04X A %02X X %02X Y %02X P %02X S %02X, %u cycles, %d left", o.cpu.PC, o.cpu.A,
                o.cpu.X, o.cpu.Y, o.cpu.P, o.cpu.S, o.cycles, o.left);
  return out << text;
}

// The tracer's loop: whole instructions until the budget is spent.
int Stepped(int budget) {
  do {
    budget += RunCpu(0);
  } while (budget >= 0 && !BreakRun);
  return budget;
}

// Runs `slices` slices of `budget` cycles each (carrying the balance as
// the frame loop does) from `start`, by `run`.
template <typename Run>
Outcome RunSlices(const CpuRegisters& start, std::uint8_t zeroPageByte, int budget, int slices, Run run) {
  Cpu = start;
  CpuMemory[0x10] = zeroPageByte;
  const std::uint32_t before = TotalCycles;
  int balance = 0;
  for (int i = 0; i < slices; ++i) balance = run(balance + budget);
  return Outcome{Cpu, TotalCycles - before, balance};
}

struct LoopCase {
  const char* name;
  std::uint16_t at;
  std::vector<std::uint8_t> code;
  std::uint16_t entry;         // PC to start from
  std::uint8_t a, x, y, p;     // registers to start with
  std::uint8_t zeroPageByte;   // RAM 0x0010, which the waits read
};

// Every form of idle loop, entered at its start, in its middle and from a
// state that is not yet the loop's own; plus loops that look alike but do
// change something each turn, or leave.
const LoopCase kLoops[] = {
    {"JMP to itself", 0x9000, {0x4C, 0x00, 0x90}, 0x9000, 1, 2, 3, 0x24, 0},
    {"BEQ to itself", 0x9000, {0xF0, 0xFE}, 0x9000, 1, 2, 3, 0x26, 0},
    {"BNE to itself across a page", 0x90FE, {0xD0, 0xFE}, 0x90FE, 1, 2, 3, 0x24, 0},
    {"BEQ to itself, not taken", 0x9000, {0xF0, 0xFE, 0xE8, 0x4C, 0x00, 0x90}, 0x9000, 1, 2, 3, 0x24, 0},
    {"LDA zp wait at its start", 0x9000, {0xA5, 0x10, 0xF0, 0xFC}, 0x9000, 7, 2, 3, 0x24, 0},
    {"LDA zp wait in its middle", 0x9000, {0xA5, 0x10, 0xF0, 0xFC}, 0x9002, 0, 2, 3, 0x26, 0},
    {"LDA zp wait entered with another A", 0x9000, {0xA5, 0x10, 0xF0, 0xFC}, 0x9002, 9, 2, 3, 0x26, 0},
    {"LDA zp wait that leaves", 0x9000, {0xA5, 0x10, 0xF0, 0xFC, 0xE8, 0x4C, 0x00, 0x90}, 0x9000, 0, 2, 3, 0x26, 5},
    {"LDX zp wait on N", 0x9000, {0xA6, 0x10, 0x30, 0xFC}, 0x9002, 1, 2, 3, 0xA4, 0x90},
    {"LDY zp wait", 0x9000, {0xA4, 0x10, 0xD0, 0xFC}, 0x9000, 1, 2, 3, 0x24, 0x44},
    {"CMP zp wait", 0x9000, {0xC5, 0x10, 0xF0, 0xFC}, 0x9000, 0x33, 2, 3, 0x24, 0x33},
    {"CMP zp wait on C, entered mid-way", 0x9000, {0xC5, 0x10, 0xB0, 0xFC}, 0x9002, 0x80, 2, 3, 0x25, 0x20},
    {"CPX zp wait", 0x9000, {0xE4, 0x10, 0x90, 0xFC}, 0x9000, 1, 0x10, 3, 0x24, 0x20},
    {"CPY zp wait", 0x9000, {0xC4, 0x10, 0xD0, 0xFC}, 0x9002, 1, 2, 0x50, 0x24, 0x20},
    {"BIT zp wait on V", 0x9000, {0x24, 0x10, 0x50, 0xFC}, 0x9000, 0x0F, 2, 3, 0x24, 0x30},
    {"BIT zp wait on N", 0x9000, {0x24, 0x10, 0x10, 0xFC}, 0x9002, 0x0F, 2, 3, 0x24, 0x01},
    {"two-byte loop that counts", 0x9000, {0xE8, 0xEA, 0xD0, 0xFC, 0x4C, 0x00, 0x90}, 0x9000, 1, 2, 3, 0x24, 0},
    {"loop that counts in its compare", 0x9000, {0xE6, 0x10, 0xD0, 0xFC, 0x4C, 0x00, 0x90}, 0x9000, 1, 2, 3, 0x24, 0},
};

TEST_F(CpuSliceTest, IdleLoopsEndWhereSteppingEnds) {
  // Budgets below, at and around a turn and a line, and long ones.
  std::vector<int> budgets;
  for (int b = -3; b <= 40; ++b) budgets.push_back(b);
  for (int b : {113, 114, 115, 341, 1000, 29999, 32767}) budgets.push_back(b);
  for (const LoopCase& loop : kLoops) {
    std::memcpy(PrgRom + (loop.at - 0x8000), loop.code.data(), loop.code.size());
    const CpuRegisters start{.A = loop.a, .S = 0xF0, .X = loop.x, .Y = loop.y, .P = loop.p, .PC = loop.entry};
    for (int budget : budgets) {
      for (int slices : {1, 3}) {
        const Outcome stepped = RunSlices(start, loop.zeroPageByte, budget, slices, Stepped);
        const Outcome sliced = RunSlices(start, loop.zeroPageByte, budget, slices, RunCpu);
        EXPECT_EQ(sliced, stepped) << loop.name << ", " << slices << " slices of " << budget;
      }
    }
  }
}

// Handlers see TotalCycles as of the start of their instruction.
std::vector<std::uint32_t> seenCycles;
std::uint8_t CyclesReadingRead(std::uint16_t) {
  seenCycles.push_back(TotalCycles);
  return 0x40;
}
void CyclesReadingWrite(std::uint16_t, std::uint8_t) { seenCycles.push_back(TotalCycles); }
void BreakingWrite(std::uint16_t, std::uint8_t) { BreakRun = 1; }
std::uint8_t BreakingRead(std::uint16_t) {
  BreakRun = 1;
  return 0;
}
void UnbreakingWrite(std::uint16_t, std::uint8_t) { BreakRun = 0; }

TEST_F(CpuSliceTest, HandlersSeeTheCyclesSpentBeforeTheirInstruction) {
  CpuReadTable[6] = CyclesReadingRead;
  CpuWriteTable[6] = CyclesReadingWrite;
  // NOP, LDA $6000, INC $6001, STA $6000,X (X is 0), JMP back.
  Program(0x9000, {0xEA, 0xAD, 0x00, 0x60, 0xEE, 0x01, 0x60, 0x9D, 0x00, 0x60, 0x4C, 0x00, 0x90});
  const std::uint32_t before = TotalCycles;
  seenCycles.clear();
  RunCpu(40);
  const std::vector<std::uint32_t> offsets = {2, 6, 6, 12, 22, 26, 26, 32};
  ASSERT_EQ(seenCycles.size(), offsets.size());
  for (std::size_t i = 0; i < offsets.size(); ++i) EXPECT_EQ(seenCycles[i] - before, offsets[i]) << i;
}

TEST_F(CpuSliceTest, BreakRunFromAnyHandlerEndsTheSliceAfterItsInstruction) {
  struct Case {
    const char* name;
    CpuReadHandler read;
    CpuWriteHandler write;
    std::vector<std::uint8_t> code;
    int left;
    std::uint16_t pc;
    bool breakRun;
  };
  const Case cases[] = {
      {"read", BreakingRead, WriteIgnored, {0xEA, 0xAD, 0x00, 0x60, 0xEA}, 94, 0x9004, true},
      {"write", ReadRam, BreakingWrite, {0xEA, 0x8D, 0x00, 0x60, 0xEA}, 94, 0x9004, true},
      {"read-modify-write", BreakingRead, BreakingWrite, {0xEE, 0x00, 0x60, 0xEA}, 94, 0x9003, true},
      // Set by the read, cleared by the write of the same instruction: the
      // slice goes on to its end.
      {"set and cleared", BreakingRead, UnbreakingWrite, {0xEE, 0x00, 0x60, 0x4C, 0x03, 0x90}, -2, 0x9003, false},
  };
  for (const Case& c : cases) {
    CpuReadTable[6] = c.read;
    CpuWriteTable[6] = c.write;
    Cpu.PC = 0x9000;
    std::memcpy(PrgRom + 0x1000, c.code.data(), c.code.size());
    BreakRun = 0;
    const std::uint32_t before = TotalCycles;
    EXPECT_EQ(RunCpu(100), c.left) << c.name;
    EXPECT_EQ(TotalCycles - before, static_cast<std::uint32_t>(100 - c.left)) << c.name;
    EXPECT_EQ(Cpu.PC, c.pc) << c.name;
    EXPECT_EQ(BreakRun != 0, c.breakRun) << c.name;
  }
  BreakRun = 0;
}

TEST_F(CpuSliceTest, BreakRunAlreadySetAllowsOneInstruction) {
  Program(0x9000, {0x4C, 0x00, 0x90});  // JMP to itself
  BreakRun = 1;
  const std::uint32_t before = TotalCycles;
  EXPECT_EQ(RunCpu(1000), 997);
  EXPECT_EQ(TotalCycles - before, 3u);
  BreakRun = 0;
}

TEST_F(CpuSliceTest, BudgetIsASigned16BitCount) {
  // -32767 less a NOP's 2 cycles wraps round to 32767: 16384 more NOPs
  // then run before the budget goes below 0.
  std::memset(PrgRom, 0xEA, 0x8000);
  Cpu.PC = 0x8000;
  const std::uint32_t before = TotalCycles;
  EXPECT_EQ(RunCpu(-32767), -1);
  EXPECT_EQ(TotalCycles - before, 2u * 16385);
  EXPECT_EQ(Cpu.PC, 0x8000 + 16385);
  // Budgets beyond 16 bits are taken modulo 65536.
  Cpu.PC = 0x8000;
  EXPECT_EQ(RunCpu(65536 + 3), -1);
  EXPECT_EQ(Cpu.PC, 0x8002);
}

TEST_F(CpuSliceTest, InstructionsRunOnPastTheTopOfTheAddressSpace) {
  // LDA #imm at 0xFFFF takes its operand from 0x0000 and leaves PC at
  // 0x0001; JMP abs at 0xFFFE takes its high byte from 0x0000 and goes back
  // to a NOP at 0xFFFD.
  PrgRom[0x7FFF] = 0xA9;
  CpuMemory[0x0000] = 0x42;
  CpuMemory[0x0001] = 0xEA;
  Cpu.PC = 0xFFFF;
  EXPECT_EQ(RunCpu(1), -1);
  EXPECT_EQ(Cpu.A, 0x42);
  EXPECT_EQ(Cpu.PC, 0x0001);

  PrgRom[0x7FFD] = 0xEA;
  PrgRom[0x7FFE] = 0x4C;
  PrgRom[0x7FFF] = 0xFD;
  CpuMemory[0x0000] = 0xFF;
  Cpu.PC = 0xFFFD;
  const std::uint32_t before = TotalCycles;
  EXPECT_EQ(RunCpu(100), -2);  // 20 turns of NOP and JMP, then the NOP
  EXPECT_EQ(TotalCycles - before, 102u);
  EXPECT_EQ(Cpu.PC, 0xFFFE);
}

}  // namespace
