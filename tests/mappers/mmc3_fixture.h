#pragma once
// What the MMC1 and MMC3-type tests share on top of the mapper fixture:
// cartridges whose CHR reaches past 256 KB (bank numbers read from the page
// offsets), select-and-data pairs, the state hooks and the line counter.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "mappers/latch_mapper_fixture.h"

class MmcBoardTest : public LatchMapperTest {
 protected:
  // Mapper 251 always carries 2 MB of CHR ROM, whatever header byte 5 says.
  void StartBoard(const Cartridge& cartridge);
};

class MmcRegisterTest : public MmcBoardTest, public ::testing::WithParamInterface<RegisterCase> {};

// The 1 KB bank of each pattern slot from its page offset (so banks past
// 255 are told apart), checked against the bank's marker byte; Ram(page)
// for pattern RAM.
std::array<int, 8> ChrBankNumbers();

// Select `select`, then write `value` to the data register.
std::vector<BusEvent> Bank(std::uint8_t select, std::uint8_t value, std::uint16_t selectAddress = 0x8000,
                           std::uint16_t dataAddress = 0x8001);
std::vector<BusEvent> Join(std::initializer_list<std::vector<BusEvent>> parts);

// The mapper's state block as MapperSaveState writes it; loading returns
// whether the reader found the block short.
std::vector<std::uint8_t> SaveBlock();
bool LoadBlock(const std::vector<std::uint8_t>& bytes);

// The checks every board with a state block passes: the block saved after
// `events` loads back over the registers `change` moved, and a block one
// byte short is refused without changing anything.
void ExpectSavedBlockLoadsBack(const std::vector<BusEvent>& events, const std::vector<BusEvent>& change);
void ExpectShortBlockChangesNothing(const std::vector<BusEvent>& events, const std::vector<BusEvent>& change);

// Runs the visible-line hook for `lines` lines with rendering on and
// returns the lines (0-based) that requested an IRQ.
std::vector<int> IrqLines(int lines);
