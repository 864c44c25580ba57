/*
 * Loads and stores a user palette as raw RGB bytes, passing read status and write results back to
 * the caller.
 */
#include "config/user_palette_file.h"

#include <algorithm>

FileStatus ReadUserPaletteFile(const std::string& path, PaletteRgb& rgb) {
  const FileContents file = ReadFileContents(path);
  if (file.state != FileState::kRead) return file;
  // Only whole entries are copied: a 100-byte file copies 99 bytes (33 entries), and bytes past
  // 192 are ignored.
  const std::size_t whole = std::min(file.bytes.size(), rgb.size()) / 3 * 3;
  std::copy_n(file.bytes.begin(), whole, rgb.begin());
  return file;
}

FileResult WriteUserPaletteFile(const std::string& path, const PaletteRgb& rgb) {
  return WriteFileSafely(path, rgb.data(), rgb.size());
}
