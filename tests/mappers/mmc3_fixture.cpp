#include "mappers/mmc3_fixture.h"

#include "core/console_memory.h"
#include "core/mapper_hooks.h"
#include "core/page_tables.h"
#include "core/ppu.h"
#include "core/state_stream.h"
#include "session/game_image.h"
#include "session/power_on.h"

void MmcBoardTest::StartBoard(const Cartridge& cartridge) {
  if (cartridge.mapper != 251) {
    Start(cartridge);
    return;
  }
  constexpr std::size_t kChrBanks1K = 2048;
  std::vector<std::uint8_t> image =
      MakeInesImage({.prgBanks16K = cartridge.prgBanks16K, .chrBanks8K = 0, .flags6 = 0xB0, .flags7 = 0xF0});
  const std::size_t chrStart = image.size();
  image.resize(chrStart + kChrBanks1K * 0x400);
  for (std::size_t bank = 0; bank < kChrBanks1K; ++bank) image[chrStart + bank * 0x400] = static_cast<std::uint8_t>(bank);
  ASSERT_TRUE(LoadGame(session, dir.Write("multicart.nes", image))) << LastLoadError();
  PowerOn(session);
}

std::array<int, 8> ChrBankNumbers() {
  std::array<int, 8> banks{};
  for (int slot = 0; slot < 8; ++slot) {
    const MemoryPage& page = ChrPage[slot];
    const int bank = static_cast<int>(page.offset / 0x400);
    if (page.source == kSourceRom) {
      EXPECT_EQ(page.pointer[0], bank & 0xFF) << "slot " << slot << ": pointer and offset disagree";
      banks[slot] = bank;
    } else {
      banks[slot] = Ram(bank);
    }
  }
  return banks;
}

std::vector<BusEvent> Bank(std::uint8_t select, std::uint8_t value, std::uint16_t selectAddress,
                           std::uint16_t dataAddress) {
  return {Write(selectAddress, select), Write(dataAddress, value)};
}

std::vector<BusEvent> Join(std::initializer_list<std::vector<BusEvent>> parts) {
  std::vector<BusEvent> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

std::vector<std::uint8_t> SaveBlock() {
  StateWriter out;
  MapperSaveState(out);
  return out.bytes();
}

bool LoadBlock(const std::vector<std::uint8_t>& bytes) {
  StateReader in(bytes.data(), bytes.size());
  MapperLoadState(in);
  return in.failed();
}

void ExpectSavedBlockLoadsBack(const std::vector<BusEvent>& events, const std::vector<BusEvent>& change) {
  Apply(events);
  const std::vector<std::uint8_t> saved = SaveBlock();
  Apply(change);
  ASSERT_NE(SaveBlock(), saved);
  EXPECT_FALSE(LoadBlock(saved));
  EXPECT_EQ(SaveBlock(), saved);
}

void ExpectShortBlockChangesNothing(const std::vector<BusEvent>& events, const std::vector<BusEvent>& change) {
  Apply(events);
  std::vector<std::uint8_t> cut = SaveBlock();
  cut.pop_back();
  Apply(change);
  const std::vector<std::uint8_t> before = SaveBlock();
  EXPECT_TRUE(LoadBlock(cut));
  EXPECT_EQ(SaveBlock(), before);
}

std::vector<int> IrqLines(int lines) {
  CpuMemory[kPpuMask] = kMaskBackground | kMaskSprites;
  std::vector<int> requested;
  for (int line = 0; line < lines; ++line) {
    if (MapperVisibleLineHook()) requested.push_back(line);
  }
  return requested;
}

// The register tables of mmc1_test.cpp and mmc3_registers_test.cpp
// instantiate this.
TEST_P(MmcRegisterTest, ShowsTheSelectedBanks) {
  const RegisterCase& c = GetParam();
  StartBoard(c.cartridge);
  Apply(c.events);
  EXPECT_EQ(PrgBanks(), c.prg);
  EXPECT_EQ(ChrBankNumbers(), c.chr);
  EXPECT_EQ(CurrentLayout(), c.layout);
}
