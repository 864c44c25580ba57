#include "session/disk_bios_file.h"

#include "mappers/disk_bios.h"

FileStatus LoadDiskBios(const std::string& path) {
  DiskBios.clear();
  FileContents file = ReadFileContents(path);
  if (file.state != FileState::kRead) return file;
  // A short BIOS would leave the vectors missing.
  if (file.bytes.size() < kDiskBiosSize) return {FileState::kUnreadable, "shorter than 8192 bytes"};
  file.bytes.resize(kDiskBiosSize);
  DiskBios = std::move(file.bytes);
  return {FileState::kRead, {}};
}
