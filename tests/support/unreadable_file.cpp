#include "support/unreadable_file.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

const char* UnreadableKindName(UnreadableKind kind) {
  return kind == UnreadableKind::kFifo ? "FIFO" : "no read permission";
}

void MakeUnreadableFile(const std::string& path, UnreadableKind kind, const std::vector<std::uint8_t>& bytes) {
  std::filesystem::remove(path);
  if (kind == UnreadableKind::kFifo) {
    ASSERT_EQ(::mkfifo(path.c_str(), 0666), 0) << path;
    return;
  }
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
  ASSERT_EQ(::chmod(path.c_str(), 0), 0) << path;
}

bool StillAsMade(const std::string& path, UnreadableKind kind, const std::vector<std::uint8_t>& bytes) {
  struct stat status {};
  if (::lstat(path.c_str(), &status) != 0) return false;
  if (kind == UnreadableKind::kFifo) return S_ISFIFO(status.st_mode);
  if (!S_ISREG(status.st_mode) || (status.st_mode & 07777) != 0) return false;
  std::ifstream in(path, std::ios::binary);  // the test itself may run as root
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()) == bytes;
}

void RunUnprivileged(const std::string& folder, const std::function<void()>& scenario) {
  if (::geteuid() != 0) {
    scenario();
    return;
  }
  const passwd* nobody = ::getpwnam("nobody");
  const uid_t uid = nobody != nullptr ? nobody->pw_uid : 65534;
  const gid_t gid = nobody != nullptr ? nobody->pw_gid : 65534;
  ASSERT_EQ(::chmod(folder.c_str(), 0777), 0);
  std::fflush(nullptr);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0) {
      std::fprintf(stderr, "cannot become nobody\n");
      ::_exit(2);
    }
    scenario();
    std::fflush(nullptr);
    ::_exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the unprivileged part failed (see above)";
}
