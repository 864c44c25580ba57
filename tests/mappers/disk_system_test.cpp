#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/console_memory.h"
#include "core/cpu.h"
#include "core/mapper_hooks.h"
#include "core/memory_map.h"
#include "core/ppu.h"
#include "core/save_state.h"
#include "mappers/disk_bios.h"
#include "mappers/disk_system.h"
#include "session/game_image.h"
#include "session/game_saves.h"
#include "session/game_session.h"
#include "session/power_on.h"
#include "session/frame_loop.h"
#include "session/session_commands.h"
#include "support/ines_image.h"
#include "video/headless_display.h"

namespace {

std::uint8_t DiskByte(std::size_t offset) { return static_cast<std::uint8_t>(offset * 13 + (offset >> 9)); }

class DiskSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DiskBios.assign(kDiskBiosSize, 0xEA);
    DiskBios[0] = 0x4C;  // 0xE000: JMP $E000
    DiskBios[1] = 0x00;
    DiskBios[2] = 0xE0;
    DiskBios[0x1FFC] = 0x00;
    DiskBios[0x1FFD] = 0xE0;
    auto image = MakeDiskImage(2, 2 * kDiskSideSize);
    for (std::size_t i = 0; i < 2 * kDiskSideSize; ++i) image[16 + i] = DiskByte(i);
    path = dir.Write("disk game.fds", image);
    session.SaveDir = dir.path().string() + "/";
    Start();
    SetDisplayOutput(&display);
  }
  void TearDown() override {
    SetDisplayOutput(nullptr);
    FreeGame(session);
    DiskBios.clear();
  }
  void Start() {
    FreeGame(session);
    ASSERT_TRUE(LoadGame(session, path)) << LastLoadError();
    PowerOn(session);
  }
  std::uint8_t Status() { return CpuRead(0x4032); }
  // A disk key, as the emulation thread acts on it between lines.
  void Command(std::uint32_t command) {
    PendingCommand = command;
    ActOnPendingCommand(session);
  }

  TempDir dir;
  std::string path;
  GameSession session;
  HeadlessDisplay display{2};
};

TEST_F(DiskSystemTest, BiosRamAndRegisters) {
  EXPECT_EQ(Cpu.PC, 0xE000);
  EXPECT_EQ(CpuRead(0xE000), 0x4C);
  CpuWrite(0xE000, 0x00);  // the BIOS cannot be overwritten
  EXPECT_EQ(CpuRead(0xE000), 0x4C);
  CpuWrite(0x8123, 0x42);
  CpuWrite(0xD000, 0x43);
  CpuWrite(0x6000, 0x44);
  EXPECT_EQ(CpuRead(0x8123), 0x42);
  EXPECT_EQ(CpuRead(0xD000), 0x43);
  EXPECT_EQ(CpuRead(0x6000), 0x44);
  EXPECT_EQ(CpuRead(0x4033), 0x80);
  EXPECT_EQ(CpuRead(0x4040), 0x00);
  EXPECT_EQ(Status() & 0x47, 0x40);  // disk in, ready
}

TEST_F(DiskSystemTest, SideCommands) {
  Command(kCommandDiskSideUp);
  Command(kCommandDiskSideUp);  // already on the last side
  EXPECT_EQ(Drive.sideIndex, 1u);
  EXPECT_EQ(Drive.sideBase, kDiskSideSize);
  EXPECT_EQ(display.message(), "Disk side 1 is not inserted");
  EXPECT_EQ(Status() & 0x05, 0x05);
  Command(kCommandInsertDisk);
  EXPECT_EQ(display.message(), "Disk side 1 is inserted");
  int notReadyReads = 0;
  while ((Status() & 0x02) && notReadyReads < 100000) ++notReadyReads;
  EXPECT_EQ(notReadyReads, 69632);
  EXPECT_EQ(Status() & 0x01, 0);

  Command(kCommandDiskSideDown);
  Command(kCommandDiskSideDown);  // stays on side 0, still ejecting
  EXPECT_EQ(Drive.sideIndex, 0u);
  EXPECT_EQ(Drive.sideBase, 0u);
  EXPECT_EQ(display.message(), "Disk side 0 is not inserted");
}

TEST_F(DiskSystemTest, TimerInterrupt) {
  CpuWrite(0x4020, 0x72);  // 114 cycles: one line
  CpuWrite(0x4021, 0x00);
  CpuWrite(0x4022, 0x02);
  EXPECT_FALSE(MapperLineHook());
  EXPECT_TRUE(MapperLineHook());
  EXPECT_FALSE(MapperLineHook());  // one-shot
  EXPECT_EQ(CpuRead(0x4030), 1);
  EXPECT_EQ(CpuRead(0x4030), 0);
}

