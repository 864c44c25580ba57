#pragma once
// Screenshots: the visible picture of FrameBuffer as an indexed-colour PNG
// whose palette holds only the colours the picture uses.
#include <cstdint>
#include <string>

#include "base/safe_write.h"

constexpr std::uint32_t kScreenshotWidth = 256;
constexpr std::uint32_t kScreenshotShortHeight = 224;  // frame-buffer lines 8-231
constexpr std::uint32_t kScreenshotFullHeight = 240;

// Writes the PNG, safely. A picture shorter than 240 lines is taken from
// the middle of the frame buffer. On failure (size out of range, no frame
// buffer, file not writable) nothing is written and the reason returned.
FileResult SaveScreen(const std::string& fileName, std::uint32_t width, std::uint32_t height,
                      std::uint32_t paletteNumber);

// directory + baseName + ".png", or, when that file exists, the first of
// directory + baseName + "_" + k + ".png" (k = 1, 2, ...) that does not.
std::string FreeScreenshotName(const std::string& directory, const std::string& baseName);
