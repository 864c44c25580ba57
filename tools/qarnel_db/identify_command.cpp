// identify: what the program reads from each image, and its database row.
#include <cstdio>

#include "db_commands.h"
#include "gamedb/display_tables.h"
#include "gamedb/game_database.h"
#include "session/game_image.h"

namespace {

const char* TypeName(std::uint32_t type) {
  switch (type) {
    case kGameInes:
      return "iNES";
    case kGameDisk:
      return "disk";
    case kGameNsf:
      return "NSF";
    default:
      return "unknown";
  }
}

const char* MirroringName(std::int32_t mirroring) {
  if (mirroring == static_cast<std::int32_t>(kMirrorHorizontal)) return "horizontal";
  if (mirroring == static_cast<std::int32_t>(kMirrorVertical)) return "vertical";
  return "other";
}

void PrintHeader(const GameRecord& image) {
  std::printf("  crc %08x  type %s\n", static_cast<unsigned>(image.Crc), TypeName(image.RomType));
  if (image.RomType == kGameDisk) {
    std::printf("  header: mapper %d, sides %d\n", image.Mapper, image.PrgCount);
  } else if (image.RomType == kGameInes) {
    std::printf(
        "  header: mapper %d, mirroring %d (%s), PRG %d x 16 KB, CHR %d x 8 KB, battery %d, trainer %d, "
        "four-screen %d\n",
        image.Mapper, image.Mirroring, MirroringName(image.Mirroring), image.PrgCount, image.ChrCount, image.Battery,
        image.Trainer, image.FourScreen);
  }
}

void PrintRecord(const GameRecord& r) {
  std::printf("  database record:\n");
  std::printf("    English Name: %s\n    Chinese Name: %s\n    Japanese Name: %s\n    Japanese Name (BIG5): %s\n",
              r.EnglishName.c_str(), r.ChineseName.c_str(), r.JapaneseName.c_str(), r.JapaneseNameBig5.c_str());
  std::printf("    Company: %d (%s)\n    Version: %d (%s)\n    Type: %d (%s)\n", r.Company, CompanyText(r.Company),
              r.Version, VersionText(r.Version), r.GameType, GameTypeInfoText(r.GameType).c_str());
  std::printf("    Year: %s\n    Price: %s\n    Append: %s\n    Japanese name number: %d\n", r.Year.c_str(),
              r.Price.c_str(), r.Append.c_str(), r.JapaneseNameNumber);
  std::printf("    ROM type %d, mapper %d, mirroring %d, PRG %d, CHR %d, battery %d, trainer %d, four-screen %d\n",
              r.RomType, r.Mapper, r.Mirroring, r.PrgCount, r.ChrCount, r.Battery, r.Trainer, r.FourScreen);
  std::printf("    RomIdAll %d, RomIdMapper %d, VBlankMode %d, CycleMode %d, Ano1-4 %d %d %d %d\n", r.RomIdAll,
              r.RomIdMapper, r.VBlankMode, r.CycleMode, r.Ano1, r.Ano2, r.Ano3, r.Ano4);
}

}  // namespace

int IdentifyCommand(const std::vector<std::string>& files, const std::string& databasePath) {
  // The program treats a damaged database as empty; the tool says so instead.
  if (!databasePath.empty() && !ReadPlainTableOrExplain(databasePath, RecordTable::kDatabase)) return 1;
  if (!databasePath.empty()) LoadGameDatabase(databasePath);
  int status = 0;
  for (const std::string& file : files) {
    ReleaseImageFile();
    LoadImageFile(file);
    if (CurrentGameType == kGameNone) {
      std::fprintf(stderr, "qarnel-db: %s\n", LastLoadError().c_str());
      status = 1;
      continue;
    }
    std::printf("%s\n", file.c_str());
    // The header as read, before any database correction. Music files have
    // no cartridge header (the reader keeps the previous one in Cart).
    GameRecord image;
    if (CurrentGameType == kGameNsf) {
      image.RomType = kGameNsf;
    } else {
      image = CurrentImageRecord();
    }
    PrintHeader(image);
    if (!databasePath.empty()) {
      if (const GameRecord* record = FindGameRecord(image.Crc)) {
        PrintRecord(*record);
      } else {
        std::printf("  no database record\n");
      }
    }
    ReleaseImageFile();
  }
  return status;
}
