#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "base/whole_file.h"

constexpr std::size_t kDiskBiosSize = 8192;

// The disk system BIOS, read at start-up; empty when none was found.
extern std::vector<std::uint8_t> DiskBios;

// Reads the first 8192 bytes of the BIOS file into DiskBios; a missing,
// unreadable or shorter file leaves it empty. kRead only when DiskBios was
// set; a short file is kUnreadable with its reason.
FileStatus LoadDiskBios(const std::string& path);
