#include "session/game_session.h"

#include <algorithm>
#include <cstring>

#include "core/console_memory.h"
#include "gamedb/game_database.h"
#include "mappers/mapper_framework.h"
#include "session/game_image.h"

namespace {

std::uint8_t* AllocateCleared(std::size_t size) { return new std::uint8_t[size](); }

template <typename T>
void Release(T*& pointer) {
  delete[] pointer;
  pointer = nullptr;
}

void ReleaseConsoleMemories() {
  // A disk game's PrgRom lies inside CpuMemory.
  if (CpuMemory != nullptr && PrgRom == CpuMemory + 0x8000) {
    PrgRom = nullptr;
  } else {
    Release(PrgRom);
  }
  Release(CpuMemory);
  Release(PpuMemory);
  Release(SpriteMemory);
  Release(ChrRom);
  Release(DiskModified);
  Release(FrameBuffer);
  CpuMemorySize = PrgRomBufferSize = ChrRomBufferSize = 0;
}

bool Fail(GameSession& session, std::string why) {
  FreeGame(session);
  SetLoadError(std::move(why));
  return false;
}

void AllocateCommonMemories(std::size_t cpuMemorySize) {
  CpuMemory = AllocateCleared(cpuMemorySize);
  CpuMemorySize = cpuMemorySize;
  PpuMemory = AllocateCleared(kPpuMemorySize);
  SpriteMemory = AllocateCleared(kSpriteMemorySize);
  FrameBuffer = AllocateCleared(kFrameBufferSize);
}

// A ROM smaller than its buffer (16 KB seen through a 32 KB window, a size
// that is not whole banks) repeats, as the board's unused address lines
// make it.
void RepeatToFill(std::uint8_t* rom, std::size_t size, std::size_t bufferSize) {
  for (std::size_t copy = size; size != 0 && copy < bufferSize; copy += size) {
    std::memcpy(rom + copy, rom, std::min(size, bufferSize - copy));
  }
}

// The lengths are checked before anything is allocated: a header may ask
// for tens of megabytes that a short file does not hold.
bool FillCartridge(GameSession& session) {
  const std::uint8_t* data = CurrentImage.data.data();
  const std::size_t size = CurrentImage.size;
  const std::size_t trainer = Cart.HasTrainer ? kTrainerSize : 0;
  if (size < trainer) return Fail(session, "truncated trainer in " + CurrentImage.path);
  if (trainer + Cart.PrgRomSize > size) {
    return Fail(session, "truncated PRG ROM in " + CurrentImage.path + " (" + std::to_string(Cart.PrgRomSize) +
                             " bytes expected, " + std::to_string(size - trainer) + " present)");
  }
  const std::size_t chrOffset = trainer + Cart.PrgRomSize;
  if (chrOffset + Cart.ChrRomSize > size) {
    return Fail(session, "truncated CHR ROM in " + CurrentImage.path + " (" + std::to_string(Cart.ChrRomSize) +
                             " bytes expected, " + std::to_string(size - chrOffset) + " present)");
  }

  AllocateCommonMemories(kCartCpuMemorySize);
  // At least 32 KB, so every default window and 32 KB bank points into it
  // even for a tiny or empty PRG; and whole banks, for a size that is not.
  PrgRomBufferSize = std::max<std::size_t>({Cart.PrgRomSize, Cart.PrgRomBanks16K * std::size_t{16384}, 0x8000});
  PrgRom = AllocateCleared(PrgRomBufferSize);
  if (trainer != 0) std::memcpy(CpuMemory + 0x7000, data, kTrainerSize);
  if (Cart.PrgRomSize != 0) std::memcpy(PrgRom, data + trainer, Cart.PrgRomSize);  // an empty image has no data pointer
  RepeatToFill(PrgRom, Cart.PrgRomSize, PrgRomBufferSize);
  if (Cart.ChrRomBanks8K != 0) {
    ChrRomBufferSize = std::max<std::size_t>(Cart.ChrRomSize, Cart.ChrRomBanks8K * std::size_t{8192});
    ChrRom = AllocateCleared(ChrRomBufferSize);
    if (Cart.ChrRomSize != 0) std::memcpy(ChrRom, data + chrOffset, Cart.ChrRomSize);
    RepeatToFill(ChrRom, Cart.ChrRomSize, ChrRomBufferSize);
  }
  return true;
}

void FillDisk() {
  AllocateCommonMemories(kDiskCpuMemorySize);
  PrgRom = CpuMemory + 0x8000;
  PrgRomBufferSize = 0x8000;
  ChrRomBufferSize = CurrentImage.size;
  ChrRom = AllocateCleared(CurrentImage.size);
  // A header without sides holds no data, and an empty vector no pointer.
  if (CurrentImage.size != 0) std::memcpy(ChrRom, CurrentImage.data.data(), CurrentImage.size);
  DiskModified = AllocateCleared(CurrentImage.size);
}

}  // namespace

std::string GameBaseName(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const std::size_t dot = name.find_last_of('.');
  if (dot != std::string::npos) name.resize(dot);
  return name;
}

bool LoadGame(GameSession& session, const std::string& path) {
  session.FpsClock = session.FrameCount = session.FrameRate = 0;
  session.SoundThreadRunning = false;
  session.ScreenshotRequested = false;
  session.SaveSlot = 0;
  session.BaseName = GameBaseName(path);
  ReleaseConsoleMemories();  // a caller that skipped FreeGame leaks nothing

  LoadImageFile(path);
  if (CurrentGameType == kGameInes || CurrentGameType == kGameDisk) ApplyGameDatabase();

  // The database may rewrite the type and the mapper: a disk mapper on a
  // cartridge (or the reverse) cannot be laid out in memory.
  if ((CurrentGameType == kGameInes && Cart.MapperNumber == 20) ||
      (CurrentGameType == kGameDisk && Cart.MapperNumber != 20)) {
    return Fail(session, path + ": its database record gives mapper " + std::to_string(Cart.MapperNumber) +
                             ", which does not fit the image type");
  }
  switch (CurrentGameType) {
    case kGameInes:
    case kGameDisk:
      if (!IsMapperSupported()) {
        return Fail(session, CurrentGameType == kGameDisk
                                 ? "disk images need the disk system BIOS (disksys.rom), which was not found"
                                 : "unsupported mapper " + std::to_string(Cart.MapperNumber) +
                                       (Cart.Nes20Numbering && Cart.MapperNumber > 255 ? " (NES 2.0 numbering)" : ""));
      }
      if (CurrentGameType == kGameDisk) {
        FillDisk();
      } else if (!FillCartridge(session)) {
        return false;
      }
      break;
    case kGameNsf:
      return Fail(session, path + " is an NSF music file, not a game");
    default: {
      std::string why = LastLoadError();
      return Fail(session, why.empty() ? "cannot read " + path : why);
    }
  }
  SetLoadError({});
  return true;
}

void FreeGame(GameSession&) {
  ReleaseImageFile();
  ReleaseConsoleMemories();
}
