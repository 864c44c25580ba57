// ".pal" files and the user palette files: any length, any bytes; a
// palette read must write back as the same records.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>

#include "base/whole_file.h"
#include "config/user_palette_file.h"
#include "fuzz_console.h"
#include "video/palette_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = WriteScratchFile("colours.pal", data, size);
  PaletteRgb rgb{};
  ReadUserPaletteFile(path, rgb);

  const std::uint32_t palette = size % 2;  // user palette 0 or 1
  if (LoadPaletteFile(path, palette).state != FileState::kRead) return 0;
  const std::string saved = ScratchDirectory() + "saved.pal";
  if (!SavePaletteFile(saved, palette)) std::abort();
  const Bytes written = ReadWholeFile(saved).value_or(Bytes{});
  const std::size_t compared = std::min(size, kPaletteFileSize);
  if (written.size() != kPaletteFileSize || std::memcmp(written.data(), data, compared) != 0) {
    std::fprintf(stderr, "a palette read from a file writes back differently\n");
    std::abort();
  }
  return 0;
}
