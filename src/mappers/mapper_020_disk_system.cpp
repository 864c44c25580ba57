// Mapper 20: the disk drive add-on.
#include <algorithm>
#include <cstring>

#include "core/cartridge.h"
#include "core/console_memory.h"
#include "core/memory_map.h"
#include "core/ppu.h"
#include "core/state_stream.h"
#include "mappers/disk_bios.h"
#include "mappers/disk_system.h"
#include "mappers/mapper_framework.h"
#include "mappers/mapper_registry.h"

DiskDrive Drive;

namespace {

std::uint8_t Control() { return CpuMemory[0x4025]; }

std::uint32_t TimerReload() { return (Drive.timerHigh * 256 + Drive.timerLow) / 114; }  // CPU cycles to lines

std::uint32_t DiskSize() { return static_cast<std::uint32_t>(ChrRomBufferSize); }

// The byte under the head; positions outside the image read 0 and take no
// writes (a side count larger than the data, or a position stepped below 0).
bool HeadOnDisk(std::uint32_t& offset) {
  offset = Drive.sideBase + Drive.position;
  return offset >= Drive.sideBase && offset < DiskSize();
}

std::uint8_t ByteUnderHead() {
  std::uint32_t offset = 0;
  return HeadOnDisk(offset) ? ChrRom[offset] : 0;
}

void WriteControl(std::uint8_t v) {
  if (v & 0x08) {
    SetMirrorHorizontal();
  } else {
    SetMirrorVertical();
  }
  Drive.transferIrqEnabled = v & 0x80;
  if (v & 0x02) Drive.position = 0;
  if (v & 0x01) Drive.writeStarted = 0;
  if (v == 0x26 || v == 0x2E) Drive.stopped = 1;
  if ((v == 0x2D || v == 0x25 || v == 0x21 || v == 0x29) && Drive.stopped == 0) --Drive.position;
  if (v == 0xF1 || v == 0xF9) {
    const std::uint32_t offset = Drive.sideBase + Drive.savedPosition;
    if (offset >= Drive.sideBase && offset < DiskSize()) {
      ChrRom[offset] = Drive.savedByte;
      DiskModified[offset] = 1;
    }
    --Drive.position;
  }
  CpuMemory[0x4025] = v;
}

void WriteData(std::uint8_t v) {
  const std::uint8_t control = Control();
  if (control & 0x04) return;  // read mode
  const bool writing = control == 0xE9 || control == 0xE1;
  if (writing && Drive.writeStarted == 1) {
    std::uint32_t offset = 0;
    Drive.savedPosition = Drive.position;
    if (HeadOnDisk(offset)) {
      Drive.savedByte = ChrRom[offset];
      ChrRom[offset] = v;
      DiskModified[offset] = 1;
    }
    ++Drive.position;
  } else if (writing) {
    Drive.writeStarted = 1;  // the first byte after entering write mode is not stored
  } else {
    if (control == 0xF1 || control == 0xF9) {
      --Drive.savedPosition;
      Drive.stopped = 1;
    }
    Drive.writeStarted = 0;
  }
}

void WriteRegister(std::uint16_t address, std::uint8_t value) {
  switch (address) {
    case 0x4020:
      Drive.timerLow = value;
      Drive.timerCounter = TimerReload();
      break;
    case 0x4021:
      Drive.timerHigh = value;
      Drive.timerCounter = TimerReload();
      break;
    case 0x4022:
      Drive.timerEnabled = value & 0x02;
      break;
    case 0x4024:
      WriteData(value);
      break;
    case 0x4025:
      WriteControl(value);
      break;
    default:  // 0x4023, the BIOS area and everything else
      break;
  }
}

std::uint8_t ReadRegister(std::uint16_t address) {
  switch (address) {
    case 0x4030: {
      const std::uint8_t source = static_cast<std::uint8_t>(Drive.irqSource);
      Drive.irqSource = 0;
      return source;
    }
    case 0x4031: {
      if (!Drive.transferIrqEnabled) return 0;
      const std::uint8_t result = ByteUnderHead();
      const std::uint8_t control = Control();
      if (control == 0xE5 || control == 0xED) {
        ++Drive.position;
        Drive.stopped = 0;
      }
      if (control == 0xFD || control == 0xF5 || control == 0xF1 || control == 0xF9) {
        --Drive.position;
        Drive.stopped = 1;
      }
      return result;
    }
    case 0x4032:
      if (Drive.stopped == 0) {
        --Drive.position;
        Drive.stopped = 1;
      }
      if (Drive.noDisk == 0) {
        if (Drive.readyCountdown < 1) {
          Drive.notReady = 0;
        } else {
          --Drive.readyCountdown;
        }
      }
      return static_cast<std::uint8_t>(0x40 | (Drive.noDisk ? 0x05 : 0) | (Drive.notReady ? 0x02 : 0));
    case 0x4033:
      return 0x80;
    default:
      return 0;
  }
}

// RAM at 0x8000-0xDFFF; the BIOS window only reaches the registers.
void WriteCartridgeSpace(std::uint16_t address, std::uint8_t value) {
  if (address >= 0xE000) {
    WriteRegister(address, value);
  } else {
    PrgPage[address >> 13].pointer[address & 0x1FFF] = value;
  }
}

bool InterruptStep() {
  if (Drive.transferIrqEnabled && Scanline < kVisibleLines) {
    Drive.irqSource = 2;
    return true;
  }
  if (!Drive.timerEnabled) return false;
  if (Drive.timerCounter == 0) {
    Drive.timerCounter = TimerReload();
    Drive.timerEnabled = 0;
    Drive.irqSource = 1;
    return true;
  }
  --Drive.timerCounter;
  return false;
}

void SaveDriveState(StateWriter& out) {
  out.U32(Drive.sideBase);
  out.U32(Drive.position);
  out.U32(Drive.savedPosition);
  out.U8(Drive.savedByte);
  for (std::uint32_t field : {Drive.noDisk, Drive.timerCounter, Drive.timerEnabled, Drive.writeStarted, Drive.stopped,
                              Drive.irqSource, Drive.sideIndex, Drive.notReady, Drive.readyCountdown,
                              Drive.transferIrqEnabled, Drive.timerLow, Drive.timerHigh}) {
    out.U32(field);
  }
  out.Bytes(CpuMemory + 0x8000, 0x8000);
  const std::vector<DiskChange> changes = CollectDiskChanges();
  out.U32(static_cast<std::uint32_t>(changes.size()));
  for (const DiskChange& change : changes) {
    out.U32(change.offset);
    out.U8(change.value);
  }
}

void LoadDriveState(StateReader& in) {
  DiskDrive drive;
  drive.sideBase = in.U32();
  drive.position = in.U32();
  drive.savedPosition = in.U32();
  drive.savedByte = in.U8();
  for (std::uint32_t* field : {&drive.noDisk, &drive.timerCounter, &drive.timerEnabled, &drive.writeStarted,
                               &drive.stopped, &drive.irqSource, &drive.sideIndex, &drive.notReady,
                               &drive.readyCountdown, &drive.transferIrqEnabled, &drive.timerLow, &drive.timerHigh}) {
    *field = in.U32();
  }
  std::vector<std::uint8_t> upper(0x8000);
  in.Bytes(upper.data(), upper.size());
  const std::uint32_t count = in.U32();
  if (in.failed() || count > in.remaining() / 5) {
    in.MarkFailed();
    return;
  }
  std::vector<DiskChange> changes(count);
  for (DiskChange& change : changes) {
    change.offset = in.U32();
    change.value = in.U8();
    if (change.offset >= DiskSize()) in.MarkFailed();
  }
  if (in.failed()) return;  // nothing of a damaged block is applied

  Drive = drive;
  std::memcpy(CpuMemory + 0x8000, upper.data(), upper.size());
  // Bytes changed since the save go back to the image's own contents, so
  // the disk is exactly what it was when the state was saved.
  const std::uint8_t* original = CurrentImage.data.data();
  for (std::uint32_t offset = 0; offset < DiskSize(); ++offset) {
    if (DiskModified[offset] && offset < CurrentImage.size) ChrRom[offset] = original[offset];
  }
  std::memset(DiskModified, 0, DiskSize());
  ApplyDiskChanges(changes);
}

std::uint32_t SideCount() { return std::max<std::uint32_t>(Cart.DiskSides, 1); }

}  // namespace

