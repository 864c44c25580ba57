#pragma once
// The description of one game image, shared by the database rows and the
// browser's list entries. Member order is the field index order 0-28.
#include <cstdint>
#include <string>

struct GameRecord {
  std::uint32_t Crc = 0;        // 0: the image's CRC
  std::int32_t Mapper = 0;      // 1: 20 for disk images
  std::int32_t Mirroring = 0;   // 2: 1 horizontal, 2 vertical
  std::int32_t PrgCount = 0;    // 3: 16 KB banks, or disk sides
  std::int32_t ChrCount = 0;    // 4: 8 KB banks
  std::int32_t Battery = 0;     // 5
  std::int32_t Trainer = 0;     // 6
  std::int32_t FourScreen = 0;  // 7
  std::int32_t RomIdAll = 0;    // 8-15: carried along unchanged...
  std::int32_t RomIdMapper = 0;
  std::int32_t VBlankMode = 0;  // ...except this one, recomputed on every lookup
  std::int32_t CycleMode = 0;
  std::int32_t Ano1 = 0;
  std::int32_t Ano2 = 0;
  std::int32_t Ano3 = 0;
  std::int32_t Ano4 = 0;
  std::string EnglishName;              // 16
  std::string ChineseName;              // 17
  std::string JapaneseName;             // 18
  std::int32_t JapaneseNameNumber = 0;  // 19: never shown
  std::string JapaneseNameBig5;         // 20
  std::int32_t Company = 0;             // 21: 1-96 into CompanyNames
  std::int32_t Version = 0;             // 22: 1-4 into VersionNames
  std::int32_t GameType = 0;            // 23: 1-12 into GameTypeCodes/Names
  std::string Year;                     // 24
  std::string Price;                    // 25
  std::string Append;                   // 26
  std::int32_t RomType = 0;             // 27: a GameType value of the image reader
  std::string Path;                     // 28: list entries only

  bool operator==(const GameRecord&) const = default;
};

constexpr int kGameRecordFieldCount = 29;
constexpr int kCrcField = 0;

// Field i as it appears in a table line: the CRC as eight lower-case hex
// digits, numbers as signed decimal, strings verbatim.
std::string FieldText(const GameRecord& record, int field);

// Sets field i from table text. The CRC is read as hexadecimal, numbers as
// decimal (leading blanks and a sign allowed, trailing text ignored); a
// field with no digits reads as 0.
void SetFieldFromText(GameRecord& record, int field, const std::string& text);
