// NSF files: header, bank layout and the tune's init and play routines,
// which must end (or be cut off) whatever they hold.
#include <vector>

#include "core/sound_unit.h"
#include "fuzz_console.h"
#include "nsf/nsf_player.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  PrepareHeadlessRun();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = WriteScratchFile("tune.nsf", data, size);
  if (!LoadNsf(path)) return 0;
  const NsfHeader& header = LoadedNsfHeader();
  std::vector<std::int16_t> block(kMaxSamplesPerFrame);
  // The starting song, as the player's window opens with it. (One song:
  // an init routine that never returns costs ten emulated seconds.)
  if (header.startingSong >= 1 && header.startingSong <= header.totalSongs) {
    StartSong(header.startingSong);
    for (int frame = 0; frame < 4; ++frame) PlayNsfFrame(block.data());
  }
  StopNsf();
  return 0;
}
