#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>

#include "base/image_crc.h"
#include "support/database_files.h"
#include "support/ines_image.h"

namespace {

struct ToolResult {
  int exitCode;
  std::string output;  // stdout, and stderr when asked for
};

// qarnel-db is built beside qarnel-run.
std::filesystem::path ToolPath() { return std::filesystem::path(QARNEL_RUN_EXECUTABLE).parent_path() / "qarnel-db"; }

ToolResult RunTool(const std::string& arguments, bool withErrors = true) {
  const std::string command = ToolPath().string() + " " + arguments + (withErrors ? " 2>&1" : " 2>/dev/null");
  std::FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return {-1, "popen failed"};
  std::string output;
  std::array<char, 4096> buffer;
  std::size_t got;
  while ((got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) output.append(buffer.data(), got);
  const int status = pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

std::string Quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

class QarnelDbTool : public testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(ToolPath())) GTEST_SKIP() << "qarnel-db is not built at " << ToolPath();
  }
  TempDir dir_;
};

constexpr const char* kTable =
    "0000abcd%Game A%%%0%%66%1%1%1986%4900%%1%0%1%2%1%0%0%0%0%0%0%0%0%0%0%0\r\n"
    "short%line\r\n";

TEST_F(QarnelDbTool, EncodeThenDecodeGivesTheSameBytes) {
  dir_.Write("table.txt", AsBytes(kTable));
  for (const char* name : {"Game.DB", "Game.LST"}) {
    const ToolResult encoded =
        RunTool("encode " + Quoted(dir_.path() / "table.txt") + " " + Quoted(dir_.path() / name));
    EXPECT_EQ(encoded.exitCode, 0) << encoded.output;
    EXPECT_NE(encoded.output.find("record 2"), std::string::npos) << encoded.output;  // the short line is pointed out
    const ToolResult decoded = RunTool("decode " + Quoted(dir_.path() / name), false);
    EXPECT_EQ(decoded.exitCode, 0) << name;
    EXPECT_EQ(decoded.output, kTable) << name;
  }
  // The kind follows the name, or the option.
  const Bytes list = *ReadWholeFile((dir_.path() / "Game.LST").string());
  EXPECT_EQ(OpenContainer(list, kGameLstKeys), AsBytes(kTable));
  dir_.Write("cache.bin", list);
  EXPECT_EQ(RunTool("decode --lst " + Quoted(dir_.path() / "cache.bin"), false).output, kTable);
  EXPECT_EQ(RunTool("decode " + Quoted(dir_.path() / "cache.bin")).exitCode, 2);
}

TEST_F(QarnelDbTool, ADamagedFileIsAnErrorNotAnEmptyTable) {
  Bytes stored = SealContainer(AsBytes(kTable), kGameDbKeys);
  stored[10] ^= 0x04;
  const std::string damaged = dir_.Write("Game.DB", stored);
  const ToolResult result = RunTool("decode " + Quoted(damaged));
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_NE(result.output.find("damaged"), std::string::npos) << result.output;

  const ToolResult identify = RunTool("identify --db " + Quoted(damaged) + " " + Quoted(damaged));
  EXPECT_EQ(identify.exitCode, 1);
  EXPECT_NE(identify.output.find("damaged"), std::string::npos) << identify.output;
}

TEST_F(QarnelDbTool, IdentifyPrintsTheHeaderAndTheMatchingRecord) {
  const auto image = MakeInesImage({.prgBanks16K = 2, .chrBanks8K = 1, .flags6 = 0x43});  // mapper 4
  const std::string rom = dir_.Write("a.nes", image);
  const std::uint32_t crc = ComputeImageCrc(image.data() + 16, image.size() - 16);
  char row[160];
  std::snprintf(row, sizeof row,
                "%08x%%Game A%%%%%%0%%%%66%%1%%1%%1986%%4900%%%%1%%4%%2%%2%%1%%1%%0%%0%%0%%0%%0%%0%%0%%0%%0%%0%%0",
                crc);
  const std::string db = WriteSealedTable(dir_, "Game.DB", row, kGameDbKeys);

  const ToolResult result =
      RunTool("identify --db " + Quoted(db) + " " + Quoted(rom) + " " + Quoted(dir_.path() / "none.nes"));
  EXPECT_EQ(result.exitCode, 1) << result.output;  // one file could not be read
  char crcText[9];
  std::snprintf(crcText, sizeof crcText, "%08x", crc);
  for (const std::string& expected :
       {std::string("crc ") + crcText + "  type iNES",
        std::string("mapper 4, mirroring 2 (vertical), PRG 2 x 16 KB, CHR 1 x 8 KB, battery 1"),
        std::string("English Name: Game A"), std::string("Company: 66 (NINTENDO)"),
        std::string("Type: 1 (ACT (ACTION GAMES))"), std::string("cannot open")}) {
    EXPECT_NE(result.output.find(expected), std::string::npos) << expected << "\n" << result.output;
  }
  const ToolResult unknown = RunTool("identify " + Quoted(rom));
  EXPECT_EQ(unknown.exitCode, 0);
  EXPECT_EQ(unknown.output.find("database"), std::string::npos) << unknown.output;
}

}  // namespace