std::vector<DiskChange> CollectDiskChanges() {
  std::vector<DiskChange> changes;
  for (std::uint32_t offset = 0; offset < DiskSize(); ++offset) {
    if (DiskModified[offset]) changes.push_back({offset, ChrRom[offset]});
  }
  return changes;
}

std::size_t ApplyDiskChanges(const std::vector<DiskChange>& changes) {
  std::size_t applied = 0;
  for (const DiskChange& change : changes) {
    if (change.offset >= DiskSize()) continue;
    ChrRom[change.offset] = change.value;
    DiskModified[change.offset] = 1;
    ++applied;
  }
  return applied;
}

bool ChangeDisk(DiskAction action) {
  if (Cart.MapperNumber != 20) return false;
  if (action == DiskAction::kNextSide) {
    if (Drive.sideIndex + 1 >= SideCount()) {
      Drive.sideIndex = SideCount() - 1;
    } else {
      ++Drive.sideIndex;
      Drive.sideBase = Drive.sideIndex * kDiskSideSize;
    }
    Drive.noDisk = 1;
  } else if (action == DiskAction::kPreviousSide) {
    if (Drive.sideIndex == 0) {
      Drive.sideIndex = 0;
    } else {
      --Drive.sideIndex;
      Drive.sideBase = Drive.sideIndex * kDiskSideSize;
    }
    Drive.noDisk = 1;
  } else {
    Drive.noDisk = 1 - Drive.noDisk;
  }
  Drive.stopped = 1;
  Drive.position = 0;
  Drive.notReady = 1;
  Drive.readyCountdown = kDiskReadyDelay;
  return true;
}

void SetupMapperDiskSystem() {
  PrgWindowOffset[0] = 0x0000;
  PrgWindowOffset[1] = 0x2000;
  PrgWindowOffset[2] = 0x4000;
  PrgWindowOffset[3] = 0x6000;
  ChrRamWritable = 1;
  InstallCartridgeWriteHandler(WriteCartridgeSpace);
  MapperIoWrite = WriteRegister;
  MapperIoRead = ReadRegister;
  MapperLineHook = InterruptStep;
  MapperSaveState = SaveDriveState;
  MapperLoadState = LoadDriveState;
  if (DiskBios.size() == kDiskBiosSize) std::memcpy(CpuMemory + 0xE000, DiskBios.data(), kDiskBiosSize);
  Drive = DiskDrive{};
}
