#include "library/browser_rom_dirs.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/ines_image.h"

namespace {

using Dirs = std::vector<std::string>;

TEST(BrowserRomDirsTest, AddRules) {
  const struct {
    Dirs before;
    const char* added;
    Dirs after;
  } cases[] = {
      {{}, "/roms/", {"/roms/"}},
      {{"/roms/"}, "/roms/", {"/roms/"}},                                        // already listed
      {{"/roms/"}, "/roms/nes/", {"/roms/"}},                                    // inside a listed tree
      {{"/roms/nes/", "/other/", "/roms/fds/"}, "/roms/", {"/other/", "/roms/"}},  // listed ones inside it go
      {{"/a/"}, "/b/", {"/a/", "/b/"}},
      {{""}, "/b/", {"", "/b/"}},  // an empty row contains nothing
      // Whole path components: a shared ending or beginning is no relation.
      {{"/home/me/roms/"}, "/roms/", {"/home/me/roms/", "/roms/"}},
      {{"/roms/"}, "/home/me/roms/", {"/roms/", "/home/me/roms/"}},
      {{"/roms/"}, "/roms2/", {"/roms/", "/roms2/"}},
      {{"/roms2/", "/roms/a/"}, "/roms/", {"/roms2/", "/roms/"}},
      {{"/roms/"}, "/roms", {"/roms/"}},                // the same folder without its "/"
      {{"/a/"}, "/b//c/./", {"/a/", "/b/c/"}},          // kept in one spelling
  };
  for (const auto& c : cases) {
    Dirs list = c.before;
    const bool changed = AddRomDirectory(list, c.added);
    EXPECT_EQ(changed, c.after != c.before) << c.added;
    EXPECT_EQ(list, c.after) << c.added;
  }
}

TEST(BrowserRomDirsTest, RemoveSkipsEmptyRowsAndBadIndexes) {
  Dirs list = {"/a/", "", "/b/"};
  EXPECT_FALSE(RemoveRomDirectory(list, 1));
  EXPECT_FALSE(RemoveRomDirectory(list, 3));
  EXPECT_FALSE(RemoveRomDirectory(list, -1));
  EXPECT_TRUE(RemoveRomDirectory(list, 0));
  EXPECT_EQ(list, (Dirs{"", "/b/"}));
}

TEST(BrowserRomDirsTest, TypedDirectoriesGetTheirSlashAndAreCreated) {
  TempDir dir;
  const std::string root = dir.path().string();
  dir.Write("file", {1});
  const struct {
    std::string typed;
    std::string directory;  // empty with an error
    const char* error;
  } cases[] = {
      {"", "", nullptr},
      {"   ", "", nullptr},
      {root, root + "/", nullptr},
      {" " + root + "/saves ", root + "/saves/", nullptr},  // created
      {root + "/a/b/c", root + "/a/b/c/", nullptr},
      {"saves", "", "not a full path"},
      {root + "/file", "", "is not a folder"},
      {root + "/file/inside", "", "Cannot create"},
  };
  for (const auto& c : cases) {
    const PreparedDirectory prepared = PrepareDirectory(c.typed);
    EXPECT_EQ(prepared.directory, c.directory) << c.typed;
    if (c.error == nullptr) {
      EXPECT_EQ(prepared.error, "") << c.typed;
      if (!c.directory.empty()) EXPECT_TRUE(std::filesystem::is_directory(c.directory)) << c.typed;
    } else {
      EXPECT_NE(prepared.error.find(c.error), std::string::npos) << prepared.error;
    }
  }
}

TEST(BrowserRomDirsTest, EmptyDirectoryBecomesProgramDirectory) {
  EXPECT_EQ(DirectoryOrProgram("", "/opt/qarnel/"), "/opt/qarnel/");
  EXPECT_EQ(DirectoryOrProgram("/saves/", "/opt/qarnel/"), "/saves/");
}

}  // namespace
