// Every mapper on every cartridge shape: the exerciser program (random
// writes all over the cartridge space) on an image whose mapper, PRG and
// CHR sizes and header flags come from the input, with pad input from the
// rest of it; the state it ends in must save and restore.
//   byte 0: registry row; 1: PRG 16 KB banks (1-64); 2: CHR 8 KB banks
//   (0-64, 0 = pattern RAM); 3: header byte 6 low nibble (mirroring,
//   battery, trainer, four-screen); then pad bytes.
#include <algorithm>

#include "fuzz_console.h"
#include "fuzz_state_input.h"
#include "mappers/mapper_registry.h"
#include "session/power_on.h"
#include "support/mapper_exerciser.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  PrepareHeadlessRun();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  int count = 0;
  const MapperEntry* entries = MapperEntries(&count);
  const std::uint32_t mapper = entries[data[0] % count].number;
  const auto prgBanks = static_cast<std::uint8_t>(1 + data[1] % 64);
  const auto chrBanks = static_cast<std::uint8_t>(data[2] % 65);
  std::vector<std::uint8_t> image = mapper == 20 ? MakeExerciserDisk(1 + data[1] % 4) : MakeExerciserImage(mapper, prgBanks, chrBanks);
  if (mapper != 20) {
    image[6] = static_cast<std::uint8_t>((image[6] & 0xF0) | (data[3] & 0x0F));
    // A trainer flag moves everything after the header by 512 bytes.
    if (data[3] & 0x04) image.insert(image.begin() + 16, 512, 0x60);
  }

  GameSession session;
  session.UsesSaveFiles = false;
  if (LoadGame(session, WriteScratchFile(mapper == 20 ? "cart.fds" : "cart.nes", image.data(), image.size()))) {
    PowerOn(session);
    FuzzedDataProvider pads(data + 4, size - 4);
    RunFrames(session, 1 + static_cast<int>(std::min<std::size_t>(size - 4, 64) / 8), pads);
    CheckStateRoundTrip();
  }
  FreeGame(session);
  return 0;
}
