#pragma once
// The disk system BIOS file ("disksys.rom").
#include <string>

#include "base/whole_file.h"

// Reads the first 8192 bytes of the BIOS file into DiskBios; a missing,
// unreadable or shorter file leaves it empty. kRead only when DiskBios was
// set; a short file is kUnreadable with its reason.
FileStatus LoadDiskBios(const std::string& path);
