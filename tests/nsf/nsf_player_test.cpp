#include "nsf/nsf_player.h"

#include <gtest/gtest.h>

#include "core/console_memory.h"
#include "core/cpu.h"
#include "core/memory_map.h"
#include "core/sound_analysis.h"
#include "core/sound_unit.h"
#include "nsf/nsf_call.h"
#include "nsf/nsf_fixture.h"
#include "session/game_image.h"
#include "support/ines_image.h"

namespace {

class NsfPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetSoundFormat(44100, 735);
    SetSoundEngine(kEngineSlow, kEffectNormal);
  }
  void TearDown() override { StopNsf(); }

  void Load(const NsfLayout& shape) { ASSERT_TRUE(LoadNsf(dir.Write("tune.nsf", MakeNsf(shape)))) << LastLoadError(); }

  static Samples Play(int frames) { return CollectFrames(frames, PlayNsfFrame); }

  TempDir dir;
};

// Eight 4 KB banks; bank b holds b + 0x40 at offset 0x100 and a play
// routine at offset 0 that copies that byte into the first pulse's period.
NsfLayout BankedTune() {
  NsfLayout shape;
  shape.banks = {0, 1, 2, 3, 4, 5, 6, 7};
  shape.play = 0x9000;
  shape.data.resize(8 * 0x1000, 0);
  for (std::uint16_t b = 0; b < 8; ++b) {
    const std::uint16_t base = static_cast<std::uint16_t>(0x8000 + b * 0x1000);
    Place(shape, base, {0xAD, 0x00, static_cast<std::uint8_t>(0x91), 0x8D, 0x02, 0x40, kRts});  // LDA $9100; STA $4002
    Place(shape, static_cast<std::uint16_t>(base + 0x100), {static_cast<std::uint8_t>(0x40 + b)});
  }
  // Init (bank 0 at $8200): bank 3 to $9000, a pulse note with period $108.
  std::vector<std::uint8_t> init = StoreSequence({{0x5FF9, 3}});
  init.pop_back();  // falls through into the note
  const std::vector<std::uint8_t> note = PulseNote(0xBF, 0x100, 1);
  init.insert(init.end(), note.begin(), note.end());
  shape.init = 0x8200;
  Place(shape, 0x8200, init);
  return shape;
}

TEST_F(NsfPlayerTest, UnbankedDataKeepsItsPlaceInItsPage) {
  NsfLayout shape;
  shape.load = shape.init = shape.play = 0x8400;
  shape.data = {kRts, 0xAB, 0xCD};
  Load(shape);
  StartSong(1);
  EXPECT_EQ(CpuRead(0x8400), kRts);
  EXPECT_EQ(CpuRead(0x8401), 0xAB);
  EXPECT_EQ(CpuRead(0x83FF), 0x00);
  EXPECT_EQ(CpuRead(0x8403), 0x00);
}

TEST_F(NsfPlayerTest, BankBytesMapImageBanksAndBankWritesReplaceThem) {
  Load(BankedTune());
  StartSong(1);  // init has switched bank 3 into $9000
  const std::uint8_t expected[8] = {0x40, 0x43, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47};
  for (int slot = 0; slot < 8; ++slot) EXPECT_EQ(CpuRead(static_cast<std::uint16_t>(0x8100 + slot * 0x1000)), expected[slot]) << slot;
  CpuWrite(0x5FFA, 2);
  EXPECT_EQ(CpuRead(0xA100), 0x42);
  CpuWrite(0x5FFF, 9);  // beyond the eight banks: wraps to bank 1
  EXPECT_EQ(CpuRead(0xF100), 0x41);
  CpuWrite(0x8100, 0x99);  // ROM is not writable
  EXPECT_EQ(CpuRead(0x8100), 0x40);
}

TEST_F(NsfPlayerTest, InitAndPlayWithBankSwitchingRenderTheExpectedTone) {
  Load(BankedTune());
  StartSong(1);
  const Samples out = Play(60);
  // The play routine in bank 3 sets the period low byte to $43: $143.
  const double expected = 3579552.0 / 0x143 / 32;
  EXPECT_NEAR(ZeroCrossingFrequency(out, 4410, out.size(), 44100), expected, expected * 0.01);
}

TEST_F(NsfPlayerTest, InitReturningAtOnceLeavesTheRegisters) {
  NsfLayout shape;
  shape.totalSongs = 4;
  shape.data = {kRts};
  Load(shape);
  StartSong(3);
  EXPECT_EQ(Cpu.S, 0xFF);
  EXPECT_EQ(Cpu.A, 2);  // song - 1
  EXPECT_TRUE(NsfPlaying());
}

