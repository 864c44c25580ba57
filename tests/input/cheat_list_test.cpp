#include "input/cheat_list.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "core/console_memory.h"
#include "input/cheat_file.h"
#include "input/input_poll.h"
#include "session/frame_loop.h"
#include "session/session_commands.h"
#include "support/console_fixture.h"
#include "base/safe_write.h"
#include "support/unreadable_file.h"
#include "video/headless_display.h"

namespace {

class CheatListTest : public ConsoleFixture {
 protected:
  void SetUp() override {
    ConsoleFixture::SetUp();
    ResetCheatList();
  }
  void TearDown() override {
    SetCheatsEnabled(false);
    ConsoleFixture::TearDown();
  }
  std::string ChtPath() const { return (dir.path() / "game.cht").string(); }
};

TEST_F(CheatListTest, AddUpdatesAnExistingAddressAndIgnoresA21st) {
  EXPECT_TRUE(AddCheatLock(0x0010, 1));
  EXPECT_TRUE(AddCheatLock(0x0010, 2));
  EXPECT_EQ(CheatLocks(), (std::vector<CheatRow>{{0x0010, 2}}));
  for (int i = 1; i < kMaxCheatLocks; ++i) EXPECT_TRUE(AddCheatLock(static_cast<std::uint16_t>(0x100 + i), 7));
  EXPECT_FALSE(AddCheatLock(0x0200, 9));
  EXPECT_EQ(CheatLocks().size(), 20u);
  EXPECT_EQ(CheatLocks().back(), (CheatRow{0x113, 7}));
  EXPECT_TRUE(AddCheatLock(0x0010, 3));  // a full list still takes updates
  EXPECT_EQ(CheatLocks().front(), (CheatRow{0x0010, 3}));
}

TEST_F(CheatListTest, DeleteRemovesTheFirstMatchAndKeepsOrder) {
  for (std::uint16_t address : {0x10, 0x20, 0x30}) AddCheatLock(address, static_cast<std::uint8_t>(address));
  EXPECT_TRUE(DeleteCheatLock(0x20));
  EXPECT_FALSE(DeleteCheatLock(0x20));
  EXPECT_EQ(CheatLocks(), (std::vector<CheatRow>{{0x10, 0x10}, {0x30, 0x30}}));
}

TEST_F(CheatListTest, LocksAreWrittenOnlyToRam) {
  AddCheatLock(0x0812, 0x55);  // mirror of 0x0012
  AddCheatLock(0x6001, 0x66);  // cartridge RAM
  AddCheatLock(0x2000, 0x77);  // a picture-processor register: not written
  AddCheatLock(0xFFFF, 0x88);  // ROM: outside a cartridge's CPU memory, ignored
  const std::uint8_t ppuControl = CpuMemory[0x2000];
  ApplyCheatLocks();
  EXPECT_EQ(CpuMemory[0x0012], 0x55);
  EXPECT_EQ(CpuMemory[0x6001], 0x66);
  EXPECT_EQ(CpuMemory[0x2000], ppuControl);
}

TEST_F(CheatListTest, PollAtLine240AppliesLocksWhileCheatsAreOn) {
  SetDisplayOutput(nullptr);
  SetFrameSkip(1, 1);  // no pacing waits
  InstallControllerInput({}, NoJoysticks());
  AddCheatLock(0x0040, 0x63);
  auto runFrame = [] {
    for (int line = 0; line < 262; ++line) StepScanline();
  };
  SetCheatsEnabled(true);
  runFrame();
  EXPECT_EQ(CpuMemory[0x40], 0x63);

  HeadlessDisplay display(2);
  SetDisplayOutput(&display);
  PendingCommand = kCommandCheatSwitch;
  ActOnPendingCommand(session);
  EXPECT_EQ(display.message(), "Cheat Off");
  CpuMemory[0x40] = 0;
  runFrame();
  EXPECT_EQ(CpuMemory[0x40], 0);
  ActOnPendingCommand(session);
  EXPECT_EQ(display.message(), "Cheat On");
  SetDisplayOutput(nullptr);
  UninstallControllerInput();
}

TEST_F(CheatListTest, FileRoundTripAndDeletionOnAnEmptyList) {
  AddCheatLock(0x1234, 0xAB);
  AddCheatLock(0x0007, 0x01);
  ASSERT_TRUE(SaveCheatFile(ChtPath()));
  EXPECT_EQ(ReadWholeFile(ChtPath()), (Bytes{2, 0, 0, 0, 0x34, 0x12, 0xAB, 0x07, 0x00, 0x01}));
  ResetCheatList();
  LoadCheatFile(ChtPath());
  EXPECT_EQ(CheatLocks(), (std::vector<CheatRow>{{0x1234, 0xAB}, {0x0007, 0x01}}));

  DeleteCheatLock(0x1234);
  DeleteCheatLock(0x0007);
  ASSERT_TRUE(SaveCheatFile(ChtPath()));
  EXPECT_FALSE(std::filesystem::exists(ChtPath()));
  EXPECT_TRUE(SaveCheatFile(ChtPath()));  // nothing to delete is no failure
}

TEST_F(CheatListTest, LoadKeepsWhatFitsFromADamagedFile) {
  AddCheatLock(0x0001, 1);
  LoadCheatFile(ChtPath());  // missing: list unchanged
  EXPECT_EQ(CheatLocks().size(), 1u);

  // Count 1000 with 25 records: the first 20 are taken.
  Bytes big{0xE8, 0x03, 0, 0};
  for (int i = 0; i < 25; ++i) big.insert(big.end(), {static_cast<std::uint8_t>(i), 0, static_cast<std::uint8_t>(i)});
  ASSERT_TRUE(WriteFileSafely(ChtPath(), big));
  LoadCheatFile(ChtPath());
  EXPECT_EQ(CheatLocks().size(), 20u);
  EXPECT_EQ(CheatLocks().back(), (CheatRow{19, 19}));

  // Count 3 with one whole record and a cut one: one entry.
  ASSERT_TRUE(WriteFileSafely(ChtPath(), Bytes{3, 0, 0, 0, 0x10, 0x00, 0x05, 0x11}));
  LoadCheatFile(ChtPath());
  EXPECT_EQ(CheatLocks(), (std::vector<CheatRow>{{0x10, 5}}));

  // A negative count: empty.
  ASSERT_TRUE(WriteFileSafely(ChtPath(), Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0x10, 0x00, 0x05}));
  LoadCheatFile(ChtPath());
  EXPECT_TRUE(CheatLocks().empty());
}

