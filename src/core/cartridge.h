#pragma once
// The cartridge in the console: the game file held in memory and the
// description of the board read from its header (and corrected by the game
// database). The session fills them when it loads a game; the picture
// registers, the save states and the mappers read them.
#include <cstdint>
#include <string>
#include <vector>

enum GameType : std::uint32_t {
  kGameNone = 0,
  kGameInes = 1,
  kGameDisk = 2,
  kGameNsf = 3,
};

constexpr std::uint32_t kMirrorHorizontal = 1;
constexpr std::uint32_t kMirrorVertical = 2;

struct GameImage {
  std::string path;                // the held file; a reload of the same path is skipped
  std::vector<std::uint8_t> data;  // file contents after the header
  std::uint32_t size = 0;          // 0: nothing held
};

struct CartInfo {
  std::uint32_t MapperNumber = 0;
  std::uint32_t Mirroring = 0;  // kMirrorHorizontal or kMirrorVertical
  std::uint32_t PrgRomBanks16K = 0;
  std::uint32_t ChrRomBanks8K = 0;  // 0: pattern RAM
  std::uint32_t HasBattery = 0;
  std::uint32_t HasTrainer = 0;
  std::uint32_t FourScreen = 0;
  std::uint32_t PrgRomSize = 0;
  std::uint32_t ChrRomSize = 0;
  std::uint32_t DiskSides = 0;
  // MapperNumber came from an NES 2.0 header, whose numbers from 256 up
  // name other boards than the classic header's 256-258.
  std::uint32_t Nes20Numbering = 0;
  std::uint32_t ImageCrc = 0;
  // The eight database fields (game record indexes 8-15), filled by the
  // database lookup. VBlankMode is the VBlank timing mode 0-3.
  std::uint32_t RomIdAll = 0;
  std::uint32_t RomIdMapper = 0;
  std::uint32_t VBlankMode = 0;
  std::uint32_t CycleMode = 0;
  std::uint32_t Ano1 = 0;
  std::uint32_t Ano2 = 0;
  std::uint32_t Ano3 = 0;
  std::uint32_t Ano4 = 0;
};

extern GameImage CurrentImage;
extern std::uint32_t CurrentGameType;  // a GameType value
extern CartInfo Cart;
