#include "session/debug_digest.h"

#include <zlib.h>

#include <cstdint>
#include <cstdio>

#include "base/safe_write.h"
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
  // Written safely, so a reader never sees half a digest. A debugging aid:
  // a failed write is simply tried again a few frames later.
  WriteFileSafely(digestFile, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}
