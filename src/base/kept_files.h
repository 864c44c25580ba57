#pragma once
// Files that were there but could not be read during this run. What they
// hold is unknown, so nothing of this program writes over them or deletes
// them until it ends: a save the user cannot read today (permissions, a
// failing disk) is still there once the cause is mended.
#include <string>

// Called by the readers when an existing file cannot be read.
void KeepUnreadableFile(const std::string& path);

// True for a path (as given, or as spelled differently with "." or "//")
// that a reader found unreadable in this run.
bool IsKeptFile(const std::string& path);
