#pragma once
// The game database ("Game.DB"): the records keyed by image CRC, and the
// lookup that corrects the cartridge description of the image just read.
#include <cstdint>
#include <string>
#include <vector>

#include "base/whole_file.h"
#include "gamedb/game_record.h"

// All rows, sorted by CRC (unsigned, ascending; equal CRCs keep file order).
extern std::vector<GameRecord> GameDatabase;

// The descriptive attributes of the last lookup (the numeric ones live in
// Cart and CurrentGameType).
struct ImageTexts {
  std::string EnglishName;
  std::string ChineseName;
  std::string JapaneseName;
  std::string JapaneseNameBig5;
  std::string Year;
  std::string Price;
  std::string Append;
  std::int32_t Company = 0;
  std::int32_t Version = 0;
  std::int32_t GameType = 0;
  std::int32_t JapaneseNameNumber = 0;
};
extern ImageTexts CurrentImageTexts;

// Replaces GameDatabase with the rows of the file. A file that cannot be
// read or whose trailer does not match leaves the database empty, without
// a message; the result says whether rows were taken from it, status
// (when given) whether the file was there and could be read.
bool LoadGameDatabase(const std::string& path, FileStatus* status = nullptr);

// The first record whose CRC is not less than crc, if its CRC is crc.
const GameRecord* FindGameRecord(std::uint32_t crc);

// Looks the current image up by Cart.ImageCrc: a known image takes the
// record's header values, texts and image type; then the built-in
// per-game fixes run (VBlank timing mode, mapper-16 serial memory, one
// byte patch of the image data).
void ApplyGameDatabase();

// The current image's attributes as a record (Path empty).
GameRecord CurrentImageRecord();
