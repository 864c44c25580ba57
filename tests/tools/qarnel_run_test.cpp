#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/image_crc.h"
#include "support/ines_image.h"
#include "support/run_tool.h"

namespace {

TEST(QarnelRun, RefusesUnloadableFilesWithOneClearLine) {
  TempDir dir;
  auto cut = MakeInesImage({.prgBanks16K = 2});
  cut.resize(1000);
  const std::pair<std::string, std::string> cases[] = {
      {(dir.path() / "missing.nes").string(), "cannot open"},
      {dir.Write("text.nes", {'h', 'e', 'l', 'l', 'o', '\n', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}), "unknown file format"},
      {dir.Write("m5.nes", MakeInesImage({.flags6 = 0x50})), "unsupported mapper 5"},
      {dir.Write("cut.nes", cut), "truncated PRG ROM"},
  };
  for (const auto& [path, message] : cases) {
    const ToolRun result = RunQarnelRun(Quoted(path));
    EXPECT_EQ(result.exitCode, 1) << path;
    EXPECT_NE(result.output.find(message), std::string::npos) << result.output;
    EXPECT_EQ(std::count(result.output.begin(), result.output.end(), '\n'), 1) << result.output;
  }
}

// A FIFO is refused at once as the game, and as the save it is said,
// kept and not written over.
TEST(QarnelRun, FifosAreNeverWaitedOn) {
  TempDir dir;
  const std::string fifo = (dir.path() / "pipe.nes").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
  ToolRun result = RunQarnelRun(Quoted(fifo));
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_NE(result.output.find("not a regular file"), std::string::npos) << result.output;

  const std::string rom = dir.Write("rpg.nes", MakeInesImage({.flags6 = 0x02}));
  ASSERT_EQ(::mkfifo((dir.path() / "rpg.sav").c_str(), 0666), 0);
  result = RunQarnelRun(Quoted(rom) + " --frames 2 --save-dir " + Quoted(dir.path().string() + "/"));
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_NE(result.output.find("Cannot read rpg.sav (not a regular file)"), std::string::npos) << result.output;
  EXPECT_NE(result.output.find("cannot write the game's save"), std::string::npos) << result.output;
  EXPECT_TRUE(std::filesystem::is_fifo(dir.path() / "rpg.sav"));
}

TEST(QarnelRun, RejectsBadOptions) {
  for (const char* arguments : {"", "x.nes --pc", "x.nes --pc 12345", "x.nes --peek zz", "x.nes --bogus 1"}) {
    const ToolRun result = RunQarnelRun(arguments);
    EXPECT_EQ(result.exitCode, 2) << arguments;
    EXPECT_NE(result.output.find("usage:"), std::string::npos) << arguments;
  }
  EXPECT_EQ(RunQarnelRun("--help").exitCode, 0);
}

TEST(QarnelRun, TracesRegistersAndPeeksMemory) {
  TempDir dir;
  auto image = MakeInesImage({.prgBanks16K = 1, .chrBanks8K = 0});
  const std::uint8_t program[] = {0xA9, 0x42,   // LDA #$42
                                  0x85, 0x10,   // STA $10
                                  0xA2, 0xFF,   // LDX #$FF
                                  0xE8,         // INX
                                  0x4C, 0x06, 0x80};  // JMP $8006
  std::copy(std::begin(program), std::end(program), image.begin() + 16);
  const std::string rom = dir.Write("prog.nes", image);
  const std::string trace = (dir.path() / "trace.log").string();

  const ToolRun result =
      RunQarnelRun(Quoted(rom) + " --pc 8000 --p 24 --s FD --instructions 5 --trace " + Quoted(trace) + " --peek 000F:3 --peek 8000");
  ASSERT_EQ(result.exitCode, 0) << result.output;
  EXPECT_EQ(result.output, "000F: 00 42 00\n8000: A9\n");
  std::ifstream in(trace);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(),
            "8000 A:00 X:00 Y:00 P:24 SP:FD\n"
            "8002 A:42 X:00 Y:00 P:24 SP:FD\n"
            "8004 A:42 X:00 Y:00 P:24 SP:FD\n"
            "8006 A:42 X:FF Y:00 P:A4 SP:FD\n"
            "8007 A:42 X:00 Y:00 P:26 SP:FD\n");
}

// A cartridge whose PRG starts with `code` at 0x8000.
std::string WriteProgram(const TempDir& dir, const std::string& name, const std::vector<std::uint8_t>& code) {
  auto image = MakeInesImage({.prgBanks16K = 1, .chrBanks8K = 1});
  std::copy(code.begin(), code.end(), image.begin() + 16);
  return dir.Write(name, image);
}

TEST(QarnelRun, TestStatusProtocolWithResetPress) {
  TempDir dir;
  const std::string rom = WriteProgram(dir, "status.nes", {
      0xAD, 0x00, 0x60, 0xC9, 0x81, 0xF0, 0x17,  // LDA $6000; CMP #$81; BEQ after_reset
      0xA9, 0xDE, 0x8D, 0x01, 0x60, 0xA9, 0xB0, 0x8D, 0x02, 0x60, 0xA9, 0x61, 0x8D, 0x03, 0x60,  // signature
      0xA9, 0x81, 0x8D, 0x00, 0x60,  // ask for a reset press
      0x4C, 0x1B, 0x80,              // wait
      0xA9, 0x6F, 0x8D, 0x04, 0x60, 0xA9, 0x6B, 0x8D, 0x05, 0x60, 0xA9, 0x00, 0x8D, 0x06, 0x60,  // "ok"
      0xA9, 0x05, 0x8D, 0x00, 0x60,  // result 5
      0x4C, 0x32, 0x80});
  const ToolRun result = RunQarnelRun(Quoted(rom) + " --test-status --frames 100");
  EXPECT_EQ(result.exitCode, 5) << result.output;
  EXPECT_EQ(result.output, "ok");

  const std::string silent = WriteProgram(dir, "silent.nes", {0x4C, 0x00, 0x80});
  const ToolRun unfinished = RunQarnelRun(Quoted(silent) + " --test-status --frames 5");
  EXPECT_EQ(unfinished.exitCode, 124);
  EXPECT_NE(unfinished.output.find("did not report"), std::string::npos);
}

