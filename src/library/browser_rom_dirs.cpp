#include "library/browser_rom_dirs.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {

// "/a//b/./c" as "/a/b/c/": one spelling per directory, ending with "/".
std::string Normalised(const std::string& directory) {
  std::string text = std::filesystem::path(directory).lexically_normal().string();
  if (text.empty() || text.back() != '/') text += '/';
  return text;
}

// Whether `inner` is `outer` or lies inside it, by whole path components:
// "/roms/" holds "/roms/nes/" but neither "/home/me/roms/" nor "/roms2/".
bool Within(const std::string& inner, const std::string& outer) {
  if (inner.empty() || outer.empty()) return false;  // an empty row (a "%%" in the setting) holds nothing
  const std::string in = Normalised(inner);
  const std::string out = Normalised(outer);
  return in.compare(0, out.size(), out) == 0;
}

}  // namespace

bool AddRomDirectory(std::vector<std::string>& list, const std::string& directory) {
  for (const std::string& listed : list) {
    if (Within(directory, listed)) return false;
  }
  std::erase_if(list, [&directory](const std::string& listed) { return Within(listed, directory); });
  list.push_back(Normalised(directory));
  return true;
}

bool RemoveRomDirectory(std::vector<std::string>& list, int row) {
  if (row < 0 || row >= static_cast<int>(list.size()) || list[static_cast<std::size_t>(row)].empty()) return false;
  list.erase(list.begin() + row);
  return true;
}

std::string DirectoryOrProgram(const std::string& directory, const std::string& programDirectory) {
  return directory.empty() ? programDirectory : directory;
}

PreparedDirectory PrepareDirectory(const std::string& typed) {
  const std::size_t first = typed.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  std::string text = typed.substr(first, typed.find_last_not_of(" \t") - first + 1);
  if (text == "~" || text.starts_with("~/")) {
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home != '\0') text = std::string(home) + "/" + text.substr(text == "~" ? 1 : 2);
  }
  if (text.front() != '/') return {{}, text + " is not a full path: a folder starts with \"/\" (or \"~/\")"};
  const std::string directory = Normalised(text);
  std::error_code error;
  if (std::filesystem::is_directory(directory, error)) return {directory, {}};
  // Without its "/", so a file of that name is seen as a file.
  const std::string named = directory.size() > 1 ? directory.substr(0, directory.size() - 1) : directory;
  if (std::filesystem::exists(named, error)) return {{}, named + " is not a folder"};
  if (!std::filesystem::create_directories(directory, error) && error) {
    return {{}, "Cannot create the folder " + directory + ": " + error.message()};
  }
  return {directory, {}};
}
