/*
 * Builds the table that ties each INI key to a ProgramConfig field and its default, and converts
 * between field values and file text. ConfigKeys returns the rows in file order, each holding a
 * pointer into the config it was given. SetConfigField fills a field from text or from its
 * default, ConfigFieldText reads it back, and DefaultConfig runs every row with no text. Loading
 * and saving both walk this one table, so a key added here appears in both directions.
 */
#include "config/config_keys.h"

#include <charconv>
#include <optional>
#include <utility>

#include "input/default_bindings.h"

namespace {

constexpr const char* kEmulationSection = "Emulation Setting";
constexpr const char* kDirectionSection = "Direction";
constexpr const char* kFileListSection = "FileList";
constexpr const char* kMainWindowSection = "MainWindow";

// "Emulation Setting" rows 2-35, in EmulatorSetting order, with defaults.
struct SettingRow {
  const char* key;
  std::int32_t defaultValue;
};
// Indexed by position alongside EmulatorSettings. A row added or moved here must match the
// EmulatorSetting enum, or a setting would be read under another key's name.
constexpr SettingRow kEmulatorSettingRows[kEmulatorSettingCount] = {
    {"Preview Frame Skip Mode", 1},
    {"Preview Max Frame Skip", 5},
    {"Preview Fix Frame Skip", 2},
    {"Preview Sprites8", 0},
    {"Preview Display8", 0},
    {"Nes Fullscreen Screen Mode", 1},
    {"Nes Fullscreen Color Mode", 8},
    {"Nes Fullscreen Vsync", 0},
    {"Nes Fullscreen Interpolation", 0},
    {"Nes Fullscreen Scanline", 0},
    {"Nes Fullscreen Frame Skip Mode", 0},
    {"Nes Fullscreen Max Frame Skip", 5},
    {"Nes Fullscreen Fix Frame Skip", 0},
    {"Nes Window Size", 1},
    {"Nes Window Surface Size", 1},
    {"Nes Window Interpolation", 0},
    {"Nes Window Scanline", 0},
    {"Nes Window Frame Skip Mode", 0},
    {"Nes Window Max Frame Skip", 5},
    {"Nes Window Fix Frame Skip", 0},
    {"Nes Default Screen Mode", 0},
    {"Nes Sprites8", 0},
    {"Nes Display8", 0},
    {"Nes Sound Enable", 1},
    {"Nes Sound Frequency", 44100},
    {"Nes Sound Buffer Size", 0},
    {"Nes Sound Engine Mode", 0},
    {"Nes Sound Effect", 1},
    {"Nes Cheat Enable", 1},
    {"Nes Screen Shot Format", 0},
    {"Nsf Sound Frequency", 44100},
    {"Nsf Sound Engine Mode", 0},
    {"Nsf Sound Effect", 1},
    {"Palette Number", 2},
};

// Pad keys in file order; joystick sections repeat them with an "n" prefix
// for the joystick numbers.
constexpr const char* kPadKeyNames[kPadKeyCount] = {"A",    "B",    "Select", "Start", "Up",
                                                    "Down", "Left", "Right",  "AutoA", "AutoB"};

// Element i is the default of "ColumnWidth<i>"; for example "ColumnWidth1" defaults to 50.
constexpr std::int32_t kColumnWidthDefaults[kFileListColumnCount] = {100, 50,  120, 100, 100, 100,
                                                                     100, 100, 100, 50,  50};
constexpr std::int32_t kSystemWindowTextColor = -2147483640;  // 0x80000008

// Accepts only text that from_chars consumes in full as a 32-bit decimal. "12abc" stops early,
// "3000000000" is out of range and "" is empty; each gives nullopt, so the caller uses the key's
// default.
std::optional<std::int32_t> ParseInt32(const std::string& text) {
  const char* begin = text.data();
  const char* end = begin + text.size();
  // from_chars takes "-" but not "+".
  if (end - begin >= 2 && begin[0] == '+' && begin[1] >= '0' && begin[1] <= '9') ++begin;
  std::int32_t value = 0;
  // A '+' was skipped only when a digit follows it, so "+7" reads as 7, while "+" and "+-7" keep
  // it and fail here.
  const auto [stop, error] = std::from_chars(begin, end, value);
  if (error != std::errc() || stop != end || begin == end) return std::nullopt;
  return value;
}

// The zero default is what every joystick key below relies on.
ConfigKey NumberKey(const char* section, std::string key, ConfigKey::Field field, std::int32_t defaultValue = 0) {
  return {section, std::move(key), field, defaultValue, {}};
}

ConfigKey TextKey(const char* section, std::string key, std::string* field, std::string defaultText) {
  return {section, std::move(key), field, 0, std::move(defaultText)};
}

// Counts start at zero: ("Function", 0) gives "Function0".
std::string Numbered(const char* prefix, int n) { return prefix + std::to_string(n); }

}  // namespace

