// iNES and disk images from anywhere: load, power on, run a few frames with
// pad input taken from the image's last bytes, then save and restore the
// state the game is in.
#include <algorithm>

#include "fuzz_console.h"
#include "session/power_on.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  PrepareHeadlessRun();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = WriteScratchFile("image.nes", data, size);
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
