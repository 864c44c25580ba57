#include "library/browser_scan.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <utility>

namespace {

std::string UpperAscii(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

struct FolderEntry {
  std::string name;
  bool directory = false;  // else a regular file
};

// Folders already entered, by device and inode: linked folders can form
// cycles, and this costs one look per folder however deep it lies.
using VisitedFolders = std::set<std::pair<dev_t, ino_t>>;

struct OpenFolder {
  std::string path;
  std::vector<FolderEntry> entries;  // sorted by name
  std::size_t next = 0;
};

// Reads a folder not visited yet. Entries whose type the folder does not
// give (links, some file systems) are looked up relative to it.
bool ReadFolder(const std::string& path, VisitedFolders& visited, OpenFolder& folder) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !visited.insert({status.st_dev, status.st_ino}).second) {
    ::close(fd);
    return false;
  }
  DIR* listing = ::fdopendir(fd);
  if (listing == nullptr) {
    ::close(fd);
    return false;
  }
  folder.path = path;
  while (const dirent* entry = ::readdir(listing)) {
    if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
    bool directory = entry->d_type == DT_DIR;
    bool regular = entry->d_type == DT_REG;
    if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
      struct stat target {};
      if (::fstatat(fd, entry->d_name, &target, 0) != 0) continue;  // a dangling link
      directory = S_ISDIR(target.st_mode);
      regular = S_ISREG(target.st_mode);
    }
    if (directory || regular) folder.entries.push_back({entry->d_name, directory});
  }
  ::closedir(listing);
  std::sort(folder.entries.begin(), folder.entries.end(),
            [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
  return true;
}

}  // namespace

bool IsListedFileName(const std::string& name) {
  const std::size_t dot = name.rfind('.');
  const std::string extension = UpperAscii(dot == std::string::npos ? name : name.substr(dot + 1));
  return extension == "NES" || extension == "NEZ" || extension == "FDS";
}

std::size_t ScanDirectory(const std::string& directory, std::vector<GameRecord>& entries,
                          const std::atomic<bool>* stop) {
  const std::size_t before = entries.size();
  VisitedFolders visited;
  // A stack of open folders instead of recursion: a tree thousands of
  // folders deep needs no deep call stack.
  std::vector<OpenFolder> path(1);
  // A hand-edited setting may lack the separator; file paths need it.
  if (!ReadFolder(directory.empty() || directory.back() == '/' ? directory : directory + "/", visited, path[0])) {
    return 0;
  }
  while (!path.empty() && (stop == nullptr || !stop->load(std::memory_order_relaxed))) {
    OpenFolder& folder = path.back();
    if (folder.next == folder.entries.size()) {
      path.pop_back();
      continue;
    }
    const FolderEntry& entry = folder.entries[folder.next++];
    if (entry.directory) {
      OpenFolder inner;
      if (entry.name.front() != '.' && ReadFolder(folder.path + entry.name + "/", visited, inner)) {
        path.push_back(std::move(inner));  // `folder` is not used after this
      }
    } else if (IsListedFileName(entry.name)) {
      GameRecord record;
      record.Path = folder.path + entry.name;
      entries.push_back(std::move(record));
    }
  }
  return entries.size() - before;
}