// Every row points into c, so the returned vector is only usable while c lives at the same
// address. Rows of one section are pushed one after another, which WriteConfig's grouping needs to
// write each section once.
std::vector<ConfigKey> ConfigKeys(ProgramConfig& c, const std::string& programDirectory) {
  std::vector<ConfigKey> keys;
  keys.push_back(NumberKey(kEmulationSection, "Preview", &c.Preview, 1));
  for (int i = 0; i < kEmulatorSettingCount; ++i) {
    keys.push_back(NumberKey(kEmulationSection, kEmulatorSettingRows[i].key, &c.EmulatorSettings[i],
                             kEmulatorSettingRows[i].defaultValue));
  }

  const std::pair<const char*, std::string*> directories[] = {{"DialogDir", &c.DialogDir}, {"RomDir", &c.RomDir},
                                                              {"SaveDir", &c.SaveDir},     {"RtsDir", &c.RtsDir},
                                                              {"CheatDir", &c.CheatDir},   {"PicDir", &c.PicDir}};
  // Every directory defaults to programDirectory itself.
  for (const auto& [key, field] : directories) keys.push_back(TextKey(kDirectionSection, key, field, programDirectory));

  static const char* const kKeyBoardSections[kPadCount] = {"KeyBoard1", "KeyBoard2", "KeyBoard3", "KeyBoard4"};
  // Pad index 0 is section "KeyBoard1". Only that pad gets default keys; pads 2 to 4 default to 0.
  for (int pad = 0; pad < kPadCount; ++pad) {
    KeyboardPad& bindings = c.KeyBoard[pad];
    for (int k = 0; k < kPadKeyCount; ++k) {
      keys.push_back(NumberKey(kKeyBoardSections[pad], kPadKeyNames[k], &bindings.Keys[k],
                               pad == 0 ? kDefaultPad1Keys[k] : 0));
    }
    keys.push_back(NumberKey(kKeyBoardSections[pad], "AutoASpeed", &bindings.AutoASpeed, 1));
    keys.push_back(NumberKey(kKeyBoardSections[pad], "AutoBSpeed", &bindings.AutoBSpeed, 1));
  }
  for (int f = 0; f < kFunctionKeyCount; ++f) {
    keys.push_back(NumberKey("KeyBoardEx", Numbered("Function", f), &c.KeyBoardFunctions[f], kDefaultFunctionKeys[f]));
  }
  keys.push_back(NumberKey("KeyBoardEx", "Pause", &c.KeyBoardPause, kDefaultPauseKey));

  static const char* const kJoyStickSections[kPadCount] = {"JoyStick1", "JoyStick2", "JoyStick3", "JoyStick4"};
  for (int pad = 0; pad < kPadCount; ++pad) {
    JoystickPad& bindings = c.JoyStick[pad];
    for (int k = 0; k < kPadKeyCount; ++k) {
      keys.push_back(NumberKey(kJoyStickSections[pad], kPadKeyNames[k], &bindings.Codes[k],
                               pad == 0 ? kDefaultPad1JoystickCodes[k] : 0));
    }
    // The joystick numbers are written after all ten codes, as "nA" through "nAutoB", each
    // defaulting to 0.
    for (int k = 0; k < kPadKeyCount; ++k) {
      keys.push_back(NumberKey(kJoyStickSections[pad], std::string("n") + kPadKeyNames[k], &bindings.Numbers[k]));
    }
  }
  // All "Function<n>" codes come first, then all "nFunction<n>" numbers in a second loop, so both
  // sets appear in that order in the file.
  for (int f = 0; f < kFunctionKeyCount; ++f) {
    keys.push_back(NumberKey("JoyStickEx", Numbered("Function", f), &c.JoyStickFunctionCodes[f]));
  }
  for (int f = 0; f < kFunctionKeyCount; ++f) {
    keys.push_back(NumberKey("JoyStickEx", Numbered("nFunction", f), &c.JoyStickFunctionNumbers[f]));
  }
  keys.push_back(NumberKey("JoyStickEx", "Pause", &c.JoyStickPauseCode));
  keys.push_back(NumberKey("JoyStickEx", "nPause", &c.JoyStickPauseNumber));

  FileListLayout& list = c.FileList;
  for (int i = 0; i < kFileListColumnCount; ++i) {
    keys.push_back(
        NumberKey(kFileListSection, Numbered("ColumnWidth", i), &list.ColumnWidths[i], kColumnWidthDefaults[i]));
  }
  keys.push_back(NumberKey(kFileListSection, "Font_Charset", &list.FontCharset, 0));
  keys.push_back(NumberKey(kFileListSection, "Font_Color", &list.FontColor, kSystemWindowTextColor));
  keys.push_back(NumberKey(kFileListSection, "Font_Height", &list.FontHeight, -11));
  keys.push_back(TextKey(kFileListSection, "Font_Name", &list.FontName, "MS Sans Serif"));
  keys.push_back(NumberKey(kFileListSection, "Font_Pitch", &list.FontPitch, 0));
  keys.push_back(NumberKey(kFileListSection, "Font_Size", &list.FontSize, 8));
  keys.push_back(NumberKey(kFileListSection, "Font_Style_fsBold", &list.FontBold, 0));
  keys.push_back(NumberKey(kFileListSection, "Font_Style_fsItalic", &list.FontItalic, 0));
  keys.push_back(NumberKey(kFileListSection, "Font_Style_fsUnderline", &list.FontUnderline, 0));
  keys.push_back(NumberKey(kFileListSection, "Font_Style_fsStrikeOut", &list.FontStrikeOut, 0));

  MainWindowPlace& place = c.MainWindow;
  keys.push_back(NumberKey(kMainWindowSection, "Left", &place.Left, -1));
  keys.push_back(NumberKey(kMainWindowSection, "Top", &place.Top, -1));
  keys.push_back(NumberKey(kMainWindowSection, "Width", &place.Width, 1040));
  keys.push_back(NumberKey(kMainWindowSection, "Height", &place.Height, 600));
  keys.push_back(NumberKey(kMainWindowSection, "Maximized", &place.Maximized, 0));
  return keys;
}

