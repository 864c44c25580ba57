// The picture processor's side of its 16 KB address space: pattern pages,
// name-table pages and palette memory.
#include "core/console_memory.h"
#include "core/frame_colours.h"
#include "core/mapper_hooks.h"
#include "core/page_tables.h"
#include "core/ppu.h"

namespace {

constexpr std::uint32_t kPaletteStart = 0x3F00;

// Name-table page of an address in 0x2000-0x3EFF (0x3000 up mirrors 0x2000).
MemoryPage& NameTableOf(std::uint32_t address) { return NameTablePage[((address & 0x2FFF) - 0x2000) >> 10]; }

void SetPaletteEntry(std::uint32_t entry, std::uint8_t colour) {
  PpuMemory[kPaletteStart + entry] = colour;
  PaletteCache[entry] = ColourTable[colour];
}

}  // namespace

void WriteVideoMemory(std::uint32_t address, std::uint8_t value) {
  address &= 0x3FFF;
  if (MapperPpuAddressHook != nullptr) MapperPpuAddressHook(static_cast<std::uint16_t>(address));
  if (address < 0x2000) {
    // Pages showing CHR ROM stay read-only even on boards that make the
    // pattern RAM writable beside them, unless the board's ChrRom is RAM.
    MemoryPage& page = ChrPage[address >> 10];
    if (ChrRamWritable && (page.source != kSourceRom || ChrRomWritable)) page.pointer[address & 0x3FF] = value;
    return;
  }
  if (address < kPaletteStart) {
    MemoryPage& page = NameTableOf(address);
    if (page.source != kSourceRom) page.pointer[address & 0x3FF] = value;
    return;
  }
  // The transparent entries of the seven non-backdrop palettes always hold
  // the backdrop colour; only writes to 0x3F00 and 0x3F10 change it.
  if ((address & 3) == 0 && address != 0x3F00 && address != 0x3F10) value = PpuMemory[kPaletteStart];
  address &= 0x3F1F;
  value &= 0x3F;
  if ((address & 0x3FEF) == kPaletteStart) {
    for (std::uint32_t entry = 0; entry < kPaletteCacheSize; entry += 4) SetPaletteEntry(entry, value);
  } else {
    SetPaletteEntry(address - kPaletteStart, value);
  }
}

std::uint8_t ReadVideoMemory(std::uint32_t address) {
  address &= 0x3FFF;
  if (address < 0x2000) return ChrPage[address >> 10].pointer[address & 0x3FF];
  if (address < kPaletteStart) return NameTableOf(address).pointer[address & 0x3FF];
  return PpuMemory[address & 0x3F1F];
}

void RefreshAfterStateLoad() {
  RefreshPageTables();
  for (std::uint32_t entry = 0; entry < kPaletteCacheSize; ++entry) {
    PaletteCache[entry] = ColourTable[PpuMemory[kPaletteStart + entry] & 63];
  }
}
