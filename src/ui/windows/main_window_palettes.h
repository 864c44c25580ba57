#pragma once
// The two user palettes between the configuration (file bytes) and the
// palette table the display reads.
#include "config/config_settings.h"

void CopyUserPalettesTo(ProgramConfig& config);
void UseUserPalettesOf(const ProgramConfig& config);
