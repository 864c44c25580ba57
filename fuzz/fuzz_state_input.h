#pragma once
// The save-state target's input form, shared with the seed writer.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Writes one exerciser game per supported mapper (a disk image for 20)
// into the scratch directory.
void WriteMapperGames();
// The game of registry row `selector` modulo the number of rows.
std::string MapperGamePath(std::uint8_t selector);
int MapperGameCount();

// A whole state file (input of kStateFixedSize bytes or more), or `own`
// with its registers and its tail from the picture and paging block on
// replaced by the input.
std::vector<std::uint8_t> ComposeState(const std::vector<std::uint8_t>& own, const std::uint8_t* input, std::size_t size);

// The inverse: the short input that ComposeState turns back into `state`.
std::vector<std::uint8_t> StateInput(std::uint8_t selector, const std::vector<std::uint8_t>& state);
