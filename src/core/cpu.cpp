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
    table[p] = UnpackedFlags{static_cast<std::uint8_t>((p & kFlagZ) ? 0 : 2), static_cast<std::uint8_t>((p >> 6) & 1),
                             static_cast<std::uint8_t>(p & kFlagC), static_cast<std::uint8_t>(p & kFlagN)};
  }
  return table;
}
constexpr std::array<UnpackedFlags, 256> kFlagUnpack = BuildFlagUnpackTable();

// Interrupt vectors are read straight from the last 8 KB page.
std::uint16_t VectorAt(std::uint16_t address) {
  const std::uint8_t* page = PrgPage[7].pointer;
  return static_cast<std::uint16_t>(page[address & 0x1FFF] | (page[(address + 1) & 0x1FFF] << 8));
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
// kept as result bytes and V/C as 0/1 bytes, so most handlers only store.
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
  std::int16_t budget = static_cast<std::int16_t>(budgetIn);
  std::uint8_t a = Cpu.A, x = Cpu.X, y = Cpu.Y, s = Cpu.S;
  std::uint16_t pc = Cpu.PC;
  std::uint8_t p = Cpu.P;  // keeps D, I, B and bit 5
  std::uint8_t n = FlagUnpackTable[p].n, z = FlagUnpackTable[p].z, v = FlagUnpackTable[p].v, c = FlagUnpackTable[p].c;

  // Code bytes come straight from the page table; a word that straddles
  // two pages takes each byte from its own page.
  auto fetch = [&]() -> std::uint8_t {
    const std::uint8_t byte = PrgPage[pc >> 13].pointer[pc & 0x1FFF];
    pc = static_cast<std::uint16_t>(pc + 1);
    return byte;
  };
  auto fetchWord = [&]() -> std::uint16_t {
    const std::uint8_t low = fetch();
    return static_cast<std::uint16_t>(low | (fetch() << 8));
  };
  auto read = [](std::uint16_t address) -> std::uint8_t { return CpuReadTable[address >> 12](address); };
  auto write = [](std::uint16_t address, std::uint8_t value) { CpuWriteTable[address >> 12](address, value); };
  // Pointer words of (zp,X) and (zp),Y: the high byte comes from zp + 1
  // without wrapping to 0x00 (zp 0xFF takes it from 0x0100).
  auto pointerAt = [&](std::uint8_t zp) -> std::uint16_t { return static_cast<std::uint16_t>(ram[zp] | (ram[zp + 1] << 8)); };
  auto push = [&](std::uint8_t value) { ram[0x100 + s--] = value; };
  auto pull = [&]() -> std::uint8_t { return ram[0x100 + ++s]; };
  auto composeP = [&]() -> std::uint8_t {
    return static_cast<std::uint8_t>((p & 0x3C) | (z == 0 ? kFlagZ : 0) | ((v & 1) << 6) | (n & kFlagN) | c);
  };
  auto unpackP = [&](std::uint8_t value) {
    p = value;
    n = FlagUnpackTable[value].n;
    z = FlagUnpackTable[value].z;
    v = FlagUnpackTable[value].v;
    c = FlagUnpackTable[value].c;
  };

  // Effective addresses.
  auto zpx = [&]() -> std::uint8_t { return static_cast<std::uint8_t>(fetch() + x); };
  auto zpy = [&]() -> std::uint8_t { return static_cast<std::uint8_t>(fetch() + y); };
  auto absx = [&]() -> std::uint16_t { return static_cast<std::uint16_t>(fetchWord() + x); };
  auto absy = [&]() -> std::uint16_t { return static_cast<std::uint16_t>(fetchWord() + y); };
  auto indx = [&]() -> std::uint16_t { return pointerAt(static_cast<std::uint8_t>(fetch() + x)); };
  auto indy = [&]() -> std::uint16_t { return static_cast<std::uint16_t>(pointerAt(fetch()) + y); };

  // Operations.
  auto setNZ = [&](std::uint8_t value) -> std::uint8_t { return n = z = value; };
  auto adc = [&](std::uint8_t m) {
    if (p & kFlagD) {
      int low = (a & 0x0F) + (m & 0x0F) + c;
      if (low > 9) low += 6;
      int high = (a >> 4) + (m >> 4) + (low > 0x0F);
      v = ((~(a ^ m) & (a ^ (high << 4))) >> 7) & 1;
      if (high > 9) high += 6;
      c = high > 0x0F;
      a = setNZ(static_cast<std::uint8_t>((high << 4) | (low & 0x0F)));
      return;
    }
    const unsigned sum = a + m + c;
    v = ((~(a ^ m) & (a ^ sum)) >> 7) & 1;
    c = sum > 0xFF;
    a = setNZ(static_cast<std::uint8_t>(sum));
  };
  auto sbc = [&](std::uint8_t m) {
    if (p & kFlagD) {
      const int difference = a - m - (1 - c);
      v = (((a ^ m) & (a ^ difference)) >> 7) & 1;
      int low = (a & 0x0F) - (m & 0x0F) - (1 - c);
      int high = (a >> 4) - (m >> 4);
      if (low < 0) {
        low -= 6;
        --high;
      }
      if (high < 0) high -= 6;
      c = difference >= 0;
      a = setNZ(static_cast<std::uint8_t>((high << 4) | (low & 0x0F)));
      return;
    }
    const unsigned sum = a + (m ^ 0xFF) + c;
    v = ((~(a ^ (m ^ 0xFF)) & (a ^ sum)) >> 7) & 1;
    c = sum > 0xFF;
    a = setNZ(static_cast<std::uint8_t>(sum));
  };
  auto compare = [&](std::uint8_t reg, std::uint8_t m) {
    c = reg >= m;
    setNZ(static_cast<std::uint8_t>(reg - m));
  };
  auto bit = [&](std::uint8_t m) {
    n = m;
    v = (m >> 6) & 1;
    z = a & m;
  };
  auto asl = [&](std::uint8_t m) -> std::uint8_t {
    c = m >> 7;
    return setNZ(static_cast<std::uint8_t>(m << 1));
  };
  auto lsr = [&](std::uint8_t m) -> std::uint8_t {
    c = m & 1;
    return setNZ(m >> 1);
  };
  auto rol = [&](std::uint8_t m) -> std::uint8_t {
    const std::uint8_t result = static_cast<std::uint8_t>((m << 1) | c);
    c = m >> 7;
    return setNZ(result);
  };
  auto ror = [&](std::uint8_t m) -> std::uint8_t {
    const std::uint8_t result = static_cast<std::uint8_t>((m >> 1) | (c << 7));
    c = m & 1;
    return setNZ(result);
  };
  auto inc = [&](std::uint8_t m) -> std::uint8_t { return setNZ(static_cast<std::uint8_t>(m + 1)); };
  auto dec = [&](std::uint8_t m) -> std::uint8_t { return setNZ(static_cast<std::uint8_t>(m - 1)); };

#define NEXT(cycles)                                               \
  do {                                                             \
    budget = static_cast<std::int16_t>(budget - (cycles));         \
    TotalCycles += (cycles);                                       \
    if (budget < 0 || BreakRun) goto leave;                        \
    goto *kDispatch[fetch()];                                      \
  } while (0)

// One handler per addressing mode of a reading instruction.
#define READ_MODES(NAME, OP, IMM_CYCLES)                                   \
  NAME##_imm : OP(fetch()); NEXT(IMM_CYCLES);                              \
  NAME##_zp : OP(ram[fetch()]); NEXT(3);                                   \
  NAME##_zpx : OP(ram[zpx()]); NEXT(4);                                    \
  NAME##_abs : OP(read(fetchWord())); NEXT(4);                             \
  NAME##_absx : OP(read(absx())); NEXT(4);                                 \
  NAME##_absy : OP(read(absy())); NEXT(4);                                 \
  NAME##_indx : OP(read(indx())); NEXT(6);                                 \
  NAME##_indy : OP(read(indy())); NEXT(5);

// Read-modify-write: zero page in RAM directly, absolute through one
// handler read and one handler write.
#define RMW_MODES(NAME, OP)                                                         \
  NAME##_acc : a = OP(a); NEXT(2);                                                  \
  NAME##_zp : { const std::uint8_t ea = fetch(); ram[ea] = OP(ram[ea]); } NEXT(5);  \
  NAME##_zpx : { const std::uint8_t ea = zpx(); ram[ea] = OP(ram[ea]); } NEXT(6);   \
  NAME##_abs : { const std::uint16_t ea = fetchWord(); write(ea, OP(read(ea))); } NEXT(6); \
  NAME##_absx : { const std::uint16_t ea = absx(); write(ea, OP(read(ea))); } NEXT(7);

#define BRANCH(NAME, CONDITION)                                                          \
  NAME : {                                                                               \
    const std::int8_t offset = static_cast<std::int8_t>(fetch());                        \
    if (CONDITION) {                                                                     \
      const std::uint16_t target = static_cast<std::uint16_t>(pc + offset);              \
      const int cycles = ((target ^ pc) & 0xFF00) ? 4 : 3;                               \
      pc = target;                                                                       \
      NEXT(cycles);                                                                      \
    }                                                                                    \
    NEXT(2);                                                                             \
  }

#define OP_LDA(m) a = setNZ(m)
#define OP_LDX(m) x = setNZ(m)
#define OP_LDY(m) y = setNZ(m)
#define OP_ORA(m) a = setNZ(a | (m))
#define OP_AND(m) a = setNZ(a & (m))
#define OP_EOR(m) a = setNZ(a ^ (m))
#define OP_ADC(m) adc(m)
#define OP_SBC(m) sbc(m)
#define OP_CMP(m) compare(a, m)
#define OP_CPX(m) compare(x, m)
#define OP_CPY(m) compare(y, m)

  goto *kDispatch[fetch()];

  READ_MODES(LDA, OP_LDA, 2)
  READ_MODES(ORA, OP_ORA, 2)
  READ_MODES(AND, OP_AND, 2)
  READ_MODES(EOR, OP_EOR, 2)
  READ_MODES(ADC, OP_ADC, 2)
  READ_MODES(SBC, OP_SBC, 2)
  READ_MODES(CMP, OP_CMP, 2)

LDX_imm: OP_LDX(fetch()); NEXT(2);
LDX_zp: OP_LDX(ram[fetch()]); NEXT(3);
LDX_zpy: OP_LDX(ram[zpy()]); NEXT(4);
LDX_abs: OP_LDX(read(fetchWord())); NEXT(4);
LDX_absy: OP_LDX(read(absy())); NEXT(4);
LDY_imm: OP_LDY(fetch()); NEXT(2);
LDY_zp: OP_LDY(ram[fetch()]); NEXT(3);
LDY_zpx: OP_LDY(ram[zpx()]); NEXT(4);
LDY_abs: OP_LDY(read(fetchWord())); NEXT(4);
LDY_absx: OP_LDY(read(absx())); NEXT(4);
CPX_imm: OP_CPX(fetch()); NEXT(2);
CPX_zp: OP_CPX(ram[fetch()]); NEXT(3);
CPX_abs: OP_CPX(read(fetchWord())); NEXT(4);
CPY_imm: OP_CPY(fetch()); NEXT(2);
CPY_zp: OP_CPY(ram[fetch()]); NEXT(3);
CPY_abs: OP_CPY(read(fetchWord())); NEXT(4);
BIT_zp: bit(ram[fetch()]); NEXT(3);
BIT_abs: bit(read(fetchWord())); NEXT(4);

STA_zp: ram[fetch()] = a; NEXT(3);
STA_zpx: ram[zpx()] = a; NEXT(4);
STA_abs: write(fetchWord(), a); NEXT(4);
STA_absx: write(absx(), a); NEXT(5);
STA_absy: write(absy(), a); NEXT(5);
STA_indx: write(indx(), a); NEXT(6);
STA_indy: write(indy(), a); NEXT(6);
STX_zp: ram[fetch()] = x; NEXT(3);
STX_zpy: ram[zpy()] = x; NEXT(4);
STX_abs: write(fetchWord(), x); NEXT(4);
STY_zp: ram[fetch()] = y; NEXT(3);
STY_zpx: ram[zpx()] = y; NEXT(4);
STY_abs: write(fetchWord(), y); NEXT(4);

  RMW_MODES(ASL, asl)
  RMW_MODES(LSR, lsr)
  RMW_MODES(ROL, rol)
  RMW_MODES(ROR, ror)
INC_zp: { const std::uint8_t ea = fetch(); ram[ea] = inc(ram[ea]); } NEXT(5);
INC_zpx: { const std::uint8_t ea = zpx(); ram[ea] = inc(ram[ea]); } NEXT(6);
INC_abs: { const std::uint16_t ea = fetchWord(); write(ea, inc(read(ea))); } NEXT(6);
INC_absx: { const std::uint16_t ea = absx(); write(ea, inc(read(ea))); } NEXT(7);
DEC_zp: { const std::uint8_t ea = fetch(); ram[ea] = dec(ram[ea]); } NEXT(5);
DEC_zpx: { const std::uint8_t ea = zpx(); ram[ea] = dec(ram[ea]); } NEXT(6);
DEC_abs: { const std::uint16_t ea = fetchWord(); write(ea, dec(read(ea))); } NEXT(6);
DEC_absx: { const std::uint16_t ea = absx(); write(ea, dec(read(ea))); } NEXT(7);

INX: x = setNZ(static_cast<std::uint8_t>(x + 1)); NEXT(2);
INY: y = setNZ(static_cast<std::uint8_t>(y + 1)); NEXT(2);
DEX: x = setNZ(static_cast<std::uint8_t>(x - 1)); NEXT(2);
DEY: y = setNZ(static_cast<std::uint8_t>(y - 1)); NEXT(2);
TAX: x = setNZ(a); NEXT(2);
TAY: y = setNZ(a); NEXT(2);
TXA: a = setNZ(x); NEXT(2);
TYA: a = setNZ(y); NEXT(2);
TSX: x = setNZ(s); NEXT(2);
TXS: s = x; NEXT(2);

CLC: c = 0; NEXT(2);
SEC: c = 1; NEXT(2);
CLV: v = 0; NEXT(2);
CLI: p &= static_cast<std::uint8_t>(~kFlagI); NEXT(2);
SEI: p |= kFlagI; NEXT(2);
CLD: p &= static_cast<std::uint8_t>(~kFlagD); NEXT(2);
SED: p |= kFlagD; NEXT(2);

  BRANCH(BPL, !(n & 0x80))
  BRANCH(BMI, n & 0x80)
  BRANCH(BVC, !v)
  BRANCH(BVS, v)
  BRANCH(BCC, !c)
  BRANCH(BCS, c)
  BRANCH(BNE, z != 0)
  BRANCH(BEQ, z == 0)

PHA: push(a); NEXT(3);
PLA: a = setNZ(pull()); NEXT(4);
PHP: push(composeP()); NEXT(3);  // B as it stands
PLP: unpackP(pull() | kFlagBit5); NEXT(4);

JMP_abs: pc = fetchWord(); NEXT(3);
JMP_ind: {
  const std::uint16_t pointer = fetchWord();
  const std::uint8_t low = read(pointer);
  pc = static_cast<std::uint16_t>(low | (read(static_cast<std::uint16_t>(pointer + 1)) << 8));
}
  NEXT(5);
JSR: {
  const std::uint16_t target = fetchWord();
  const std::uint16_t lastByte = static_cast<std::uint16_t>(pc - 1);
  push(static_cast<std::uint8_t>(lastByte >> 8));
  push(static_cast<std::uint8_t>(lastByte));
  pc = target;
}
  NEXT(6);
RTS: {
  const std::uint8_t low = pull();
  pc = static_cast<std::uint16_t>((low | (pull() << 8)) + 1);
}
  NEXT(6);
RTI: {
  unpackP(pull() | kFlagBit5);
  const std::uint8_t low = pull();
  pc = static_cast<std::uint16_t>(low | (pull() << 8));
}
  NEXT(6);
BRK:
  pc = static_cast<std::uint16_t>(pc + 1);
  push(static_cast<std::uint8_t>(pc >> 8));
  push(static_cast<std::uint8_t>(pc));
  push(composeP() | kFlagB);
  p = static_cast<std::uint8_t>((p | kFlagB | kFlagI) & ~kFlagD);
  pc = VectorAt(0xFFFE);
  NEXT(7);

NOP: NEXT(2);
// 0x80: sets I, clears D and skips an operand byte.
SKB:
  p = static_cast<std::uint8_t>((p | kFlagI) & ~kFlagD);
  pc = static_cast<std::uint16_t>(pc + 1);
  NEXT(4);
// The other undocumented opcodes: one byte, four cycles, no effect.
NOP4: NEXT(4);

#undef NEXT
#undef READ_MODES
#undef RMW_MODES
#undef BRANCH

leave:
  Cpu.A = a;
  Cpu.X = x;
  Cpu.Y = y;
  Cpu.S = s;
  Cpu.PC = pc;
  Cpu.P = composeP();
  return budget;
}
