#pragma once
// Reading a file in one piece. Only regular files are opened: a FIFO, a
// device or a folder under a file's name is refused at once instead of
// being waited on or read for ever. A file that is not there is told apart
// from one that is there but cannot be read; the latter is kept from being
// written over or deleted for the rest of the run (base/kept_files.h).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

// Far beyond any settings, list, database or cheat file: a path that leads
// to something else (a device that never ends) is not read into memory.
constexpr std::size_t kMaxWholeFileSize = 64u << 20;

enum class FileState {
  kRead,        // opened (and read)
  kAbsent,      // nothing of that name
  kUnreadable,  // there, but not a regular file or not readable
};

// A descriptor open for reading a regular file, or why there is none.
struct OpenedFile {
  int fd = -1;
  FileState state = FileState::kAbsent;
  std::string reason;  // for kUnreadable, in words: "Permission denied", "not a regular file"
};

// The caller closes fd. An unreadable file is kept (see above).
OpenedFile OpenRegularFile(const std::string& path);

struct FileStatus {
  FileState state = FileState::kAbsent;
  std::string reason;  // kUnreadable only
  bool Unreadable() const { return state == FileState::kUnreadable; }
};

struct FileContents : FileStatus {
  Bytes bytes;  // kRead only
};

// The whole file, up to maxSize bytes; a larger file counts as unreadable.
FileContents ReadFileContents(const std::string& path, std::size_t maxSize = kMaxWholeFileSize);

// The whole file; nullopt when it is absent, unreadable or larger than
// kMaxWholeFileSize.
std::optional<Bytes> ReadWholeFile(const std::string& path);
