// The runner's sound output: --wav for games and NSF files, --rate, --song
// and --seconds.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>

#include "core/sound_analysis.h"
#include "nsf/nsf_fixture.h"
#include "nsf/wav_reader.h"
#include "support/ines_image.h"
#include "support/run_tool.h"

namespace {

int RunTool(const std::string& arguments) { return RunQarnelRun(arguments).exitCode; }

std::string NoteTune(const TempDir& dir, const std::vector<std::uint8_t>& init) {
  NsfLayout shape;
  shape.totalSongs = 2;
  shape.data = init;
  shape.play = static_cast<std::uint16_t>(0x8000 + shape.data.size() - 1);  // its RTS
  return dir.Write("tune.nsf", MakeNsf(shape));
}

TEST(QarnelRunSound, NsfTuneRendersToWavAtBothRates) {
  TempDir dir;
  const std::string tune = NoteTune(dir, PulseNote(0xBF, 0x0FE, 1));
  const std::string wavPath = (dir.path() / "out.wav").string();
  for (std::uint32_t rate : {44100u, 22050u}) {
    ASSERT_EQ(RunTool(tune + " --wav " + wavPath + " --seconds 2 --rate " + std::to_string(rate)), 0) << rate;
    const WavContents wav = ReadWav(wavPath);
    ASSERT_TRUE(wav.valid) << rate;
    EXPECT_EQ(wav.sampleRate, rate);
    EXPECT_EQ(wav.samples.size(), 2u * rate);
    const double expected = 3579552.0 / 0x0FE / 32;
    EXPECT_NEAR(ZeroCrossingFrequency(wav.samples, rate / 4, wav.samples.size(), rate), expected, expected * 0.01) << rate;
  }
}

// Envelope and length count, played by a program: the decaying note falls
// off window by window; the short note ends after its 3675 samples.
TEST(QarnelRunSound, NotesDecayAndEndOnTime) {
  TempDir dir;
  const std::string wavPath = (dir.path() / "out.wav").string();
  ASSERT_EQ(RunTool(NoteTune(dir, PulseNote(0x84, 0x0FE, 1)) + " --wav " + wavPath + " --seconds 1"), 0);
  Samples out = ReadWav(wavPath).samples;
  ASSERT_EQ(out.size(), 44100u);
  for (std::size_t start = 0; start + 4410 <= 13230; start += 2205) {
    EXPECT_GT(Rms(out, start, start + 2205), Rms(out, start + 2205, start + 4410) * 1.05) << start;
  }
  EXPECT_LT(Rms(out, 15000, 16000), 30);  // 16 x 5 / 240 s = 333 ms

  ASSERT_EQ(RunTool(NoteTune(dir, PulseNote(0x9F, 0x0FE, 0)) + " --wav " + wavPath + " --seconds 1"), 0);
  out = ReadWav(wavPath).samples;
  EXPECT_GT(Rms(out, 3000, 3400), 1000);
  EXPECT_LT(Rms(out, 4100, 6000), 30);
}

TEST(QarnelRunSound, SongNumberMustExist) {
  TempDir dir;
  const std::string tune = NoteTune(dir, {kRts});
  EXPECT_EQ(RunTool(tune + " --song 2 --seconds 1"), 0);
  EXPECT_EQ(RunTool(tune + " --song 3 --seconds 1"), 2);
  EXPECT_EQ(RunTool(tune + " --rate 48000"), 2);
}

// --sound-effect picks the output filter (sharp keeps the pulse's offset,
// normal takes it out), --sound-engine the step synthesis; both default to
// the desktop program's (engine 1, normal).
TEST(QarnelRunSound, SoundOptionsChooseEngineAndEffect) {
  TempDir dir;
  const std::string tune = NoteTune(dir, PulseNote(0xBF, 0x0FE, 1));
  const std::string wavPath = (dir.path() / "out.wav").string();
  auto render = [&](const std::string& options) {
    EXPECT_EQ(RunTool(tune + " --seconds 1 --wav " + wavPath + " " + options), 0) << options;
    return ReadWav(wavPath).samples;
  };
  const Samples sharp = render("--sound-effect sharp");
  const Samples normal = render("--sound-effect normal");
  EXPECT_NEAR(Mean(sharp, 22050, 44100), 3750, 100);  // a half-duty pulse between 0 and 7500
  EXPECT_NEAR(Mean(normal, 22050, 44100), 0, 100);
  EXPECT_EQ(render(""), normal);
  EXPECT_EQ(render("--sound-engine 1 --sound-effect normal"), normal);
  const Samples fast = render("--sound-engine 2");
  EXPECT_NE(fast, normal);
  EXPECT_NE(render("--sound-effect blour"), normal);
  for (const char* bad : {"--sound-engine 0", "--sound-engine 3", "--sound-effect loud", "--sound-effect Sharp"}) {
    EXPECT_EQ(RunTool(tune + " " + bad), 2) << bad;
  }
}

// A cartridge program that sets up a triangle note and loops.
TEST(QarnelRunSound, GameSoundGoesToWav) {
  TempDir dir;
  std::vector<std::uint8_t> image = MakeInesImage({.prgBanks16K = 1});
  std::vector<std::uint8_t> code = StoreSequence({{0x4015, 0x04}, {0x4008, 0xFF}, {0x400A, 0x80}, {0x400B, 0x08}});
  code.back() = 0x4C;  // JMP to itself instead of RTS
  const std::uint16_t loop = static_cast<std::uint16_t>(0x8000 + code.size() - 1);
  code.push_back(static_cast<std::uint8_t>(loop));
  code.push_back(static_cast<std::uint8_t>(loop >> 8));
  std::copy(code.begin(), code.end(), image.begin() + 16);
  const std::string game = dir.Write("note.nes", image);
  const std::string wavPath = (dir.path() / "game.wav").string();
  ASSERT_EQ(RunTool(game + " --frames 60 --wav " + wavPath), 0);
  const WavContents wav = ReadWav(wavPath);
  ASSERT_TRUE(wav.valid);
  // The samples of 60 frames of CPU time (262 lines of 114 cycles each).
  EXPECT_NEAR(static_cast<double>(wav.samples.size()), 60.0 * 262 * 114 * 44100 / 1789773, 1);
  const double expected = 1789773.0 / 32 / 0x081;
  EXPECT_NEAR(ZeroCrossingFrequency(wav.samples, 4410, wav.samples.size(), 44100), expected, expected * 0.001);
}

TEST(QarnelRunSound, UnwritableWavFails) {
  TempDir dir;
  EXPECT_EQ(RunTool(NoteTune(dir, {kRts}) + " --wav " + (dir.path() / "missing" / "x.wav").string()), 1);
}

}  // namespace