// Init stores A at $0200; play counts calls in $0201.
TEST_F(NsfPlayerTest, StartSongRestartsOnlyAnotherOrAForgottenSong) {
  NsfLayout shape;
  shape.totalSongs = 2;
  shape.play = 0x8010;
  Place(shape, 0x8000, {0x8D, 0x00, 0x02, kRts});  // STA $0200
  Place(shape, 0x8010, {0xEE, 0x01, 0x02, kRts});  // INC $0201
  Load(shape);
  StartSong(2);
  Play(3);
  EXPECT_EQ(CpuRead(0x0200), 1);
  EXPECT_EQ(CpuRead(0x0201), 3);
  StartSong(2);  // the current song: nothing happens
  EXPECT_EQ(CpuRead(0x0201), 3);
  ForgetCurrentSong();  // "Play"
  StartSong(2);
  EXPECT_EQ(CpuRead(0x0201), 0);
  EXPECT_EQ(CurrentSong(), 2u);
  StartSong(1);
  EXPECT_EQ(CpuRead(0x0200), 0);
}

TEST_F(NsfPlayerTest, EndlessRoutinesAreCutOff) {
  NsfLayout shape;
  shape.play = 0x8010;
  Place(shape, 0x8000, {0x4C, 0x00, 0x80});  // init: JMP $8000
  Place(shape, 0x8010, {0x4C, 0x10, 0x80});  // play: JMP $8010
  Load(shape);
  StartSong(1);  // returns after the init's bound
  EXPECT_TRUE(NsfPlaying());
  Play(3);  // and each frame after the play bound
  Cpu.PC = 0x8010;
  Cpu.S = 0xFF;
  EXPECT_FALSE(CallRoutine(10000));
  CpuWrite(0x6000, kRts);  // work RAM
  Cpu.PC = 0x6000;
  Cpu.S = 0xFF;
  EXPECT_TRUE(CallRoutine(10000));
  EXPECT_EQ(Cpu.S, 0xFF);
}

// An init routine that takes its time plays as a console would play it:
// note A, about 0.9 s of busy waiting, note B, another 0.9 s, silence.
TEST_F(NsfPlayerTest, SoundWrittenDuringALongInitIsHeard) {
  NsfLayout shape;
  std::vector<std::uint8_t> init = PulseNote(0xBF, 253, 1);
  init.back() = 0x20;  // JSR $8100 instead of RTS
  init.insert(init.end(), {0x00, 0x81});
  std::vector<std::uint8_t> next = StoreSequence({{0x4002, 100}, {0x4003, 0x08}});
  next.back() = 0x20;
  next.insert(next.end(), {0x00, 0x81});
  init.insert(init.end(), next.begin(), next.end());
  const std::vector<std::uint8_t> silence = StoreSequence({{0x4015, 0x00}});
  init.insert(init.end(), silence.begin(), silence.end());
  Place(shape, 0x8000, init);
  // $8100: five passes of 256 x 256 DEX/BNE loops, about 1.65 million cycles.
  Place(shape, 0x8100, {0xA9, 0x05, 0x85, 0x00, 0xA0, 0x00, 0xA2, 0x00, 0xCA, 0xD0, 0xFD, 0x88, 0xD0, 0xF8, 0xC6, 0x00, 0xD0, 0xF2, kRts});
  shape.play = 0x8200;
  Place(shape, 0x8200, {kRts});
  Load(shape);
  StartSong(1);
  const Samples out = Play(200);
  const double a = 1789773.0 / 16 / 254, b = 1789773.0 / 16 / 101;
  EXPECT_NEAR(ZeroCrossingFrequency(out, 5 * 735, 45 * 735, 44100), a, a * 0.001);
  EXPECT_NEAR(ZeroCrossingFrequency(out, 62 * 735, 100 * 735, 44100), b, b * 0.001);
  EXPECT_LT(Rms(out, 130 * 735, 190 * 735), 30);
}

TEST_F(NsfPlayerTest, StoppedPlayerRendersSilence) {
  NsfLayout shape;
  shape.data = PulseNote(0xBF, 0x100, 1);
  shape.play = static_cast<std::uint16_t>(0x8000 + shape.data.size() - 1);  // the final RTS
  Load(shape);
  StartSong(1);
  EXPECT_GT(Rms(Play(5), 0, 735 * 5), 1000);
  SetNsfPlaying(false);
  const Samples stopped = Play(2);
  EXPECT_EQ(Rms(stopped, 0, stopped.size()), 0);
}

TEST_F(NsfPlayerTest, RefusesFilesThatAreNotNsf) {
  EXPECT_FALSE(LoadNsf(dir.Write("game.nes", MakeInesImage({}))));
  EXPECT_NE(LastLoadError().find("not an NSF"), std::string::npos);
  EXPECT_FALSE(LoadNsf((dir.path() / "missing.nsf").string()));
}

TEST_F(NsfPlayerTest, StopGivesTheConsoleMemoryBack) {
  std::uint8_t* before = CpuMemory;
  NsfLayout shape;
  shape.data = {kRts};
  Load(shape);
  StartSong(1);
  EXPECT_NE(CpuMemory, before);
  StopNsf();
  EXPECT_EQ(CpuMemory, before);
}

}  // namespace
