// Mapper 112: select at 0x8000, data at 0xA000, name tables at 0xE000. The
// MMC3's bank registers under other numbers, always laid out in mode 0
// (R6, R7, then the last 16 KB; R0, R1 as 2 KB at 0x0000, R2-R5 at
// 0x1000); no scanline counter.
#include "mappers/mapper_framework.h"
#include "mappers/mapper_registry.h"
#include "mappers/mirroring_choice.h"
#include "mappers/mmc3_banks.h"
#include "mappers/mmc3_state.h"

namespace {

// Register selected -> MMC3 register: 0, 1 the 8 KB PRG banks; 2, 3 the
// 2 KB CHR banks; 4-7 the 1 KB CHR banks.
constexpr int kMmc3Register[8] = {6, 7, 0, 1, 2, 3, 4, 5};

void WriteNtdec(std::uint16_t address, std::uint8_t value) {
  switch (address & 0xE000) {
    case 0x8000:
      Mmc3.select = value;
      break;
    case 0xA000:
      Mmc3StoreBankRegister(kMmc3Register[Mmc3.select & 7], value);
      Mmc3UpdatePrg(0);
      Mmc3UpdateChr(0);
      break;
    case 0xE000:
      SetMirrorHorizontalOrVertical(value & 1);
      break;
    default:
      break;
  }
}

}  // namespace

void SetupMapperNtdec() {
  // Registers start at zero; the default layout stays until the first
  // data write lays out all of them.
  Mmc3Board = kPlainMmc3Wiring;
  Mmc3 = Mmc3Registers{};
  InstallMmc3BanksState();
  MapDefaultChr();
  InstallCartridgeWriteHandler(WriteNtdec);
}
