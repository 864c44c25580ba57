// Save states loaded into a running game of every mapper. The input picks
// the mapper (first byte); a whole file (49,625 bytes or more) is taken as
// it is, anything shorter replaces the CPU registers (7 bytes) and
// everything from the picture and paging block on in the game's own state,
// where the layout is decided. A state that is refused must leave the
// console exactly as it was; one that is taken must run and save again.
#include <cstdio>
#include <cstdlib>

#include "core/save_state.h"
#include "fuzz_console.h"
#include "fuzz_state_input.h"
#include "session/power_on.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  PrepareHeadlessRun();
  WriteMapperGames();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  GameSession session;
  session.UsesSaveFiles = false;
  if (!LoadGame(session, MapperGamePath(data[0]))) {
    FreeGame(session);
    return 0;
  }
  PowerOn(session);
  FuzzedDataProvider pads(data, std::min<std::size_t>(size, 8));
  RunFrames(session, 1, pads);

  const std::vector<std::uint8_t> before = SerializeState();
  const std::vector<std::uint8_t> candidate = ComposeState(before, data + 1, size - 1);
  if (RestoreState(candidate)) {
    RunFrames(session, 2, pads);
    CheckStateRoundTrip();
  } else if (SerializeState() != before) {
    std::fprintf(stderr, "a refused state changed the console\n");
    std::abort();
  }
  FreeGame(session);
  return 0;
}
