#include "support/ines_image.h"

#include <cstdlib>
#include <fstream>
#include <random>

std::vector<std::uint8_t> MakeInesImage(const InesLayout& shape) {
  std::vector<std::uint8_t> image = {'N', 'E', 'S', 0x1A, shape.prgBanks16K, shape.chrBanks8K, shape.flags6, shape.flags7,
                                     shape.byte8, shape.byte9, 0, 0, 0, 0, 0, 0};
  if (shape.trainer) {
    image[6] |= 0x04;
    for (int i = 0; i < 512; ++i) image.push_back(static_cast<std::uint8_t>(0xA0 + (i & 0x0F)));
  }
  const std::size_t prgStart = image.size();
  image.resize(prgStart + shape.prgBanks16K * 16384u, 0xEA);
  for (std::size_t bank = 0; bank < shape.prgBanks16K * 2u; ++bank) image[prgStart + bank * 0x2000] = static_cast<std::uint8_t>(bank);
  if (shape.prgBanks16K > 0) {
    const std::size_t vectors = image.size() - 6;
    image[vectors + 2] = 0x00;  // reset vector 0x8000
    image[vectors + 3] = 0x80;
  }
  const std::size_t chrStart = image.size();
  image.resize(chrStart + shape.chrBanks8K * 8192u);
  for (std::size_t bank = 0; bank < shape.chrBanks8K * 8u; ++bank) image[chrStart + bank * 0x400] = static_cast<std::uint8_t>(bank);
  return image;
}

std::vector<std::uint8_t> MakeDiskImage(std::uint8_t sides, std::size_t dataBytes) {
  std::vector<std::uint8_t> image = {'F', 'D', 'S', 0x1A, sides, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  image.resize(16 + dataBytes, 0x5A);
  return image;
}

TempDir::TempDir() {
  std::random_device seed;
  path_ = std::filesystem::temp_directory_path() / ("qarnel-test-" + std::to_string(seed()));
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string TempDir::Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
  const std::filesystem::path file = path_ / name;
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return file.string();
}

std::filesystem::path TestRomsDir() {
  const char* override = std::getenv("QARNEL_TESTROMS");
  std::filesystem::path dir = override != nullptr ? override : QARNEL_TESTROMS_DIR;
  return std::filesystem::is_directory(dir) ? dir : std::filesystem::path();
}
