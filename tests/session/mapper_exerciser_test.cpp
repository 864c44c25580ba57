// The exerciser games behind the soak run and the fuzzers: they must start
// on every mapper, reach the mapper's registers, follow the pads, and their
// states must load back.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/console_memory.h"
#include "core/memory_map.h"
#include "core/save_state.h"
#include "mappers/disk_bios.h"
#include "mappers/mapper_registry.h"
#include "session/power_on.h"
#include "support/headless_frames.h"
#include "support/ines_image.h"
#include "support/mapper_exerciser.h"
#include "video/display_output.h"

namespace {

class MapperExerciserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedBios_ = DiskBios;
    PrepareHeadlessRun();
    session.UsesSaveFiles = false;
  }
  void TearDown() override {
    FreeGame(session);
    DiskBios = savedBios_;
    SetDisplayOutput(nullptr);
  }

  bool Start(std::uint32_t mapper) {
    if (!LoadGame(session, dir.Write(ExerciserGameName(mapper), MakeExerciserGame(mapper, 8, 8)))) return false;
    PowerOn(session);
    return true;
  }
  void Run(int frames, std::uint8_t pad) {
    for (int i = 0; i < frames; ++i) ASSERT_TRUE(RunHeadlessFrame(session, loop, {pad, 0, 0, 0}));
  }

  TempDir dir;
  GameSession session;
  EmulationLoop loop;

 private:
  std::vector<std::uint8_t> savedBios_;
};

TEST_F(MapperExerciserTest, StartsOnEveryMapperAndItsStateLoadsBack) {
  const std::vector<std::uint8_t> bank = MakeExerciserBank(0);
  int count = 0;
  const MapperEntry* entries = MapperEntries(&count);
  for (int i = 0; i < count; ++i) {
    const std::uint32_t mapper = entries[i].number;
    SCOPED_TRACE("mapper " + std::to_string(mapper));
    FreeGame(session);
    loop = {};
    ASSERT_TRUE(Start(mapper));
    Run(30, 0x81);
    // The reset code copied the program to 0x0300 and it kept running there.
    EXPECT_TRUE(std::equal(CpuMemory + 0x300, CpuMemory + 0x380, bank.begin() + 0x1F20));
    const std::vector<std::uint8_t> state = SerializeState();
    EXPECT_TRUE(RestoreState(state));
    EXPECT_EQ(SerializeState(), state);
  }
}

TEST_F(MapperExerciserTest, SwitchesBanksAndFollowsThePad) {
  ASSERT_TRUE(Start(2));  // UxROM: 16 KB at 0x8000 selected by any write there
  std::vector<bool> banksSeen(16);
  for (int frame = 0; frame < 60; ++frame) {
    Run(1, 0);
    banksSeen[CpuRead(0x8000) & 15] = true;
  }
  EXPECT_GT(std::count(banksSeen.begin(), banksSeen.end(), true), 4);

  // The same start with other buttons held takes another course.
  const auto randomState = [&](std::uint8_t pad) {
    FreeGame(session);
    loop = {};
    EXPECT_TRUE(Start(2));
    Run(10, pad);
    return std::vector<std::uint8_t>(CpuMemory, CpuMemory + 6);
  };
  EXPECT_EQ(randomState(0), randomState(0));
  EXPECT_NE(randomState(0), randomState(0xFF));
}

}  // namespace
