#include "gamedb/display_tables.h"

const char* const VersionNames[kVersionNameCount + 1] = {"", "JAPAN", "ENGLISH", "TAIWAN", "ETC"};

const char* const GameTypeCodes[kGameTypeCount + 1] = {
    "", "ACT", "ARPG", "AVG", "ETC", "FIG", "PZG", "RAC", "RPG", "SLG", "SPG", "STG", "TBG",
};

const char* const GameTypeNames[kGameTypeCount + 1] = {
    "",
    "ACTION GAMES",
    "ACTION ROLE",
    "ADVENTURE GAMES",
    "ETC GAMES",
    "FIGHT ACTION GAMES",
    "PUZZLE GAMES",
    "RACING GAMES",
    "ROLE PLAYING GAMES",
    "SIMULATION GAMES",
    "SPORTS GAMES",
    "SHOOTING GAMES",
    "TABEL GAMES",
};

const char* const CompanyNames[kCompanyNameCount + 1] = {
    "",
    "IGS",
    "I'MAX",
    "IREM",
    "ASCII",
    "ASK KODANSHA",
    "ASMIK",
    "ATHENA",
    "ATLUS",
    "ALTRON",
    "EAST CUBE",  // 10
    "IMAGINEER",
    "ELECTRONIC ARTS",
    "A-WAVE",
    "SNK",
    "ENIX",
    "NGP",
    "EPOCH",
    "M&M",
    "ANGEL",
    "GAKKEN",  // 20
    "KAKEN",
    "CAPCOM",
    "CULTURE BRAIN",
    "KAWADA",
    "KYUGO TRD.",
    "KING RECORD",
    "QUEST",
    "K.AMUSEMENT LEASING",
    "KEMCO",
    "KOEI",  // 30
    "COCONUTS/C-DREAM",
    "KONAMI",
    "SAMMY",
    "SUNSOFT",
    "SANRIO",
    "G.O 1",
    "CBS/SONY GROUP",
    "SIGMA",
    "JALECO",
    "SQUARE",  // 40
    "SCORPION SOFT",
    "SETA",
    "SOFEL",
    "SOFTPRO",
    "TAITO",
    "TAKARA",
    "TAKERU",
    "T.S.S",
    "DATA EAST",
    "DB-SOFT",  // 50
    "TECHNOS JAPAN",
    "TECMO",
    "TOEI ANIMATION",
    "TOSIBA EMI",
    "TOHO",
    "TOMY",
    "TOAPLAN",
    "TOWA CHIKI",
    "TOKUMA SHOTEN",
    "TONKIN HOUSE",  // 60
    "NAXAT SOFT",
    "NATSUME",
    "NAMCO",
    "NIHON COMPUTER SYSTEM",
    "NIHONBUSSAN",
    "NINTENDO",
    "HI-SCORE MEDIA WORK",
    "PACK-IN-VIDEO",
    "VAP",
    "HUDSON",  // 70
    "VARIE",
    "HAL LABORATORY",
    "BANDAI",
    "BANPRESTO",
    "BPS",
    "PIXEL",
    "VICTOR MUSICAL INDUSTRIES",
    "VISCO",
    "VIC TOKAI",
    "HUMAN",  // 80
    "HERO",
    // Big5 kana (lead bytes C6/C7), kept as raw bytes.
    "\xC7\xD1\xC7\xA3\xC7\x7E\xC7\xB5",
    "FUJI TELVISION",
    "HECT",
    "BOTHTEC",
    "HOT\xA1\x45"
    "B",  // HOT, a Big5 middle dot, B
    "PONY CANYON",
    "MELDAC",
    "USE",
    "UPL",  // 90
    "YUTAKA",
    "YONEZAWA",
    "\xC7\xE9\xC7\x7E\xC7\xE0\xC7\xE7\xA4\x75\xB7\x7E",
    "\xC7\xA9\xC7\xDF\xC7\xE5\xC7\xAB\xC7\xBB\xC6\xE3\xC7\xB9\xC7\xD1\xC7\xC4",
    "\xC7\xCF\xC6\xE3\xC7\x7C\xC7\x7E",
    "\xC7\x7E\xC7\xEF\xC7\xBC\xC7\xAB\xC7\xB3\xC7\xE3\xC7\xEF\xC7\xD3\xC7\xE9\xC7\xC3\xC7\xE1\xC6\xE3\xC7\xB5",
};

namespace {

constexpr const char* kUnknown = "Unknown";

template <int N>
const char* Lookup(const char* const (&table)[N], std::int32_t index) {
  return index >= 1 && index < N ? table[index] : kUnknown;
}

}  // namespace

const char* CompanyText(std::int32_t company) { return Lookup(CompanyNames, company); }
const char* VersionText(std::int32_t version) { return Lookup(VersionNames, version); }
const char* GameTypeCodeText(std::int32_t gameType) { return Lookup(GameTypeCodes, gameType); }
const char* GameTypeNameText(std::int32_t gameType) { return Lookup(GameTypeNames, gameType); }
std::string GameTypeInfoText(std::int32_t gameType) {
  if (gameType < 1 || gameType > kGameTypeCount) return kUnknown;
  return std::string(GameTypeCodes[gameType]) + " (" + GameTypeNames[gameType] + ")";
}
