#include "core/cpu.h"

#include <array>

#include "core/console_memory.h"
#include "core/io_ports.h"
#include "core/memory_map.h"
#include "core/page_tables.h"

CpuRegisters Cpu;
std::uint32_t TotalCycles = 0;
std::uint32_t BreakRun = 0;
std::uint32_t CyclesPerLine = kDefaultCyclesPerLine;

namespace {

constexpr std::uint8_t kFlagC = 0x01, kFlagZ = 0x02, kFlagI = 0x04, kFlagD = 0x08, kFlagB = 0x10, kFlagBit5 = 0x20,
                       kFlagV = 0x40, kFlagN = 0x80;

constexpr std::array<UnpackedFlags, 256> BuildFlagUnpackTable() {
  std::array<UnpackedFlags, 256> table{};
  for (int p = 0; p < 256; ++p) {
    table[p] = UnpackedFlags{static_cast<std::uint8_t>((p & kFlagZ) ? 0 : 2), static_cast<std::uint8_t>((p & kFlagV) ? 1 : 0),
                             static_cast<std::uint8_t>(p & kFlagC), static_cast<std::uint8_t>(p & kFlagN)};
  }
  return table;
}
constexpr std::array<UnpackedFlags, 256> kFlagUnpack = BuildFlagUnpackTable();

// Code bytes come straight from the page table.
std::uint8_t CodeByteAt(std::uint16_t address) { return PrgPage[address >> 13].pointer[address & 0x1FFF]; }

// Interrupt vectors are read straight from the last 8 KB page.
std::uint16_t VectorAt(std::uint16_t address) {
  const std::uint8_t* page = PrgPage[7].pointer;
  return static_cast<std::uint16_t>(page[address & 0x1FFF] | (page[(address + 1) & 0x1FFF] << 8));
}

// N and Z live in one value, `nz`: Z is set when its low byte is 0, N when
// bit 7 or bit 8 is. Most instructions store their 8-bit result there; BIT,
// whose N does not follow its Z, stores A & M with M's bit 7 moved to bit 8.
unsigned BitResult(std::uint8_t a, std::uint8_t m) { return (a & m) | ((m & 0x80u) << 1); }
constexpr unsigned kNzNegative = 0x180;

// `loopStart` is the start of a loop that a taken branch of `branchCycles`
// closes just after a two-byte zero-page read: LDA/LDX/LDY, CMP/CPX/CPY or
// BIT. Zero page is plain RAM that nothing writes while it spins, so once
// the read leaves every register and flag (in the interpreter's own form)
// as it finds them, every turn is the same. Returns the turn's cycles, or 0.
// Values, not references: the interpreter's registers must stay in host
// registers.
int ZeroPageWaitPeriod(const std::uint8_t* ram, std::uint16_t loopStart, std::uint8_t a, std::uint8_t x,
                       std::uint8_t y, unsigned nz, std::uint8_t v, std::uint8_t c,
                       int branchCycles) {
  const std::uint8_t m = ram[CodeByteAt(static_cast<std::uint16_t>(loopStart + 1))];
  auto compared = [&](std::uint8_t reg) {
    const std::uint8_t result = static_cast<std::uint8_t>(reg - m);
    return c == (reg >= m) && nz == result;
  };
  bool fixed = false;
  switch (CodeByteAt(loopStart)) {
    case 0xA5: fixed = a == m && nz == m; break;
    case 0xA6: fixed = x == m && nz == m; break;
    case 0xA4: fixed = y == m && nz == m; break;
    case 0xC5: fixed = compared(a); break;
    case 0xE4: fixed = compared(x); break;
    case 0xC4: fixed = compared(y); break;
    case 0x24: fixed = nz == BitResult(a, m) && v == ((m >> 6) & 1); break;
    default: break;
  }
  return fixed ? 3 + branchCycles : 0;
}

}  // namespace

const UnpackedFlags FlagUnpackTable[256] = {
#define QARNEL_UNPACK_ROW(i) kFlagUnpack[i], kFlagUnpack[i + 1], kFlagUnpack[i + 2], kFlagUnpack[i + 3]
#define QARNEL_UNPACK_16(i) QARNEL_UNPACK_ROW(i), QARNEL_UNPACK_ROW(i + 4), QARNEL_UNPACK_ROW(i + 8), QARNEL_UNPACK_ROW(i + 12)
    QARNEL_UNPACK_16(0),   QARNEL_UNPACK_16(16),  QARNEL_UNPACK_16(32),  QARNEL_UNPACK_16(48),
    QARNEL_UNPACK_16(64),  QARNEL_UNPACK_16(80),  QARNEL_UNPACK_16(96),  QARNEL_UNPACK_16(112),
    QARNEL_UNPACK_16(128), QARNEL_UNPACK_16(144), QARNEL_UNPACK_16(160), QARNEL_UNPACK_16(176),
    QARNEL_UNPACK_16(192), QARNEL_UNPACK_16(208), QARNEL_UNPACK_16(224), QARNEL_UNPACK_16(240),
#undef QARNEL_UNPACK_16
#undef QARNEL_UNPACK_ROW
};

