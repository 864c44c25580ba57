#pragma once
// The disk drive add-on, run as mapper 20: 32 KB of program RAM at
// 0x6000-0xDFFF, the BIOS at 0xE000, the disk registers 0x4020-0x4033,
// a timer and a transfer interrupt. The disk data live in ChrRom, one
// side every 65,500 bytes; DiskModified flags every byte a game changed.
#include <cstdint>
#include <string>
#include <vector>

constexpr std::uint32_t kDiskSideSize = 65500;
constexpr std::uint32_t kDiskReadyDelay = 0x11000;  // status reads before a new side is ready

struct DiskDrive {
  std::uint32_t sideBase = 0;
  std::uint32_t position = 0;
  std::uint32_t savedPosition = 0;
  std::uint8_t savedByte = 0;
  std::uint32_t noDisk = 0;
  std::uint32_t timerCounter = 0;
  std::uint32_t timerEnabled = 0;
  std::uint32_t writeStarted = 0;
  std::uint32_t stopped = 1;
  std::uint32_t irqSource = 0;  // 1 timer, 2 transfer
  std::uint32_t sideIndex = 0;
  std::uint32_t notReady = 0;
  std::uint32_t readyCountdown = 0;
  std::uint32_t transferIrqEnabled = 0;
  std::uint32_t timerLow = 0;
  std::uint32_t timerHigh = 0;
};

extern DiskDrive Drive;

void SetupMapperDiskSystem();

// What the disk keys do to the drive.
enum class DiskAction { kNextSide, kPreviousSide, kInsertOrEject };
// Acts on the drive and leaves it not ready for a while, as a real swap
// does; false, and nothing done, for a cartridge.
bool ChangeDisk(DiskAction action);

// One change record per byte whose DiskModified flag is set, in ascending
// offset order: the ".sad" file and the save-state section share it.
struct DiskChange {
  std::uint32_t offset;
  std::uint8_t value;
};
std::vector<DiskChange> CollectDiskChanges();
// Applies records to the disk data and flags them; records outside the
// disk are skipped. Returns how many were applied.
std::size_t ApplyDiskChanges(const std::vector<DiskChange>& changes);
