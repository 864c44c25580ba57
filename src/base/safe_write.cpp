#include "base/safe_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>

#include "base/kept_files.h"

namespace {

constexpr int kMaxLinkHops = 40;
constexpr std::size_t kMaxTemporaryStem = 180;  // keeps the temporary name under NAME_MAX
const char kKeptReason[] = "the file there could not be read, so it is left as it is";

std::atomic<unsigned> temporaryCounter{0};

FileResult Errno() { return FileFailure(std::strerror(errno)); }

// The file a path finally names: links followed, one hop at a time, so a
// link to a file not yet written still gives where to write it.
FileResult FinalTarget(const std::string& path, std::string& target) {
  target = path;
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    struct stat status {};
    if (::lstat(target.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return {};
    char link[PATH_MAX];
    const ssize_t length = ::readlink(target.c_str(), link, sizeof link - 1);
    if (length < 0) return Errno();
    const std::string to(link, static_cast<std::size_t>(length));
    const std::size_t slash = target.rfind('/');
    target = to.front() == '/' || slash == std::string::npos ? to : target.substr(0, slash + 1) + to;
  }
  return FileFailure("too many symbolic links");
}

std::string FolderOf(const std::string& file) {
  const std::size_t slash = file.rfind('/');
  return slash == std::string::npos ? "./" : file.substr(0, slash + 1);
}

// The rename or unlink reaches the disk only with its folder.
FileResult SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return Errno();
  const int synced = SafeWriteSystem.fsync(fd);
  const int error = errno;
  ::close(fd);
  // Some file systems cannot sync a folder; their renames are as safe as they get.
  if (synced != 0 && error != EINVAL && error != ENOTSUP) {
    return FileFailure(std::string("written, but not yet safe on the disk: ") + std::strerror(error));
  }
  return {};
}

FileResult WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
  while (size > 0) {
    const ssize_t wrote = SafeWriteSystem.write(fd, data, size);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote < 0) return Errno();
    if (wrote == 0) return FileFailure(std::strerror(ENOSPC));
    data += wrote;
    size -= static_cast<std::size_t>(wrote);
  }
  return {};
}

// A new file beside the target, created by this call alone.
int CreateTemporary(const std::string& folder, const std::string& name, std::string& temporary) {
  const std::string stem = folder + "." + name.substr(0, kMaxTemporaryStem) + "." + std::to_string(::getpid()) + "-";
  for (;;) {
    temporary = stem + std::to_string(temporaryCounter++) + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
}

}  // namespace

SafeWriteCalls RealSafeWriteCalls() { return {::write, ::fsync, ::rename}; }
SafeWriteCalls SafeWriteSystem = RealSafeWriteCalls();

FileResult FileFailure(std::string reason) { return {false, std::move(reason)}; }

FileResult WriteFileSafely(const std::string& path, const std::uint8_t* data, std::size_t size) {
  std::string target;
  if (IsKeptFile(path)) return FileFailure(kKeptReason);
  if (FileResult resolved = FinalTarget(path, target); !resolved) return resolved;
  if (IsKeptFile(target)) return FileFailure(kKeptReason);
  struct stat old {};
  const bool exists = ::stat(target.c_str(), &old) == 0;
  if (!exists && errno != ENOENT) return Errno();
  if (exists && !S_ISREG(old.st_mode)) return FileFailure(S_ISDIR(old.st_mode) ? "a folder has that name" : "not a regular file");
  // A file this program may not read is not its to replace, whether or not
  // a reader met it first.
  if (exists && ::faccessat(AT_FDCWD, target.c_str(), R_OK, AT_EACCESS) != 0) {
    KeepUnreadableFile(target);
    return FileFailure(kKeptReason);
  }
  const std::size_t slash = target.rfind('/');
  const std::string folder = FolderOf(target);
  const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
  if (name.empty()) return FileFailure("no file name");

  std::string temporary;
  const int fd = CreateTemporary(folder, name, temporary);
  if (fd < 0) return Errno();
  if (exists) ::fchmod(fd, old.st_mode & 07777);  // the new file keeps the old one's permissions
  FileResult result = WriteAll(fd, data, size);
  if (result && SafeWriteSystem.fsync(fd) != 0) result = Errno();
  if (::close(fd) != 0 && result) result = Errno();
  if (result && SafeWriteSystem.rename(temporary.c_str(), target.c_str()) != 0) result = Errno();
  if (!result) {
    ::unlink(temporary.c_str());
    return result;
  }
  return SyncFolder(folder);
}

FileResult WriteFileSafely(const std::string& path, const Bytes& bytes) {
  return WriteFileSafely(path, bytes.data(), bytes.size());
}

FileResult RemoveFileSafely(const std::string& path) {
  std::string target;
  if (IsKeptFile(path)) return {};
  if (FileResult resolved = FinalTarget(path, target); !resolved) return resolved;
  if (IsKeptFile(target)) return {};
  struct stat status {};
  if (::lstat(target.c_str(), &status) != 0) return errno == ENOENT ? FileResult{} : Errno();
  if (!S_ISREG(status.st_mode)) return FileFailure(S_ISDIR(status.st_mode) ? "a folder has that name" : "not a regular file");
  if (::unlink(target.c_str()) != 0) return errno == ENOENT ? FileResult{} : Errno();
  return SyncFolder(FolderOf(target));
}