void ResetCpu() {
  Cpu = CpuRegisters{};
  Cpu.PC = static_cast<std::uint16_t>(CpuRead(0xFFFC) | (CpuRead(0xFFFD) << 8));
  BreakRun = 0;
  ResetIoPorts();
}

void RaiseInterrupt(int kind) {
  if (kind != kNmi && (Cpu.P & kFlagI)) return;
  std::uint8_t* stack = CpuMemory + 0x100;
  stack[Cpu.S--] = static_cast<std::uint8_t>(Cpu.PC >> 8);
  stack[Cpu.S--] = static_cast<std::uint8_t>(Cpu.PC);
  stack[Cpu.S--] = static_cast<std::uint8_t>(Cpu.P & ~kFlagB);
  Cpu.P &= static_cast<std::uint8_t>(~(kFlagB | kFlagD));
  if (kind != kNmi) Cpu.P |= kFlagI;
  Cpu.PC = VectorAt(kind == kNmi ? 0xFFFA : 0xFFFE);
}

// A threaded interpreter: every handler ends in NEXT, which charges the
// instruction's cycles and jumps straight to the next opcode's handler.
// Registers, PC and the budget live in locals for the whole slice; N/Z are
// kept as one result value and V/C as 0/1 bytes, so most handlers only store.
//
// The budget counts down in `left`, a plain int, and TotalCycles is implied
// by it (anchor - left): it is written out before every handler call, the
// only code that reads it during a slice, and at the end. BreakRun changes
// only inside handlers, so it is looked at on entry and after handler
// calls: one set makes `left` -1 (the rest is held aside) and the
// instruction's own cycles then end the slice. `stop` then decides with the full rule of the signed
// 16-bit budget whether the slice really ends.
int RunCpu(int budgetIn) {
  static void* const kDispatch[256] = {
      // x0      x1          x2        x3        x4          x5          x6          x7        x8        x9          xA         xB        xC          xD          xE          xF
      &&BRK,     &&ORA_indx, &&NOP4,   &&NOP4,   &&NOP4,     &&ORA_zp,   &&ASL_zp,   &&NOP4,   &&PHP,    &&ORA_imm,  &&ASL_acc, &&NOP4,   &&NOP4,     &&ORA_abs,  &&ASL_abs,  &&NOP4,  // 0x
      &&BPL,     &&ORA_indy, &&NOP4,   &&NOP4,   &&NOP4,     &&ORA_zpx,  &&ASL_zpx,  &&NOP4,   &&CLC,    &&ORA_absy, &&NOP4,    &&NOP4,   &&NOP4,     &&ORA_absx, &&ASL_absx, &&NOP4,  // 1x
      &&JSR,     &&AND_indx, &&NOP4,   &&NOP4,   &&BIT_zp,   &&AND_zp,   &&ROL_zp,   &&NOP4,   &&PLP,    &&AND_imm,  &&ROL_acc, &&NOP4,   &&BIT_abs,  &&AND_abs,  &&ROL_abs,  &&NOP4,  // 2x
      &&BMI,     &&AND_indy, &&NOP4,   &&NOP4,   &&NOP4,     &&AND_zpx,  &&ROL_zpx,  &&NOP4,   &&SEC,    &&AND_absy, &&NOP4,    &&NOP4,   &&NOP4,     &&AND_absx, &&ROL_absx, &&NOP4,  // 3x
      &&RTI,     &&EOR_indx, &&NOP4,   &&NOP4,   &&NOP4,     &&EOR_zp,   &&LSR_zp,   &&NOP4,   &&PHA,    &&EOR_imm,  &&LSR_acc, &&NOP4,   &&JMP_abs,  &&EOR_abs,  &&LSR_abs,  &&NOP4,  // 4x
      &&BVC,     &&EOR_indy, &&NOP4,   &&NOP4,   &&NOP4,     &&EOR_zpx,  &&LSR_zpx,  &&NOP4,   &&CLI,    &&EOR_absy, &&NOP4,    &&NOP4,   &&NOP4,     &&EOR_absx, &&LSR_absx, &&NOP4,  // 5x
      &&RTS,     &&ADC_indx, &&NOP4,   &&NOP4,   &&NOP4,     &&ADC_zp,   &&ROR_zp,   &&NOP4,   &&PLA,    &&ADC_imm,  &&ROR_acc, &&NOP4,   &&JMP_ind,  &&ADC_abs,  &&ROR_abs,  &&NOP4,  // 6x
      &&BVS,     &&ADC_indy, &&NOP4,   &&NOP4,   &&NOP4,     &&ADC_zpx,  &&ROR_zpx,  &&NOP4,   &&SEI,    &&ADC_absy, &&NOP4,    &&NOP4,   &&NOP4,     &&ADC_absx, &&ROR_absx, &&NOP4,  // 7x
      &&SKB,     &&STA_indx, &&NOP4,   &&NOP4,   &&STY_zp,   &&STA_zp,   &&STX_zp,   &&NOP4,   &&DEY,    &&NOP4,     &&TXA,     &&NOP4,   &&STY_abs,  &&STA_abs,  &&STX_abs,  &&NOP4,  // 8x
      &&BCC,     &&STA_indy, &&NOP4,   &&NOP4,   &&STY_zpx,  &&STA_zpx,  &&STX_zpy,  &&NOP4,   &&TYA,    &&STA_absy, &&TXS,     &&NOP4,   &&NOP4,     &&STA_absx, &&NOP4,     &&NOP4,  // 9x
      &&LDY_imm, &&LDA_indx, &&LDX_imm,&&NOP4,   &&LDY_zp,   &&LDA_zp,   &&LDX_zp,   &&NOP4,   &&TAY,    &&LDA_imm,  &&TAX,     &&NOP4,   &&LDY_abs,  &&LDA_abs,  &&LDX_abs,  &&NOP4,  // Ax
      &&BCS,     &&LDA_indy, &&NOP4,   &&NOP4,   &&LDY_zpx,  &&LDA_zpx,  &&LDX_zpy,  &&NOP4,   &&CLV,    &&LDA_absy, &&TSX,     &&NOP4,   &&LDY_absx, &&LDA_absx, &&LDX_absy, &&NOP4,  // Bx
      &&CPY_imm, &&CMP_indx, &&NOP4,   &&NOP4,   &&CPY_zp,   &&CMP_zp,   &&DEC_zp,   &&NOP4,   &&INY,    &&CMP_imm,  &&DEX,     &&NOP4,   &&CPY_abs,  &&CMP_abs,  &&DEC_abs,  &&NOP4,  // Cx
      &&BNE,     &&CMP_indy, &&NOP4,   &&NOP4,   &&NOP4,     &&CMP_zpx,  &&DEC_zpx,  &&NOP4,   &&CLD,    &&CMP_absy, &&NOP4,    &&NOP4,   &&NOP4,     &&CMP_absx, &&DEC_absx, &&NOP4,  // Dx
      &&CPX_imm, &&SBC_indx, &&NOP4,   &&NOP4,   &&CPX_zp,   &&SBC_zp,   &&INC_zp,   &&NOP4,   &&INX,    &&SBC_imm,  &&NOP,     &&NOP4,   &&CPX_abs,  &&SBC_abs,  &&INC_abs,  &&NOP4,  // Ex
      &&BEQ,     &&SBC_indy, &&NOP4,   &&NOP4,   &&NOP4,     &&SBC_zpx,  &&INC_zpx,  &&NOP4,   &&SED,    &&SBC_absy, &&NOP4,    &&NOP4,   &&NOP4,     &&SBC_absx, &&INC_absx, &&NOP4,  // Fx
  };

  std::uint8_t* const ram = CpuMemory;
  int left = static_cast<std::int16_t>(budgetIn);
  std::uint32_t anchor = TotalCycles + static_cast<std::uint32_t>(left);
  int held = 0;  // budget set aside while BreakRun forces the stop
  std::uint8_t a = Cpu.A, x = Cpu.X, y = Cpu.Y, s = Cpu.S;
  std::uint8_t p = Cpu.P;  // keeps D, I, B and bit 5
  unsigned nz = FlagUnpackTable[p].z | (FlagUnpackTable[p].n << 1);
  std::uint8_t v = FlagUnpackTable[p].v, c = FlagUnpackTable[p].c;

  // The interpreter's helpers are macros, not lambdas: a lambda capturing
  // the registers by reference keeps them in memory for the whole function.
  // Code bytes come from a window on the 8 KB page of the instruction, and
  // PC is kept as the host address `ip` of the next code byte: PC is
  // ip - origin. An instruction that starts in [windowStart, windowEnd) is
  // fetched from there with no more checks. One that may run on into the
  // next page gets a window of its own 3 bytes, each read from its own
  // page, that lasts for it alone (windowEnd 0). Only handlers remap pages,
  // so every handler call closes the window. Addresses are held as
  // integers: a jump's target may lie outside the window until the next
  // dispatch opens the right one. Past the last byte of an instruction at
  // the top of the address space PC reads 0x10000 and up; every use of it
  // wraps it to 16 bits.
  std::uintptr_t origin = 0, ip = Cpu.PC, windowStart = 0, windowEnd = 0;
  std::uint8_t straddling[3];
#define PC() static_cast<unsigned>(ip - origin)
#define JUMP(TARGET)                                   \
  do {                                                 \
    ip = origin + static_cast<std::uint16_t>(TARGET);  \
    if (ip < windowStart) windowEnd = 0;               \
  } while (0)
#define FETCH() (*reinterpret_cast<const std::uint8_t*>(ip++))
#define FETCH_WORD()                                                                        \
  ({                                                                                        \
    const std::uint8_t* const word_ = reinterpret_cast<const std::uint8_t*>(ip);            \
    ip += 2;                                                                                \
    static_cast<std::uint16_t>(word_[0] | (word_[1] << 8));                                 \
  })

  // A BreakRun set by a handler makes `left` -1, holding the rest aside.
#define FORCE_STOP()                                  \
  do {                                                \
    const int aside_ = left + 1;                      \
    left -= aside_;                                   \
    anchor -= static_cast<std::uint32_t>(aside_);     \
    held += aside_;                                   \
  } while (0)
#define CALL_HANDLER(CALL)                                                  \
  do {                                                                      \
    TotalCycles = anchor - static_cast<std::uint32_t>(left);                \
    CALL;                                                                   \
    windowEnd = 0;                                                          \
    if (BreakRun) FORCE_STOP();                                             \
  } while (0)
  // RAM and the PRG pages are read and RAM written directly wherever the
  // console's own handler is installed; anything a mapper put there is called.
#define READ(ADDRESS)                                                       \
  ({                                                                        \
    const std::uint16_t readAt_ = (ADDRESS);                                \
    const CpuReadHandler reader_ = CpuReadTable[readAt_ >> 12];             \
    std::uint8_t read_;                                                     \
    if (reader_ == ReadPage) {                                              \
      read_ = CodeByteAt(readAt_);                                          \
    } else if (reader_ == ReadRam) {                                        \
      read_ = ram[readAt_ & 0x07FF];                                        \
    } else {                                                                \
      CALL_HANDLER(read_ = reader_(readAt_));                               \
    }                                                                       \
    read_;                                                                  \
  })
#define WRITE(ADDRESS, VALUE)                                               \
  do {                                                                      \
    const std::uint16_t writeAt_ = (ADDRESS);                               \
    const std::uint8_t written_ = (VALUE);                                  \
    const CpuWriteHandler writer_ = CpuWriteTable[writeAt_ >> 12];          \
    if (writer_ == WriteRam) {                                              \
      ram[writeAt_ & 0x07FF] = written_;                                    \
    } else {                                                                \
      CALL_HANDLER(writer_(writeAt_, written_));                            \
    }                                                                       \
  } while (0)
  // Read-modify-write: RAM in place when both of its handlers are the
  // console's own, else one handler read and one handler write.
#define MODIFY(ADDRESS, OP)                                                              \
  do {                                                                                   \
    const std::uint16_t modifyAt_ = (ADDRESS);                                           \
    if (CpuReadTable[modifyAt_ >> 12] == ReadRam && CpuWriteTable[modifyAt_ >> 12] == WriteRam) { \
      std::uint8_t& cell_ = ram[modifyAt_ & 0x07FF];                                     \
      cell_ = OP(cell_);                                                                 \
    } else {                                                                             \
      WRITE(modifyAt_, OP(READ(modifyAt_)));                                             \
    }                                                                                    \
  } while (0)
  // Pointer words of (zp,X) and (zp),Y: the high byte comes from zp + 1
  // without wrapping to 0x00 (zp 0xFF takes it from 0x0100).
#define POINTER_AT(ZP) ({ const std::uint8_t zp_ = (ZP); static_cast<std::uint16_t>(ram[zp_] | (ram[zp_ + 1] << 8)); })
#define PUSH(VALUE) (ram[0x100 + s--] = (VALUE))
#define PULL() (ram[0x100 + ++s])
#define COMPOSE_P() \
  static_cast<std::uint8_t>((p & 0x3C) | ((nz & 0xFF) == 0 ? kFlagZ : 0) | ((v & 1) << 6) | \
                            ((nz & kNzNegative) != 0 ? kFlagN : 0) | c)
#define UNPACK_P(VALUE)                   \
  do {                                    \
    p = (VALUE);                          \
    nz = FlagUnpackTable[p].z | (FlagUnpackTable[p].n << 1); \
    v = FlagUnpackTable[p].v;             \
    c = FlagUnpackTable[p].c;             \
  } while (0)

  // Effective addresses.
#define ZPX() static_cast<std::uint8_t>(FETCH() + x)
#define ZPY() static_cast<std::uint8_t>(FETCH() + y)
#define ABSX() static_cast<std::uint16_t>(FETCH_WORD() + x)
#define ABSY() static_cast<std::uint16_t>(FETCH_WORD() + y)
#define INDX() POINTER_AT(static_cast<std::uint8_t>(FETCH() + x))
#define INDY() static_cast<std::uint16_t>(POINTER_AT(FETCH()) + y)

  // Operations.
#define SET_NZ(VALUE) ({ const std::uint8_t result_ = (VALUE); nz = result_; result_; })
#define ADC(M)                                                          \
  do {                                                                  \
    const std::uint8_t m_ = (M);                                        \
    if (p & kFlagD) {                                                   \
      int low_ = (a & 0x0F) + (m_ & 0x0F) + c;                          \
      if (low_ > 9) low_ += 6;                                          \
      int high_ = (a >> 4) + (m_ >> 4) + (low_ > 0x0F);                 \
      v = ((~(a ^ m_) & (a ^ (high_ << 4))) >> 7) & 1;                  \
      if (high_ > 9) high_ += 6;                                        \
      c = high_ > 0x0F;                                                 \
      a = SET_NZ(static_cast<std::uint8_t>((high_ << 4) | (low_ & 0x0F))); \
    } else {                                                            \
      const unsigned sum_ = a + m_ + c;                                 \
      v = ((~(a ^ m_) & (a ^ sum_)) >> 7) & 1;                          \
      c = sum_ > 0xFF;                                                  \
      a = SET_NZ(static_cast<std::uint8_t>(sum_));                      \
    }                                                                   \
  } while (0)
#define SBC(M)                                                          \
  do {                                                                  \
    const std::uint8_t m_ = (M);                                        \
    if (p & kFlagD) {                                                   \
      const int difference_ = a - m_ - (1 - c);                         \
      v = (((a ^ m_) & (a ^ difference_)) >> 7) & 1;                    \
      int low_ = (a & 0x0F) - (m_ & 0x0F) - (1 - c);                    \
      int high_ = (a >> 4) - (m_ >> 4);                                 \
      if (low_ < 0) {                                                   \
        low_ -= 6;                                                      \
        --high_;                                                        \
      }                                                                 \
      if (high_ < 0) high_ -= 6;                                        \
      c = difference_ >= 0;                                             \
      a = SET_NZ(static_cast<std::uint8_t>((high_ << 4) | (low_ & 0x0F))); \
    } else {                                                            \
      const unsigned sum_ = a + (m_ ^ 0xFF) + c;                        \
      v = ((~(a ^ (m_ ^ 0xFF)) & (a ^ sum_)) >> 7) & 1;                 \
      c = sum_ > 0xFF;                                                  \
      a = SET_NZ(static_cast<std::uint8_t>(sum_));                      \
    }                                                                   \
  } while (0)
#define COMPARE(REG, M)                                  \
  do {                                                   \
    const std::uint8_t m_ = (M);                         \
    c = (REG) >= m_;                                     \
    SET_NZ(static_cast<std::uint8_t>((REG) - m_));       \
  } while (0)
#define BIT(M)                       \
  do {                               \
    const std::uint8_t m_ = (M);     \
    nz = BitResult(a, m_);           \
    v = (m_ >> 6) & 1;               \
  } while (0)
#define ASL(M) ({ const std::uint8_t m_ = (M); c = m_ >> 7; SET_NZ(static_cast<std::uint8_t>(m_ << 1)); })
#define LSR(M) ({ const std::uint8_t m_ = (M); c = m_ & 1; SET_NZ(static_cast<std::uint8_t>(m_ >> 1)); })
#define ROL(M)                                                                       \
  ({                                                                                 \
    const std::uint8_t m_ = (M);                                                     \
    const std::uint8_t rotated_ = static_cast<std::uint8_t>((m_ << 1) | c);          \
    c = m_ >> 7;                                                                     \
    SET_NZ(rotated_);                                                                \
  })
#define ROR(M)                                                                       \
  ({                                                                                 \
    const std::uint8_t m_ = (M);                                                     \
    const std::uint8_t rotated_ = static_cast<std::uint8_t>((m_ >> 1) | (c << 7));   \
    c = m_ & 1;                                                                      \
    SET_NZ(rotated_);                                                                \
  })
#define INC(M) SET_NZ(static_cast<std::uint8_t>((M) + 1))
#define DEC(M) SET_NZ(static_cast<std::uint8_t>((M) - 1))

  // Idle loops: a loop that changes nothing but the cycle count, entered
  // with `left` cycles still to run, is stepped over in whole turns of
  // `period` cycles; the last part turn is run as usual.
#define SKIP_TURNS(PERIOD) (left %= (PERIOD))
#define DISPATCH()                                                          \
  do {                                                                      \
    if (ip >= windowEnd) goto newCode;                                      \
    goto *kDispatch[FETCH()];                                               \
  } while (0)
#define NEXT(cycles)                                               \
  do {                                                             \
    left -= (cycles);                                              \
    if (left < 0) goto stop;                                       \
    DISPATCH();                                                    \
  } while (0)

// One handler per addressing mode of a reading instruction.
#define READ_MODES(NAME, OP, IMM_CYCLES)                                   \
  NAME##_imm : OP(FETCH()); NEXT(IMM_CYCLES);                              \
  NAME##_zp : OP(ram[FETCH()]); NEXT(3);                                   \
  NAME##_zpx : OP(ram[ZPX()]); NEXT(4);                                    \
  NAME##_abs : OP(READ(FETCH_WORD())); NEXT(4);                             \
  NAME##_absx : OP(READ(ABSX())); NEXT(4);                                 \
  NAME##_absy : OP(READ(ABSY())); NEXT(4);                                 \
  NAME##_indx : OP(READ(INDX())); NEXT(6);                                 \
  NAME##_indy : OP(READ(INDY())); NEXT(5);

// Read-modify-write: zero page in RAM directly, absolute through MODIFY.
#define RMW_MODES(NAME, OP)                                                         \
  NAME##_acc : a = OP(a); NEXT(2);                                                  \
  NAME##_zp : { const std::uint8_t ea = FETCH(); ram[ea] = OP(ram[ea]); } NEXT(5);  \
  NAME##_zpx : { const std::uint8_t ea = ZPX(); ram[ea] = OP(ram[ea]); } NEXT(6);   \
  NAME##_abs : MODIFY(FETCH_WORD(), OP); NEXT(6);                                   \
  NAME##_absx : MODIFY(ABSX(), OP); NEXT(7);

// A taken branch moves the code address by the offset and costs a cycle
// more when PC's high byte changes. Back by 2 it is a loop on itself; back
// by 4 (offset | 2 is -2 for both), a wait on a zero-page byte if the
// instruction there is one.
#define BRANCH(NAME, CONDITION)                                                               \
  NAME : {                                                                                    \
    const std::int8_t offset = static_cast<std::int8_t>(FETCH());                             \
    if (CONDITION) {                                                                          \
      const int cycles = static_cast<unsigned>((PC() & 0xFF) + offset) > 0xFF ? 4 : 3;        \
      ip += offset;                                                                           \
      if (ip < windowStart) windowEnd = 0;                                                    \
      left -= cycles;                                                                         \
      if (left < 0) goto stop;                                                                \
      if ((offset | 2) == -2) {                                                               \
        if (offset == -2) {                                                                   \
          SKIP_TURNS(cycles);                                                                 \
        } else {                                                                              \
          const std::uint16_t target = static_cast<std::uint16_t>(PC());                     \
          if (const int period = ZeroPageWaitPeriod(ram, target, a, x, y, nz, v, c, cycles)) { \
            SKIP_TURNS(period);                                                               \
          }                                                                                   \
        }                                                                                     \
      }                                                                                       \
      DISPATCH();                                                                             \
    }                                                                                         \
    NEXT(2);                                                                                  \
  }

#define OP_LDA(m) a = SET_NZ(m)
#define OP_LDX(m) x = SET_NZ(m)
#define OP_LDY(m) y = SET_NZ(m)
#define OP_ORA(m) a = SET_NZ(a | (m))
#define OP_AND(m) a = SET_NZ(a & (m))
#define OP_EOR(m) a = SET_NZ(a ^ (m))
#define OP_ADC(m) ADC(m)
#define OP_SBC(m) SBC(m)
#define OP_CMP(m) COMPARE(a, m)
#define OP_CPX(m) COMPARE(x, m)
#define OP_CPY(m) COMPARE(y, m)

  if (BreakRun) FORCE_STOP();
  DISPATCH();

newCode: {
  const std::uint16_t pc = static_cast<std::uint16_t>(PC());
  if ((pc & 0x1FFF) < 0x1FFE) {
    windowStart = reinterpret_cast<std::uintptr_t>(PrgPage[pc >> 13].pointer);
    windowEnd = windowStart + 0x1FFE;
    origin = windowStart - (pc & 0xE000);
  } else {
    for (int i = 0; i < 3; ++i) straddling[i] = CodeByteAt(static_cast<std::uint16_t>(pc + i));
    windowStart = reinterpret_cast<std::uintptr_t>(straddling);
    windowEnd = 0;
    origin = windowStart - pc;
  }
  ip = origin + pc;
  goto *kDispatch[FETCH()];
}

  READ_MODES(LDA, OP_LDA, 2)
  READ_MODES(ORA, OP_ORA, 2)
  READ_MODES(AND, OP_AND, 2)
  READ_MODES(EOR, OP_EOR, 2)
  READ_MODES(ADC, OP_ADC, 2)
  READ_MODES(SBC, OP_SBC, 2)
  READ_MODES(CMP, OP_CMP, 2)

LDX_imm: OP_LDX(FETCH()); NEXT(2);
LDX_zp: OP_LDX(ram[FETCH()]); NEXT(3);
LDX_zpy: OP_LDX(ram[ZPY()]); NEXT(4);
LDX_abs: OP_LDX(READ(FETCH_WORD())); NEXT(4);
LDX_absy: OP_LDX(READ(ABSY())); NEXT(4);
LDY_imm: OP_LDY(FETCH()); NEXT(2);
LDY_zp: OP_LDY(ram[FETCH()]); NEXT(3);
LDY_zpx: OP_LDY(ram[ZPX()]); NEXT(4);
LDY_abs: OP_LDY(READ(FETCH_WORD())); NEXT(4);
LDY_absx: OP_LDY(READ(ABSX())); NEXT(4);
CPX_imm: OP_CPX(FETCH()); NEXT(2);
CPX_zp: OP_CPX(ram[FETCH()]); NEXT(3);
CPX_abs: OP_CPX(READ(FETCH_WORD())); NEXT(4);
CPY_imm: OP_CPY(FETCH()); NEXT(2);
CPY_zp: OP_CPY(ram[FETCH()]); NEXT(3);
CPY_abs: OP_CPY(READ(FETCH_WORD())); NEXT(4);
BIT_zp: BIT(ram[FETCH()]); NEXT(3);
BIT_abs: BIT(READ(FETCH_WORD())); NEXT(4);

STA_zp: ram[FETCH()] = a; NEXT(3);
STA_zpx: ram[ZPX()] = a; NEXT(4);
STA_abs: WRITE(FETCH_WORD(), a); NEXT(4);
STA_absx: WRITE(ABSX(), a); NEXT(5);
STA_absy: WRITE(ABSY(), a); NEXT(5);
STA_indx: WRITE(INDX(), a); NEXT(6);
STA_indy: WRITE(INDY(), a); NEXT(6);
STX_zp: ram[FETCH()] = x; NEXT(3);
STX_zpy: ram[ZPY()] = x; NEXT(4);
STX_abs: WRITE(FETCH_WORD(), x); NEXT(4);
STY_zp: ram[FETCH()] = y; NEXT(3);
STY_zpx: ram[ZPX()] = y; NEXT(4);
STY_abs: WRITE(FETCH_WORD(), y); NEXT(4);

  RMW_MODES(ASL, ASL)
  RMW_MODES(LSR, LSR)
  RMW_MODES(ROL, ROL)
  RMW_MODES(ROR, ROR)
INC_zp: { const std::uint8_t ea = FETCH(); ram[ea] = INC(ram[ea]); } NEXT(5);
INC_zpx: { const std::uint8_t ea = ZPX(); ram[ea] = INC(ram[ea]); } NEXT(6);
INC_abs: MODIFY(FETCH_WORD(), INC); NEXT(6);
INC_absx: MODIFY(ABSX(), INC); NEXT(7);
DEC_zp: { const std::uint8_t ea = FETCH(); ram[ea] = DEC(ram[ea]); } NEXT(5);
DEC_zpx: { const std::uint8_t ea = ZPX(); ram[ea] = DEC(ram[ea]); } NEXT(6);
DEC_abs: MODIFY(FETCH_WORD(), DEC); NEXT(6);
DEC_absx: MODIFY(ABSX(), DEC); NEXT(7);

INX: x = SET_NZ(static_cast<std::uint8_t>(x + 1)); NEXT(2);
INY: y = SET_NZ(static_cast<std::uint8_t>(y + 1)); NEXT(2);
DEX: x = SET_NZ(static_cast<std::uint8_t>(x - 1)); NEXT(2);
DEY: y = SET_NZ(static_cast<std::uint8_t>(y - 1)); NEXT(2);
TAX: x = SET_NZ(a); NEXT(2);
TAY: y = SET_NZ(a); NEXT(2);
TXA: a = SET_NZ(x); NEXT(2);
TYA: a = SET_NZ(y); NEXT(2);
TSX: x = SET_NZ(s); NEXT(2);
TXS: s = x; NEXT(2);

CLC: c = 0; NEXT(2);
SEC: c = 1; NEXT(2);
CLV: v = 0; NEXT(2);
CLI: p &= static_cast<std::uint8_t>(~kFlagI); NEXT(2);
SEI: p |= kFlagI; NEXT(2);
CLD: p &= static_cast<std::uint8_t>(~kFlagD); NEXT(2);
SED: p |= kFlagD; NEXT(2);

  BRANCH(BPL, !(nz & kNzNegative))
  BRANCH(BMI, nz & kNzNegative)
  BRANCH(BVC, !v)
  BRANCH(BVS, v)
  BRANCH(BCC, !c)
  BRANCH(BCS, c)
  BRANCH(BNE, (nz & 0xFF) != 0)
  BRANCH(BEQ, (nz & 0xFF) == 0)

PHA: PUSH(a); NEXT(3);
PLA: a = SET_NZ(PULL()); NEXT(4);
PHP: PUSH(COMPOSE_P()); NEXT(3);  // B as it stands
PLP: UNPACK_P(PULL() | kFlagBit5); NEXT(4);

JMP_abs: {
  const std::uint16_t target = FETCH_WORD();
  const bool onItself = target == static_cast<std::uint16_t>(PC() - 3);
  JUMP(target);
  left -= 3;
  if (left < 0) goto stop;
  if (onItself) SKIP_TURNS(3);
  DISPATCH();
}
JMP_ind: {
  const std::uint16_t pointer = FETCH_WORD();
  const std::uint8_t low = READ(pointer);
  JUMP(low | (READ(static_cast<std::uint16_t>(pointer + 1)) << 8));
}
  NEXT(5);
JSR: {
  const std::uint16_t target = FETCH_WORD();
  const std::uint16_t lastByte = static_cast<std::uint16_t>(PC() - 1);
  PUSH(static_cast<std::uint8_t>(lastByte >> 8));
  PUSH(static_cast<std::uint8_t>(lastByte));
  JUMP(target);
}
  NEXT(6);
RTS: {
  const std::uint8_t low = PULL();
  JUMP((low | (PULL() << 8)) + 1);
}
  NEXT(6);
RTI: {
  UNPACK_P(PULL() | kFlagBit5);
  const std::uint8_t low = PULL();
  JUMP(low | (PULL() << 8));
}
  NEXT(6);
BRK: {
  const std::uint16_t pushed = static_cast<std::uint16_t>(PC() + 1);
  PUSH(static_cast<std::uint8_t>(pushed >> 8));
  PUSH(static_cast<std::uint8_t>(pushed));
  PUSH(COMPOSE_P() | kFlagB);
  p = static_cast<std::uint8_t>((p | kFlagB | kFlagI) & ~kFlagD);
  JUMP(VectorAt(0xFFFE));
}
  NEXT(7);

NOP: NEXT(2);
// 0x80: sets I, clears D and skips an operand byte.
SKB:
  p = static_cast<std::uint8_t>((p | kFlagI) & ~kFlagD);
  ++ip;
  NEXT(4);
// The other undocumented opcodes: one byte, four cycles, no effect.
NOP4: NEXT(4);

#undef NEXT
#undef READ_MODES
#undef RMW_MODES
#undef BRANCH
#undef OP_LDA
#undef OP_LDX
#undef OP_LDY
#undef OP_ORA
#undef OP_AND
#undef OP_EOR
#undef OP_ADC
#undef OP_SBC
#undef OP_CMP
#undef OP_CPX
#undef OP_CPY

stop:
  left += held;
  anchor += static_cast<std::uint32_t>(held);
  held = 0;
  if (!BreakRun && static_cast<std::int16_t>(left) >= 0) {
    // A stop forced by a BreakRun that a later handler cleared, or the
    // signed 16-bit budget wrapping round: the slice goes on.
    const int wrapped = static_cast<std::int16_t>(left);
    anchor += static_cast<std::uint32_t>(wrapped - left);
    left = wrapped;
    DISPATCH();
  }
  TotalCycles = anchor - static_cast<std::uint32_t>(left);
  Cpu.A = a;
  Cpu.X = x;
  Cpu.Y = y;
  Cpu.S = s;
  Cpu.PC = static_cast<std::uint16_t>(PC());
  Cpu.P = COMPOSE_P();
  return static_cast<std::int16_t>(left);
}
#undef DISPATCH
#undef FETCH
#undef PC
#undef JUMP
#undef FETCH_WORD
#undef FORCE_STOP
#undef CALL_HANDLER
#undef READ
#undef WRITE
#undef MODIFY
#undef POINTER_AT
#undef PUSH
#undef PULL
#undef COMPOSE_P
#undef UNPACK_P
#undef ZPX
#undef ZPY
#undef ABSX
#undef ABSY
#undef INDX
#undef INDY
#undef SET_NZ
#undef ADC
#undef SBC
#undef COMPARE
#undef BIT
#undef ASL
#undef LSR
#undef ROL
#undef ROR
#undef INC
#undef DEC
#undef SKIP_TURNS
