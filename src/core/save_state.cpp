#include "core/save_state.h"

#include <cstring>
#include <iterator>

#include "core/cartridge.h"
#include "core/console_memory.h"
#include "core/cpu.h"
#include "core/io_ports.h"
#include "core/mapper_hooks.h"
#include "core/page_tables.h"
#include "core/ppu.h"
#include "core/state_stream.h"

namespace {

constexpr std::uint32_t kMaxCyclesPerLine = 1000;
constexpr std::size_t kMaxMapperBlockSize = 1 << 20;  // far above any mapper's registers
constexpr std::int32_t kMaxDmaStall = 4096;  // a stall never owes more than a DMA plus a line

void WritePages(StateWriter& out, const MemoryPage* pages, int count) {
  for (int i = 0; i < count; ++i) out.U32(pages[i].offset);
  for (int i = 0; i < count; ++i) out.U32(pages[i].source);
}

void WritePagingBlock(StateWriter& out) {
  out.U16(Ppu.v);
  out.U8(Ppu.fineX);
  out.U8(0);
  out.U16(Ppu.t);
  out.U16(0);
  out.U32(Scanline);
  out.U32(static_cast<std::uint32_t>(Ppu.vramAddress));
  out.U32(Ppu.writeToggle & 1);
  out.U8(Ppu.addressHigh);
  out.U8(Ppu.readBuffer);
  out.U16(0);
  out.U32(ChrRamWritable);
  out.U32(CyclesPerLine);
  WritePages(out, PrgPage, 8);
  WritePages(out, ChrPage, 8);
  WritePages(out, NameTablePage, 4);
  out.U32(0);
  out.U32(static_cast<std::uint32_t>(DmaStall));
}

// The 200-byte block as read, before anything is applied.
struct PagingBlock {
  std::uint16_t v = 0, t = 0;
  std::uint8_t fineX = 0, addressHigh = 0, readBuffer = 0;
  std::uint32_t scanline = 0, writeToggle = 0, chrRamWritable = 0, cyclesPerLine = 0;
  std::int32_t vramAddress = 0, dmaStall = 0;
  MemoryPage prg[8], chr[8], names[4];
};

void ReadPages(StateReader& in, MemoryPage* pages, int count) {
  for (int i = 0; i < count; ++i) pages[i].offset = in.U32();
  for (int i = 0; i < count; ++i) pages[i].source = in.U32();
}

PagingBlock ReadPagingBlock(StateReader& in) {
  PagingBlock block;
  block.v = in.U16();
  block.fineX = in.U8();
  in.U8();
  block.t = in.U16();
  in.U16();
  block.scanline = in.U32();
  block.vramAddress = static_cast<std::int32_t>(in.U32());
  block.writeToggle = in.U32() & 1;
  block.addressHigh = in.U8();
  block.readBuffer = in.U8();
  in.U16();
  block.chrRamWritable = in.U32();
  block.cyclesPerLine = in.U32();
  ReadPages(in, block.prg, 8);
  ReadPages(in, block.chr, 8);
  ReadPages(in, block.names, 4);
  in.U32();
  block.dmaStall = static_cast<std::int32_t>(in.U32());
  return block;
}

bool PagesFit(const MemoryPage* pages, int count, std::size_t pageSize, std::size_t memorySize, std::size_t romSize) {
  for (int i = 0; i < count; ++i) {
    if (pages[i].source > kSourceRom) return false;
    const std::size_t size = pages[i].source == kSourceRom ? romSize : memorySize;
    if (pages[i].offset > size || size - pages[i].offset < pageSize) return false;
  }
  return true;
}

bool BlockFitsTheGame(const PagingBlock& block) {
  return block.scanline < kLinesPerFrame && block.cyclesPerLine >= 1 && block.cyclesPerLine <= kMaxCyclesPerLine &&
         block.dmaStall >= -kMaxDmaStall && block.dmaStall <= kMaxDmaStall &&
         PagesFit(block.prg, 8, 0x2000, CpuMemorySize, PrgRomBufferSize) &&
         PagesFit(block.chr, 8, 0x400, kPpuMemorySize, ChrRomBufferSize) &&
         PagesFit(block.names, 4, 0x400, kPpuMemorySize, ChrRomBufferSize);
}

void ApplyPagingBlock(const PagingBlock& block) {
  Ppu.v = block.v;
  Ppu.fineX = block.fineX;
  Ppu.t = block.t;
  Scanline = block.scanline;
  Ppu.vramAddress = block.vramAddress;
  Ppu.writeToggle = block.writeToggle;
  Ppu.addressHigh = block.addressHigh;
  Ppu.readBuffer = block.readBuffer;
  ChrRamWritable = block.chrRamWritable;
  CyclesPerLine = block.cyclesPerLine;
  std::copy(std::begin(block.prg), std::end(block.prg), PrgPage);
  std::copy(std::begin(block.chr), std::end(block.chr), ChrPage);
  std::copy(std::begin(block.names), std::end(block.names), NameTablePage);
  DmaStall = block.dmaStall;
}

// Applies checked fixed parts, then the mapper block; false when the
// mapper block does not read back exactly.
bool Apply(StateReader& in, const PagingBlock& block) {
  Cpu.A = in.U8();
  Cpu.S = in.U8();
  Cpu.X = in.U8();
  Cpu.Y = in.U8();
  Cpu.P = in.U8();
  Cpu.PC = in.U16();
  in.Bytes(CpuMemory, 0x8000);
  in.Bytes(PpuMemory, kPpuMemorySize);
  in.Bytes(SpriteMemory, kSpriteMemorySize);
  ReadPagingBlock(in);  // already checked; skip over it
  ApplyPagingBlock(block);
  if (MapperLoadState != nullptr) MapperLoadState(in);
  return !in.failed() && in.remaining() == 0;
}

// The state without the game's identity.
std::vector<std::uint8_t> SerializeBody() {
  StateWriter out;
  out.Bytes(reinterpret_cast<const std::uint8_t*>(kStateMagic), kStateMagicSize);
  out.U8(Cpu.A);
  out.U8(Cpu.S);
  out.U8(Cpu.X);
  out.U8(Cpu.Y);
  out.U8(Cpu.P);
  out.U16(Cpu.PC);
  out.Bytes(CpuMemory, 0x8000);
  out.Bytes(PpuMemory, kPpuMemorySize);
  out.Bytes(SpriteMemory, kSpriteMemorySize);
  WritePagingBlock(out);
  // The sound unit's block is empty: after a load its voices continue.
  if (MapperSaveState != nullptr) MapperSaveState(out);
  return out.bytes();
}

bool HasGameTrailer(const std::vector<std::uint8_t>& bytes) {
  return bytes.size() >= kStateFixedSize + kStateTrailerSize &&
         std::memcmp(bytes.data() + bytes.size() - kStateTrailerSize, kStateGameTag, kStateGameTagSize) == 0;
}

std::uint32_t TrailerCrc(const std::vector<std::uint8_t>& bytes) {
  StateReader in(bytes.data() + bytes.size() - 4, 4);
  return in.U32();
}

}  // namespace

