#include "fuzz_console.h"

#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "core/save_state.h"
#include "support/headless_frames.h"

const std::string& ScratchDirectory() {
  static const std::string directory = [] {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("qarnel-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
    return path.string() + "/";
  }();
  return directory;
}

std::string WriteScratchFile(const std::string& name, const std::uint8_t* data, std::size_t size) {
  const std::string path = ScratchDirectory() + name;
  // Scratch input, rewritten on every run: a plain write, without the
  // program's flush to the disk, keeps the fuzzer fast.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size)) || !out.flush()) {
    std::fprintf(stderr, "cannot write scratch file %s\n", path.c_str());
    std::abort();
  }
  return path;
}

void RunFrames(GameSession& session, int frames, FuzzedDataProvider& input) {
  EmulationLoop loop;
  for (int frame = 0; frame < frames; ++frame) {
    std::array<std::uint8_t, 4> pads;
    for (std::uint8_t& pad : pads) pad = input.ConsumeIntegral<std::uint8_t>();
    if (!RunHeadlessFrame(session, loop, pads)) return;
  }
}

void CheckStateRoundTrip() {
  const std::vector<std::uint8_t> state = SerializeState();
  if (!RestoreState(state)) {
    std::fprintf(stderr, "the console refused its own state (%zu bytes)\n", state.size());
    std::abort();
  }
  if (SerializeState() != state) {
    std::fprintf(stderr, "a restored state serializes differently\n");
    std::abort();
  }
}
