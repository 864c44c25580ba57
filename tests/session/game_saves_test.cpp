#include "session/game_saves.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "core/console_memory.h"
#include "core/memory_map.h"
#include "mappers/disk_bios.h"
#include "mappers/disk_system.h"
#include "session/emulation_thread.h"
#include "session/frame_loop.h"
#include "session/game_image.h"
#include "session/power_on.h"
#include "session/session_commands.h"
#include "session/state_slots.h"
#include "support/ines_image.h"
#include "support/unreadable_file.h"
#include "video/headless_display.h"

namespace {

// NROM with battery RAM whose NMI counts frames in 0x6000-0x6001: the
// count in a save file is the play it holds.
std::vector<std::uint8_t> FrameCounterGame() {
  std::vector<std::uint8_t> image = MakeInesImage({.prgBanks16K = 1, .chrBanks8K = 1, .flags6 = 0x02});
  const std::uint8_t program[] = {
      0xA9, 0x80, 0x8D, 0x00, 0x20,  // 8000 LDA #$80; STA $2000 (NMI on)
      0x4C, 0x05, 0x80,              // 8005 JMP $8005
  };
  const std::uint8_t nmi[] = {
      0xEE, 0x00, 0x60,  // 8010 INC $6000
      0xD0, 0x03,        // 8013 BNE $8018
      0xEE, 0x01, 0x60,  // 8015 INC $6001
      0x40,              // 8018 RTI
  };
  std::copy(std::begin(program), std::end(program), image.begin() + kInesHeaderSize);
  std::copy(std::begin(nmi), std::end(nmi), image.begin() + kInesHeaderSize + 0x10);
  const std::size_t vectors = kInesHeaderSize + 0x4000 - 6;
  image[vectors] = 0x10;  // NMI 0x8010
  image[vectors + 1] = 0x80;
  return image;
}

std::uint64_t fakeNow = 0;  // microseconds
std::uint64_t FakeNow() { return fakeNow; }
void FakeWaitUntil(std::uint64_t due) {
  if (due > fakeNow) fakeNow = due;
}

int SyncFails(int) {
  errno = ENOSPC;
  return -1;
}

class GameSavesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    session.SaveDir = dir.path().string() + "/";
    session.SavesWhilePlaying = true;
    SetDisplayOutput(&display);
    fakeNow = 0;
    FramePacingClock = {FakeNow, FakeWaitUntil};
    SetFrameSkip(0, 5);  // paced: one frame period of the clock per frame
  }
  void TearDown() override {
    FramePacingClock = SystemPacingClock();
    SafeWriteSystem = RealSafeWriteCalls();
    SetDisplayOutput(nullptr);
    FreeGame(session);
    DiskBios.clear();
  }
  void Start(const std::string& path) {
    ASSERT_TRUE(LoadGame(session, path)) << LastLoadError();
    PowerOn(session);
  }
  void RunFrames(int frames) {
    for (int line = 0; line < frames * 262; ++line) RunEmulationLine(session, loop);
  }
  static std::uint32_t CountIn(const std::vector<std::uint8_t>& save) { return save[0] | save[1] << 8; }
  void Reset() {
    PendingCommand = kCommandReset;
    ActOnPendingCommand(session);
  }

  TempDir dir;
  GameSession session;
  EmulationLoop loop;
  HeadlessDisplay display{2};
};

// Killed after 70 s of play, the game keeps what it saved in the first
// 40 s: the battery RAM reaches the disk while playing, not only at the end.
TEST_F(GameSavesTest, AKillLosesAtMostTheLastThirtySecondsOfPlay) {
  Start(dir.Write("counter.nes", FrameCounterGame()));
  const std::string save = (dir.path() / "counter.sav").string();
  while (fakeNow < 70'000'000 - kFramePeriodUs) RunFrames(1);
  // A kill now: what is on the disk is all that is left.
  const auto kept = ReadWholeFile(save);
  ASSERT_TRUE(kept);
  EXPECT_GE(CountIn(*kept), 40'000'000 / kFramePeriodUs);
  EXPECT_LE(CountIn(Bytes(CpuMemory + 0x6000, CpuMemory + 0x6002)) - CountIn(*kept), kSaveCheckFrames);

  // A state save brings it up to date at once.
  session.RtsDir = session.SaveDir;
  SaveStateSlot(session);
  EXPECT_EQ(*ReadWholeFile(save), Bytes(CpuMemory + 0x6000, CpuMemory + 0x8000));
}

