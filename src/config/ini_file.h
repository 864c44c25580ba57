#pragma once
// The private-profile text form of the configuration file: "[Section]"
// lines, then "key=value" lines. Section and key names match without
// regard to case; blanks around names and values are dropped; lines
// starting with ";" are comments; the first occurrence of a key counts.
// Read here rather than with the system's libinih: as packaged, it cuts
// lines at 200 characters and ends a value at a blank followed by ";",
// which would cut a long "%"-joined list of ROM folders or a folder name
// such as "my ;games".
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "base/safe_write.h"

using IniValues = std::map<std::string, std::string>;  // lower-cased "section\nkey" -> value

// All values of a file's text.
IniValues ParseIniText(const std::string& text);

// The value of a key, or nullptr when the file lacks it.
const std::string* FindIniValue(const IniValues& values, const std::string& section, const std::string& key);

struct IniSection {
  std::string name;
  std::vector<std::pair<std::string, std::string>> keys;  // in file order
};

// Writes the sections in order, safely (base/safe_write.h): an interrupted
// save leaves the old file whole.
FileResult WriteIniFile(const std::string& path, const std::vector<IniSection>& sections);
