#pragma once
// The configuration file's keys, one row each in file order, tied to the
// ProgramConfig field they hold and to their default.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "config/config_settings.h"

struct ConfigKey {
  const char* section;
  std::string key;
  // int32: signed decimal; uint8: read as 32 bits, low 8 kept; bool: "1"/"0",
  // any non-zero number reads as on; string: taken as it stands.
  using Field = std::variant<std::int32_t*, std::uint8_t*, bool*, std::string*>;
  Field field;
  std::int32_t defaultNumber = 0;
  std::string defaultText;
};

// Every key of the file for one config, in file order. String defaults
// that are directories are programDirectory.
std::vector<ConfigKey> ConfigKeys(ProgramConfig& config, const std::string& programDirectory);

// A config with every key at its default (user palettes left zero).
ProgramConfig DefaultConfig(const std::string& programDirectory);

// Sets the key's field from file text; nullptr (key missing) or a value
// that is not a whole 32-bit decimal number gives the default.
void SetConfigField(const ConfigKey& key, const std::string* text);

// The key's field as file text.
std::string ConfigFieldText(const ConfigKey& key);
