#include "mappers/mapper_framework.h"

#include "core/cartridge.h"
#include "core/console_memory.h"
#include "core/memory_map.h"
#include "mappers/disk_bios.h"
#include "mappers/mapper_registry.h"

std::uint32_t PrgWindowOffset[4];
std::uint32_t IrqEnable = 0;
std::uint32_t IrqCounter = 0;
std::uint32_t IrqLatch = 0;
std::uint32_t IrqRepeat = 0;
std::uint32_t IrqCyclesPerStep = 0;

namespace {

// Bank counts by size; 0 means the image has no bank of that size, and a
// switch to it is ignored (LoadGame pads PrgRom to 32 KB, so the default
// windows always point into it).
std::uint32_t Prg8KBanks() { return Cart.PrgRomBanks16K * 2; }
std::uint32_t Prg16KBanks() { return Cart.PrgRomBanks16K; }
std::uint32_t Prg32KBanks() { return Cart.PrgRomBanks16K == 1 ? 1 : Cart.PrgRomBanks16K / 2; }
std::uint32_t Chr1KBanks() { return ChrRom != nullptr ? Cart.ChrRomBanks8K * 8 : 0; }

void SetPrgWindow(int window, std::uint32_t offset) {
  PrgWindowOffset[window] = offset;
  SetPrgPage(4 + window, kSourceRom, offset);
}

void SetChrSlots(int firstSlot, int count, std::uint32_t bank, std::uint32_t banksOfSize) {
  if (banksOfSize == 0) return;
  const std::uint32_t base = (bank % banksOfSize) * count * 0x400;
  for (int i = 0; i < count; ++i) SetChrPage(firstSlot + i, kSourceRom, base + i * 0x400);
}

void SetNameTables(std::uint32_t p0, std::uint32_t p1, std::uint32_t p2, std::uint32_t p3) {
  SetNameTablePage(0, kSourceMemory, p0);
  SetNameTablePage(1, kSourceMemory, p1);
  SetNameTablePage(2, kSourceMemory, p2);
  SetNameTablePage(3, kSourceMemory, p3);
}

}  // namespace

bool IsMapperSupported(std::uint32_t mapperNumber) {
  if (mapperNumber == 20 && DiskBios.empty()) return false;
  return FindMapper(mapperNumber) != nullptr;
}

// 256-258 are boards reached through the classic header's extended nibble
// (or the database); an NES 2.0 header's 256 and up are other boards.
bool IsMapperSupported() {
  if (Cart.Nes20Numbering && Cart.MapperNumber > 255) return false;
  return IsMapperSupported(Cart.MapperNumber);
}

std::uint32_t LastPrg8KOffset() { return Cart.PrgRomBanks16K == 0 ? 0 : Cart.PrgRomBanks16K * 0x4000 - 0x2000; }

void ResetPpuWindows() {
  for (int i = 0; i < 8; ++i) SetChrPage(i, kSourceMemory, i * 0x400);
  for (int i = 0; i < 4; ++i) SetNameTablePage(i, kSourceMemory, 0x2000 + i * 0x400);
  if (Cart.Mirroring == kMirrorHorizontal) {
    SetMirrorHorizontal();
  } else if (Cart.Mirroring == kMirrorVertical) {
    SetMirrorVertical();
  }
}

void SetMirrorHorizontal() { SetNameTables(0x2000, 0x2000, 0x2400, 0x2400); }
void SetMirrorVertical() { SetNameTables(0x2000, 0x2400, 0x2000, 0x2400); }
void SetMirrorSingleLow() { SetNameTables(0x2000, 0x2000, 0x2000, 0x2000); }
void SetMirrorSingleHigh() { SetNameTables(0x2400, 0x2400, 0x2400, 0x2400); }

void SetPrg8K(int window, std::uint32_t bank) {
  if (Prg8KBanks() == 0) return;
  SetPrgWindow(window, (bank % Prg8KBanks()) * 0x2000);
}

void SetPrg16K(int firstWindow, std::uint32_t bank) {
  if (Prg16KBanks() == 0) return;
  const std::uint32_t base = (bank % Prg16KBanks()) * 0x4000;
  SetPrgWindow(firstWindow, base);
  SetPrgWindow(firstWindow + 1, base + 0x2000);
}

void SetPrg32K(std::uint32_t bank) {
  if (Prg32KBanks() == 0) return;
  const std::uint32_t base = (bank % Prg32KBanks()) * 0x8000;
  for (int w = 0; w < 4; ++w) SetPrgWindow(w, base + w * 0x2000);
}

void SetChr1K(int slot, std::uint32_t bank) { SetChrSlots(slot, 1, bank, Chr1KBanks()); }
void SetChr2K(int firstSlot, std::uint32_t bank) { SetChrSlots(firstSlot, 2, bank, Chr1KBanks() / 2); }
void SetChr4K(int firstSlot, std::uint32_t bank) { SetChrSlots(firstSlot, 4, bank, Chr1KBanks() / 4); }
void SetChr8K(std::uint32_t bank) { SetChrSlots(0, 8, bank, Chr1KBanks() / 8); }

void SetChrRamPage(int slot, std::uint32_t page) { SetChrPage(slot, kSourceMemory, (page % 8) * 0x400); }

void MapDefaultChr() {
  if (ChrRom != nullptr) {
    SetChr8K(0);
  } else {
    ChrRamWritable = 1;
  }
}

void InstallCartridgeWriteHandler(void (*handler)(std::uint16_t, std::uint8_t)) {
  for (int i = 8; i < 16; ++i) CpuWriteTable[i] = handler;
}

void SetupMapper() {
  for (int i = 0; i < 4; ++i) SetPrgPage(i, kSourceMemory, i * 0x2000);
  ClearMapperHooks();
  SetDefaultCpuTables();
  ChrRamWritable = ChrRomWritable = 0;
  IrqEnable = IrqCounter = IrqLatch = IrqRepeat = IrqCyclesPerStep = 0;

  // Unless the board says otherwise: the first 16 KB at 0x8000, the last
  // 16 KB at 0xC000 (a 16 KB image appears twice).
  const std::uint32_t last16K = Cart.PrgRomBanks16K == 0 ? 0 : (Cart.PrgRomBanks16K - 1) * 0x4000;
  PrgWindowOffset[0] = 0x0000;
  PrgWindowOffset[1] = 0x2000;
  PrgWindowOffset[2] = last16K;
  PrgWindowOffset[3] = last16K + 0x2000;

  const MapperEntry* entry = FindMapper(Cart.MapperNumber);
  if (entry != nullptr && entry->setup != nullptr) {
    entry->setup();
  } else {
    MapDefaultChr();
  }
  for (int w = 0; w < 4; ++w) SetPrgPage(4 + w, kSourceRom, PrgWindowOffset[w]);
}
