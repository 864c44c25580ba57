// The sound fixture programs of tests/fixtures/sound, run by qarnel-run with
// --wav; pitch, tempo and levels are measured in the sound they produce.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "core/sound_analysis.h"
#include "nsf/wav_reader.h"
#include "support/ines_image.h"
#include "support/run_tool.h"

namespace {

#ifdef QARNEL_SOUND_FIXTURES_DIR
std::string Rom(const std::string& name) { return std::string(QARNEL_SOUND_FIXTURES_DIR) + "/" + name + ".nes"; }
#endif

// A frame is 262 lines of 114 CPU cycles; the WAV holds the samples of
// that time at 1789773 cycles a second.
constexpr double kCpuHz = 1789773;
constexpr double kCyclesPerFrame = 262 * 114;
double SamplesAtFrame(double frame) { return frame * kCyclesPerFrame * 44100 / kCpuHz; }

Samples Render(const TempDir& dir, const std::string& rom, int frames, const std::string& options) {
  const std::string wav = (dir.path() / "out.wav").string();
  const ToolRun run = RunQarnelRun(Quoted(rom) + " --frames " + std::to_string(frames) + " --wav " + Quoted(wav) + " " + options);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  const WavContents contents = ReadWav(wav);
  EXPECT_TRUE(contents.valid);
  return contents.samples;
}

double Cents(double measured, double expected) { return 1200 * std::log2(measured / expected); }

// Each note of pitch_notes plays for 60 frames from about frame 2; the
// middle of each is measured: by crossings, or by repetition for the noise.
TEST(SoundFixtureRoms, NotesSoundWithinACentOfTheConsoleDivider) {
#ifndef QARNEL_SOUND_FIXTURES_DIR
  GTEST_SKIP() << "the sound fixture programs are not built";
#else
  struct Note {
    const char* what;
    double hz;
    bool byRepetition;
  } const notes[] = {
      {"pulse 8", kCpuHz / 16 / 9, false},          {"pulse 100", kCpuHz / 16 / 101, false},
      {"pulse 253", kCpuHz / 16 / 254, false},      {"pulse 1000", kCpuHz / 16 / 1001, false},
      {"triangle 50", kCpuHz / 32 / 51, false},     {"triangle 500", kCpuHz / 32 / 501, false},
      {"short noise 202", kCpuHz / 202 / 93, true},
  };
  TempDir dir;
  for (const char* engine : {"1", "2"}) {
    const Samples out = Render(dir, Rom("pitch_notes"), 440, std::string("--sound-effect sharp --sound-engine ") + engine);
    for (std::size_t k = 0; k < std::size(notes); ++k) {
      const auto begin = static_cast<std::size_t>(SamplesAtFrame(60.0 * k + 14));
      const auto end = static_cast<std::size_t>(SamplesAtFrame(60.0 * k + 57));
      const Note& n = notes[k];
      const double measured = n.byRepetition ? RepeatFrequency(out, begin, end, 44100, n.hz)
                                             : ZeroCrossingFrequency(out, begin, end, 44100);
      EXPECT_NEAR(Cents(measured, n.hz), 0, 1) << n.what << " engine " << engine;
    }
  }
#endif
}

// direct_ramp writes 0, 1, ..., 127, 0, ... to $4011 every 111 cycles. In
// the sound, each wrap from 127 to 0 must fall where its CPU cycle puts it
// (every 128 x 111 cycles), for 10 seconds: no fast or slow stretch, no
// dropped or held chunk; and the file holds exactly the run's CPU time.
TEST(SoundFixtureRoms, DirectLoadRampKeepsTheCpuTempoWithoutGaps) {
#ifndef QARNEL_SOUND_FIXTURES_DIR
  GTEST_SKIP() << "the sound fixture programs are not built";
#else
  constexpr int kFrames = 601;  // a little over 10 seconds
  TempDir dir;
  const Samples out = Render(dir, Rom("direct_ramp"), kFrames, "--sound-engine 2 --sound-effect sharp");
  EXPECT_NEAR(static_cast<double>(out.size()), SamplesAtFrame(kFrames), 1);

  // Wraps: falls of more than half the ramp's height, placed where they
  // cross their midpoint.
  const auto [low, high] = std::minmax_element(out.begin() + 4410, out.end());
  const double half = (*high - *low) / 2.0;
  std::vector<double> wraps;
  for (std::size_t i = 4; i < out.size(); ++i) {
    if (out[i - 4] - out[i] <= half) continue;
    const double middle = (out[i - 4] + out[i]) / 2.0;
    std::size_t j = i - 4;
    while (out[j + 1] > middle) ++j;
    wraps.push_back(static_cast<double>(j) + (out[j] - middle) / (out[j] - out[j + 1]));
    i += 50;
  }
  ASSERT_GT(wraps.size(), 100u);
  const double spacing = 128 * 111 * 44100 / kCpuHz;  // 350.08 samples
  const double tenSeconds = 441000;
  std::size_t inTenSeconds = 0;
  double worst = 0;
  for (std::size_t j = 0; j < wraps.size(); ++j) {
    worst = std::max(worst, std::abs(wraps[j] - wraps[0] - static_cast<double>(j) * spacing));
    if (wraps[j] < tenSeconds) ++inTenSeconds;
  }
  EXPECT_LT(worst, 1.0);
  EXPECT_EQ(inTenSeconds, static_cast<std::size_t>(std::floor((tenSeconds - wraps[0]) / spacing)) + 1);

  // Between writes 2.7 samples apart nothing is held longer.
  std::size_t run = 1, longest = 1;
  for (std::size_t i = 4411; i < out.size(); ++i) {
    run = out[i] == out[i - 1] ? run + 1 : 1;
    longest = std::max(longest, run);
  }
  EXPECT_LE(longest, 3u);
#endif
}

// dmc_known_bytes plays 17 known bytes once at 428 cycles a bit from the
// level 64. Unfiltered, with box steps, every level of the counter shows
// as a plateau of about 10 samples: the plateaus must follow the
// console's staircase level for level (one output value per counter level,
// higher for higher levels), and the last level must hold to the end.
TEST(SoundFixtureRoms, DeltaSampleOfKnownBytesMakesTheConsoleStaircase) {
#ifndef QARNEL_SOUND_FIXTURES_DIR
  GTEST_SKIP() << "the sound fixture programs are not built";
#else
  TempDir dir;
  const Samples out = Render(dir, Rom("dmc_known_bytes"), 60, "--sound-engine 2 --sound-effect sharp");
  std::vector<std::int16_t> plateaus;
  std::size_t run = 1;
  for (std::size_t i = 1; i <= out.size(); ++i) {
    if (i < out.size() && out[i] == out[i - 1]) {
      ++run;
      continue;
    }
    if (run >= 5 && (plateaus.empty() || plateaus.back() != out[i - 1])) plateaus.push_back(out[i - 1]);
    run = 1;
  }
  const std::vector<std::uint8_t> bytes = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00,
                                           0x00, 0x00, 0x00, 0x00, 0x00, 0xAA, 0x0F, 0xF0};
  std::vector<std::uint8_t> levels = {0, 64};  // silence, then the $4011 write
  for (std::uint8_t level : DeltaStaircase(64, bytes)) levels.push_back(level);
  ASSERT_EQ(plateaus.size(), levels.size());
  std::map<std::uint8_t, std::int16_t> outputOf;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const auto [at, added] = outputOf.emplace(levels[i], plateaus[i]);
    EXPECT_EQ(at->second, plateaus[i]) << "counter level " << int(levels[i]) << " at plateau " << i;
  }
  for (auto it = outputOf.begin(); std::next(it) != outputOf.end(); ++it) {
    EXPECT_LT(it->second, std::next(it)->second) << "counter levels " << int(it->first) << " and " << int(std::next(it)->first);
  }
  EXPECT_EQ(out.back(), outputOf[8]);  // the final level, held
  EXPECT_EQ(*std::max_element(levels.begin(), levels.end()), 126);
