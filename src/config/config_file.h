#pragma once
// Loading and saving the configuration: the INI file, the user palettes and
// the disk-system BIOS, all in the program directory.
#include <string>
#include <vector>

#include "base/safe_write.h"
#include "config/config_settings.h"
#include "config/program_paths.h"

// Start-up: reads the disk BIOS into DiskBios (none when the file is
// missing), every INI key into config (a missing file or key, or a
// non-numeric value under a numeric key, gives the default; values are not
// range-checked), then the user palettes over config.UserPalettes.
// Returns a line ("path: reason") for each of these files that is there
// but could not be read; such a file is not written over in this run.
std::vector<std::string> LoadConfig(ProgramConfig& config, const ProgramPaths& paths);

// Writes every INI key in file order and both user palette files, each
// safely: at exit, and whenever a settings window closes with OK, so nothing
// confirmed is lost to a crash or a kill. On failure the reason names each
// file that could not be written.
FileResult WriteConfig(const ProgramConfig& config, const ProgramPaths& paths);

// Exit: releases DiskBios, then WriteConfig.
FileResult SaveConfig(const ProgramConfig& config, const ProgramPaths& paths);

// The browser's preview button caption for the "Preview" setting.
const char* PreviewButtonCaption(bool previewOn);
