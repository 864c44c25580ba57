#pragma once
// Save-state files: the console's state as its bytes (core/save_state.h),
// written and read back whole.
#include <string>

#include "base/safe_write.h"

// Writes safely (base/safe_write.h), so a failed write never destroys an
// earlier state.
FileResult SaveState(const std::string& fileName);

enum class StateFileLoad { kLoaded, kAbsent, kUnreadable, kOtherGame, kUnusable };
// Loads a state file; anything but kLoaded changes nothing. For
// kUnreadable, *reason (when given) says why.
StateFileLoad LoadState(const std::string& fileName, std::string* reason = nullptr);
