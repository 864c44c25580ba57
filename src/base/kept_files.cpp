#include "base/kept_files.h"

#include <filesystem>
#include <mutex>
#include <set>

namespace {

// Readers run on the window and emulation threads.
std::mutex keptLock;
std::set<std::string> kept;

std::string Spelling(const std::string& path) { return std::filesystem::path(path).lexically_normal().string(); }

}  // namespace

void KeepUnreadableFile(const std::string& path) {
  const std::string key = Spelling(path);
  std::lock_guard guard(keptLock);
  kept.insert(key);
}

bool IsKeptFile(const std::string& path) {
  const std::string key = Spelling(path);
  std::lock_guard guard(keptLock);
  return kept.count(key) != 0;
}
