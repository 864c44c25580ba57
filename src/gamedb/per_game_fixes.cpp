#include "gamedb/per_game_fixes.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "core/cartridge.h"
#include "mappers/mapper16_eeprom.h"

namespace {

struct KeyValue {
  std::uint32_t key;  // an image CRC or a mapper number
  std::uint32_t value;
};

// Games that read the picture processor's status with their own timing.
constexpr KeyValue kVBlankModeByCrc[] = {
    {0xBF4F4BA6, 3}, {0x06144B4A, 2}, {0x894EFDBC, 2}, {0xDB05106E, 2}, {0xABBF7217, 1}, {0xDC33AED8, 1},
    {0x29449BA9, 1}, {0x067BD24C, 1}, {0x1028FC27, 1}, {0x50DA4867, 1}, {0x7980C4F7, 1},
};

// Whole boards that need a timing mode; these win over the CRC list.
constexpr KeyValue kVBlankModeByMapper[] = {
    {34, 2}, {77, 2}, {225, 1}, {226, 1}, {227, 1}, {255, 1},
};

// Which serial-memory chip a mapper-16 cartridge carries (0 when not listed).
constexpr KeyValue kMapper16EepromTypes[] = {
    {0xB049A8C4, 1},
    {0xDCB972CE, 2},
    {0xE170404C, 2},
    {0x183859D2, 2},
};

// One image whose byte at this data offset must read 0xFE.
constexpr std::uint32_t kPatchedImageCrc = 0xAAF49344;
constexpr std::size_t kPatchOffset = 0x1FFF9;
constexpr std::uint8_t kPatchValue = 0xFE;

template <std::size_t N>
bool FindValue(const KeyValue (&table)[N], std::uint32_t key, std::uint32_t* value) {
  const auto row = std::find_if(std::begin(table), std::end(table), [key](const KeyValue& r) { return r.key == key; });
  if (row == std::end(table)) return false;
  *value = row->value;
  return true;
}

}  // namespace

void ApplyPerGameFixes() {
  Cart.VBlankMode = 0;

  if (Cart.MapperNumber == 16) {
    Cart.HasBattery = 1;
    std::memset(Mapper16Eeprom, 0, sizeof Mapper16Eeprom);
    Mapper16EepromType = 0;
    FindValue(kMapper16EepromTypes, Cart.ImageCrc, &Mapper16EepromType);
  }

  if (Cart.ImageCrc == kPatchedImageCrc && CurrentImage.data.size() > kPatchOffset) {
    CurrentImage.data[kPatchOffset] = kPatchValue;
  }

  FindValue(kVBlankModeByCrc, Cart.ImageCrc, &Cart.VBlankMode);
  FindValue(kVBlankModeByMapper, Cart.MapperNumber, &Cart.VBlankMode);
}
