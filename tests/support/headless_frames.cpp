#include "support/headless_frames.h"

#include <algorithm>
#include <vector>

#include "core/io_ports.h"
#include "core/sound_unit.h"
#include "mappers/disk_bios.h"
#include "session/frame_loop.h"
#include "support/mapper_exerciser.h"
#include "video/display_output.h"
#include "video/headless_display.h"

void PrepareHeadlessRun() {
  static HeadlessDisplay display(2);
  SetDisplayOutput(&display);
  SetFrameSkip(1, 1);
  SetInputEnabled(false, false);
  SetSoundFormat(44100, SamplesPerFrameAt(44100));
  DiskBios = MakeExerciserBank(0);
}

bool RunHeadlessFrame(GameSession& session, EmulationLoop& loop, const std::array<std::uint8_t, 4>& pads) {
  constexpr int kLinesPerFrame = 262;
  static std::vector<std::int16_t> block(kMaxSamplesPerFrame);
  std::copy(pads.begin(), pads.end(), PadButtons);
  for (int line = 0; line < kLinesPerFrame; ++line) {
    if (!RunEmulationLine(session, loop)) return false;
  }
  RenderSoundFrame(block.data());
  return true;
}
