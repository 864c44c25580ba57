#pragma once
// Builds iNES, disk and NSF images in memory and writes them to a temporary
// directory, so tests load real files through LoadGame.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct InesLayout {
  std::uint8_t prgBanks16K = 1;
  std::uint8_t chrBanks8K = 1;
  std::uint8_t flags6 = 0;
  std::uint8_t flags7 = 0;
  std::uint8_t byte8 = 0;  // NES 2.0 headers: mapper bits 8-11, submapper
  std::uint8_t byte9 = 0;  // NES 2.0 headers: PRG and CHR size high nibbles
  bool trainer = false;
};

// Header + optional trainer + PRG + CHR. Each PRG byte holds its 8 KB bank
// number in the first byte of the bank, so bank switches can be observed;
// reset vector 0x8000 (in the last bank).
std::vector<std::uint8_t> MakeInesImage(const InesLayout& shape);

std::vector<std::uint8_t> MakeDiskImage(std::uint8_t sides, std::size_t dataBytes);

// A fresh directory under the test temp dir, removed at destruction.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::string Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const;

 private:
  std::filesystem::path path_;
};

// The folder of public test programs, or empty when it is not there.
std::filesystem::path TestRomsDir();
