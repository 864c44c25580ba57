/*
 * Parses INI text into one flat, case-insensitive map and writes sections back through
 * WriteFileSafely. ParseIniText walks the lines while tracking the current section, and stores
 * each value under ValueKey(section, key). FindIniValue builds the same key to look a value up, so
 * both sides lower-case and join names identically.
 */
#include "config/ini_file.h"

#include <algorithm>
#include <cctype>

#include "base/safe_write.h"

namespace {

std::string Trimmed(const std::string& text, std::size_t begin, std::size_t end) {
  while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
  while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
  return text.substr(begin, end - begin);
}

std::string LowerCase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// The '\n' joiner cannot collide with a name, because lines are split at '\n' and no name can
// contain one.
std::string ValueKey(const std::string& section, const std::string& key) { return LowerCase(section + '\n' + key); }

}  // namespace

IniValues ParseIniText(const std::string& text) {
  IniValues values;
  std::string section;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    // Trimming also drops a trailing '\r', so CRLF text reads like LF text.
    const std::string line = Trimmed(text, pos, end);
    pos = end + 1;
    if (line.empty() || line[0] == ';') continue;
    if (line[0] == '[') {
      const std::size_t close = line.find(']');
      // Without a ']' the rest of the line is the name. Keys before any header fall under the
      // empty section name.
      section = Trimmed(line, 1, close == std::string::npos ? line.size() : close);
      continue;
    }
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos) continue;
    // emplace leaves an existing entry in place, so the first occurrence of a key wins.
    values.emplace(ValueKey(section, Trimmed(line, 0, equals)), Trimmed(line, equals + 1, line.size()));
  }
  return values;
}

const std::string* FindIniValue(const IniValues& values, const std::string& section, const std::string& key) {
  const auto found = values.find(ValueKey(section, key));
  return found != values.end() ? &found->second : nullptr;
}

FileResult WriteIniFile(const std::string& path, const std::vector<IniSection>& sections) {
  std::string text;
  for (const IniSection& section : sections) {
    // A blank line separates sections; none comes before the first.
    if (!text.empty()) text += '\n';
    text += '[' + section.name + "]\n";
    for (const auto& [key, value] : section.keys) text += key + '=' + value + '\n';
  }

  return WriteFileSafely(path, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}
