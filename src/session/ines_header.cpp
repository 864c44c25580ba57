#include "session/ines_header.h"

#include "session/game_image.h"

namespace {

constexpr std::uint32_t kPrgUnit = 16384;
constexpr std::uint32_t kChrUnit = 8192;

// An NES 2.0 ROM size: a 12-bit count of `unit` bytes (byte 9's nibble
// above the low byte), or, when that nibble is 0xF, the exponent form
// 2^E x (2M + 1) bytes from the low byte EEEEEEMM. Anything past the
// largest image file comes back as more than that, never wrapped.
std::uint64_t Nes20RomSize(std::uint8_t low, std::uint8_t highNibble, std::uint32_t unit) {
  if (highNibble != 0x0F) return ((std::uint64_t{highNibble} << 8) | low) * unit;
  const unsigned exponent = low >> 2;
  if (exponent > 32) return kMaxImageFileSize + 1u;
  return (std::uint64_t{1} << exponent) * ((low & 3u) * 2 + 1);
}

std::uint32_t BanksOf(std::uint64_t size, std::uint32_t unit) {
  return static_cast<std::uint32_t>((size + unit - 1) / unit);
}

// The classic mapper number from header bytes 6 and 7: 256-258 through
// byte 7's low nibble; any other value above 258 falls back to byte 6's
// nibble, with byte 7's high nibble only when its low nibble is 0 (a
// non-zero low nibble marks byte 7 as garbage).
std::uint32_t DecodeMapperNumber(std::uint8_t flags6, std::uint8_t flags7) {
  const std::uint32_t composite = (flags6 >> 4) | (flags7 & 0xF0u) | ((flags7 & 0x0Fu) << 8);
  if (composite <= 258) return composite;
  std::uint32_t mapper = flags6 >> 4;
  if ((flags7 & 0x0F) == 0) mapper += flags7 & 0xF0u;
  return mapper;
}

bool IsNes20Header(const std::uint8_t* header) { return (header[7] & 0x0C) == 0x08; }

}  // namespace

bool DecodeInesHeader(const std::uint8_t* header, CartInfo& cart, std::string& error) {
  cart = CartInfo{};
  cart.Mirroring = (header[6] & 0x01) ? kMirrorVertical : kMirrorHorizontal;
  cart.HasBattery = (header[6] >> 1) & 1;
  cart.HasTrainer = (header[6] >> 2) & 1;
  cart.FourScreen = (header[6] >> 3) & 1;
  std::uint64_t prgSize = std::uint64_t{header[4]} * kPrgUnit;
  std::uint64_t chrSize = std::uint64_t{header[5]} * kChrUnit;
  if (IsNes20Header(header)) {
    cart.Nes20Numbering = 1;
    cart.MapperNumber = (header[6] >> 4) | (header[7] & 0xF0u) | ((header[8] & 0x0Fu) << 8);
    prgSize = Nes20RomSize(header[4], header[9] & 0x0F, kPrgUnit);
    chrSize = Nes20RomSize(header[5], header[9] >> 4, kChrUnit);
  } else {
    cart.MapperNumber = DecodeMapperNumber(header[6], header[7]);
  }
  if (prgSize > kMaxImageFileSize || chrSize > kMaxImageFileSize) {
    error = "the header gives more " + std::string(prgSize > kMaxImageFileSize ? "PRG" : "CHR") +
            " ROM than any image can hold";
    return false;
  }
  cart.PrgRomSize = static_cast<std::uint32_t>(prgSize);
  cart.ChrRomSize = static_cast<std::uint32_t>(chrSize);
  cart.PrgRomBanks16K = BanksOf(prgSize, kPrgUnit);
  cart.ChrRomBanks8K = BanksOf(chrSize, kChrUnit);
  // This board always carries 2 MB of pattern memory.
  if (cart.MapperNumber == 251) {
    cart.ChrRomBanks8K = 256;
    cart.ChrRomSize = cart.ChrRomBanks8K * kChrUnit;
  }
  return true;
}
