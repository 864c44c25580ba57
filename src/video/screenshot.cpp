#include "video/screenshot.h"

#include <filesystem>
#include <memory>

#include "core/console_memory.h"
#include "video/colour_tables.h"
#include "video/gd_library.h"
#include "video/palettes.h"

namespace {

struct ImageDestroyer {
  const GdLibrary* gd;
  void operator()(gdImage* image) const { gd->imageDestroy(image); }
};
struct GdFree {
  const GdLibrary* gd;
  void operator()(void* bytes) const { gd->free(bytes); }
};

// Image palette index of each used colour number; equal RGB values share
// one entry.
struct ImagePalette {
  int indexOf[kPaletteColours] = {};
  PaletteEntry colours[kPaletteColours];
  int size = 0;
};

ImagePalette BuildImagePalette(const bool (&used)[kPaletteColours], const Palette& palette) {
  ImagePalette result;
  for (std::uint32_t n = 0; n < kPaletteColours; ++n) {
    if (!used[n]) continue;
    const PaletteEntry rgb{palette[n].red, palette[n].green, palette[n].blue, 0};
    int index = 0;
    while (index < result.size && !(result.colours[index] == rgb)) ++index;
    if (index == result.size) result.colours[result.size++] = rgb;
    result.indexOf[n] = index;
  }
  return result;
}

}  // namespace

FileResult SaveScreen(const std::string& fileName, std::uint32_t width, std::uint32_t height,
                      std::uint32_t paletteNumber) {
  if (FrameBuffer == nullptr) return FileFailure("no picture");
  if (width == 0 || width > kScreenshotWidth || height == 0 || height > kFrameBufferHeight) {
    return FileFailure("no such picture size");
  }
  const std::uint32_t firstLine = (kFrameBufferHeight - height) / 2;
  auto pixelAt = [&](std::uint32_t x, std::uint32_t y) {
    return PixelColourNumber(FrameBuffer[(firstLine + y) * kFrameBufferWidth + kFrameBufferLeftMargin + x]);
  };

  bool used[kPaletteColours] = {};
  for (std::uint32_t y = 0; y < height; ++y) {
    for (std::uint32_t x = 0; x < width; ++x) used[pixelAt(x, y)] = true;
  }
  const ImagePalette imagePalette = BuildImagePalette(used, SelectedPalette(paletteNumber));

  std::string reason;
  const GdLibrary* gd = LoadGdLibrary(reason);
  if (gd == nullptr) return FileFailure(reason);
  std::unique_ptr<gdImage, ImageDestroyer> image(gd->imageCreate(static_cast<int>(width), static_cast<int>(height)),
                                                 ImageDestroyer{gd});
  if (!image) return FileFailure("out of memory");
  for (int i = 0; i < imagePalette.size; ++i) {
    const PaletteEntry& c = imagePalette.colours[i];
    gd->colorAllocate(image.get(), c.red, c.green, c.blue);
  }
  for (std::uint32_t y = 0; y < height; ++y) {
    for (std::uint32_t x = 0; x < width; ++x) {
      gd->setPixel(image.get(), static_cast<int>(x), static_cast<int>(y), imagePalette.indexOf[pixelAt(x, y)]);
    }
  }

  int size = 0;
  const std::unique_ptr<void, GdFree> png(gd->pngPtr(image.get(), &size), GdFree{gd});
  if (!png || size <= 0) return FileFailure("the picture could not be made into a PNG");
  return WriteFileSafely(fileName, static_cast<const std::uint8_t*>(png.get()), static_cast<std::size_t>(size));
}

std::string FreeScreenshotName(const std::string& directory, const std::string& baseName) {
  std::string candidate = directory + baseName + ".png";
  for (unsigned k = 1; std::filesystem::exists(candidate); ++k) {
    candidate = directory + baseName + "_" + std::to_string(k) + ".png";
  }
  return candidate;
}
