#include "library/browser_scan.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "support/ines_image.h"

namespace {

TEST(BrowserScanTest, ExtensionRules) {
  const struct {
    const char* name;
    bool listed;
  } cases[] = {
      {"game.nes", true},  {"GAME.NEZ", true},     {"disk.Fds", true},    {"nes", true},
      {"FDS", true},       {"a.b.nes", true},      {"game.nes.bak", false}, {"game.", false},
      {"tune.nsf", false}, {"readme.txt", false}, {"game.nes2", false},  {"game", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsListedFileName(c.name), c.listed) << c.name;
}

TEST(BrowserScanTest, ListsEveryDepthButSkipsDotFolders) {
  TempDir dir;
  const std::vector<std::uint8_t> bytes = {1};
  for (const char* name : {"b.nes", "a.fds", "nes", "x.", "tune.nsf", "sub/c.NEZ", "sub/deeper/d.nes",
                           ".hidden/e.nes", "sub/.git/f.nes", ".g.nes"}) {
    std::filesystem::create_directories((dir.path() / name).parent_path());
    dir.Write(name, bytes);
  }
  const std::string root = dir.path().string() + "/";
  std::vector<GameRecord> entries;
  EXPECT_EQ(ScanDirectory(root, entries), 6u);
  std::vector<std::string> paths;
  for (const GameRecord& entry : entries) {
    paths.push_back(entry.Path.substr(root.size()));
    EXPECT_EQ(entry.Crc, 0u);
    EXPECT_EQ(entry.RomType, 0);
  }
  // Byte order within each folder, subfolders where their names fall.
  EXPECT_EQ(paths, (std::vector<std::string>{".g.nes", "a.fds", "b.nes", "nes", "sub/c.NEZ", "sub/deeper/d.nes"}));
}

TEST(BrowserScanTest, LinkedFolderCycleIsScannedOnce) {
  TempDir dir;
  dir.Write("a.nes", {1});
  std::filesystem::create_directory_symlink(dir.path(), dir.path() / "loop");
  std::vector<GameRecord> entries;
  EXPECT_EQ(ScanDirectory(dir.path().string(), entries), 1u);  // a missing "/" is supplied
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].Path, dir.path().string() + "/a.nes");
}

// Only regular files are listed: a FIFO, a device or a dangling link named
// like a game would hold up or break its identification.
TEST(BrowserScanTest, OnlyRegularFilesAreListed) {
  TempDir dir;
  dir.Write("game.nes", {1});
  ASSERT_EQ(::mkfifo((dir.path() / "pipe.nes").c_str(), 0666), 0);
  std::filesystem::create_symlink("/dev/null", dir.path() / "device.nes");
  std::filesystem::create_symlink(dir.path() / "gone.nes", dir.path() / "dangling.nes");
  std::filesystem::create_symlink(dir.path() / "game.nes", dir.path() / "linked.nes");
  std::vector<GameRecord> entries;
  EXPECT_EQ(ScanDirectory(dir.path().string() + "/", entries), 2u);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].Path, dir.path().string() + "/game.nes");
  EXPECT_EQ(entries[1].Path, dir.path().string() + "/linked.nes");
}

TEST(BrowserScanTest, DeepTreesAreListedToTheBottomAndAStopEndsTheSearch) {
  TempDir dir;
  std::filesystem::path deep = dir.path();
  for (int depth = 0; depth < 500; ++depth) deep /= "d";
  std::filesystem::create_directories(deep);
  dir.Write("top.nes", {1});
  std::ofstream(deep / "bottom.nes") << 'x';
  std::vector<GameRecord> entries;
  EXPECT_EQ(ScanDirectory(dir.path().string() + "/", entries), 2u);
  EXPECT_EQ(entries[0].Path, deep.string() + "/bottom.nes");  // "d" sorts before "top.nes"

  const std::atomic<bool> stop{true};
  entries.clear();
  EXPECT_EQ(ScanDirectory(dir.path().string() + "/", entries, &stop), 0u);
}

TEST(BrowserScanTest, MissingDirectoryListsNothing) {
  std::vector<GameRecord> entries;
  EXPECT_EQ(ScanDirectory("/nonexistent/qarnel/roms/", entries), 0u);
}

}  // namespace
