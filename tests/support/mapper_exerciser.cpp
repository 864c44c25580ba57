#include "support/mapper_exerciser.h"

#include <algorithm>
#include <cstring>

namespace {

// 0xFF00 (the bank's last 256 bytes): copy the RAM program to 0x0300 and
// jump there.
constexpr std::uint8_t kResetCode[] = {
    0x78,              // SEI
    0xD8,              // CLD
    0xA2, 0xFF,        // LDX #$FF
    0x9A,              // TXS
    0xA2, 0xD0,        // LDX #$D0
    0xBD, 0x1F, 0xFF,  // copy: LDA $FF1F,X
    0x9D, 0xFF, 0x02,  //       STA $02FF,X
    0xCA,              //       DEX
    0xD0, 0xF7,        //       BNE copy
    0x4C, 0x00, 0x03,  // JMP $0300
};
constexpr std::size_t kRamProgramOffset = 0x1F20;  // 0xFF20, copied to 0x0300

// Zero page: $00/$01 random state, $02/$03 main pointer, $04/$05 IRQ pointer.
constexpr std::uint8_t kRamProgram[] = {
    // 0300: start
    0xA9, 0xA5, 0x85, 0x00, 0x85, 0x01,  // LDA #$A5; STA $00; STA $01
    0xA9, 0x80, 0x8D, 0x00, 0x20,        // LDA #$80; STA $2000 (NMI on)
    0xA9, 0x1E, 0x8D, 0x01, 0x20,        // LDA #$1E; STA $2001 (rendering on)
    0x58,                                // CLI
    // 0311: loop - one random write at 0x2000-0xFFFF, one random read
    0x20, 0x40, 0x03, 0x85, 0x02,  // JSR rand; STA $02
    0x20, 0x40, 0x03,              // JSR rand
    0xC9, 0x20, 0xB0, 0x02,        // CMP #$20; BCS +2
    0x69, 0x20,                    // ADC #$20 (pages below 0x20 hold this program)
    0x85, 0x03,                    // STA $03
    0x20, 0x40, 0x03,              // JSR rand
    0xA0, 0x00, 0x91, 0x02,        // LDY #0; STA ($02),Y
    0x20, 0x40, 0x03, 0x85, 0x02,  // JSR rand; STA $02
    0xB1, 0x02,                    // LDA ($02),Y
    0xAD, 0x16, 0x40,              // LDA $4016 - the pad steers the stream
    0x45, 0x01, 0x85, 0x01,        // EOR $01; STA $01
    0x05, 0x00, 0xD0, 0x02,        // ORA $00; BNE +2
    0xE6, 0x00,                    // INC $00 (never all zero)
    0x4C, 0x11, 0x03,              // JMP loop
    0xEA,                          // 033F: padding
    // 0340: rand - 16-bit xorshift (7, 9, 8), result in A
    0xA5, 0x01, 0x4A,        // LDA $01; LSR A
    0xA5, 0x00, 0x6A,        // LDA $00; ROR A
    0x45, 0x01, 0x85, 0x01,  // EOR $01; STA $01
    0x6A, 0x45, 0x00,        // ROR A; EOR $00
    0x85, 0x00,              // STA $00
    0x45, 0x01, 0x85, 0x01,  // EOR $01; STA $01
    0x60,                    // RTS
    0xEA, 0xEA, 0xEA, 0xEA,  // 0354: padding
    // 0358: NMI - strobe the controllers
    0x48, 0xA9, 0x01, 0x8D, 0x16, 0x40,  // PHA; LDA #1; STA $4016
    0xA9, 0x00, 0x8D, 0x16, 0x40,        // LDA #0; STA $4016
    0x68, 0x40,                          // PLA; RTI
    0xEA, 0xEA, 0xEA,                    // 0365: padding
    // 0368: IRQ - one random write at 0x4000-0xFFFF (sooner or later an
    // acknowledge), then read $4015 (acknowledges the frame IRQ)
    0x48, 0x98, 0x48,              // PHA; TYA; PHA
    0x20, 0x40, 0x03, 0x85, 0x04,  // JSR rand; STA $04
    0x20, 0x40, 0x03,              // JSR rand
    0xC9, 0x40, 0xB0, 0x02,        // CMP #$40; BCS +2
    0x69, 0x40,                    // ADC #$40
    0x85, 0x05,                    // STA $05
    0x20, 0x40, 0x03,              // JSR rand
    0xA0, 0x00, 0x91, 0x04,        // LDY #0; STA ($04),Y
    0xAD, 0x15, 0x40,              // LDA $4015
    0x68, 0xA8, 0x68, 0x40,        // PLA; TAY; PLA; RTI
};
static_assert(sizeof kRamProgram <= 0xD0, "the reset code copies 0xD0 bytes");

constexpr std::uint8_t kVectors[] = {0x58, 0x03, 0x00, 0xFF, 0x68, 0x03};  // NMI, reset, IRQ

constexpr std::size_t kDiskSideSize = 65500;

}  // namespace

