#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

constexpr std::size_t kDiskBiosSize = 8192;

// The disk system BIOS, read at start-up (session/disk_bios_file.h); empty
// when none was found.
extern std::vector<std::uint8_t> DiskBios;
