// Mapper 243: an index register at 0x4100 and a data register at 0x4101;
// the CHR bank is assembled from three of the indexed fields.
#include <array>

#include "mappers/mapper_framework.h"
#include "mappers/mapper_registry.h"
#include "mappers/register_block.h"

namespace {

// The state block: the index and the three CHR fields.
enum : int { kIndex, kChrBit3, kChrBit0, kChrBits12, kBlockSize };
std::array<std::uint8_t, kBlockSize> sachenRegisters;

void MapChr() {
  SetChr8K(8 * sachenRegisters[kChrBit3] + 2 * sachenRegisters[kChrBits12] + sachenRegisters[kChrBit0]);
}

void WriteData(std::uint8_t value) {
  switch (sachenRegisters[kIndex] & 7) {
    case 2: sachenRegisters[kChrBit3] = value & 1; MapChr(); break;
    case 4: sachenRegisters[kChrBit0] = value & 1; MapChr(); break;
    case 5: SetPrg32K(value & 1); break;
    case 6: sachenRegisters[kChrBits12] = value & 3; MapChr(); break;
    default: break;
  }
}

// Reached from 0x4018-0x4FFF and from the cartridge window. Every write
// selects single-low name tables; the registers repeat wherever address
// bit 8 is set, bit 0 telling index from data.
void WriteSachen(std::uint16_t address, std::uint8_t value) {
  SetMirrorSingleLow();
  if (!(address & 0x100)) return;
  if (address & 1) {
    WriteData(value);
  } else {
    sachenRegisters[kIndex] = value;
  }
}

}  // namespace

void SetupMapperSachen74ls374() {
  InstallRegisterBlock<sachenRegisters>();
  MapDefaultChr();
  MapperIoWrite = WriteSachen;
  InstallCartridgeWriteHandler(WriteSachen);
}
