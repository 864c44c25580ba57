#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>

#include "base/image_crc.h"
#include "base/whole_file.h"
#include "core/console_memory.h"
#include "core/cpu.h"
#include "core/io_ports.h"
#include "core/mapper_hooks.h"
#include "core/page_tables.h"
#include "core/save_state.h"
#include "mappers/mapper_framework.h"
#include "mappers/mapper_registry.h"
#include "session/emulation_thread.h"
#include "session/frame_loop.h"
#include "session/game_image.h"
#include "session/game_session.h"
#include "session/power_on.h"
#include "session/state_slots.h"
#include "support/ines_image.h"
#include "video/headless_display.h"

namespace {

// Runs from RAM so bank switches cannot pull the code away: an LFSR in $10
// picks a cartridge address and value to write, over and over, with
// rendering on so the banks show in the picture.
const std::uint8_t kRegisterStorm[] = {
    0xA9, 0x1E, 0x8D, 0x01, 0x20,  // 0300 LDA #$1E; STA $2001
    0xA5, 0x10,                    // 0305 LDA $10
    0x0A,                          // 0307 ASL A
    0x90, 0x02,                    // 0308 BCC $030C
    0x49, 0x1D,                    // 030A EOR #$1D
    0x85, 0x10,                    // 030C STA $10
    0x09, 0x80,                    // 030E ORA #$80
    0x85, 0x21,                    // 0310 STA $21
    0x45, 0x11,                    // 0312 EOR $11
    0x85, 0x20,                    // 0314 STA $20
    0xE6, 0x11,                    // 0316 INC $11
    0xA0, 0x00,                    // 0318 LDY #$00
    0x91, 0x20,                    // 031A STA ($20),Y
    0x4C, 0x05, 0x03,              // 031C JMP $0305
};

class SaveStateTest : public ::testing::Test {
 protected:
  void TearDown() override {
    SetDisplayOutput(nullptr);
    FreeGame(session);
  }
  bool Load(std::uint32_t mapper, std::uint8_t prgBanks = 16, std::uint8_t chrBanks = 16) {
    InesLayout shape{.prgBanks16K = prgBanks, .chrBanks8K = chrBanks,
                  .flags6 = static_cast<std::uint8_t>((mapper & 0x0F) << 4),
                  .flags7 = static_cast<std::uint8_t>((mapper & 0xF0) | ((mapper >> 8) & 0x0F))};
    std::vector<std::uint8_t> image = MakeInesImage(shape);
    if (mapper == 251) image.resize(16 + prgBanks * 16384u + 256u * 8192u, 0x3C);  // always 256 CHR banks
    if (!LoadGame(session, dir.Write("game.nes", image))) return false;
    PowerOn(session);
    std::memcpy(CpuMemory + 0x300, kRegisterStorm, sizeof kRegisterStorm);
    Cpu.PC = 0x0300;
    Cpu.P |= 0x04;
    CpuMemory[0x10] = 1;
    SetFrameSkip(1, 1);
    SetDisplayOutput(&display);
    return true;
  }
  // Hashes of the picture and CPU memory after each of `frames` frames.
  std::vector<std::uint32_t> RunFrames(int frames) {
    std::vector<std::uint32_t> hashes;
    for (int frame = 0; frame < frames; ++frame) {
      for (int line = 0; line < 262; ++line) RunEmulationLine(session, loop);
      hashes.push_back(ComputeImageCrc(FrameBuffer, kFrameBufferSize) ^ ComputeImageCrc(CpuMemory, 0x8000));
    }
    return hashes;
  }
  TempDir dir;
  GameSession session;
  EmulationLoop loop;
  HeadlessDisplay display{2};
};

TEST_F(SaveStateTest, LayoutOfTheFixedPart) {
  ASSERT_TRUE(Load(0, 2, 1));
  Cpu.PC = 0xC123;
  Cpu.A = 0x11;
  DmaStall = 300;
  const std::vector<std::uint8_t> bytes = SerializeState();
  ASSERT_EQ(bytes.size(), 49625u + 12u);  // the game's identity follows the fixed part
  EXPECT_EQ(std::string(bytes.end() - 12, bytes.end() - 4), "QARNELID");
  EXPECT_EQ(bytes[49625 + 8] | bytes[49625 + 9] << 8 | bytes[49625 + 10] << 16 | bytes[49625 + 11] << 24,
            static_cast<int>(Cart.ImageCrc));
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 10), "QARNELRTS0");
  EXPECT_EQ(bytes[10], 0x11);
  EXPECT_EQ(bytes[15], 0x23);
  EXPECT_EQ(bytes[16], 0xC1);
  EXPECT_EQ(bytes[17 + 0x300], kRegisterStorm[0]);
  EXPECT_EQ(bytes[49425 + 196], 300 & 0xFF);
  EXPECT_EQ(bytes[49425 + 197], 300 >> 8);
  EXPECT_EQ(bytes[49425 + 28], 114);  // CyclesPerLine
}