TEST(QarnelRun, InputScriptHoldsButtonsOnItsFrames) {
  TempDir dir;
  // Strobes pad 1, shifts its eight buttons into $10 and copies them to
  // $11, forever.
  const std::string rom = WriteProgram(dir, "pad.nes", {
      0xA9, 0x01, 0x8D, 0x16, 0x40, 0xA9, 0x00, 0x8D, 0x16, 0x40, 0xA2, 0x08,
      0xAD, 0x16, 0x40, 0x4A, 0x26, 0x10, 0xCA, 0xD0, 0xF7, 0xA5, 0x10, 0x85, 0x11, 0x4C, 0x00, 0x80});
  std::ofstream(dir.path() / "script.txt") << "# pad 1 from frame 5\n5-20 1 a+right\n\n30 2 b\n";
  const std::string script = Quoted((dir.path() / "script.txt").string());
  EXPECT_EQ(RunQarnelRun(Quoted(rom) + " --frames 10 --input " + script + " --peek 0011").output, "0011: 81\n");
  EXPECT_EQ(RunQarnelRun(Quoted(rom) + " --frames 25 --input " + script + " --peek 0011").output, "0011: 00\n");

  // Button names in any case; --help names them all.
  std::ofstream(dir.path() / "upper.txt") << "5-20 1 A+Right+SELECT\n";
  const std::string upper = Quoted((dir.path() / "upper.txt").string());
  EXPECT_EQ(RunQarnelRun(Quoted(rom) + " --frames 10 --input " + upper + " --peek 0011").output, "0011: A1\n");
  EXPECT_NE(RunQarnelRun("--help").output.find("a, b, select, start, up, down, left, right"), std::string::npos);

  for (const char* bad : {"5 1 jump\n", "x 1 a\n", "5 9 a\n", "9-3 1 a\n", "1 1 a extra\n"}) {
    std::ofstream(dir.path() / "bad.txt") << bad;
    const ToolRun result = RunQarnelRun(Quoted(rom) + " --input " + Quoted((dir.path() / "bad.txt").string()));
    EXPECT_EQ(result.exitCode, 2) << bad;
    EXPECT_NE(result.output.find("bad.txt:1"), std::string::npos) << result.output;
  }
}

TEST(QarnelRun, HashAndScreenshotOfTheLastFrame) {
  TempDir dir;
  const std::string rom = WriteProgram(dir, "still.nes", {0x4C, 0x00, 0x80});
  const std::string png = (dir.path() / "shot.png").string();
  const ToolRun first = RunQarnelRun(Quoted(rom) + " --frames 3 --hash --screenshot " + Quoted(png));
  ASSERT_EQ(first.exitCode, 0) << first.output;
  ASSERT_EQ(first.output.size(), 9u);
  EXPECT_EQ(first.output, RunQarnelRun(Quoted(rom) + " --frames 7 --hash").output);
  std::ifstream in(png, std::ios::binary);
  char signature[8] = {};
  in.read(signature, 8);
  EXPECT_EQ(std::string(signature + 1, 3), "PNG");
}

// --full-height draws lines 0-7 and 232-239 too: a backdrop-only picture
// hashes as 240 full lines of the backdrop colour, and without the option
// as 224 with 8 black lines above and below.
TEST(QarnelRun, FullHeightDrawsAllLines) {
  TempDir dir;
  const std::string rom = WriteProgram(dir, "backdrop.nes", {
      0xA9, 0x3F, 0x8D, 0x06, 0x20, 0xA9, 0x00, 0x8D, 0x06, 0x20,  // address 0x3F00
      0xA9, 0x21, 0x8D, 0x07, 0x20,                                // backdrop colour 0x21
      0xA9, 0x00, 0x8D, 0x06, 0x20, 0x8D, 0x06, 0x20,              // address 0
      0xA9, 0x0A, 0x8D, 0x01, 0x20,                                // background on, left column too
      0x4C, 0x1C, 0x80});
  std::vector<std::uint8_t> colours(256 * 240, 0x21);
  char full[16];
  std::snprintf(full, sizeof full, "%08x\n", ComputeImageCrc(colours.data(), colours.size()));
  std::fill(colours.begin(), colours.begin() + 256 * 8, 0x0F);
  std::fill(colours.end() - 256 * 8, colours.end(), 0x0F);
  char shortened[16];
  std::snprintf(shortened, sizeof shortened, "%08x\n", ComputeImageCrc(colours.data(), colours.size()));
  EXPECT_EQ(RunQarnelRun(Quoted(rom) + " --frames 3 --hash --full-height").output, full);
  EXPECT_EQ(RunQarnelRun(Quoted(rom) + " --frames 3 --hash").output, shortened);
}

}  // namespace
