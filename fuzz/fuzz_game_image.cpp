// iNES and disk images from anywhere: identified as the browser's scan does,
// then loaded, powered on and run for a few frames with pad input taken
// from the image's last bytes; the state the game ends in must save and
// restore.
#include <algorithm>

#include "fuzz_console.h"
#include "library/rom_identification.h"
#include "session/power_on.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  PrepareHeadlessRun();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = WriteScratchFile("image.nes", data, size);
  GameRecord entry;
  entry.Path = path;
  IdentifyRomEntry(entry);

  GameSession session;
  session.UsesSaveFiles = false;
  if (LoadGame(session, path)) {
    PowerOn(session);
    const std::size_t padBytes = std::min<std::size_t>(size, 64);
    FuzzedDataProvider pads(data + size - padBytes, padBytes);
    RunFrames(session, 3, pads);
    CheckStateRoundTrip();
  }
  FreeGame(session);
  return 0;
}