#endif
}

// dmc_wait restarts a sample whenever $4015 bit 4 falls and shows how many
// it played. With or without sound output the run is the same, and the
// count is the console's: one sample per 17 x 8 x 54 cycles.
TEST(SoundFixtureRoms, WaitingOnTheSampleBitRunsTheSameWithAndWithoutSound) {
#ifndef QARNEL_SOUND_FIXTURES_DIR
  GTEST_SKIP() << "the sound fixture programs are not built";
#else
  TempDir dir;
  const std::string args = Quoted(Rom("dmc_wait")) + " --frames 300 --hash --peek 0002:2";  // `played`
  const ToolRun silent = RunQarnelRun(args);
  const ToolRun sounding = RunQarnelRun(args + " --wav " + Quoted((dir.path() / "wait.wav").string()));
  ASSERT_EQ(silent.exitCode, 0) << silent.output;
  EXPECT_EQ(silent.output, sounding.output);
  const std::size_t peek = silent.output.find("0002:");
  ASSERT_NE(peek, std::string::npos);
  const unsigned played = std::stoul(silent.output.substr(peek + 9, 2), nullptr, 16) * 256 +
                          std::stoul(silent.output.substr(peek + 6, 2), nullptr, 16);
  const double expected = 300 * kCyclesPerFrame / (17 * 8 * 54);
  EXPECT_NEAR(played, expected, expected * 0.02);
#endif
}

// drum_loop's hits (a kick and a snare from the delta channel, alone for
// the first 8) are short: each has died away before the next.
TEST(SoundFixtureRoms, SampledDrumsAreShortHits) {
#ifndef QARNEL_SOUND_FIXTURES_DIR
  GTEST_SKIP() << "the sound fixture programs are not built";
#else
  TempDir dir;
  const Samples out = Render(dir, Rom("drum_loop"), 150, "");
  const auto hitSamples = static_cast<std::size_t>(SamplesAtFrame(15));
  for (int hit = 1; hit < 8; ++hit) {
    // The hits fall 15 frames apart from the first; find where this one starts.
    std::size_t start = static_cast<std::size_t>(SamplesAtFrame(15.0 * hit));
    while (start + 1 < out.size() && std::abs(out[start]) < 500) ++start;
    const double loud = Rms(out, start, start + 1764);                          // the first 40 ms
    const double tail = Rms(out, start + hitSamples - 2646, start + hitSamples - 441);  // 60-10 ms before the next
    EXPECT_GT(loud, 1000) << hit;
    EXPECT_LT(tail, loud * 0.02) << hit;
  }
#endif
}

}  // namespace
