#include "base/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "base/kept_files.h"

namespace {

OpenedFile Unreadable(const std::string& path, std::string reason) {
  KeepUnreadableFile(path);
  return {-1, FileState::kUnreadable, std::move(reason)};
}

const char* NotRegular(mode_t mode) { return S_ISDIR(mode) ? "it is a folder" : "not a regular file"; }

}  // namespace

OpenedFile OpenRegularFile(const std::string& path) {
  // Looked at before opening: opening some devices does something.
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) {
    if (errno == ENOENT) return {};
    return Unreadable(path, std::strerror(errno));
  }
  if (!S_ISREG(status.st_mode)) return Unreadable(path, NotRegular(status.st_mode));
  // Non-blocking, so a FIFO put there since the look is not waited on.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return {};
    return Unreadable(path, std::strerror(errno));
  }
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    const std::string reason = S_ISREG(status.st_mode) ? std::strerror(errno) : NotRegular(status.st_mode);
    ::close(fd);
    return Unreadable(path, reason);
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags != -1) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  return {fd, FileState::kRead, {}};
}

FileContents ReadFileContents(const std::string& path, std::size_t maxSize) {
  const OpenedFile file = OpenRegularFile(path);
  FileContents contents;
  contents.state = file.state;
  contents.reason = file.reason;
  if (file.state != FileState::kRead) return contents;
  std::uint8_t chunk[65536];
  for (;;) {
    const ssize_t got = ::read(file.fd, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      contents.state = FileState::kUnreadable;
      contents.reason = std::strerror(errno);
      break;
    }
    if (got == 0) break;
    contents.bytes.insert(contents.bytes.end(), chunk, chunk + got);
    if (contents.bytes.size() > maxSize) {
      contents.state = FileState::kUnreadable;
      contents.reason = "larger than such a file can be";
      break;
    }
  }
  ::close(file.fd);
  if (contents.Unreadable()) {
    contents.bytes.clear();
    KeepUnreadableFile(path);
  }
  return contents;
}

std::optional<Bytes> ReadWholeFile(const std::string& path) {
  FileContents contents = ReadFileContents(path);
  if (contents.state != FileState::kRead) return std::nullopt;
  return std::move(contents.bytes);
}
