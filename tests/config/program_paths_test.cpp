#include "config/program_paths.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "support/ines_image.h"

namespace {

// Sets an environment variable for one test and restores it afterwards.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnvironment() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(ProgramPaths, QarnelHomeOverridesTheExecutablesDirectoryAndIsCreated) {
  TempDir dir;
  const std::filesystem::path home = dir.path() / "new home";
  ScopedEnvironment environment("QARNEL_HOME", home.string());
  EXPECT_EQ(FindProgramDirectory(), home.string() + "/");
  EXPECT_TRUE(std::filesystem::is_directory(home));
}

TEST(ProgramPaths, WithoutQarnelHomeTheWritableExecutableDirectoryIsUsed) {
  ScopedEnvironment environment("QARNEL_HOME", "");
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe");
  if (access(executable.parent_path().c_str(), W_OK) != 0) GTEST_SKIP() << "the test binary's directory is read-only";
  EXPECT_EQ(FindProgramDirectory(), executable.parent_path().string() + "/");
  const ProgramPaths paths = FindProgramPaths();
  EXPECT_EQ(paths.IniFile, executable.string() + ".ini");
}

TEST(ProgramPaths, DataFilesLiveInTheProgramDirectory) {
  const ProgramPaths paths = ProgramPathsIn("/opt/q/", "qarnel");
  EXPECT_EQ(paths.IniFile, "/opt/q/qarnel.ini");
  EXPECT_EQ(paths.DiskBiosFile, "/opt/q/disksys.rom");
  EXPECT_EQ(paths.GameDbFile, "/opt/q/Game.DB");
  EXPECT_EQ(paths.GameLstFile, "/opt/q/Game.LST");
  EXPECT_EQ(paths.UserPaletteFiles[0], "/opt/q/user0.pal");
  EXPECT_EQ(paths.UserPaletteFiles[1], "/opt/q/user1.pal");
}

}  // namespace
