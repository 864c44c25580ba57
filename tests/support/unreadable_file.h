#pragma once
// Files that are there and yet cannot be read, for tests that check the
// program never writes over or deletes such a file.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

enum class UnreadableKind {
  kFifo,          // a FIFO under the file's name: opening it for reading would wait for a writer
  kNoPermission,  // a regular file only root may read
};

const char* UnreadableKindName(UnreadableKind kind);

// Puts such a file at path; a kNoPermission file holds bytes.
void MakeUnreadableFile(const std::string& path, UnreadableKind kind, const std::vector<std::uint8_t>& bytes);

// True while the file at path is still what MakeUnreadableFile put there.
bool StillAsMade(const std::string& path, UnreadableKind kind, const std::vector<std::uint8_t>& bytes);

// Runs the scenario where permissions count: in this process for an
// ordinary user; as root (who may read anything) in a child process that
// has become "nobody", with folder opened to it. A failed expectation in
// the child fails the test.
void RunUnprivileged(const std::string& folder, const std::function<void()>& scenario);