std::vector<std::uint8_t> MakeExerciserBank(std::uint8_t bankNumber) {
  // 0xFF elsewhere: boards with bus conflicts AND written values with it.
  std::vector<std::uint8_t> bank(kExerciserBankSize, 0xFF);
  bank[0] = bankNumber;
  std::copy(std::begin(kResetCode), std::end(kResetCode), bank.begin() + 0x1F00);
  std::copy(std::begin(kRamProgram), std::end(kRamProgram), bank.begin() + kRamProgramOffset);
  std::copy(std::begin(kVectors), std::end(kVectors), bank.end() - 6);
  return bank;
}

std::vector<std::uint8_t> MakeExerciserImage(std::uint32_t mapper, std::uint8_t prgBanks16K, std::uint8_t chrBanks8K) {
  std::vector<std::uint8_t> image = {'N', 'E', 'S', 0x1A, prgBanks16K, chrBanks8K,
                                     static_cast<std::uint8_t>(((mapper & 0x0F) << 4) | 0x02),  // battery
                                     static_cast<std::uint8_t>(mapper & 0xF0),
                                     0, 0, 0, 0, 0, 0, 0, 0};
  for (std::size_t bank = 0; bank < prgBanks16K * 2u; ++bank) {
    const std::vector<std::uint8_t> bytes = MakeExerciserBank(static_cast<std::uint8_t>(bank));
    image.insert(image.end(), bytes.begin(), bytes.end());
  }
  // Mapper 251's header always stands for 2 MB of CHR.
  const std::size_t chrBytes = (mapper == 251 ? 256u : chrBanks8K) * 8192u;
  const std::size_t chrStart = image.size();
  image.resize(chrStart + chrBytes);
  for (std::size_t i = chrStart; i < image.size(); ++i) image[i] = static_cast<std::uint8_t>((i * 37) ^ (i >> 9));
  return image;
}

std::vector<std::uint8_t> MakeExerciserDisk(std::uint8_t sides) {
  std::vector<std::uint8_t> image = {'F', 'D', 'S', 0x1A, sides, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  std::uint32_t state = 0x1234567;
  for (std::uint8_t side = 0; side < sides; ++side) {
    std::vector<std::uint8_t> bytes(kDiskSideSize);
    for (std::uint8_t& b : bytes) {
      state = state * 1103515245u + 12345u;
      b = static_cast<std::uint8_t>(state >> 16);
    }
    // Block 1 (disk info), 2 (file count), 3 (file header), 4 (file data).
    bytes[0] = 0x01;
    std::memcpy(&bytes[1], "*NINTENDO-HVC*", 14);
    bytes[15] = side;
    bytes[56] = 0x02;
    bytes[57] = 1;
    bytes[58] = 0x03;
    bytes[69] = 0x00;  // load address 0x6000, 256 bytes, into PRG RAM
    bytes[70] = 0x60;
    bytes[71] = 0x00;
    bytes[72] = 0x01;
    bytes[73] = 0;
    bytes[74] = 0x04;
    image.insert(image.end(), bytes.begin(), bytes.end());
  }
  return image;
}

std::vector<std::uint8_t> MakeExerciserGame(std::uint32_t mapper, std::uint8_t prgBanks16K, std::uint8_t chrBanks8K) {
  return mapper == 20 ? MakeExerciserDisk(2) : MakeExerciserImage(mapper, prgBanks16K, chrBanks8K);
}

std::string ExerciserGameName(std::uint32_t mapper) {
  return "mapper" + std::to_string(mapper) + (mapper == 20 ? ".fds" : ".nes");
}
