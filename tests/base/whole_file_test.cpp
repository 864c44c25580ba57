#include "base/whole_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "base/kept_files.h"
#include "base/safe_write.h"
#include "support/ines_image.h"
#include "support/unreadable_file.h"

namespace {

TEST(WholeFile, TellsAbsentFromUnreadableAndNeverWaits) {
  TempDir dir;
  const std::string file = dir.Write("Game.LST", {0, 1, 2, 0xFF});
  const FileContents read = ReadFileContents(file);
  EXPECT_EQ(read.state, FileState::kRead);
  EXPECT_EQ(read.bytes, (Bytes{0, 1, 2, 0xFF}));
  EXPECT_EQ(ReadWholeFile(file), read.bytes);

  EXPECT_EQ(ReadFileContents((dir.path() / "missing").string()).state, FileState::kAbsent);
  EXPECT_EQ(ReadFileContents((dir.path() / "no/such/folder/x").string()).state, FileState::kAbsent);

  // Folders, FIFOs and devices are refused at once, with a reason.
  const std::string fifo = (dir.path() / "pipe.sav").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
  for (const std::string& path : {dir.path().string(), fifo, std::string("/dev/zero"), std::string("/dev/null")}) {
    if (!std::filesystem::exists(path)) continue;
    const FileContents odd = ReadFileContents(path);
    EXPECT_EQ(odd.state, FileState::kUnreadable) << path;
    EXPECT_FALSE(odd.reason.empty()) << path;
    EXPECT_EQ(ReadWholeFile(path), std::nullopt) << path;
  }
  // A file beyond the size asked for is not read into memory.
  EXPECT_EQ(ReadFileContents(file, 3).state, FileState::kUnreadable);
}

TEST(WholeFile, AnUnreadableFileIsNeitherWrittenOverNorDeleted) {
  for (UnreadableKind kind : {UnreadableKind::kFifo, UnreadableKind::kNoPermission}) {
    SCOPED_TRACE(UnreadableKindName(kind));
    TempDir dir;
    const std::string path = (dir.path() / "rpg.sav").string();
    const Bytes old = {1, 2, 3};
    MakeUnreadableFile(path, kind, old);
    RunUnprivileged(dir.path().string(), [&] {
      EXPECT_FALSE(IsKeptFile(path));
      EXPECT_TRUE(ReadFileContents(path).Unreadable());
      EXPECT_TRUE(IsKeptFile(path));
      EXPECT_TRUE(IsKeptFile(dir.path().string() + "/./rpg.sav"));  // however it is spelled
      const FileResult written = WriteFileSafely(path, Bytes{9});
      EXPECT_FALSE(written.ok);
      EXPECT_FALSE(written.reason.empty());
      EXPECT_TRUE(RemoveFileSafely(path).ok);  // nothing to do is no failure
    });
    EXPECT_TRUE(StillAsMade(path, kind, old));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1) << "a temporary was left";
  }
}

// Even before any reader met it, a file the program may not read is not
// replaced (a save slot written before it was ever loaded, say).
TEST(WholeFile, AFileThatMayNotBeReadIsNotReplaced) {
  TempDir dir;
  const std::string path = (dir.path() / "rpg.st0").string();
  const Bytes old = {4, 5, 6};
  MakeUnreadableFile(path, UnreadableKind::kNoPermission, old);
  RunUnprivileged(dir.path().string(), [&] {
    EXPECT_FALSE(WriteFileSafely(path, Bytes{9}).ok);
    EXPECT_TRUE(IsKeptFile(path));
  });
  EXPECT_TRUE(StillAsMade(path, UnreadableKind::kNoPermission, old));
}

}  // namespace