TEST_F(GameSavesTest, NothingIsWrittenWhileTheSaveIsUnchanged) {
  Start(dir.Write("plain.nes", MakeInesImage({.flags6 = 0x02})));  // never touches its RAM
  RunFrames(static_cast<int>(kSaveCheckFrames) + 1);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "plain.sav"));
  EXPECT_TRUE(FlushGameSaves(session));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "plain.sav"));
  CpuWrite(0x6000, 1);
  RunFrames(static_cast<int>(kSaveCheckFrames));
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "plain.sav"));
}

// A reset whose save cannot be written must not bring back the older save:
// the game's memory stays, and the screen says so.
TEST_F(GameSavesTest, AResetWithAFullDiskKeepsTheMemory) {
  Start(dir.Write("rpg.nes", MakeInesImage({.flags6 = 0x02})));
  CpuWrite(0x6000, 0x11);
  ASSERT_TRUE(WriteGameSaves(session));
  CpuWrite(0x6000, 0x22);
  SafeWriteSystem.fsync = SyncFails;
  Reset();
  EXPECT_EQ(CpuRead(0x6000), 0x22);
  EXPECT_EQ(display.message(), "Reset; save failed (No space left on device), game memory kept");
  SafeWriteSystem = RealSafeWriteCalls();
  Reset();
  EXPECT_EQ(display.message(), "Reset");
  EXPECT_EQ((*ReadWholeFile((dir.path() / "rpg.sav").string()))[0], 0x22);
  EXPECT_EQ(CpuRead(0x6000), 0x22);
}

// A save file that is there but cannot be read is said at power-on and is
// never written over, neither while playing, nor at a reset, nor at the end.
TEST_F(GameSavesTest, AnUnreadableSaveIsSaidAndNeverWrittenOver) {
  DiskBios.assign(kDiskBiosSize, 0xEA);
  const std::string cartridge = dir.Write("rpg.nes", FrameCounterGame());
  const std::string disk = dir.Write("disk.fds", MakeDiskImage(1, kDiskSideSize));
  for (const bool isDisk : {false, true}) {
    for (UnreadableKind kind : {UnreadableKind::kFifo, UnreadableKind::kNoPermission}) {
      SCOPED_TRACE(std::string(isDisk ? ".sad, " : ".sav, ") + UnreadableKindName(kind));
      const std::string save = (dir.path() / (isDisk ? "disk.sad" : "rpg.sav")).string();
      const Bytes old = {1, 0, 0, 0, 0, 0, 0, 0, 0x77};
      MakeUnreadableFile(save, kind, old);
      RunUnprivileged(dir.path().string(), [&] {
        Start(isDisk ? disk : cartridge);
        EXPECT_EQ(display.message().rfind("Cannot read " + save.substr(save.rfind('/') + 1) + " (", 0), 0u)
            << display.message();
        EXPECT_EQ(isDisk ? ChrRom[0] : CpuRead(0x6000), isDisk ? 0x5A : 0) << "nothing of it was applied";
        if (isDisk) {
          ApplyDiskChanges({{0, 0x99}});
        } else {
          RunFrames(static_cast<int>(kSaveCheckFrames));  // the game counts; the flush is refused
          EXPECT_EQ(display.message().rfind("Battery save failed: ", 0), 0u) << display.message();
        }
        const std::uint8_t before = isDisk ? ChrRom[0] : CpuRead(0x6000);
        Reset();
        EXPECT_EQ(isDisk ? ChrRom[0] : CpuRead(0x6000), before) << "a reset keeps the memory";
        EXPECT_FALSE(FlushGameSaves(session).ok);
        EXPECT_FALSE(WriteGameSaves(session).ok);
        FreeGame(session);
      });
      EXPECT_TRUE(StillAsMade(save, kind, old));
      std::filesystem::remove(save);
    }
  }
}

}  // namespace
