#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/sound_voices.h"
#include "sound_fixture.h"

namespace {

using SoundMixerTest = SoundFixture;

struct Format {
  std::uint32_t rate;
  std::uint32_t engine;
};
constexpr Format kFormats[] = {{44100, kEngineSlow}, {44100, kEngineFast}, {22050, kEngineSlow}, {22050, kEngineFast}};

void PlayPulse(std::uint16_t period, std::uint8_t control = 0xBF) {
  PokeSound(0x4015, 0x01);
  PokeSound(0x4000, control);
  PokeSound(0x4001, 0x08);  // sweep off, negate: no overflow muting
  PokeSound(0x4002, static_cast<std::uint8_t>(period));
  PokeSound(0x4003, static_cast<std::uint8_t>((period >> 8) | 0x08));  // length 2.1 s
}

// Noise held on at a constant volume ($400C bits 0-3) with $400E `mode`.
void PlayNoise(std::uint8_t mode, std::uint8_t volume = 15) {
  PokeSound(0x4015, 0x08);
  PokeSound(0x400C, static_cast<std::uint8_t>(0x30 | volume));
  PokeSound(0x400E, mode);
  PokeSound(0x400F, 0x00);
}

void PlayTriangle(std::uint16_t period) {
  PokeSound(0x4015, 0x04);
  PokeSound(0x4008, 0xFF);
  PokeSound(0x400A, static_cast<std::uint8_t>(period));
  PokeSound(0x400B, static_cast<std::uint8_t>(period >> 8));
}

// The console divides its clock by period + 1: a pulse sounds at
// 1789773 / (16 (t + 1)) Hz, the triangle at 1789773 / (32 (t + 1)) Hz.
double Cents(double measured, double expected) { return 1200 * std::log2(measured / expected); }

TEST_F(SoundMixerTest, PulseAndTrianglePitchFollowTheConsoleDivider) {
  struct Note {
    bool triangle;
    std::uint16_t period;
  } const notes[] = {{false, 8}, {false, 100}, {false, 253}, {false, 1000}, {false, 0x7F}, {true, 50}, {true, 500}, {true, 0x40}};
  for (const Format& format : kFormats) {
    for (const Note& note : notes) {
      Configure(format.rate, format.engine, kEffectSharp);
      note.triangle ? PlayTriangle(note.period) : PlayPulse(note.period);
      const Samples out = Render(60);
      const double expected = 1789773.0 / (note.triangle ? 32 : 16) / (note.period + 1);
      if (expected > format.rate / 2) continue;  // above what the rate can carry
      const double measured = ZeroCrossingFrequency(out, out.size() / 4, out.size(), format.rate);
      EXPECT_NEAR(Cents(measured, expected), 0, 1)
          << (note.triangle ? "triangle " : "pulse ") << note.period << " at " << format.rate << " engine " << format.engine;
    }
  }
}

// Short-mode noise repeats every 93 steps of its generator, one step per
// 4-4068 cycles (the console's period table): a tone of
// 1789773 / (period x 93) Hz.
TEST_F(SoundMixerTest, ShortNoiseRepeatsAtTheConsolePitch) {
  struct Case {
    std::uint8_t index;
    std::uint32_t period;
  } const cases[] = {{0x8, 202}, {0xA, 380}, {0xD, 1016}};
  for (const Case& c : cases) {
    Configure(44100, kEngineSlow, kEffectSharp);
    PlayNoise(static_cast<std::uint8_t>(0x80 | c.index));
    const Samples out = Render(60);
    const double expected = 1789773.0 / c.period / 93;
    EXPECT_NEAR(Cents(RepeatFrequency(out, 4410, out.size(), 44100, expected), expected), 0, 1) << int(c.index);
  }
}

TEST_F(SoundMixerTest, LevelsMatchTheVoiceScale) {
  PlayPulse(0x0FE);  // duty 2 (half), volume 15: 0 and 50 x 150
  const Samples pulse = Render(10);
  const auto [low, high] = std::minmax_element(pulse.begin() + 2000, pulse.end());
  EXPECT_NEAR(*low, 0, 750);  // band-limited edges overshoot by up to 9% (Gibbs)
  EXPECT_NEAR(*high, 7500, 750);
  EXPECT_NEAR(Mean(pulse, 2000, pulse.size()), 3750, 150);
}

// Each channel's loudness against the console's own mix (the documented
// formulas, every other channel at 0), scaled so a lone pulse at volume 15
// swings 7500: within 2 dB at several levels. Plateaus are measured with
// the box engine, unfiltered.
double PulseReference(double steps) { return 95.88 * steps / (8128 + 100 * steps); }
double TndReference(double sum) { return 159.79 * sum / (1 + 100 * sum); }
double Reference(double pulseSteps, double triangle, double noise, double counter) {
  const double scale = 7500 / PulseReference(15);
  return scale * (PulseReference(pulseSteps) + TndReference(triangle / 8227 + noise / 12241 + counter / 22638));
}

double Swing(const Samples& s) {
  const auto [low, high] = std::minmax_element(s.begin() + 2000, s.end());
  return *high - *low;
}

TEST_F(SoundMixerTest, ChannelLevelsFollowTheConsoleMix) {
  struct Case {
    const char* what;
    std::uint8_t volume;  // or counter level
    double reference;
  };
  const Case pulses[] = {{"pulse", 4, Reference(4, 0, 0, 0)}, {"pulse", 8, Reference(8, 0, 0, 0)}, {"pulse", 15, Reference(15, 0, 0, 0)}};
  for (const Case& c : pulses) {
    Configure(44100, kEngineFast, kEffectSharp);
    PlayPulse(1000, static_cast<std::uint8_t>(0xB0 | c.volume));
    EXPECT_NEAR(Decibels(Swing(Render(30)) / c.reference), 0, 2) << c.what << " " << int(c.volume);
  }

  Configure(44100, kEngineFast, kEffectSharp);
  PlayPulse(1000);
  PokeSound(0x4015, 0x03);
  PokeSound(0x4004, 0xBF);
  PokeSound(0x4005, 0x08);
  PokeSound(0x4006, 1000 & 0xFF);
  PokeSound(0x4007, static_cast<std::uint8_t>((1000 >> 8) | 0x08));
  EXPECT_NEAR(Decibels(Swing(Render(30)) / Reference(30, 0, 0, 0)), 0, 2) << "both pulses at 15";

  Configure(44100, kEngineFast, kEffectSharp);
  PlayTriangle(500);
  EXPECT_NEAR(Decibels(Swing(Render(30)) / Reference(0, 15, 0, 0)), 0, 2) << "triangle";

  for (std::uint8_t volume : {4, 15}) {
    Configure(44100, kEngineFast, kEffectSharp);
    PlayNoise(0x0F, volume);  // slow steps: whole samples at either level
    EXPECT_NEAR(Decibels(Swing(Render(60)) / Reference(0, 0, volume, 0)), 0, 2) << "noise " << int(volume);
  }

  for (std::uint8_t level : {32, 64, 127}) {
    Configure(44100, kEngineFast, kEffectSharp);
    PokeSound(0x4011, 0);
    Spend(40000);
    PokeSound(0x4011, level);
    const Samples out = RenderInStep(2000);
    EXPECT_NEAR(Decibels((out[1500] - out[100]) / Reference(0, 0, 0, level)), 0, 2) << "$4011 0 to " << int(level);
  }
}

// The envelope runs 15 down to 0, one step every (period + 1) ticks of
// 240 per second, and then stays silent.
TEST_F(SoundMixerTest, EnvelopeDecays) {
  PlayPulse(0x0FE, 0x83);  // envelope period 3: 16 x 4 / 240 s = 267 ms
  const Samples out = Render(30);
  const std::size_t window = 2205;  // 50 ms
  double previous = 1e9;
  for (std::size_t start = 0; start + window <= 11025; start += window) {
    const double level = Rms(out, start, start + window);
    EXPECT_LT(level, previous) << "at " << start;
    previous = level;
  }
  EXPECT_GT(Rms(out, 0, window), 2000);
  EXPECT_LT(Rms(out, 12348, 13230), 30);  // 280-300 ms: decayed
}

TEST_F(SoundMixerTest, LoopedEnvelopeRestarts) {
  PlayPulse(0x0FE, 0xA0);  // loop, period 0: 15 steps per 62.5 ms
  const Samples out = Render(30);
  EXPECT_GT(Rms(out, 15000, 17205), 1000);  // well past one decay
}

struct LengthCase {
  std::uint8_t index;      // bits 3-7 of the fourth register
  std::uint32_t samples;   // length at 44100
};

TEST_F(SoundMixerTest, LengthCounterSilencesTheNoteOnTime) {
  const LengthCase cases[] = {{0x00, 3675}, {0x02, 7351}, {0x04, 13965}};
  for (const Format& format : kFormats) {
    for (const LengthCase& c : cases) {
      Configure(format.rate, format.engine, kEffectSharp);
      Write(0x4015, 0x01);
      Write(0x4000, 0x9F);  // constant volume 15, length counting
      Write(0x4001, 0x08);
      Write(0x4002, 0x80);
      Write(0x4003, static_cast<std::uint8_t>(c.index << 3));
      const Samples out = Render(30);
      const std::size_t end = static_cast<std::size_t>(c.samples) * format.rate / 44100;
      const std::size_t margin = format.rate / 200;  // 5 ms
      EXPECT_GT(Rms(out, end - 4 * margin, end - margin), 2000) << int(c.index) << " at " << format.rate;
      EXPECT_LT(Rms(out, end + margin, end + 4 * margin), 20) << int(c.index) << " at " << format.rate;
    }
  }
}

TEST_F(SoundMixerTest, HaltedLengthKeepsPlaying) {
  PlayPulse(0x100, 0xBF);  // bit 5: halt
  Write(0x4003, 0x19);     // the shortest length, 736 samples
  const Samples out = Render(30);
  EXPECT_GT(Rms(out, 20000, 22000), 2000);
}

TEST_F(SoundMixerTest, TriangleLinearCounterEndsTheNote) {
  Write(0x4015, 0x04);
  Write(0x4008, 0x17);  // control clear, reload 23: 23 / 240 s = 4226 samples
  Write(0x400A, 0x80);
  Write(0x400B, 0x08);  // length far longer
  const Samples out = Render(20);
  EXPECT_GT(Rms(out, 3000, 4000), 1000);
  EXPECT_LT(Rms(out, 4700, 6000), 20);
  // It stops where it is, without a jump to 0 (a click).
  int largestStep = 0;
  for (std::size_t i = 4000; i < 4700; ++i) largestStep = std::max(largestStep, std::abs(out[i] - out[i - 1]));
  EXPECT_LT(largestStep, 600);
}

// A linear count of 0 gives no note at all (not a few milliseconds of one).
TEST_F(SoundMixerTest, TriangleLinearCountZeroIsSilentAtOnce) {
  Write(0x4015, 0x04);
  Write(0x4008, 0x00);
  Write(0x400A, 0x80);
  Write(0x400B, 0x08);
  const Samples out = Render(4);
  EXPECT_LT(Rms(out, 0, out.size()), 1);
}

// Sweeping up doubles the period step by step until the target passes
// 0x7FF; then the pulse falls silent.
TEST_F(SoundMixerTest, SweepRaisesThePeriodThenMutesOnOverflow) {
  PlayPulse(0x100);
  Write(0x4001, 0xF1);  // on, period 7: every 8 x 44100 / 128 samples; shift 1
  const Samples out = Render(60);
  const std::size_t step = 8 * 44100 / 128;
  const double first = ZeroCrossingFrequency(out, 100, step - 100, 44100);
  const double second = ZeroCrossingFrequency(out, step + 100, 2 * step - 100, 44100);
  EXPECT_NEAR(first, 3579552.0 / 0x100 / 32, 10);
  EXPECT_NEAR(second, 3579552.0 / 0x180 / 32, 10);
  // 0x100, 0x180, 0x240, 0x360, 0x510, 0x798: 0x798 + 0x3CC overflows.
  EXPECT_NEAR(ZeroCrossingFrequency(out, 4 * step + 300, 5 * step - 100, 44100), 3579552.0 / 0x510 / 32, 5);
  EXPECT_LT(Rms(out, 5 * step + 300, 7 * step), 20);
}

TEST_F(SoundMixerTest, NegateSweepLowersThePeriod) {
  PlayPulse(0x200);
  Write(0x4001, 0xFA);  // on, period 7, negate, shift 2
  const Samples out = Render(30);
  const std::size_t step = 8 * 44100 / 128;
  const double after = ZeroCrossingFrequency(out, step + 100, 2 * step - 100, 44100);
  EXPECT_NEAR(after, 3579552.0 / (0x200 - 0x80 - 1) / 32, 10);
}

TEST_F(SoundMixerTest, NoiseIsOnOffAtTheVolume) {
  PlayNoise(0x08);
  const Samples out = Render(30);
  int high = 0;
  for (std::size_t i = 1000; i < out.size(); ++i) high += out[i] > 3750;
  const double share = static_cast<double>(high) / static_cast<double>(out.size() - 1000);
  EXPECT_GT(share, 0.3);
  EXPECT_LT(share, 0.7);
  EXPECT_GT(Rms(out, 1000, out.size()), 2500);
  // Not a tone: no single strong frequency.
  EXPECT_EQ(ZeroCrossingFrequency(out, 1000, 1001, 44100), 0);
}

// A high pulse's harmonics above half the sample rate must not fold back:
// at period 24 (4474 Hz) the 9th harmonic would land at 3830 Hz and the
// 7th at 12779 Hz.
TEST_F(SoundMixerTest, HighPulsesDoNotAlias) {
  struct Case {
    std::uint32_t engine;
    double floorDb;  // alias level relative to the fundamental
  } const cases[] = {{kEngineSlow, -60}, {kEngineFast, -25}};
  const double pitch = 1789773.0 / 16 / 25;
  for (const Case& c : cases) {
    Configure(44100, c.engine, kEffectSharp);
    PlayPulse(24);
    const Samples out = Render(62);
    const double fundamental = ToneAmplitude(out, 735, out.size(), 44100, pitch);
    for (double alias : {44100 - 9 * pitch, 44100 - 7 * pitch}) {
      const double level = ToneAmplitude(out, 735, out.size(), 44100, alias);
      EXPECT_LT(Decibels(level / fundamental), c.floorDb) << "engine " << c.engine << " at " << alias << " Hz";
    }
  }
}

TEST_F(SoundMixerTest, LoudMixesClampInsteadOfWrapping) {
  PlayPulse(0x100);
  Write(0x4015, 0x0B);
  Write(0x4004, 0xBF);
  Write(0x4005, 0x08);
  Write(0x4006, 0x00);
  Write(0x4007, 0x01);
  Write(0x400C, 0x3F);
  Write(0x400E, 0x0F);
  Write(0x400F, 0x00);
  Write(0x4011, 0x7F);
  WriteVrc6Register(7, 0x3F);
  WriteVrc6Register(8, 0x00);
  WriteVrc6Register(9, 0x84);
  const Samples out = Render(30);
  const auto [low, high] = std::minmax_element(out.begin() + 2000, out.end());
  EXPECT_EQ(*high, 32767);
  EXPECT_GT(*low, -20000);  // nothing wrapped round to large negatives
}

struct EffectCase {
  std::uint32_t effect;
  bool keepsOffset;
  double highToneRatio;  // 8 kHz amplitude relative to Sharp, at most
};

TEST_F(SoundMixerTest, EffectsChooseTheOutputFilter) {
  const EffectCase cases[] = {{kEffectSharp, true, 1.01}, {kEffectNormal, false, 0.95}, {kEffectBlour, false, 0.55}};
  double sharpTone = 0;
  for (const EffectCase& c : cases) {
    Configure(44100, kEngineSlow, c.effect);
    Write(0x4011, 0x40);  // a held offset, well above the pulse's mean of 3750
    PlayPulse(14);        // 7457 Hz
    const Samples out = Render(60);
    const double offset = Mean(out, out.size() - 4410, out.size());
    if (c.keepsOffset) {
      EXPECT_GT(offset, 3750 + 10000);
    } else {
      EXPECT_NEAR(offset, 0, 100) << c.effect;
    }
    const double tone = ToneAmplitude(out, out.size() / 2, out.size(), 44100, 1789773.0 / 16 / 15);
    if (c.effect == kEffectSharp) sharpTone = tone;
    EXPECT_LE(tone, sharpTone * c.highToneRatio) << c.effect;
  }
}

// A delta sample that ends leaves the counter, and the output, where it
// got to: no drop to silence (a click) at the end of every drum hit.
TEST_F(SoundMixerTest, OneShotDeltaSampleHoldsItsLastLevel) {
  std::memset(PrgRom + 0x4000, 0xFF, 17);  // 17 bytes at $C000: up to 126
  PokeSound(0x4010, 0x0F);                 // fastest rate, no loop: 136 steps in 4 ms
  PokeSound(0x4013, 0x01);
  PokeSound(0x4015, 0x10);
  const Samples out = RenderInStep(2 * 735);
  EXPECT_EQ(ReadSoundStatus() & 0x10, 0);
  const auto [low, high] = std::minmax_element(out.begin() + 735, out.end());
  EXPECT_GT(*low, 20000);
  EXPECT_EQ(*low, *high);
}

TEST_F(SoundMixerTest, LoopedDeltaSampleKeepsPlaying) {
  std::memset(PrgRom + 0x4000, 0xF0, 17);  // four bits down, four up: a 4 kHz wave
  PokeSound(0x4011, 0x40);
  PokeSound(0x4010, 0x4F);
  PokeSound(0x4013, 0x01);
  PokeSound(0x4015, 0x10);
  const Samples out = RenderInStep(10 * 735);
  EXPECT_GT(Rms(out, out.size() - 735, out.size()), 300);  // 8 counter steps either way
  EXPECT_EQ(ReadSoundStatus() & 0x10, 0x10);
}

TEST_F(SoundMixerTest, Vrc6AndNamcoVoicesSoundAtTheirFrequencies) {
  WriteVrc6Register(0, 0x7F);  // duty 7 (half), volume 15
  WriteVrc6Register(1, 0x00);
  WriteVrc6Register(2, 0x82);  // period 0x200: 1789773 / (16 x 0x201) Hz
  Samples out = Render(30);
  double expected = 1789773.0 / 16 / 0x201;
  EXPECT_NEAR(Cents(ZeroCrossingFrequency(out, 2000, out.size(), 44100), expected), 0, 1);
  WriteVrc6Register(0, 0x00);
  WriteVrc6Register(7, 0x20);  // sawtooth: 1789773 / (14 x (period + 1)) Hz
  WriteVrc6Register(8, 0x3F);
  WriteVrc6Register(9, 0x81);
  out = Render(30);
  expected = 1789773.0 / 14 / 0x140;  // a step sits at the mean: measured by repetition
  EXPECT_NEAR(Cents(RepeatFrequency(out, 2000, out.size(), 44100, expected), expected), 0, 1);

  // Namco: one wave sample per 15 x channels cycles for f = 65536; four
  // channels here, a 32-sample wave.
  ResetSound();
  SetNamcoChannelMode(4);
  PokeNamco(0x00, {0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});  // 16 x 7, 16 x -8
  PokeNamco(0x60, {0x00, 0, 0x40, 0, 0xE0, 0, 0x00, 0x0F});  // f = 0x4000, 32 samples, volume 15
  PokeNamco(0x7F, {0x30});                                   // four channels, the one at $78 silent
  out = Render(30);
  expected = 1789773.0 * 0x4000 / 65536 / (15 * 4) / 32;
  EXPECT_NEAR(Cents(ZeroCrossingFrequency(out, 2000, out.size(), 44100), expected), 0, 1);
}

TEST_F(SoundMixerTest, VeryFastVoicesStayCheapAndAverage) {
  // Sawtooth at period 1 and x256: millions of steps per sample period;
  // whole passes average to the wave's mean (0).
  WriteVrc6Register(3, 0x04);
  WriteVrc6Register(7, 0x3F);
  WriteVrc6Register(8, 0x01);
  WriteVrc6Register(9, 0x80);
  const Samples out = Render(5);
  EXPECT_LT(Rms(out, 100, out.size()), 2000);
}

// Levels written to $4011 play at the CPU cycles they were written at: a
// square wave written every 2000 cycles sounds at 1789773 / 4000 Hz, and
// the last level is held.
TEST_F(SoundMixerTest, DirectLoadPlaysAtTheWrittenTempoAndHoldsItsLastLevel) {
  for (int i = 0; i < 40; ++i) {
    Spend(2000);
    PokeSound(0x4011, (i & 1) ? 0x60 : 0x00);
  }
  const Samples out = RenderInStep(4 * 735);
  const double expected = 1789773.0 / 4000;
  EXPECT_NEAR(Cents(ZeroCrossingFrequency(out, 0, 1900, 44100), expected), 0, 1);
  const auto [low, high] = std::minmax_element(out.begin() + 2050, out.end());
  EXPECT_GT(*low, 10000);
  EXPECT_EQ(*low, *high);
}

// A sound device plays on its own clock. Frames rendered for it while the
// CPU writes a $4011 ramp every 111 cycles, the CPU running a little
// faster or a few per cent slower than the device, carry every write: as
// many ramps as were written, none cut short or held (a jump or a gap).
TEST_F(SoundMixerTest, DeviceFramesFollowACpuStreamAtItsOwnPace) {
  for (double speed : {1.002, 0.97}) {
    Configure(44100, kEngineFast, kEffectSharp);
    std::uint8_t level = 0;
    double owed = 0;
    Samples out;
    std::vector<std::int16_t> block(kMaxSamplesPerFrame);
    for (int frame = 0; frame < 400; ++frame) {
      owed += 29830 * speed;  // CPU cycles run while the device plays a frame
      for (; owed >= 111; owed -= 111) {
        Spend(111);
        PokeSound(0x4011, level++ & 0x7F);
      }
      RenderSoundFrame(block.data());
      out.insert(out.end(), block.begin(), block.begin() + 735);
    }
    const std::size_t from = 60 * 735;  // the lag has settled
    std::size_t wraps = 0, run = 1, longest = 1;
    for (std::size_t i = from; i < out.size(); ++i) {
      if (out[i - 2] - out[i] > 20000 && out[i - 3] - out[i - 1] <= 20000) ++wraps;  // a fall over two samples
      run = out[i] == out[i - 1] ? run + 1 : 1;
      longest = std::max(longest, run);
    }
    const double written = 340 * 29830 * speed / (128 * 111);
    EXPECT_NEAR(static_cast<double>(wraps), written, 1.5) << speed;
    EXPECT_LE(longest, 4u) << speed;
  }
}

TEST_F(SoundMixerTest, SilentWithoutBuffers) {
  PlayPulse(0x100);
  FreeSound();
  std::vector<std::int16_t> block(kMaxSamplesPerFrame, 123);
  RenderSoundFrame(block.data());
  EXPECT_TRUE(std::all_of(block.begin(), block.begin() + SoundSamplesPerFrame(), [](std::int16_t s) { return s == 0; }));
}

TEST_F(SoundMixerTest, PendingValuesAreTakenOverWhenServiced) {
  SetVoiceFrequency(0, 1234);
  SetVoiceVolume(0, 77);
  EXPECT_EQ(VoiceAt(0).frequency, 0u);
  ServiceVoice(0);
  EXPECT_EQ(VoiceAt(0).frequency, 1234u);
  EXPECT_EQ(VoiceAt(0).volume, 77);
  StopVoice(0);
  EXPECT_FALSE(VoiceAt(0).playing);
}

}  // namespace
