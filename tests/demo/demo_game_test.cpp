// The demo game and its database, as the build places them beside the
// desktop program.
#include <gtest/gtest.h>

#include <filesystem>

#include "base/image_crc.h"
#include "core/console_memory.h"
#include "gamedb/game_database.h"
#include "session/emulation_thread.h"
#include "session/frame_loop.h"
#include "session/game_image.h"
#include "session/game_session.h"
#include "session/power_on.h"

namespace {

const std::filesystem::path kProgramDir = QARNEL_PROGRAM_DIR;

TEST(DemoGame, IsDescribedByTheShippedDatabaseAndRuns) {
  ASSERT_TRUE(LoadGameDatabase((kProgramDir / "Game.DB").string()));
  GameSession session;
  ASSERT_TRUE(LoadGame(session, (kProgramDir / "demo/qarnel-demo.nes").string())) << LastLoadError();
  EXPECT_EQ(CurrentImageTexts.EnglishName, "QARNEL Demo");
  EXPECT_EQ(Cart.MapperNumber, 0u);
  EXPECT_EQ(Cart.Mirroring, kMirrorVertical);

  // It draws: after a second the picture is not one colour, and it moves.
  PowerOn(session);
  SetFrameSkip(1, 1);
  EmulationLoop loop;
  auto runFrames = [&](int frames) {
    for (int line = 0; line < 262 * frames; ++line) RunEmulationLine(session, loop);
    return ComputeImageCrc(FrameBuffer, kFrameBufferSize);
  };
  const std::uint32_t first = runFrames(60);
  std::size_t lit = 0;
  for (std::size_t i = 0; i < kFrameBufferSize; ++i) lit += FrameBuffer[i] != FrameBuffer[0];
  EXPECT_GT(lit, 1000u);
  EXPECT_NE(runFrames(5), first);
  FreeGame(session);
  GameDatabase.clear();
}

}  // namespace
