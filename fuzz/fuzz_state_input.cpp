#include "fuzz_state_input.h"

#include <algorithm>

#include "core/save_state.h"
#include "fuzz_console.h"
#include "mappers/mapper_registry.h"
#include "support/mapper_exerciser.h"

namespace {
constexpr std::size_t kRegistersOffset = kStateMagicSize;
constexpr std::size_t kTailOffset = kStateFixedSize - kStatePagingBlockSize;

}  // namespace

int MapperGameCount() {
  int count = 0;
  MapperEntries(&count);
  return count;
}

void WriteMapperGames() {
  int count = 0;
  const MapperEntry* entries = MapperEntries(&count);
  for (int i = 0; i < count; ++i) {
    const std::vector<std::uint8_t> image = MakeExerciserGame(entries[i].number, 8, 8);
    WriteScratchFile(ExerciserGameName(entries[i].number), image.data(), image.size());
  }
}

std::string MapperGamePath(std::uint8_t selector) {
  int count = 0;
  const MapperEntry* entries = MapperEntries(&count);
  return ScratchDirectory() + ExerciserGameName(entries[selector % count].number);
}

std::vector<std::uint8_t> ComposeState(const std::vector<std::uint8_t>& own, const std::uint8_t* input, std::size_t size) {
  if (size >= kStateFixedSize) return {input, input + size};
  std::vector<std::uint8_t> state(own.begin(), own.begin() + kTailOffset);
  const std::size_t registers = std::min(size, kStateRegistersSize);
  std::copy_n(input, registers, state.begin() + kRegistersOffset);
  state.insert(state.end(), input + registers, input + size);
  return state;
}

std::vector<std::uint8_t> StateInput(std::uint8_t selector, const std::vector<std::uint8_t>& state) {
  std::vector<std::uint8_t> input{selector};
  input.insert(input.end(), state.begin() + kRegistersOffset, state.begin() + kRegistersOffset + kStateRegistersSize);
  input.insert(input.end(), state.begin() + kTailOffset, state.end());
  return input;
}
