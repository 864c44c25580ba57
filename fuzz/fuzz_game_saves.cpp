// ".sav" battery files and ".sad" disk-change files: whatever they hold,
// power-on takes what fits, and what is written back reads back the same.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "base/whole_file.h"
#include "core/cartridge.h"
#include "fuzz_console.h"
#include "session/game_saves.h"
#include "session/power_on.h"
#include "support/mapper_exerciser.h"

namespace {

struct SaveKind {
  const char* image;
  const char* saveFile;
  std::uint32_t crc;  // 0: the image's own
};
// Battery RAM (MMC1), serial memory (mapper 16), the sound chip's RAM
// (mapper 19, known by CRC) and a disk game's changes.
constexpr SaveKind kKinds[] = {
    {"mmc1.nes", "mmc1.sav", 0},
    {"bandai.nes", "bandai.sav", 0},
    {"namco.nes", "namco.sav", 0x10C8F2FA},
    {"disk.fds", "disk.sad", 0},
};

// Loads the game and powers it on, which applies its save file.
void Start(GameSession& session, const SaveKind& kind) {
  if (!LoadGame(session, ScratchDirectory() + kind.image)) std::abort();
  if (kind.crc != 0) Cart.ImageCrc = kind.crc;
  PowerOn(session);
}

std::vector<std::uint8_t> WriteAndRead(GameSession& session, const SaveKind& kind) {
  const std::string path = ScratchDirectory() + kind.saveFile;
  std::filesystem::remove(path);
  if (!WriteGameSaves(session)) {
    std::fprintf(stderr, "the save could not be written\n");
    std::abort();
  }
  return ReadWholeFile(path).value_or(Bytes{});
}

void Fail(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  PrepareHeadlessRun();
  const std::vector<std::uint8_t> images[] = {MakeExerciserImage(1, 2, 1), MakeExerciserImage(16, 2, 1),
                                              MakeExerciserImage(19, 2, 1), MakeExerciserDisk(2)};
  for (std::size_t i = 0; i < std::size(kKinds); ++i) WriteScratchFile(kKinds[i].image, images[i].data(), images[i].size());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const SaveKind& kind = kKinds[data[0] % std::size(kKinds)];
  WriteScratchFile(kind.saveFile, data + 1, size - 1);

  GameSession session;
  session.SaveDir = ScratchDirectory();
  Start(session, kind);
  const std::vector<std::uint8_t> first = WriteAndRead(session, kind);
  if (Cart.MapperNumber != 20) {
    // A battery save holds the file's bytes where they fit.
    const std::size_t kept = std::min(first.size(), size - 1);
    if (first.empty() || std::memcmp(first.data(), data + 1, kept) != 0) Fail("power-on lost bytes of the battery file");
  }
  FreeGame(session);

  // What was written is what the next start reads.
  Start(session, kind);
  if (WriteAndRead(session, kind) != first) Fail("a written save reads back differently");
  FuzzedDataProvider pads(data, std::min<std::size_t>(size, 16));
  RunFrames(session, 2, pads);
  if (!WriteGameSaves(session)) Fail("the save could not be written after running");
  FreeGame(session);
  return 0;
}
