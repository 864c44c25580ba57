#include "mappers/disk_bios.h"

std::vector<std::uint8_t> DiskBios;
