#include "session/debug_digest.h"

#include <zlib.h>

#include <cstdio>
#include <cstdint>
#include <filesystem>

#include "core/console_memory.h"

namespace {

constexpr std::uint32_t kFramesPerDigest = 6;
constexpr std::size_t kRamBytesShown = 64;

std::string digestFile;
std::uint32_t presentedFrames = 0;

}  // namespace

void SetDebugDigestFile(std::string path) {
  digestFile = std::move(path);
  presentedFrames = 0;
}

void WriteDebugDigest() {
  if (digestFile.empty() || CpuMemory == nullptr || FrameBuffer == nullptr) return;
  if (++presentedFrames % kFramesPerDigest != 0) return;
  std::string text = "frames " + std::to_string(presentedFrames) + "\nram ";
  char hex[3];
  for (std::size_t i = 0; i < kRamBytesShown; ++i) {
    std::snprintf(hex, sizeof hex, "%02x", CpuMemory[i]);
    text += hex;
  }
  const uLong crc = crc32(crc32(0L, Z_NULL, 0), FrameBuffer, static_cast<uInt>(kFrameBufferSize));
  text += "\nframe_crc " + std::to_string(crc) + "\n";
  // Written aside and renamed, so a reader never sees half a digest.
  const std::string temporary = digestFile + ".tmp";
  std::FILE* file = std::fopen(temporary.c_str(), "wb");
  if (file == nullptr) return;
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  if (std::fclose(file) == 0 && written) {
    std::error_code ignored;  // a debugging aid: a failed write is simply retried a few frames later
    std::filesystem::rename(temporary, digestFile, ignored);
  }
}
