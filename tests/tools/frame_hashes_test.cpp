// Speed work must not change what a game does: every program below is run
// headless and the CRC-32 of what the runner prints (the last frame's hash,
// the 2 KB of RAM and 0x6000-0x7FFF) must equal the value recorded before.
// QARNEL_PRINT_HASHES=1 prints the table rows for a deliberate change of
// behaviour.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "base/image_crc.h"
#include "support/ines_image.h"
#include "support/run_tool.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kProbe = " --frames 300 --hash --peek 0:800 --peek 6000:2000";

std::string OutputCrc(const std::string& arguments) {
  const ToolRun run = RunQarnelRun(arguments + kProbe);
  if (run.exitCode != 0) return "exit " + std::to_string(run.exitCode) + ": " + run.output.substr(0, 200);
  char text[16];
  std::snprintf(text, sizeof text, "%08x",
                ComputeImageCrc(reinterpret_cast<const std::uint8_t*>(run.output.data()), run.output.size()));
  return text;
}

std::string FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Compares (or prints) the recorded value of every case that is present.
void CheckTable(const std::map<std::string, std::string>& recorded, const std::map<std::string, std::string>& arguments) {
  const bool print = std::getenv("QARNEL_PRINT_HASHES") != nullptr;
  for (const auto& [name, args] : arguments) {
    const std::string crc = OutputCrc(args);
    if (print) std::printf("      {\"%s\", \"%s\"},\n", name.c_str(), crc.c_str());
    const auto found = recorded.find(name);
    if (found == recorded.end()) {
      ADD_FAILURE() << name << " has no recorded value (it printed " << crc << ")";
    } else {
      EXPECT_EQ(crc, found->second) << name;
    }
  }
}

TEST(FrameHashes, SharedTestProgramsRunAsRecorded) {
  const fs::path root = TestRomsDir();
  if (root.empty()) GTEST_SKIP() << "no shared test programs (../shared/testroms, or set QARNEL_TESTROMS)";
  const std::map<std::string, std::string> recorded = {
#include "frame_hashes_shared.inc"
  };
  std::map<std::string, std::string> arguments;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (entry.path().extension() != ".nes") continue;
    arguments[fs::relative(entry.path(), root).string()] = Quoted(entry.path().string());
  }
  CheckTable(recorded, arguments);
}

TEST(FrameHashes, FixtureProgramsRunAsRecorded) {
  const std::map<std::string, std::string> recorded = {
#include "frame_hashes_fixtures.inc"
  };
  std::map<std::string, std::string> arguments;
  for (const char* name : {"fine_scroll", "sprites_8x16", "sprite0_split", "left_column", "busy_scroll", "sprite_upload"}) {
    arguments[std::string("ppu/") + name] = Quoted(std::string(QARNEL_PPU_FIXTURES_DIR) + "/" + name + ".nes");
  }
  for (const char* name : {"pitch_notes", "direct_ramp", "dmc_known_bytes", "dmc_wait", "drum_loop"}) {
    arguments[std::string("sound/") + name] = Quoted(std::string(QARNEL_SOUND_FIXTURES_DIR) + "/" + name + ".nes");
  }
  for (const char* name : {"loads_stores", "indexed", "read_modify_write", "branches_compares", "stack_calls", "game_mix"}) {
    arguments[std::string("cpu/") + name] = Quoted(std::string(QARNEL_CPU_FIXTURES_DIR) + "/" + name + ".nes");
  }
  // The demo with its pad in use: Start, then the ball steered about.
  const TempDir dir;
  const std::string text = "20-24 1 start\n40-90 1 left\n120-200 1 right+a\n230-260 1 up+b\n";
  const std::string script = dir.Write("input.txt", std::vector<std::uint8_t>(text.begin(), text.end()));
  const std::string demo = Quoted(std::string(QARNEL_PROGRAM_DIR) + "/demo/qarnel-demo.nes");
  arguments["demo"] = demo;
  arguments["demo/with pad"] = demo + " --input " + Quoted(script);
  CheckTable(recorded, arguments);
}

// The runner draws only the frames a hash or screenshot looks at; drawing
// every frame must not change the game (sprite-0 hits, overflow, scroll).
TEST(FrameHashes, DrawingEveryFrameChangesNothing) {
  for (const std::string& rom : {std::string(QARNEL_PPU_FIXTURES_DIR) + "/sprite0_split.nes",
                                std::string(QARNEL_PPU_FIXTURES_DIR) + "/sprites_8x16.nes",
                                std::string(QARNEL_PROGRAM_DIR) + "/demo/qarnel-demo.nes"}) {
    EXPECT_EQ(OutputCrc(Quoted(rom) + " --draw-every-frame"), OutputCrc(Quoted(rom))) << rom;
    // Without a picture asked for, no frame is drawn at all: the state at
    // the end (scroll, sprite flags, everything saved) is the same.
    const TempDir dir;
    const fs::path undrawn = dir.path() / "undrawn.sta";
    const fs::path drawn = dir.path() / "drawn.sta";
    ASSERT_EQ(RunQarnelRun(Quoted(rom) + " --frames 200 --save-state " + Quoted(undrawn.string())).exitCode, 0);
    ASSERT_EQ(RunQarnelRun(Quoted(rom) + " --frames 200 --draw-every-frame --save-state " + Quoted(drawn.string())).exitCode, 0);
    EXPECT_EQ(FileBytes(undrawn), FileBytes(drawn)) << rom;
  }
}

}  // namespace