// Save, run on, load, run again: every frame after the load is what it
// was after the save, on every mapper that is built.
TEST_F(SaveStateTest, EveryMapperContinuesIdenticallyAfterALoad) {
  int count = 0;
  const MapperEntry* entries = MapperEntries(&count);
  int checked = 0;
  for (int i = 0; i < count; ++i) {
    const MapperEntry& entry = entries[i];
    if (entry.setup == nullptr || entry.number == 20) continue;
    ASSERT_TRUE(Load(entry.number)) << "mapper " << entry.number << ": " << LastLoadError();
    RunFrames(5);
    const std::vector<std::uint8_t> saved = SerializeState();
    const int balance = loop.balance;
    const std::vector<std::uint32_t> first = RunFrames(6);
    ASSERT_TRUE(RestoreState(saved)) << "mapper " << entry.number;
    loop.balance = balance;  // the carried cycles are not part of a state
    EXPECT_EQ(RunFrames(6), first) << "mapper " << entry.number;
    FreeGame(session);
    ++checked;
  }
  EXPECT_GT(checked, 1);
}

TEST_F(SaveStateTest, PagesDmaStallAndFlagsComeBack) {
  ASSERT_TRUE(Load(0, 2, 0));
  DmaStall = 250;
  CyclesPerLine = 118;
  const std::vector<std::uint8_t> saved = SerializeState();
  SetPrg8K(0, 3);
  SetChrRamPage(2, 5);
  DmaStall = 0;
  CyclesPerLine = 114;
  ChrRamWritable = 0;
  ASSERT_TRUE(RestoreState(saved));
  EXPECT_EQ(DmaStall, 250);
  EXPECT_EQ(CyclesPerLine, 118u);
  EXPECT_EQ(ChrRamWritable, 1u);
  EXPECT_EQ(PrgPage[4].pointer, PrgRom + 0);
  EXPECT_EQ(ChrPage[2].pointer, PpuMemory + 0x800);
}

std::vector<std::uint8_t> Patched(std::vector<std::uint8_t> bytes, std::size_t offset, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
  return bytes;
}

TEST_F(SaveStateTest, UnusableFilesChangeNothing) {
  ASSERT_TRUE(Load(0, 2, 1));
  RunFrames(2);
  const std::vector<std::uint8_t> good = SerializeState();
  RunFrames(2);
  const std::vector<std::uint8_t> current = SerializeState();
  const std::size_t block = kStateFixedSize - kStatePagingBlockSize;

  std::vector<std::uint8_t> badMagic = good;
  badMagic[9] = '1';
  std::vector<std::uint8_t> shortFile(good.begin(), good.end() - 1);
  std::vector<std::uint8_t> longFile = good;
  longFile.push_back(0);
  std::vector<std::uint8_t> noise(good.size());
  std::mt19937 random(7);
  for (auto& b : noise) b = static_cast<std::uint8_t>(random());
  std::memcpy(noise.data(), kStateMagic, kStateMagicSize);

  const std::pair<const char*, std::vector<std::uint8_t>> cases[] = {
      {"empty", {}},
      {"magic", badMagic},
      {"short", shortFile},
      {"long", longFile},
      {"magic only", std::vector<std::uint8_t>(good.begin(), good.begin() + 10)},
      {"PRG page past PrgRom", Patched(good, block + 32 + 4 * 4, 0x8000)},
      {"PRG page past CpuMemory", Patched(Patched(good, block + 64, 0), block + 32, 0x7000)},
      {"CHR source 2", Patched(good, block + 128, 2)},
      {"CHR ROM page past the end", Patched(Patched(good, block + 128 + 4, 1), block + 96 + 4, 0x2000)},
      {"name table offset", Patched(good, block + 160, 0x3FFF)},
      {"scanline", Patched(good, block + 8, 262)},
      {"cycles per line", Patched(good, block + 28, 0)},
      {"DMA stall", Patched(good, block + 196, 1000000)},
      {"noise", noise},
  };
  for (const auto& [name, bytes] : cases) {
    EXPECT_FALSE(RestoreState(bytes)) << name;
    EXPECT_EQ(SerializeState(), current) << name << " changed the console";
  }
  EXPECT_TRUE(RestoreState(good));
  EXPECT_EQ(SerializeState(), good);
}

