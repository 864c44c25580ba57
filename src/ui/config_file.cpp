#include "ui/config_file.h"

#include "mappers/disk_bios.h"
#include "ui/config_keys.h"
#include "ui/ini_file.h"
#include "ui/user_palette_file.h"

void LoadConfig(ProgramConfig& config, const ProgramPaths& paths) {
  LoadDiskBios(paths.DiskBiosFile);

  const IniValues values = ReadIniFile(paths.IniFile).value_or(IniValues{});
  for (const ConfigKey& key : ConfigKeys(config, paths.Directory)) {
    SetConfigField(key, FindIniValue(values, key.section, key.key));
  }

  for (int i = 0; i < 2; ++i) ReadUserPaletteFile(paths.UserPaletteFiles[i], config.UserPalettes[i]);
}

bool SaveConfig(const ProgramConfig& config, const ProgramPaths& paths) {
  DiskBios.clear();
  DiskBios.shrink_to_fit();
  return WriteConfig(config, paths);
}

bool WriteConfig(const ProgramConfig& config, const ProgramPaths& paths) {
  ProgramConfig fields = config;  // the key table points into a config it may write
  std::vector<IniSection> sections;
  for (const ConfigKey& key : ConfigKeys(fields, paths.Directory)) {
    if (sections.empty() || sections.back().name != key.section) sections.push_back({key.section, {}});
    sections.back().keys.emplace_back(key.key, ConfigFieldText(key));
  }
  bool saved = WriteIniFile(paths.IniFile, sections);

  for (int i = 0; i < 2; ++i) saved = WriteUserPaletteFile(paths.UserPaletteFiles[i], config.UserPalettes[i]) && saved;
  return saved;
}

const char* PreviewButtonCaption(bool previewOn) { return previewOn ? "Stop Preview" : "Start Preview"; }
