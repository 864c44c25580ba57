#pragma once
// Images that drive a mapper hard: a 6502 program copied to RAM at reset
// (so bank switches cannot pull it away) writes pseudo-random values to
// pseudo-random addresses from 0x2000 up and reads others, with NMI and IRQ
// handlers of its own. Controller 1's buttons are mixed into its random
// stream, so pad input changes what it does. Used by the fuzzers, the soak
// run and the tests.
#include <cstdint>
#include <string>
#include <vector>

// Every 8 KB bank holds the program's copy at its end, with the vectors, so
// whichever bank sits at 0xE000 starts it.
constexpr std::size_t kExerciserBankSize = 0x2000;

// An iNES image of the given mapper: 256 KB PRG and 128 KB CHR ROM
// (chrBanks8K 0: pattern RAM; mapper 251 always 2 MB), byte 0 of each PRG
// bank holding its number.
std::vector<std::uint8_t> MakeExerciserImage(std::uint32_t mapper, std::uint8_t prgBanks16K = 16,
                                             std::uint8_t chrBanks8K = 16);

// One 8 KB bank of the program, usable as a disk-system BIOS.
std::vector<std::uint8_t> MakeExerciserBank(std::uint8_t bankNumber);

// A disk image whose bytes follow a fixed pseudo-random pattern with valid-looking block
// codes at the start of each side.
std::vector<std::uint8_t> MakeExerciserDisk(std::uint8_t sides = 2);

// The exerciser game of a mapper: a two-side disk for 20 (the program is
// its BIOS), else MakeExerciserImage; and the file name to keep it under.
std::vector<std::uint8_t> MakeExerciserGame(std::uint32_t mapper, std::uint8_t prgBanks16K = 16, std::uint8_t chrBanks8K = 16);
std::string ExerciserGameName(std::uint32_t mapper);
