#include "video/palette_file.h"

#include <algorithm>

#include "video/palettes.h"

FileStatus LoadPaletteFile(const std::string& path, std::uint32_t paletteNumber) {
  if (!IsUserPalette(paletteNumber)) return {FileState::kUnreadable, "only the user palettes can be loaded"};
  const FileContents file = ReadFileContents(path);
  if (file.state != FileState::kRead) return file;
  Palette& palette = Palettes[paletteNumber];
  const std::size_t got = std::min(file.bytes.size(), kPaletteFileSize);
  for (std::size_t i = 0; i < got; ++i) {
    PaletteEntry& entry = palette[i / 3];
    std::uint8_t* component[3] = {&entry.red, &entry.green, &entry.blue};
    *component[i % 3] = file.bytes[i];
  }
  return file;
}

FileResult SavePaletteFile(const std::string& path, std::uint32_t paletteNumber) {
  std::uint8_t records[kPaletteFileSize];
  const Palette& palette = SelectedPalette(paletteNumber);
  for (std::uint32_t n = 0; n < kPaletteColours; ++n) {
    records[n * 3] = palette[n].red;
    records[n * 3 + 1] = palette[n].green;
    records[n * 3 + 2] = palette[n].blue;
  }
  return WriteFileSafely(path, records, sizeof records);
}
