/*
 * Drives loading and saving of the configuration. LoadConfig reads the disk BIOS, parses the INI
 * text, pushes each value through the key table from ConfigKeys, then lays the user palettes over
 * config. WriteConfig walks the same table to build the INI sections, then writes those and both
 * palettes. Both rely on ConfigKeys giving one fixed order, so a written file reads back key for
 * key. Problems are collected rather than stopped on: loading lists unreadable files, and writing
 * joins every failure reason into one result.
 */
#include "config/config_file.h"

#include "config/config_keys.h"
#include "config/ini_file.h"
#include "config/user_palette_file.h"
#include "mappers/disk_bios.h"
#include "session/disk_bios_file.h"

namespace {

void NoteUnreadable(std::vector<std::string>& problems, const std::string& path, const FileStatus& status) {
  if (status.Unreadable()) problems.push_back(path + ": " + status.reason);
}

// A result that tests true adds nothing. Reasons are joined with "; ", so two failures read
// "a.ini: X; user0.pal: Y".
void NoteFailure(FileResult& all, const std::string& path, const FileResult& one) {
  if (one) return;
  all.ok = false;
  all.reason += (all.reason.empty() ? "" : "; ") + path + ": " + one.reason;
}

}  // namespace

std::vector<std::string> LoadConfig(ProgramConfig& config, const ProgramPaths& paths) {
  std::vector<std::string> problems;
  NoteUnreadable(problems, paths.DiskBiosFile, LoadDiskBios(paths.DiskBiosFile));

  // An absent or unreadable file leaves ini.bytes empty, so no values are parsed and every key
  // below falls back to its default.
  const FileContents ini = ReadFileContents(paths.IniFile);
  NoteUnreadable(problems, paths.IniFile, ini);
  const IniValues values = ParseIniText(std::string(ini.bytes.begin(), ini.bytes.end()));
  for (const ConfigKey& key : ConfigKeys(config, paths.Directory)) {
    SetConfigField(key, FindIniValue(values, key.section, key.key));
  }

  // Read after the INI keys, over whatever the caller stored in config.UserPalettes.
  for (int i = 0; i < 2; ++i) {
    NoteUnreadable(problems, paths.UserPaletteFiles[i], ReadUserPaletteFile(paths.UserPaletteFiles[i], config.UserPalettes[i]));
  }
  return problems;
}

FileResult SaveConfig(const ProgramConfig& config, const ProgramPaths& paths) {
  DiskBios.clear();
  DiskBios.shrink_to_fit();
  return WriteConfig(config, paths);
}

FileResult WriteConfig(const ProgramConfig& config, const ProgramPaths& paths) {
  // ConfigKeys takes a non-const config, so the const argument is copied to build the table.
  ProgramConfig fields = config;  // the key table points into a config it may write
  std::vector<IniSection> sections;
  for (const ConfigKey& key : ConfigKeys(fields, paths.Directory)) {
    // Keys of one section arrive consecutively, so a new section starts only when the name
    // changes, for example "KeyBoard1" to "KeyBoard2". Each section is then written once.
    if (sections.empty() || sections.back().name != key.section) sections.push_back({key.section, {}});
    sections.back().keys.emplace_back(key.key, ConfigFieldText(key));
  }
  FileResult saved;
  NoteFailure(saved, paths.IniFile, WriteIniFile(paths.IniFile, sections));
  for (int i = 0; i < 2; ++i) {
    NoteFailure(saved, paths.UserPaletteFiles[i], WriteUserPaletteFile(paths.UserPaletteFiles[i], config.UserPalettes[i]));
  }
  return saved;
}

const char* PreviewButtonCaption(bool previewOn) { return previewOn ? "Stop Preview" : "Start Preview"; }
