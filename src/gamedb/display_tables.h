#pragma once
// Texts shown for the database's company, version and game-type numbers.
// The tables start at index 1; index 0 and anything out of range show
// "Unknown".
#include <cstdint>
#include <string>

constexpr int kVersionNameCount = 4;
constexpr int kGameTypeCount = 12;
constexpr int kCompanyNameCount = 96;

// Row 0 of each table is an unused empty string.
extern const char* const VersionNames[kVersionNameCount + 1];
extern const char* const GameTypeCodes[kGameTypeCount + 1];
extern const char* const GameTypeNames[kGameTypeCount + 1];
// Byte strings: a few rows are Big5 text, shown as these exact bytes.
extern const char* const CompanyNames[kCompanyNameCount + 1];

const char* CompanyText(std::int32_t company);
const char* VersionText(std::int32_t version);
const char* GameTypeCodeText(std::int32_t gameType);  // the browser's column: "ACT"
const char* GameTypeNameText(std::int32_t gameType);  // "ACTION GAMES"
// The information window's form: "ACT (ACTION GAMES)", or "Unknown".
std::string GameTypeInfoText(std::int32_t gameType);
