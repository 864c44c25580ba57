#pragma once
// What the main window hands the play window before showing it: every
// setting of the configuration the game needs.
#include <string>

#include "config/config_settings.h"

class TfmPlay;

void ConfigurePlayWindow(TfmPlay& play, const ProgramConfig& config, const std::string& gamePath);
