#include "session/state_files.h"

#include "base/whole_file.h"
#include "core/save_state.h"

FileResult SaveState(const std::string& fileName) { return WriteFileSafely(fileName, SerializeState()); }

StateFileLoad LoadState(const std::string& fileName, std::string* reason) {
  const FileContents file = ReadFileContents(fileName, LargestStateSize());
  if (file.state == FileState::kAbsent) return StateFileLoad::kAbsent;
  if (file.Unreadable()) {
    if (reason != nullptr) *reason = file.reason;
    return StateFileLoad::kUnreadable;
  }
  if (IsStateOfAnotherGame(file.bytes)) return StateFileLoad::kOtherGame;
  return RestoreState(file.bytes) ? StateFileLoad::kLoaded : StateFileLoad::kUnusable;
}
