// "Game.DB" and "Game.LST": damaged files as stored, and well-sealed files
// whose plain text is anything. A database row that matches the game being
// loaded rewrites its header values, so the harness points one row at a
// small game and runs it.
#include <cstdio>
#include <cstdlib>

#include "base/image_crc.h"
#include "fuzz_console.h"
#include "gamedb/database_container.h"
#include "gamedb/game_database.h"
#include "gamedb/record_file.h"
#include "library/rom_list_cache.h"
#include "session/power_on.h"
#include "support/mapper_exerciser.h"

namespace {

std::string gamePath;
std::uint32_t gameCrc = 0;

// Loads the game with `row` as its only database row, under the game's CRC.
void RunGameDescribedBy(GameRecord row, FuzzedDataProvider& pads) {
  row.Crc = gameCrc;
  const std::vector<GameRecord> loaded = std::move(GameDatabase);
  GameDatabase = {row};
  GameSession session;
  session.UsesSaveFiles = false;
  if (LoadGame(session, gamePath)) {  // else the row names a layout the image cannot have
    PowerOn(session);
    RunFrames(session, 2, pads);
    CheckStateRoundTrip();
  }
  FreeGame(session);
  GameDatabase = loaded;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  PrepareHeadlessRun();
  const std::vector<std::uint8_t> image = MakeExerciserImage(4, 2, 1);
  gamePath = WriteScratchFile("game.nes", image.data(), image.size());
  gameCrc = ComputeImageCrc(image.data() + 16, image.size() - 16);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const bool sealed = data[0] & 1;
  const RecordTable table = (data[0] & 2) ? RecordTable::kRomList : RecordTable::kDatabase;
  Bytes content(data + 1, data + size);
  if (sealed) content = SealContainer(content, TableKeys(table));
  const std::string path = WriteScratchFile(table == RecordTable::kRomList ? "Game.LST" : "Game.DB", content.data(), content.size());

  if (table == RecordTable::kRomList) {
    if (!LoadRomListCache(path)) return 0;
    // The cache writes back as it was read.
    const std::vector<GameRecord> entries = RomList;
    if (!SaveRomListCache(path) || !LoadRomListCache(path) || RomList != entries) {
      std::fprintf(stderr, "a saved list cache reads back differently\n");
      std::abort();
    }
    RomList.clear();
    return 0;
  }
  if (!LoadGameDatabase(path)) return 0;
  FuzzedDataProvider pads(data, size);
  // Each of the first rows in turn describes the game.
  for (std::size_t row = 0; row < GameDatabase.size() && row < 3; ++row) RunGameDescribedBy(GameDatabase[row], pads);
  GameDatabase.clear();
  return 0;
}
