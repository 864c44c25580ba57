#include "core/page_tables.h"

#include "core/console_memory.h"

MemoryPage PrgPage[8];
MemoryPage ChrPage[8];
MemoryPage NameTablePage[4];
std::uint32_t ChrRamWritable = 0;
std::uint32_t ChrRomWritable = 0;

namespace {

std::uint8_t* PrgBase(std::uint32_t source) { return source == kSourceRom ? PrgRom : CpuMemory; }
std::uint8_t* PpuBase(std::uint32_t source) { return source == kSourceRom ? ChrRom : PpuMemory; }

void Point(MemoryPage& page, std::uint8_t* base, std::uint32_t source, std::uint32_t offset) {
  page.pointer = base + offset;
  page.offset = offset;
  page.source = source;
}

}  // namespace

void SetPrgPage(int entry, std::uint32_t source, std::uint32_t offset) {
  Point(PrgPage[entry], PrgBase(source), source, offset);
}

void SetChrPage(int entry, std::uint32_t source, std::uint32_t offset) {
  Point(ChrPage[entry], PpuBase(source), source, offset);
}

void SetNameTablePage(int entry, std::uint32_t source, std::uint32_t offset) {
  Point(NameTablePage[entry], PpuBase(source), source, offset);
}

void RefreshPageTables() {
  for (MemoryPage& page : PrgPage) page.pointer = PrgBase(page.source) + page.offset;
  for (MemoryPage& page : ChrPage) page.pointer = PpuBase(page.source) + page.offset;
  for (MemoryPage& page : NameTablePage) page.pointer = PpuBase(page.source) + page.offset;
}
