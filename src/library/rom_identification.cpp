#include "library/rom_identification.h"

#include "gamedb/game_database.h"
#include "session/game_image.h"

void IdentifyRomEntry(GameRecord& entry) {
  LoadImageFile(entry.Path);
  // The reader leaves the cartridge description of the previous file in
  // place for music files and unreadable ones; such entries get zeros.
  if (CurrentGameType != kGameInes && CurrentGameType != kGameDisk) {
    const std::uint32_t crc = Cart.ImageCrc;
    Cart = CartInfo{};
    Cart.ImageCrc = crc;
  }
  ApplyGameDatabase();
  std::string path = std::move(entry.Path);
  entry = CurrentImageRecord();
  entry.Path = std::move(path);
  ReleaseImageFile();
}
