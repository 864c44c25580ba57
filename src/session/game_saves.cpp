#include "session/game_saves.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "core/cartridge.h"
#include "core/console_memory.h"
#include "core/sound_state.h"
#include "core/state_stream.h"
#include "mappers/disk_system.h"
#include "mappers/mapper16_eeprom.h"
#include "video/display_output.h"

namespace {

enum class BatteryKind { kNone, kRam8K, kSerialMemory, kNamcoRam };

BatteryKind BatteryOfTheGame() {
  if (Cart.MapperNumber == 20 || !Cart.HasBattery) return BatteryKind::kNone;
  if (Cart.MapperNumber == 16 && Cart.ImageCrc != 0x3F15D20D) return BatteryKind::kSerialMemory;
  if (Cart.MapperNumber == 19 && (Cart.ImageCrc == 0x10C8F2FA || Cart.ImageCrc == 0xBC11E61A)) return BatteryKind::kNamcoRam;
  return BatteryKind::kRam8K;
}

struct BatteryArea {
  std::uint8_t* data;
  std::size_t size;
};

BatteryArea AreaOf(BatteryKind kind) {
  switch (kind) {
    case BatteryKind::kSerialMemory:
      return {Mapper16Eeprom, sizeof Mapper16Eeprom};
    case BatteryKind::kNamcoRam:
      return {Sound.namco.ram.data(), Sound.namco.ram.size()};
    case BatteryKind::kRam8K:
      return {CpuMemory + 0x6000, 0x2000};
    case BatteryKind::kNone:
      break;
  }
  return {nullptr, 0};
}

bool IsDiskGame() { return Cart.MapperNumber == 20; }

std::string SaveFile(const GameSession& session) { return session.SaveDir + session.BaseName + (IsDiskGame() ? ".sad" : ".sav"); }

// The save file's contents for the console as it is now; nullopt for a
// game that keeps nothing.
std::optional<Bytes> SaveFileBytes() {
  if (IsDiskGame()) {
    const std::vector<DiskChange> changes = CollectDiskChanges();
    StateWriter out;
    out.U32(static_cast<std::uint32_t>(changes.size()));
    for (const DiskChange& change : changes) {
      out.U32(change.offset);
      out.U8(change.value);
    }
    return out.bytes();
  }
  const BatteryArea area = AreaOf(BatteryOfTheGame());
  if (area.data == nullptr) return std::nullopt;
  return Bytes(area.data, area.data + area.size);
}

void ApplyDiskChangeFile(const Bytes& bytes) {
  StateReader in(bytes.data(), bytes.size());
  const std::uint32_t count = in.U32();
  std::vector<DiskChange> changes;
  // A damaged file gives as many whole records as it holds; offsets outside
  // the disk are skipped.
  for (std::uint32_t i = 0; i < count && in.remaining() >= 5; ++i) {
    const std::uint32_t offset = in.U32();
    changes.push_back({offset, in.U8()});
  }
  ApplyDiskChanges(changes);
}

FileResult WriteSaveFile(GameSession& session, const Bytes& bytes) {
  FileResult written = WriteFileSafely(SaveFile(session), bytes);
  if (written) session.SavedGameBytes = bytes;
  return written;
}

bool KeepsNothing(const GameSession& session) { return CpuMemory == nullptr || !session.UsesSaveFiles; }

}  // namespace

void ApplyPowerOnSaves(GameSession& session) {
  if (!session.UsesSaveFiles) return;
  const BatteryArea area = AreaOf(BatteryOfTheGame());
  if (IsDiskGame() || area.data != nullptr) {
    const std::string path = SaveFile(session);
    const FileContents file = ReadFileContents(path);
    if (file.Unreadable()) {
      ShowMessage("Cannot read " + path.substr(path.rfind('/') + 1) + " (" + file.reason + "): it is kept as it is");
    } else if (file.state == FileState::kRead && IsDiskGame()) {
      ApplyDiskChangeFile(file.bytes);
    } else if (file.state == FileState::kRead) {
      // A short file fills what it holds; the rest stays as cleared.
      std::copy_n(file.bytes.begin(), std::min(file.bytes.size(), area.size), area.data);
    }
  }
  session.SavedGameBytes = SaveFileBytes().value_or(Bytes{});
  session.FramesSinceSaveCheck = 0;
}

FileResult WriteGameSaves(GameSession& session) {
  if (KeepsNothing(session)) return {};
  const std::optional<Bytes> bytes = SaveFileBytes();
  if (!bytes) return {};
  // A disk nobody wrote to needs no file.
  if (IsDiskGame() && bytes->size() == 4 && *bytes == session.SavedGameBytes) return {};
  return WriteSaveFile(session, *bytes);
}

FileResult FlushGameSaves(GameSession& session) {
  if (KeepsNothing(session)) return {};
  const std::optional<Bytes> bytes = SaveFileBytes();
  if (!bytes || *bytes == session.SavedGameBytes) return {};
  return WriteSaveFile(session, *bytes);
}

void KeepSavesUpToDate(GameSession& session) {
  if (++session.FramesSinceSaveCheck < kSaveCheckFrames) return;
  session.FramesSinceSaveCheck = 0;
  const FileResult flushed = FlushGameSaves(session);
  if (!flushed) ShowMessage((IsDiskGame() ? "Disk save failed: " : "Battery save failed: ") + flushed.reason);
}
