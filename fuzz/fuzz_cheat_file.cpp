// ".cht" lock lists: any count, any records; the list read must save and
// read back the same, and its locks must apply to a running game safely.
#include <cstdio>
#include <cstdlib>

#include "fuzz_console.h"
#include "input/cheat_file.h"
#include "input/cheat_list.h"
#include "session/power_on.h"
#include "support/mapper_exerciser.h"

namespace {
GameSession session;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  PrepareHeadlessRun();
  const std::vector<std::uint8_t> image = MakeExerciserDisk(1);
  session.UsesSaveFiles = false;
  // A disk game: its locks reach RAM from 0x0000 to 0xDFFF.
  if (!LoadGame(session, WriteScratchFile("game.fds", image.data(), image.size()))) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ResetCheatList();
  LoadCheatFile(WriteScratchFile("game.cht", data, size));
  const std::vector<CheatRow> locks = CheatLocks();

  const std::string saved = ScratchDirectory() + "saved.cht";
  if (!SaveCheatFile(saved)) std::abort();
  ResetCheatList();
  LoadCheatFile(saved);
  if (CheatLocks() != locks) {
    std::fprintf(stderr, "a saved lock list reads back differently\n");
    std::abort();
  }

  PowerOn(session);
  SetCheatsEnabled(true);
  ApplyCheatLocks();
  FuzzedDataProvider pads(data, size);
  RunFrames(session, 1, pads);
  SetCheatsEnabled(false);
  return 0;
}
