#pragma once
// Loading and saving the configuration: the INI file, the user palettes and
// the disk-system BIOS, all in the program directory.
#include "ui/config_settings.h"
#include "ui/program_paths.h"

// Start-up: reads the disk BIOS into DiskBios (none when the file is
// missing), every INI key into config (a missing file or key, or a
// non-numeric value under a numeric key, gives the default; values are not
// range-checked), then the user palettes over config.UserPalettes.
void LoadConfig(ProgramConfig& config, const ProgramPaths& paths);

// Writes every INI key in file order (through a temporary file and a
// rename) and both user palette files: at exit, and whenever a settings
// window closes with OK, so nothing confirmed is lost to a crash or a kill.
// False when any of the three files could not be written.
bool WriteConfig(const ProgramConfig& config, const ProgramPaths& paths);

// Exit: releases DiskBios, then WriteConfig.
bool SaveConfig(const ProgramConfig& config, const ProgramPaths& paths);

// The browser's preview button caption for the "Preview" setting.
const char* PreviewButtonCaption(bool previewOn);