std::vector<std::uint8_t> SerializeState() {
  std::vector<std::uint8_t> bytes = SerializeBody();
  StateWriter trailer;
  trailer.Bytes(reinterpret_cast<const std::uint8_t*>(kStateGameTag), kStateGameTagSize);
  trailer.U32(Cart.ImageCrc);
  bytes.insert(bytes.end(), trailer.bytes().begin(), trailer.bytes().end());
  return bytes;
}

bool IsStateOfAnotherGame(const std::vector<std::uint8_t>& bytes) {
  return HasGameTrailer(bytes) && TrailerCrc(bytes) != Cart.ImageCrc;
}

bool RestoreState(const std::vector<std::uint8_t>& bytes) {
  if (IsStateOfAnotherGame(bytes)) return false;
  // Without the identity the state ends with its mapper block (older files).
  const std::size_t length = HasGameTrailer(bytes) ? bytes.size() - kStateTrailerSize : bytes.size();
  if (length < kStateFixedSize || std::memcmp(bytes.data(), kStateMagic, kStateMagicSize) != 0) return false;
  StateReader blockReader(bytes.data() + kStateFixedSize - kStatePagingBlockSize, kStatePagingBlockSize);
  const PagingBlock block = ReadPagingBlock(blockReader);
  if (!BlockFitsTheGame(block)) return false;

  // The mapper block can only be checked by reading it: keep the current
  // state to put back when it does not fit.
  const std::vector<std::uint8_t> before = SerializeBody();
  StateReader in(bytes.data() + kStateMagicSize, length - kStateMagicSize);
  if (!Apply(in, block)) {
    StateReader back(before.data() + kStateMagicSize, before.size() - kStateMagicSize);
    StateReader backBlock(before.data() + kStateFixedSize - kStatePagingBlockSize, kStatePagingBlockSize);
    Apply(back, ReadPagingBlock(backBlock));
    RefreshAfterStateLoad();
    return false;
  }
  RefreshAfterStateLoad();
  return true;
}

std::size_t LargestStateSize() {
  return kStateFixedSize + kMaxMapperBlockSize + ChrRomBufferSize + kStateTrailerSize;
}