// For text fields, a present value is kept even when empty; only a missing key gives defaultText.
void SetConfigField(const ConfigKey& key, const std::string* text) {
  if (auto* field = std::get_if<std::string*>(&key.field)) {
    **field = text != nullptr ? *text : key.defaultText;
    return;
  }
  // Numeric fields of every width go through the same 32-bit parse before being narrowed below.
  std::optional<std::int32_t> number = text != nullptr ? ParseInt32(*text) : std::nullopt;
  const std::int32_t value = number.value_or(key.defaultNumber);
  if (auto* field = std::get_if<std::int32_t*>(&key.field)) **field = value;
  // Keeps the low byte: "300" gives 44 and "-1" gives 255.
  if (auto* field = std::get_if<std::uint8_t*>(&key.field)) **field = static_cast<std::uint8_t>(value & 0xFF);
  // Any non-zero number is on: "2" reads as true and is written back as "1".
  if (auto* field = std::get_if<bool*>(&key.field)) **field = value != 0;
}

// Produces plain decimal with a '-' and no '+', which ParseInt32 reads back to the same value.
std::string ConfigFieldText(const ConfigKey& key) {
  if (auto* field = std::get_if<std::string*>(&key.field)) return **field;
  if (auto* field = std::get_if<std::int32_t*>(&key.field)) return std::to_string(**field);
  if (auto* field = std::get_if<std::uint8_t*>(&key.field)) return std::to_string(unsigned{**field});
  // After the three checks above, bool* is the only alternative left in the variant.
  return *std::get<bool*>(key.field) ? "1" : "0";
}

// A null text sends every field to its default. Fields outside the table, such as UserPalettes,
// stay zero.
ProgramConfig DefaultConfig(const std::string& programDirectory) {
  ProgramConfig config;
  for (const ConfigKey& key : ConfigKeys(config, programDirectory)) SetConfigField(key, nullptr);
  return config;
}
