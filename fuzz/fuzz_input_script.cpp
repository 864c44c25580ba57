// qarnel-run's input scripts (--input): lines of frames, pads, buttons and
// disk commands, written by hand.
#include "fuzz_console.h"
#include "input_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<InputEvent> events;
  std::string error;
  LoadInputScript(WriteScratchFile("input.txt", data, size), events, error);
  return 0;
}