// A lock list that is there but cannot be read is neither replaced by the
// list of this run nor deleted when that list stays empty.
TEST_F(CheatListTest, AnUnreadableFileIsNeitherWrittenOverNorDeleted) {
  const Bytes old = {1, 0, 0, 0, 0x10, 0x00, 0x05};
  for (UnreadableKind kind : {UnreadableKind::kFifo, UnreadableKind::kNoPermission}) {
    SCOPED_TRACE(UnreadableKindName(kind));
    MakeUnreadableFile(ChtPath(), kind, old);
    RunUnprivileged(dir.path().string(), [&] {
      ResetCheatList();
      const FileStatus loaded = LoadCheatFile(ChtPath());
      EXPECT_TRUE(loaded.Unreadable());
      EXPECT_FALSE(loaded.reason.empty());
      EXPECT_TRUE(CheatLocks().empty());
      EXPECT_TRUE(SaveCheatFile(ChtPath()).ok);  // an empty list: the file is left, not deleted
      AddCheatLock(0x0020, 1);
      EXPECT_FALSE(SaveCheatFile(ChtPath()).ok);
    });
    EXPECT_TRUE(StillAsMade(ChtPath(), kind, old));
  }
}

TEST_F(CheatListTest, CheatFileIsNamedAfterTheGame) {
  session.CheatDir = "/cheats/";
  session.BaseName = "Some Game";
  EXPECT_EQ(CheatFilePath(session), "/cheats/Some Game.cht");
}

}  // namespace
