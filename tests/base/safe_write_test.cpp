#include "base/safe_write.h"

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "support/ines_image.h"
#include "support/unreadable_file.h"

namespace {

namespace fs = std::filesystem;

// Puts the real system calls back when a test made them fail.
struct InjectedCalls {
  explicit InjectedCalls(SafeWriteCalls calls) { SafeWriteSystem = calls; }
  ~InjectedCalls() { SafeWriteSystem = RealSafeWriteCalls(); }
};

std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

const Bytes kOld(3000, 0x0D);
const Bytes kNew(5000, 0x4E);

ssize_t HalfThenFull(int fd, const void* data, std::size_t size) {
  static bool wrote = false;  // one short write, then the disk is full
  if (!wrote) {
    wrote = true;
    return ::write(fd, data, size / 2);
  }
  wrote = false;
  errno = ENOSPC;
  return -1;
}
ssize_t WriteFails(int, const void*, std::size_t) {
  errno = EIO;
  return -1;
}
int SyncFails(int) {
  errno = EIO;
  return -1;
}
int RenameFails(const char*, const char*) {
  errno = EACCES;
  return -1;
}

// Whatever step fails, the old file is whole, no temporary is left and the
// caller learns why.
TEST(SafeWrite, AFailureAtAnyStepLeavesTheOldFileAndNoTemporary) {
  const SafeWriteCalls real = RealSafeWriteCalls();
  const struct {
    const char* name;
    SafeWriteCalls calls;
    int error;
  } cases[] = {
      {"disk full in the middle", {HalfThenFull, real.fsync, real.rename}, ENOSPC},
      {"write error", {WriteFails, real.fsync, real.rename}, EIO},
      {"flush to the disk fails", {real.write, SyncFails, real.rename}, EIO},
      {"rename fails", {real.write, real.fsync, RenameFails}, EACCES},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string path = dir.Write("rpg.sav", kOld);
    FileResult result;
    {
      InjectedCalls injected(c.calls);
      result = WriteFileSafely(path, kNew);
    }
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.reason, std::strerror(c.error));
    EXPECT_EQ(ReadWholeFile(path), kOld);
    EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"rpg.sav"});
  }
}

TEST(SafeWrite, ReplacesTheFileKeepingItsPermissions) {
  TempDir dir;
  const std::string path = dir.Write("qarnel.ini", kOld);
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  ASSERT_TRUE(WriteFileSafely(path, kNew));
  EXPECT_EQ(ReadWholeFile(path), kNew);
  struct stat status {};
  ASSERT_EQ(::stat(path.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0640u);
  ASSERT_TRUE(WriteFileSafely((dir.path() / "new.sav").string(), Bytes{}));  // an empty file is a file
  EXPECT_EQ(ReadWholeFile((dir.path() / "new.sav").string()), Bytes{});
  EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"new.sav", "qarnel.ini"}));
}

TEST(SafeWrite, ALinkStaysALinkAndItsTargetIsReplaced) {
  TempDir dir;
  fs::create_directories(dir.path() / "synced");
  fs::create_directories(dir.path() / "saves");
  dir.Write("synced/rpg.sav", kOld);
  fs::create_symlink("../synced/rpg.sav", dir.path() / "saves/rpg.sav");
  fs::create_symlink(dir.path() / "synced/new.sav", dir.path() / "saves/new.sav");  // target not there yet

  const std::string link = (dir.path() / "saves/rpg.sav").string();
  ASSERT_TRUE(WriteFileSafely(link, kNew));
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ReadWholeFile((dir.path() / "synced/rpg.sav").string()), kNew);
  ASSERT_TRUE(WriteFileSafely((dir.path() / "saves/new.sav").string(), kOld));
  EXPECT_TRUE(fs::is_symlink(dir.path() / "saves/new.sav"));
  EXPECT_EQ(ReadWholeFile((dir.path() / "synced/new.sav").string()), kOld);
  EXPECT_EQ(Names(dir.path() / "saves"), (std::vector<std::string>{"new.sav", "rpg.sav"}));
  EXPECT_EQ(Names(dir.path() / "synced"), (std::vector<std::string>{"new.sav", "rpg.sav"}));

  // Deleting through the link deletes the file it points to; the link stays.
  ASSERT_TRUE(RemoveFileSafely(link));
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_FALSE(fs::exists(dir.path() / "synced/rpg.sav"));
  EXPECT_TRUE(RemoveFileSafely(link));  // nothing there any more: no failure
}

TEST(SafeWrite, RefusesFoldersAndMissingOrReadOnlyFolders) {
  TempDir dir;
  fs::create_directories(dir.path() / "Game.LST");
  const FileResult folder = WriteFileSafely((dir.path() / "Game.LST").string(), kNew);
  EXPECT_FALSE(folder.ok);
  EXPECT_FALSE(RemoveFileSafely((dir.path() / "Game.LST").string()).ok);
  EXPECT_TRUE(fs::is_directory(dir.path() / "Game.LST"));

  const FileResult missing = WriteFileSafely((dir.path() / "no/such/rpg.sav").string(), kNew);
  EXPECT_EQ(missing.reason, std::strerror(ENOENT));

  fs::create_directories(dir.path() / "read-only");
  const std::string path = dir.Write("read-only/rpg.sav", kOld);
  ASSERT_EQ(::chmod((dir.path() / "read-only").c_str(), 0555), 0);
  RunUnprivileged(dir.path().string(), [&] {
    const FileResult result = WriteFileSafely(path, kNew);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.reason, std::strerror(EACCES));
  });
  EXPECT_EQ(ReadWholeFile(path), kOld);
  EXPECT_EQ(Names(dir.path() / "read-only"), std::vector<std::string>{"rpg.sav"});
}

// A real full disk: a tiny memory file system, where one can be mounted.
TEST(SafeWrite, ARealFullDiskLeavesTheOldFile) {
  TempDir dir;
  const fs::path disk = dir.path() / "disk";
  fs::create_directories(disk);
  if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=16k") != 0) {
    GTEST_SKIP() << "cannot mount a small file system here: " << std::strerror(errno);
  }
  struct Unmount {
    const fs::path& at;
    ~Unmount() { ::umount(at.c_str()); }
  } unmount{disk};
  const std::string path = (disk / "rpg.sav").string();
  const Bytes old(8192, 0x0D);
  ASSERT_TRUE(WriteFileSafely(path, old));
  const FileResult result = WriteFileSafely(path, Bytes(12288, 0x4E));  // the old and new do not fit together
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.reason, std::strerror(ENOSPC));
  EXPECT_EQ(ReadWholeFile(path), old);
  EXPECT_EQ(Names(disk), std::vector<std::string>{"rpg.sav"});
  EXPECT_TRUE(WriteFileSafely(path, Bytes(4096, 0x4E)));  // the space freed again is usable
}

}  // namespace
