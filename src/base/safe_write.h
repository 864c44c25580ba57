#pragma once
// The one way this program writes a file. The new contents go to a
// temporary file in the target's own folder, which is flushed to the disk
// and then renamed over the target; the folder is flushed too. Until the
// rename the old file is untouched, and on any failure the temporary file
// is removed again, so a full disk, a read-only folder or a kill in the
// middle never leaves a half-written file or a stray temporary behind.
//
// A symbolic link stays a link: the file it points to is replaced, in that
// file's folder. A folder, FIFO or device under the name is refused, and so
// is a file this program may not read or could not read in this run
// (base/kept_files.h).
#include <sys/types.h>

#include <cstddef>
#include <string>

#include "base/whole_file.h"

struct FileResult {
  bool ok = true;
  std::string reason;  // when !ok: why, in a few words ("No space left on device")
  explicit operator bool() const { return ok; }
};

FileResult FileFailure(std::string reason);

FileResult WriteFileSafely(const std::string& path, const std::uint8_t* data, std::size_t size);
FileResult WriteFileSafely(const std::string& path, const Bytes& bytes);

// Deletes a regular file (for a link, the file it points to). Nothing there
// is success; a file kept in this run is left where it is, also success.
FileResult RemoveFileSafely(const std::string& path);

// The system calls that can fail half-way, replaceable so tests can make a
// disk fill up or fail at any step.
struct SafeWriteCalls {
  ssize_t (*write)(int fd, const void* data, std::size_t size);
  int (*fsync)(int fd);
  int (*rename)(const char* from, const char* to);
};
extern SafeWriteCalls SafeWriteSystem;
SafeWriteCalls RealSafeWriteCalls();
