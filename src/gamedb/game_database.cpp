#include "gamedb/game_database.h"

#include <algorithm>
#include <utility>

#include "core/cartridge.h"
#include "gamedb/per_game_fixes.h"
#include "gamedb/record_file.h"

std::vector<GameRecord> GameDatabase;
ImageTexts CurrentImageTexts;

namespace {

// No cartridge header can state more banks than this; a larger or negative
// count in a row could only wrap the byte sizes and send bank switches past
// the ROM, so such a count is not taken from the row.
constexpr std::int32_t kMaxBankCount = 4095;

void TakeHeaderValues(const GameRecord& record) {
  Cart.MapperNumber = static_cast<std::uint32_t>(record.Mapper);
  Cart.Nes20Numbering = 0;  // the database numbers boards the classic way
  Cart.Mirroring = static_cast<std::uint32_t>(record.Mirroring);
  if (record.PrgCount >= 0 && record.PrgCount <= kMaxBankCount) {
    Cart.PrgRomBanks16K = static_cast<std::uint32_t>(record.PrgCount);
    Cart.PrgRomSize = Cart.PrgRomBanks16K * 16384;
  }
  if (record.ChrCount >= 0 && record.ChrCount <= kMaxBankCount) {
    Cart.ChrRomBanks8K = static_cast<std::uint32_t>(record.ChrCount);
    Cart.ChrRomSize = Cart.ChrRomBanks8K * 8192;
  }
  Cart.HasBattery = static_cast<std::uint32_t>(record.Battery);
  Cart.HasTrainer = static_cast<std::uint32_t>(record.Trainer);
  Cart.FourScreen = static_cast<std::uint32_t>(record.FourScreen);
  Cart.RomIdAll = static_cast<std::uint32_t>(record.RomIdAll);
  Cart.RomIdMapper = static_cast<std::uint32_t>(record.RomIdMapper);
  Cart.VBlankMode = static_cast<std::uint32_t>(record.VBlankMode);
  Cart.CycleMode = static_cast<std::uint32_t>(record.CycleMode);
  Cart.Ano1 = static_cast<std::uint32_t>(record.Ano1);
  Cart.Ano2 = static_cast<std::uint32_t>(record.Ano2);
  Cart.Ano3 = static_cast<std::uint32_t>(record.Ano3);
  Cart.Ano4 = static_cast<std::uint32_t>(record.Ano4);
  CurrentGameType = static_cast<std::uint32_t>(record.RomType);
}

void TakeTexts(const GameRecord& record) {
  CurrentImageTexts = {record.EnglishName,
                       record.ChineseName,
                       record.JapaneseName,
                       record.JapaneseNameBig5,
                       record.Year,
                       record.Price,
                       record.Append,
                       record.Company,
                       record.Version,
                       record.GameType,
                       record.JapaneseNameNumber};
}

}  // namespace

bool LoadGameDatabase(const std::string& path, FileStatus* status) {
  auto records = ReadRecordFile(path, RecordTable::kDatabase, status);
  GameDatabase = records ? std::move(*records) : std::vector<GameRecord>{};
  std::stable_sort(GameDatabase.begin(), GameDatabase.end(),
                   [](const GameRecord& a, const GameRecord& b) { return a.Crc < b.Crc; });
  return records.has_value();
}

const GameRecord* FindGameRecord(std::uint32_t crc) {
  const auto found = std::lower_bound(GameDatabase.begin(), GameDatabase.end(), crc,
                                      [](const GameRecord& record, std::uint32_t key) { return record.Crc < key; });
  return found != GameDatabase.end() && found->Crc == crc ? &*found : nullptr;
}

void ApplyGameDatabase() {
  if (const GameRecord* record = FindGameRecord(Cart.ImageCrc)) {
    TakeHeaderValues(*record);
    TakeTexts(*record);
  } else {
    CurrentImageTexts = ImageTexts{};
  }
  ApplyPerGameFixes();
}

GameRecord CurrentImageRecord() {
  GameRecord record;
  record.Crc = Cart.ImageCrc;
  record.Mapper = static_cast<std::int32_t>(Cart.MapperNumber);
  record.Mirroring = static_cast<std::int32_t>(Cart.Mirroring);
  record.PrgCount = static_cast<std::int32_t>(Cart.PrgRomBanks16K);
  record.ChrCount = static_cast<std::int32_t>(Cart.ChrRomBanks8K);
  record.Battery = static_cast<std::int32_t>(Cart.HasBattery);
  record.Trainer = static_cast<std::int32_t>(Cart.HasTrainer);
  record.FourScreen = static_cast<std::int32_t>(Cart.FourScreen);
  record.RomIdAll = static_cast<std::int32_t>(Cart.RomIdAll);
  record.RomIdMapper = static_cast<std::int32_t>(Cart.RomIdMapper);
  record.VBlankMode = static_cast<std::int32_t>(Cart.VBlankMode);
  record.CycleMode = static_cast<std::int32_t>(Cart.CycleMode);
  record.Ano1 = static_cast<std::int32_t>(Cart.Ano1);
  record.Ano2 = static_cast<std::int32_t>(Cart.Ano2);
  record.Ano3 = static_cast<std::int32_t>(Cart.Ano3);
  record.Ano4 = static_cast<std::int32_t>(Cart.Ano4);
  const ImageTexts& texts = CurrentImageTexts;
  record.EnglishName = texts.EnglishName;
  record.ChineseName = texts.ChineseName;
  record.JapaneseName = texts.JapaneseName;
  record.JapaneseNameNumber = texts.JapaneseNameNumber;
  record.JapaneseNameBig5 = texts.JapaneseNameBig5;
  record.Company = texts.Company;
  record.Version = texts.Version;
  record.GameType = texts.GameType;
  record.Year = texts.Year;
  record.Price = texts.Price;
  record.Append = texts.Append;
  record.RomType = static_cast<std::int32_t>(CurrentGameType);
  return record;
}
