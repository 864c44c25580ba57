#include "gamedb/game_record.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Where each field index lives: a number or a string (the CRC, index 0, is
// the one unsigned hexadecimal field and is handled on its own).
struct FieldSlot {
  std::int32_t GameRecord::*number = nullptr;
  std::string GameRecord::*text = nullptr;
};

constexpr FieldSlot kFieldSlots[kGameRecordFieldCount] = {
    {},
    {&GameRecord::Mapper},
    {&GameRecord::Mirroring},
    {&GameRecord::PrgCount},
    {&GameRecord::ChrCount},
    {&GameRecord::Battery},
    {&GameRecord::Trainer},
    {&GameRecord::FourScreen},
    {&GameRecord::RomIdAll},
    {&GameRecord::RomIdMapper},
    {&GameRecord::VBlankMode},
    {&GameRecord::CycleMode},
    {&GameRecord::Ano1},
    {&GameRecord::Ano2},
    {&GameRecord::Ano3},
    {&GameRecord::Ano4},
    {nullptr, &GameRecord::EnglishName},
    {nullptr, &GameRecord::ChineseName},
    {nullptr, &GameRecord::JapaneseName},
    {&GameRecord::JapaneseNameNumber},
    {nullptr, &GameRecord::JapaneseNameBig5},
    {&GameRecord::Company},
    {&GameRecord::Version},
    {&GameRecord::GameType},
    {nullptr, &GameRecord::Year},
    {nullptr, &GameRecord::Price},
    {nullptr, &GameRecord::Append},
    {&GameRecord::RomType},
    {nullptr, &GameRecord::Path},
};

}  // namespace

std::string FieldText(const GameRecord& record, int field) {
  if (field == kCrcField) {
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08x", static_cast<unsigned>(record.Crc));
    return hex;
  }
  const FieldSlot& slot = kFieldSlots[field];
  return slot.text != nullptr ? record.*slot.text : std::to_string(record.*slot.number);
}

void SetFieldFromText(GameRecord& record, int field, const std::string& text) {
  // strtoul/strtoll take what "%x"/"%d" take: blanks, a sign, digits, and
  // stop at the first other character; no digits at all gives 0.
  if (field == kCrcField) {
    record.Crc = static_cast<std::uint32_t>(std::strtoul(text.c_str(), nullptr, 16));
    return;
  }
  const FieldSlot& slot = kFieldSlots[field];
  if (slot.text != nullptr) {
    record.*slot.text = text;
  } else {
    record.*slot.number = static_cast<std::int32_t>(std::strtoll(text.c_str(), nullptr, 10));
  }
}