TEST_F(SaveStateTest, ShortMapperBlockIsRefusedAndRolledBack) {
  int count = 0;
  const MapperEntry* entries = MapperEntries(&count);
  for (int i = 0; i < count; ++i) {
    if (entries[i].setup == nullptr || entries[i].number == 20) continue;
    ASSERT_TRUE(Load(entries[i].number));
    if (MapperSaveState == nullptr) {
      FreeGame(session);
      continue;
    }
    RunFrames(3);
    std::vector<std::uint8_t> saved = SerializeState();
    ASSERT_GT(saved.size(), kStateFixedSize + kStateTrailerSize) << "mapper " << entries[i].number;
    saved.erase(saved.end() - kStateTrailerSize - 1);  // the mapper block's last byte
    RunFrames(1);
    const std::vector<std::uint8_t> current = SerializeState();
    EXPECT_FALSE(RestoreState(saved)) << "mapper " << entries[i].number;
    EXPECT_EQ(SerializeState(), current) << "mapper " << entries[i].number;
    return;
  }
  GTEST_SKIP() << "no built mapper has a state block yet";
}

TEST_F(SaveStateTest, SlotFiles) {
  ASSERT_TRUE(Load(0, 2, 1));
  session.RtsDir = dir.path().string() + "/";
  session.BaseName = "game";
  session.SaveSlot = 3;
  LoadStateSlot(session);
  EXPECT_EQ(display.message(), "Slot 3 is empty");
  SaveStateSlot(session);
  EXPECT_EQ(display.message(), "State saved to slot 3");
  const std::filesystem::path file = dir.path() / "game.st3";
  ASSERT_TRUE(std::filesystem::exists(file));
  EXPECT_EQ(std::filesystem::file_size(file), 49625u + kStateTrailerSize);
  const std::uint8_t counter = CpuMemory[0x11];
  RunFrames(1);
  LoadStateSlot(session);
  EXPECT_EQ(CpuMemory[0x11], counter);
  EXPECT_EQ(display.message(), "State loaded from slot 3");
  std::filesystem::resize_file(file, 1000);
  LoadStateSlot(session);
  EXPECT_EQ(display.message(), "State load failed");
  std::filesystem::remove(file);
  std::filesystem::create_directory(file);  // a folder in the slot's place
  LoadStateSlot(session);
  EXPECT_EQ(display.message(), "State load failed: it is a folder");

  // A slot that cannot be written says so, and leaves nothing behind.
  session.RtsDir = dir.path().string() + "/missing/";
  SaveStateSlot(session);
  EXPECT_EQ(display.message(), "State save failed: No such file or directory");
}

// A state carries its game's identity: another game's state is refused
// even on the same mapper with the same sizes; older files without the
// identity still load.
TEST_F(SaveStateTest, AnotherGamesStateIsRefusedAndOldStatesStillLoad) {
  ASSERT_TRUE(Load(0, 2, 1));
  session.RtsDir = dir.path().string() + "/";
  RunFrames(2);
  SaveStateSlot(session);
  const std::vector<std::uint8_t> ofGameA = *ReadWholeFile(StateSlotFileName(session));
  FreeGame(session);

  std::vector<std::uint8_t> imageB = MakeInesImage({.prgBanks16K = 2, .chrBanks8K = 1});
  imageB.back() ^= 0xFF;  // same mapper and sizes, other contents
  ASSERT_TRUE(LoadGame(session, dir.Write("game.nes", imageB)));
  PowerOn(session);
  SetDisplayOutput(&display);
  RunFrames(1);
  const std::vector<std::uint8_t> before = SerializeState();
  EXPECT_TRUE(IsStateOfAnotherGame(ofGameA));
  EXPECT_FALSE(RestoreState(ofGameA));
  LoadStateSlot(session);
  EXPECT_EQ(display.message(), "State load failed: saved by another game");
  EXPECT_EQ(SerializeState(), before);

  // The same state without its identity, as written before it had one.
  std::vector<std::uint8_t> old(ofGameA.begin(), ofGameA.end() - kStateTrailerSize);
  ASSERT_TRUE(RestoreState(old));
  std::vector<std::uint8_t> now = SerializeState();
  now.resize(now.size() - kStateTrailerSize);
  EXPECT_EQ(now, old);
}

}  // namespace
