// Hand-edited INI files: every key read into the configuration, which must
// then save and read back to the same configuration.
#include <cstdio>
#include <cstdlib>

#include "config/config_file.h"
#include "config/ini_file.h"
#include "fuzz_console.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ParseIniText(std::string(reinterpret_cast<const char*>(data), size));

  const ProgramPaths paths = ProgramPathsIn(ScratchDirectory(), "qarnel");
  WriteScratchFile("qarnel.ini", data, size);
  ProgramConfig config;
  LoadConfig(config, paths);
  if (!SaveConfig(config, paths)) {
    std::fprintf(stderr, "the configuration could not be saved\n");
    std::abort();
  }
  ProgramConfig reread;
  LoadConfig(reread, paths);
  if (!(reread == config)) {
    std::fprintf(stderr, "a saved configuration reads back differently\n");
    std::abort();
  }
  return 0;
}
