// The picture-processor fixture programs of tests/fixtures/ppu, run headless
// by qarnel-run; each last frame's hash was recorded after its screenshot
// was checked by eye against what the program draws (see each .s file).
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace {

struct FixtureCase {
  const char* rom;
  int frames;
  const char* hash;
};

std::string RunForHash(const std::string& rom, int frames) {
  const std::string command =
      std::string(QARNEL_RUN_EXECUTABLE) + " '" + rom + "' --frames " + std::to_string(frames) + " --hash 2>&1";
  std::FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return "popen failed";
  std::string output;
  std::array<char, 256> buffer;
  while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) output += buffer.data();
  const int status = pclose(pipe);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) output += " (exit status " + std::to_string(status) + ")";
  return output;
}

TEST(PpuFixtureRoms, LastFramesMatchTheirCheckedPictures) {
#ifndef QARNEL_PPU_FIXTURES_DIR
  GTEST_SKIP() << "the fixture programs are not built: tests/fixtures/ppu is not part of the test build";
#else
  const FixtureCase cases[] = {
      {"fine_scroll", 10, "66497d1c"},    // X 43, Y 21 across name tables 0 and 1
      {"sprites_8x16", 10, "722a0350"},   // flips, both pattern tables, priorities
      {"sprite0_split", 10, "e7a27a86"},  // scroll change after the hit at line 23
      {"left_column", 10, "22053fbb"},    // eight mask bands from line 16
      {"busy_scroll", 300, "6be9c790"},   // after a name-table switch of the scroll
      // 0x2004 uploads without 0x2003: one block of boxes per frame, the
      // lower one after 30 frames, the upper one after 31 (never both).
      {"sprite_upload", 30, "54ed7249"},
      {"sprite_upload", 31, "f2ea03ef"},
  };
  for (const FixtureCase& c : cases) {
    const std::string rom = std::string(QARNEL_PPU_FIXTURES_DIR) + "/" + c.rom + ".nes";
    EXPECT_EQ(RunForHash(rom, c.frames), std::string(c.hash) + "\n") << c.rom;
  }
#endif
}

}  // namespace
