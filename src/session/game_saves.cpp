#include "session/game_saves.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "core/console_memory.h"
#include "core/sound_state.h"
#include "core/state_stream.h"
#include "mappers/disk_system.h"
#include "mappers/mapper16_eeprom.h"
#include "session/game_image.h"
#include "ui/whole_file.h"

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

std::string SaveFile(const GameSession& session, const char* extension) {
  return session.SaveDir + session.BaseName + extension;
}

bool WriteFileSafely(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  const std::string temporary = path + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())) ||
        !out.flush()) {
      return false;
    }
  }
  std::error_code error;
  std::filesystem::rename(temporary, path, error);
  if (!error) return true;
  std::error_code ignored;  // the rename failure is what counts
  std::filesystem::remove(temporary, ignored);
  return false;
}

void ApplyDiskChangeFile(const GameSession& session) {
  const std::optional<Bytes> bytes = ReadWholeFile(SaveFile(session, ".sad"));
  if (!bytes) return;
  StateReader in(bytes->data(), bytes->size());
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

}  // namespace

void ApplyPowerOnSaves(GameSession& session) {
  if (!session.UsesSaveFiles) return;
  if (Cart.MapperNumber == 20) {
    ApplyDiskChangeFile(session);
    return;
  }
  const BatteryArea area = AreaOf(BatteryOfTheGame());
  if (area.data == nullptr) return;
  const std::optional<Bytes> bytes = ReadWholeFile(SaveFile(session, ".sav"));
  if (!bytes) return;
  // A short file fills what it holds; the rest stays as cleared.
  std::copy_n(bytes->begin(), std::min(bytes->size(), area.size), area.data);
}

bool WriteGameSaves(const GameSession& session) {
  if (CpuMemory == nullptr || !session.UsesSaveFiles) return true;
  if (Cart.MapperNumber == 20) {
    const std::vector<DiskChange> changes = CollectDiskChanges();
    if (changes.empty()) return true;
    StateWriter out;
    out.U32(static_cast<std::uint32_t>(changes.size()));
    for (const DiskChange& change : changes) {
      out.U32(change.offset);
      out.U8(change.value);
    }
    return WriteFileSafely(SaveFile(session, ".sad"), out.bytes());
  }
  const BatteryArea area = AreaOf(BatteryOfTheGame());
  if (area.data == nullptr) return true;
  return WriteFileSafely(SaveFile(session, ".sav"), std::vector<std::uint8_t>(area.data, area.data + area.size));
}
