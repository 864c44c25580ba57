#pragma once
// The bank tables through which the CPU and the picture processor reach
// cartridge memory. Each entry keeps, besides the pointer the fast paths
// use, the (offset, source) pair a save state stores and rebuilds it from.
#include <cstdint>

enum PageSource : std::uint32_t {
  kSourceMemory = 0,  // CpuMemory for PrgPage, PpuMemory for ChrPage / NameTablePage
  kSourceRom = 1,     // PrgRom for PrgPage, ChrRom for ChrPage / NameTablePage
};

struct MemoryPage {
  std::uint8_t* pointer = nullptr;
  std::uint32_t offset = 0;
  std::uint32_t source = kSourceMemory;
};

extern MemoryPage PrgPage[8];        // 8 KB each, CPU 0x0000-0xFFFF
extern MemoryPage ChrPage[8];        // 1 KB each, PPU 0x0000-0x1FFF
extern MemoryPage NameTablePage[4];  // 1 KB each, PPU 0x2000-0x2FFF

// Set by the mapper: whether the picture processor may write the pattern pages.
extern std::uint32_t ChrRamWritable;  // PPU writes to 0x0000-0x1FFF reach the pattern pages
extern std::uint32_t ChrRomWritable;  // ...those on ChrRom too: a board whose pattern memory there is RAM

// Points an entry at base-of-source + offset and records both.
void SetPrgPage(int entry, std::uint32_t source, std::uint32_t offset);
void SetChrPage(int entry, std::uint32_t source, std::uint32_t offset);
void SetNameTablePage(int entry, std::uint32_t source, std::uint32_t offset);

// Rebuilds every pointer from its (offset, source) pair after a state load.
void RefreshPageTables();
