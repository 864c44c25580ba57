#pragma once
// The frame every cartridge mapper plugs into: the supported numbers, the
// set-up sequence, bank and name-table primitives and the shared registers.
#include <cstdint>

#include "core/cpu.h"
#include "core/mapper_hooks.h"
#include "core/page_tables.h"

extern std::uint32_t PrgWindowOffset[4];  // PrgRom offsets of 0x8000, 0xA000, 0xC000, 0xE000

// Registers shared by whichever mapper is active.
extern std::uint32_t IrqEnable;
extern std::uint32_t IrqCounter;
extern std::uint32_t IrqLatch;
extern std::uint32_t IrqRepeat;
extern std::uint32_t IrqCyclesPerStep;

// True for the 89 mapper numbers the console runs (20 only with a disk BIOS).
bool IsMapperSupported(std::uint32_t mapperNumber);
bool IsMapperSupported();  // for Cart.MapperNumber (an NES 2.0 header's 256 and up: none)

// Runs once per power-on after ResetPpuWindows: default pages, handlers and
// hooks, then the mapper's own set-up, then PrgWindowOffset into PrgPage 4-7.
void SetupMapper();

// Pattern pages onto pattern RAM, four separate name tables, then the
// header's mirroring.
void ResetPpuWindows();

// Name-table arrangements (PpuMemory pages).
void SetMirrorHorizontal();
void SetMirrorVertical();
void SetMirrorSingleLow();
void SetMirrorSingleHigh();

// Bank switches. Bank numbers are reduced modulo the number of banks of
// that size in the image (remainder, not mask). CHR switches on an image
// without CHR ROM are ignored.
void SetPrg8K(int window, std::uint32_t bank);          // window 0-3: 0x8000, 0xA000, 0xC000, 0xE000
void SetPrg16K(int firstWindow, std::uint32_t bank);    // firstWindow 0 (0x8000) or 2 (0xC000)
void SetPrg32K(std::uint32_t bank);
void SetChr1K(int slot, std::uint32_t bank);            // slot 0-7
void SetChr2K(int firstSlot, std::uint32_t bank);       // firstSlot 0, 2, 4, 6
void SetChr4K(int firstSlot, std::uint32_t bank);       // firstSlot 0 or 4
void SetChr8K(std::uint32_t bank);
void SetChrRamPage(int slot, std::uint32_t page);       // slot onto pattern RAM page (mod 8)

// Offset of the last 8 KB PRG bank.
std::uint32_t LastPrg8KOffset();

// The usual CHR set-up: the first 8 KB of CHR ROM, or writable pattern RAM.
void MapDefaultChr();

// Installs a write handler for every 4 KB of 0x8000-0xFFFF.
void InstallCartridgeWriteHandler(void (*handler)(std::uint16_t, std::uint8_t));
