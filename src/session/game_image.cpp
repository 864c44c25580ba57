#include "session/game_image.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <memory>

#include "base/image_crc.h"
#include "base/whole_file.h"
#include "session/ines_header.h"

std::uint8_t NsfHeaderBytes[kNsfHeaderSize];

namespace {

std::string loadError;

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

void ClearDatabaseFields() {
  Cart.RomIdAll = Cart.RomIdMapper = Cart.VBlankMode = Cart.CycleMode = 0;
  Cart.Ano1 = Cart.Ano2 = Cart.Ano3 = Cart.Ano4 = 0;
}

// Reads everything from offset `start` to the end of the file into the image.
// A file far beyond the largest image (a video renamed, a disk dump) is
// refused before anything is allocated for it.
bool ReadBody(std::FILE* file, long start, const std::string& path, const char* kind) {
  if (std::fseek(file, 0, SEEK_END) != 0) return false;
  const long length = std::ftell(file);
  if (length > static_cast<long>(kMaxImageFileSize)) {
    loadError = path + ": too large for " + kind + " (" + std::to_string(length) + " bytes)";
    return false;
  }
  if (length < start || std::fseek(file, start, SEEK_SET) != 0) return false;
  CurrentImage.data.resize(static_cast<std::size_t>(length - start));
  if (!CurrentImage.data.empty() &&
      std::fread(CurrentImage.data.data(), 1, CurrentImage.data.size(), file) != CurrentImage.data.size()) {
    CurrentImage.data.clear();
    return false;
  }
  CurrentImage.size = static_cast<std::uint32_t>(CurrentImage.data.size());
  return true;
}

}  // namespace

const std::string& LastLoadError() { return loadError; }
void SetLoadError(std::string text) { loadError = std::move(text); }

void LoadImageFile(const std::string& path) {
  if (CurrentImage.size != 0 && CurrentImage.path == path) return;

  ReleaseImageFile();
  CurrentImage.path = path;
  CurrentGameType = kGameNone;
  Cart.ImageCrc = 0;
  loadError.clear();

  // A FIFO or device named like a game is refused, never waited on.
  const OpenedFile opened = OpenRegularFile(path);
  FileHandle file(opened.state == FileState::kRead ? ::fdopen(opened.fd, "rb") : nullptr);
  if (!file) {
    std::string reason = opened.state == FileState::kAbsent ? std::strerror(ENOENT) : opened.reason;
    if (opened.state == FileState::kRead) {
      reason = std::strerror(errno);
      ::close(opened.fd);
    }
    loadError = "cannot open " + path + ": " + reason;
    return;
  }
  std::uint8_t header[kNsfHeaderSize] = {};
  const std::size_t got = std::fread(header, 1, sizeof header, file.get());

  if (got >= 4 && std::memcmp(header, "NES\x1A", 4) == 0) {
    if (got < kInesHeaderSize || !ReadBody(file.get(), kInesHeaderSize, path, "an iNES image")) {
      if (loadError.empty()) loadError = path + ": truncated iNES header";
      return;
    }
    std::string why;
    if (!DecodeInesHeader(header, Cart, why)) {
      loadError = path + ": " + why;
      ReleaseImageFile();
      return;
    }
    CurrentGameType = kGameInes;
  } else if (got >= 4 && std::memcmp(header, "FDS\x1A", 4) == 0) {
    if (got < kInesHeaderSize || !ReadBody(file.get(), kInesHeaderSize, path, "a disk image")) {
      if (loadError.empty()) loadError = path + ": truncated disk image header";
      return;
    }
    Cart = CartInfo{};
    Cart.DiskSides = Cart.PrgRomBanks16K = header[4];
    Cart.Mirroring = kMirrorHorizontal;
    Cart.MapperNumber = 20;
    CurrentGameType = kGameDisk;
  } else if (got >= 5 && std::memcmp(header, "NESM\x1A", 5) == 0) {
    if (got < kNsfHeaderSize || !ReadBody(file.get(), kNsfHeaderSize, path, "an NSF file")) {
      if (loadError.empty()) loadError = path + ": truncated NSF header";
      return;
    }
    std::memcpy(NsfHeaderBytes, header, kNsfHeaderSize);
    CurrentGameType = kGameNsf;
    return;  // NSF files carry CRC 0
  } else {
    loadError = path + ": unknown file format (not an iNES, disk or NSF image)";
    return;
  }
  ClearDatabaseFields();
  Cart.ImageCrc = ComputeImageCrc(CurrentImage.data.data(), CurrentImage.data.size());
}

void ReleaseImageFile() {
  if (CurrentImage.size == 0 && CurrentImage.data.empty()) return;
  CurrentImage.data.clear();
  CurrentImage.data.shrink_to_fit();
  CurrentImage.size = 0;
}
