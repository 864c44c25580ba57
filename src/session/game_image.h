#pragma once
// Reading a game file into the cartridge (core/cartridge.h): the image
// type from its magic, the header, the image CRC.
#include <cstdint>
#include <string>

#include "core/cartridge.h"

constexpr std::size_t kInesHeaderSize = 16;
constexpr std::size_t kNsfHeaderSize = 128;
constexpr std::size_t kTrainerSize = 512;
// Larger than any image can be (255 sides of a disk are under 17 MB).
constexpr std::size_t kMaxImageFileSize = 64u << 20;

// The raw 128-byte header of the last NSF file read.
extern std::uint8_t NsfHeaderBytes[kNsfHeaderSize];

// Reads the file into CurrentImage and sets CurrentGameType, Cart and
// Cart.ImageCrc. CurrentGameType 0 signals failure.
void LoadImageFile(const std::string& path);
void ReleaseImageFile();

// One line saying why the last LoadImageFile or LoadGame failed (empty
// after a success). The core shows no message itself; the runner and the
// windows decide whether to.
const std::string& LastLoadError();
void SetLoadError(std::string text);