TEST_F(DiskSystemTest, TransferInterruptOnEveryVisibleLine) {
  CpuWrite(0x4025, 0xE5);
  Scanline = 10;
  EXPECT_TRUE(MapperLineHook());
  EXPECT_EQ(CpuRead(0x4030), 2);
  Scanline = 250;
  EXPECT_FALSE(MapperLineHook());
}

TEST_F(DiskSystemTest, ReadsAndWritesTheSideUnderTheHead) {
  CpuWrite(0x4025, 0x45);  // transfer interrupts off: data reads give 0
  EXPECT_EQ(CpuRead(0x4031), 0);
  CpuWrite(0x4025, 0xE5);  // read mode, advancing
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(CpuRead(0x4031), DiskByte(i)) << i;

  CpuWrite(0x4025, 0xE1);  // write mode; the first byte written is absorbed
  CpuWrite(0x4024, 0x11);
  CpuWrite(0x4024, 0x22);
  CpuWrite(0x4024, 0x33);
  EXPECT_EQ(ChrRom[4], 0x22);
  EXPECT_EQ(ChrRom[5], 0x33);
  EXPECT_EQ(ChrRom[6], DiskByte(6));
  EXPECT_EQ(DiskModified[4], 1);
  EXPECT_EQ(DiskModified[3], 0);
  CpuWrite(0x4025, 0xE5 & ~0x80);  // read mode: writes are ignored
  CpuWrite(0x4024, 0x44);
  EXPECT_EQ(ChrRom[6], DiskByte(6));
}

TEST_F(DiskSystemTest, DiskChangesSurviveInTheSadFile) {
  CpuWrite(0x4025, 0xE1);
  CpuWrite(0x4024, 0x11);
  CpuWrite(0x4024, 0x22);
  ASSERT_TRUE(WriteGameSaves(session));
  const std::filesystem::path sad = dir.path() / "disk game.sad";
  ASSERT_TRUE(std::filesystem::exists(sad));
  EXPECT_EQ(std::filesystem::file_size(sad), 4u + 5u);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "disk game.sad.tmp"));

  Start();
  EXPECT_EQ(ChrRom[0], 0x22);
  EXPECT_EQ(DiskModified[0], 1);
  EXPECT_EQ(DiskModified[1], 0);
}

TEST_F(DiskSystemTest, StateLoadPutsTheDiskBackAsItWas) {
  CpuWrite(0x4025, 0xE1);
  CpuWrite(0x4024, 0x11);
  CpuWrite(0x4024, 0x22);  // offset 0 changed before the save
  const std::vector<std::uint8_t> saved = SerializeState();
  CpuWrite(0x4024, 0x33);  // offset 1 changed after it
  ASSERT_TRUE(RestoreState(saved));
  EXPECT_EQ(ChrRom[0], 0x22);
  EXPECT_EQ(DiskModified[0], 1);
  EXPECT_EQ(ChrRom[1], DiskByte(1));
  EXPECT_EQ(DiskModified[1], 0);
  EXPECT_EQ(CollectDiskChanges().size(), 1u);

  std::vector<std::uint8_t> outside = saved;  // a record past the end of the disk
  const std::size_t record = outside.size() - 5;
  outside[record + 3] = 0x7F;
  EXPECT_FALSE(RestoreState(outside));
  EXPECT_EQ(CollectDiskChanges().size(), 1u);
}

TEST(BatterySaves, EightKilobytesOfRamComeBackAtPowerOn) {
  TempDir dir;
  GameSession session;
  session.SaveDir = dir.path().string() + "/";
  const std::string rom = dir.Write("rpg.nes", MakeInesImage({.flags6 = 0x02}));
  ASSERT_TRUE(LoadGame(session, rom));
  PowerOn(session);
  CpuWrite(0x6000, 0x5A);
  CpuWrite(0x7FFF, 0xA5);
  ASSERT_TRUE(WriteGameSaves(session));
  EXPECT_EQ(std::filesystem::file_size(dir.path() / "rpg.sav"), 8192u);
  FreeGame(session);

  ASSERT_TRUE(LoadGame(session, rom));
  PowerOn(session);
  EXPECT_EQ(CpuRead(0x6000), 0x5A);
  EXPECT_EQ(CpuRead(0x7FFF), 0xA5);
  // A reset keeps what the game wrote since the last save.
  CpuWrite(0x6001, 0x77);
  PendingCommand = kCommandReset;
  ActOnPendingCommand(session);
  EXPECT_EQ(CpuRead(0x6001), 0x77);
  FreeGame(session);

  // Without the battery flag nothing is read or written.
  ASSERT_TRUE(LoadGame(session, dir.Write("plain.nes", MakeInesImage({}))));
  PowerOn(session);
  EXPECT_TRUE(WriteGameSaves(session));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "plain.sav"));
  FreeGame(session);
}

}  // namespace
