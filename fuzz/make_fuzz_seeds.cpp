// Writes the generated seed corpora of the fuzz targets into DIR/<target>/:
// exerciser images of every mapper, their save states, battery and disk
// saves, NSF tunes, database tables, a full INI file, palettes and locks.
// The small hand-made and found inputs live in fuzz/corpus/ instead.
#include <cstdio>
#include <filesystem>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "base/safe_write.h"
#include "config/config_file.h"
#include "core/save_state.h"
#include "fuzz_console.h"
#include "fuzz_state_input.h"
#include "gamedb/game_database.h"
#include "gamedb/record_table.h"
#include "input/cheat_file.h"
#include "input/cheat_list.h"
#include "mappers/mapper_registry.h"
#include "nsf/nsf_fixture.h"
#include "session/game_image.h"
#include "session/power_on.h"
#include "support/mapper_exerciser.h"
#include "video/palette_file.h"

namespace {

namespace fs = std::filesystem;
fs::path root;

void Seed(const std::string& target, const std::string& name, const std::vector<std::uint8_t>& bytes) {
  fs::create_directories(root / target);
  const std::string path = (root / target / name).string();
  if (!WriteFileSafely(path, bytes)) {
    std::fprintf(stderr, "make_fuzz_seeds: cannot write %s\n", path.c_str());
    std::exit(1);
  }
}

std::vector<std::uint8_t> Text(const std::string& text) { return {text.begin(), text.end()}; }

std::vector<std::uint8_t> FileBytes(const std::string& path) { return ReadWholeFile(path).value_or(Bytes{}); }

void GameImages() {
  int count = 0;
  const MapperEntry* entries = MapperEntries(&count);
  for (int i = 0; i < count; ++i) {
    const std::uint32_t number = entries[i].number;
    if (number == 20 || number == 251) continue;  // the disk below; 251 needs 2 MB
    Seed("game_image", "mapper" + std::to_string(number) + ".nes", MakeExerciserImage(number, 2, number % 3 == 0 ? 0 : 1));
  }
  Seed("game_image", "disk.fds", MakeExerciserDisk(1));
}

// Each mapper's state after some frames of the exerciser with random pads.
void SaveStates() {
  std::mt19937 random(7);
  std::vector<std::uint8_t> padBytes(64);
  for (std::uint8_t& b : padBytes) b = static_cast<std::uint8_t>(random());
  WriteMapperGames();
  for (int row = 0; row < MapperGameCount(); ++row) {
    GameSession session;
    session.UsesSaveFiles = false;
    const std::uint8_t selector = static_cast<std::uint8_t>(row);
    if (!LoadGame(session, MapperGamePath(selector))) {
      std::fprintf(stderr, "make_fuzz_seeds: %s does not load: %s\n", MapperGamePath(selector).c_str(), LastLoadError().c_str());
      continue;
    }
    PowerOn(session);
    FuzzedDataProvider pads(padBytes.data(), padBytes.size());
    RunFrames(session, 20, pads);
    Seed("save_state", "row" + std::to_string(row), StateInput(selector, SerializeState()));
    FreeGame(session);
  }
}

// Every mapper on a few cartridge shapes (see fuzz_cartridge.cpp).
void Cartridges() {
  const std::uint8_t shapes[][3] = {{8, 16, 0x00}, {1, 0, 0x01}, {3, 1, 0x08}, {32, 3, 0x06}};
  for (int row = 0; row < MapperGameCount(); ++row) {
    for (const auto& shape : shapes) {
      std::vector<std::uint8_t> input = {static_cast<std::uint8_t>(row), static_cast<std::uint8_t>(shape[0] - 1), shape[1], shape[2]};
      for (int i = 0; i < 32; ++i) input.push_back(static_cast<std::uint8_t>(i * 37 + row));
      Seed("cartridge", "row" + std::to_string(row) + "_" + std::to_string(shape[0]) + "_" + std::to_string(shape[1]), input);
    }
  }
}

void GameSaves() {
  std::vector<std::uint8_t> battery(1 + 8192);
  for (std::size_t i = 1; i < battery.size(); ++i) battery[i] = static_cast<std::uint8_t>(i * 13);
  for (std::uint8_t kind : {0, 1, 2}) {
    battery[0] = kind;
    Seed("game_saves", "battery" + std::to_string(kind), battery);
  }
  // Disk changes: count 3, then offset + value records.
  Seed("game_saves", "disk", {3, 3, 0, 0, 0, 0x10, 0, 0, 0, 0x55, 0x20, 0x00, 0x01, 0x00, 0xAA, 0xFF, 0xFF, 0x00, 0x00, 0x01});
}

void Tunes() {
  NsfLayout plain;
  plain.totalSongs = 3;
  Place(plain, 0x8000, PulseNote(0xBF, 0x1AB, 2));
  Place(plain, 0x8040, StoreSequence({{0x4008, 0x81}, {0x400A, 0x40}, {0x400B, 0x08}, {0x400C, 0x3F}, {0x400E, 0x04}, {0x400F, 0x08}}));
  plain.play = 0x8040;
  Seed("nsf", "plain.nsf", MakeNsf(plain));

  // Bank-switched, with the expansion chips' registers written too.
  NsfLayout banked;
  banked.totalSongs = 2;
  banked.load = 0x8000;
  banked.banks = {0, 1, 2, 3, 0, 1, 2, 3};
  Place(banked, 0x8000, StoreSequence({{0x5FF8, 1}, {0x9000, 0x8F}, {0x9001, 0x40}, {0x9002, 0x80}, {0x4080, 0x80}}));
  Place(banked, 0x8100, StoreSequence({{0xF800, 0x7F}, {0x4800, 0x12}, {0xC000, 0x07}, {0xE000, 0x0F}, {0x5000, 0x8F}}));
  Place(banked, 0xBFF0, {0x60});
  banked.init = 0x8000;
  banked.play = 0x8100;
  std::vector<std::uint8_t> file = MakeNsf(banked);
  file[0x7B] = 0x3F;  // every expansion chip
  Seed("nsf", "banked.nsf", file);
}

void Tables() {
  GameRecord record;
  record.Crc = 0x12345678;
  record.Mapper = 4;
  record.Mirroring = 2;
  record.PrgCount = 8;
  record.ChrCount = 16;
  record.Battery = 1;
  record.EnglishName = "Seed Game";
  record.Year = "1988";
  record.Company = 3;
  record.GameType = 2;
  record.RomType = 1;
  GameRecord disk = record;
  disk.Crc = 0x9ABCDEF0;
  disk.Mapper = 20;
  disk.PrgCount = 2;
  disk.RomType = 2;
  const std::string db = FormatRecordLine(record, RecordTable::kDatabase) + "\r\n" + FormatRecordLine(disk, RecordTable::kDatabase) + "\r\n";
  std::vector<std::uint8_t> sealedDb = Text(db);
  sealedDb.insert(sealedDb.begin(), 1);  // sealed Game.DB
  Seed("game_database", "db", sealedDb);
  record.Path = "/games/seed.nes";
  const std::string lst = FormatRecordLine(record, RecordTable::kRomList) + "\r\n";
  std::vector<std::uint8_t> sealedLst = Text(lst);
  sealedLst.insert(sealedLst.begin(), 3);  // sealed Game.LST
  Seed("game_database", "lst", sealedLst);
}

void SmallFiles() {
  const ProgramPaths paths = ProgramPathsIn(ScratchDirectory(), "qarnel");
  ProgramConfig config;
  LoadConfig(config, paths);  // no file yet: every default
  if (SaveConfig(config, paths)) Seed("ini_config", "defaults.ini", FileBytes(paths.IniFile));

  ResetCheatList();
  AddCheatLock(0x0010, 0x63);
  AddCheatLock(0x07FF, 0x01);
  AddCheatLock(0x6000, 0x99);
  const std::string cheats = ScratchDirectory() + "seed.cht";
  if (SaveCheatFile(cheats)) Seed("cheat_file", "three.cht", FileBytes(cheats));

  const std::string palette = ScratchDirectory() + "seed.pal";
  if (SavePaletteFile(palette, 2)) Seed("palette_file", "builtin.pal", FileBytes(palette));

  Seed("input_script", "every_form.txt",
       Text("# each line form once\n0 1 a\n10-20 2 b+select\n30-40 3 start+up+down\n50 4 left+right\n"
            "60 disk next\n70 disk prev\n80 disk insert\n"));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_fuzz_seeds DIR\n");
    return 2;
  }
  root = argv[1];
  PrepareHeadlessRun();
  GameImages();
  SaveStates();
  Cartridges();
  GameSaves();
  Tunes();
  Tables();
  SmallFiles();
  return 0;
}
