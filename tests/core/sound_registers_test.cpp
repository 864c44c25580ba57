#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/cpu.h"
#include "core/memory_map.h"
#include "core/sound_tables.h"
#include "sound_fixture.h"

namespace {

using SoundRegisterTest = SoundFixture;

struct RegisterStep {
  std::uint16_t address;
  std::uint8_t value;
  bool keyedOn;  // voice 0 afterwards
  bool statusBit;
};

// The first pulse's key-on follows the $4015 status bit, which only a $4003
// write sets; a $4002 write keys on only when the bit is already set.
TEST_F(SoundRegisterTest, PulseKeyOnFollowsTheStatusBitRules) {
  const RegisterStep steps[] = {
      {0x4015, 0x00, false, false},
      {0x4002, 0x80, false, false},
      {0x4003, 0x01, false, false},  // written while disabled: stays off
      {0x4015, 0x01, false, false},  // enabling keys nothing on
      {0x4002, 0x90, false, false},  // the status bit is still clear
      {0x4003, 0x01, true, true},    // now enabled: on, bit set
      {0x4002, 0x04, true, true},    // period 0x104
      {0x4003, 0x00, false, true},   // period 4: too short
      {0x4002, 0x05, true, true},    // period 5 keys on again (bit set)
      {0x4003, 0x07, true, true},    // period 0x705
      {0x4002, 0xFF, false, true},   // period 2047: off
      {0x4002, 0xFE, true, true},    // 2046: on
      {0x4015, 0x00, false, false},  // disabling clears key-on, length and bit
  };
  for (const RegisterStep& step : steps) {
    Write(step.address, step.value);
    EXPECT_EQ(VoiceAt(0).keyOn, step.keyedOn) << std::hex << step.address << " " << int(step.value);
    EXPECT_EQ((ReadSoundStatus() & 1) != 0, step.statusBit) << std::hex << step.address << " " << int(step.value);
  }
  EXPECT_EQ(Sound.pulse[0].length, 0u);
}

TEST_F(SoundRegisterTest, LinearControlWithReloadZeroSilencesTheTriangle) {
  struct Case {
    std::uint8_t value;
    std::int32_t volume;
  } const cases[] = {{0x80, 0}, {0x81, 250}, {0xFF, 250}, {0x80, 0}};
  for (const Case& c : cases) {
    Write(0x4008, c.value);
    EXPECT_EQ(VoiceAt(2).pendingVolume, c.volume) << std::hex << int(c.value);
  }
}

// The linear count runs at 240 per second: reload / 240 s of note.
TEST_F(SoundRegisterTest, LinearLengthChangeKeepsTheElapsedPart) {
  Write(0x4015, 0x04);
  Write(0x4008, 0x1F);  // 31 x 44100 / 240 = 5696 samples
  Write(0x400A, 0x40);
  Write(0x400B, 0x08);
  EXPECT_EQ(Sound.triangle.linearRemaining, 5696u);
  Sound.triangle.linearRemaining = 5000;  // 696 samples have passed
  Write(0x4008, 0x3F);                    // 63 x 44100 / 240 = 11576
  EXPECT_EQ(Sound.triangle.linearRemaining, 11576u - 696);
  Write(0x4008, 0x00);  // shorter than what has passed
  EXPECT_EQ(Sound.triangle.linearRemaining, 0u);
  Write(0x400B, 0x08);  // a new note with reload 0 has no linear count at all
  EXPECT_EQ(Sound.triangle.linearRemaining, 0u);
}

// Status bits 0-3 report a note's length count, which runs down with the
// CPU's cycles: length index 0 is 10 of the console's 120-per-second
// length clocks, about 149150 cycles.
TEST_F(SoundRegisterTest, NoteLengthsClearTheirStatusBitsWithTheCpu) {
  struct Case {
    std::uint16_t control, fourth;
    std::uint8_t haltValue;  // control value that holds the length
    std::uint8_t bit;
  } const cases[] = {{0x4000, 0x4003, 0x20, 0x01}, {0x4004, 0x4007, 0x20, 0x02}, {0x4008, 0x400B, 0x80, 0x04}, {0x400C, 0x400F, 0x20, 0x08}};
  for (const Case& c : cases) {
    for (bool halted : {false, true}) {
      Configure(44100, kEngineSlow, kEffectSharp);
      Write(0x4015, 0x0F);
      Write(c.control, halted ? c.haltValue : 0x00);
      Write(c.fourth, 0x00);
      Spend(148000);
      EXPECT_EQ(ReadSoundStatus() & 0x0F, c.bit) << std::hex << c.fourth << " halted " << halted;
      Spend(2500);
      EXPECT_EQ(ReadSoundStatus() & 0x0F, halted ? c.bit : 0) << std::hex << c.fourth << " halted " << halted;
      Write(0x4015, 0x00);
      EXPECT_EQ(ReadSoundStatus() & 0x0F, 0) << std::hex << c.fourth;
    }
  }
}

// Places the bytes of a delta sample at $C000 + 64 x addressByte.
void PlaceSample(std::uint8_t addressByte, const std::vector<std::uint8_t>& bytes) {
  std::memcpy(PrgRom + 0x4000 + addressByte * 64, bytes.data(), bytes.size());
}

// The counter levels queued for the voices, in order.
std::vector<SoundEvent> CounterEvents() {
  std::vector<SoundEvent> out;
  std::lock_guard<std::mutex> lock(Sound.lock);
  for (const SoundEvent& e : Sound.events) {
    if (e.kind == SoundEventKind::kCounter) out.push_back(e);
  }
  return out;
}

// $4015 bit 4 stays set while bytes are left to fetch. The first byte is
// fetched at the start; each later one when the output unit, stepping
// every `period` cycles, takes the previous one into its shifter, 8 steps
// apart; a byte's first bit sounds one step after it is taken. So with the
// first bit heard at cycle c, the bit clears at c - period + (L - 2) x 8 x
// period, exact to the cycle, and the same when no sound is produced.
TEST_F(SoundRegisterTest, DeltaStatusBitFollowsTheSampleToTheCycle) {
  struct Case {
    std::uint8_t rate;
    std::uint32_t period;  // CPU cycles per bit on the console
    std::uint8_t lengthValue;
    std::uint32_t bytes;  // lengthValue x 16 + 1
  } const cases[] = {{0x0, 428, 1, 17}, {0xF, 54, 1, 17}, {0x8, 190, 4, 65}, {0xF, 54, 0, 1}};
  constexpr std::uint64_t kStart = 1000;
  auto start = [](const Case& c) {
    PlaceSample(0, std::vector<std::uint8_t>(c.bytes, 0x55));
    Spend(static_cast<std::uint32_t>(kStart));
    PokeSound(0x4011, 64);
    PokeSound(0x4010, c.rate);
    PokeSound(0x4013, c.lengthValue);
    PokeSound(0x4015, 0x10);
  };
  for (const Case& c : cases) {
    Configure(44100, kEngineSlow, kEffectSharp);
    start(c);
    if (c.bytes == 1) {  // the only byte is fetched at once
      EXPECT_EQ(ReadSoundStatus() & 0x10, 0) << "rate " << int(c.rate);
      continue;
    }
    EXPECT_EQ(ReadSoundStatus() & 0x10, 0x10);
    Spend(9 * 428);
    ReadSoundStatus();
    const std::vector<SoundEvent> events = CounterEvents();
    ASSERT_GE(events.size(), 2u);
    const std::uint64_t firstBit = events[1].cycle;
    EXPECT_LE(firstBit, kStart + 8 * 428 + c.period);  // within one byte of the old rate, then one bit
    const std::uint64_t clear = firstBit - c.period + (c.bytes - 2) * 8ull * c.period;
    for (bool output : {true, false}) {
      Configure(44100, kEngineSlow, kEffectSharp);
      if (!output) FreeSound();
      start(c);
      Spend(static_cast<std::uint32_t>(clear - 1 - kStart));
      EXPECT_EQ(ReadSoundStatus() & 0x10, 0x10) << "rate " << int(c.rate) << " bytes " << c.bytes << " output " << output;
      Spend(1);
      EXPECT_EQ(ReadSoundStatus() & 0x10, 0) << "rate " << int(c.rate) << " bytes " << c.bytes << " output " << output;
    }
  }
}

// From the level written to $4011, the counter steps by 2 per bit, held
// at 0 and 127, one step every `period` cycles, and keeps its last level.
TEST_F(SoundRegisterTest, DeltaCounterFollowsTheConsoleRule) {
  const std::vector<std::uint8_t> bytes = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00,
                                           0x00, 0x00, 0x00, 0x00, 0x00, 0xAA, 0x0F, 0xF0};
  PlaceSample(3, bytes);
  PokeSound(0x4011, 0xC0);  // bit 7 is not part of the level: 64
  PokeSound(0x4010, 0x00);
  PokeSound(0x4012, 3);
  PokeSound(0x4013, 1);
  PokeSound(0x4015, 0x10);
  Spend(200000);
  ReadSoundStatus();
  const std::vector<SoundEvent> events = CounterEvents();
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.front().value, 64);
  std::vector<std::uint8_t> levels;
  for (std::size_t i = 1; i < events.size(); ++i) {
    levels.push_back(events[i].value);
    EXPECT_EQ((events[i].cycle - events[1].cycle) % 428, 0u) << i;
  }
  EXPECT_EQ(levels, DeltaStaircase(64, bytes));
  // By hand: up to 126 and held there, down to 0 and held, then
  // $AA: 0 2 0 2 0 2 0 2, $0F: up to 10 and back to 2, $F0: 0 0 0 up to 8.
  EXPECT_EQ(*std::max_element(levels.begin(), levels.end()), 126);
  EXPECT_EQ(*std::min_element(levels.begin(), levels.end()), 0);
  EXPECT_EQ(levels.back(), 8);
  // 17 bytes, not 16: the last change is the last byte's last bit.
  EXPECT_EQ(events.back().cycle - events[1].cycle, (17u * 8 - 1) * 428);
}

TEST_F(SoundRegisterTest, LoopedSampleContinuesFromItsLevelAndDirectLoadMovesIt) {
  PlaceSample(0, {0xFF});
  PokeSound(0x4011, 64);
  PokeSound(0x4010, 0x4F);  // loop, 54 cycles a bit
  PokeSound(0x4013, 0);     // one byte
  PokeSound(0x4015, 0x10);
  Spend(3000);
  ReadSoundStatus();
  std::vector<SoundEvent> events = CounterEvents();
  ASSERT_GE(events.size(), 2u);
  EXPECT_EQ(events.back().value, 126);  // climbed on past 64 + 16 instead of starting over
  EXPECT_EQ(ReadSoundStatus() & 0x10, 0x10);

  PokeSound(0x4011, 10);  // the counter itself: the steps go on from 10
  Spend(54 * 8);
  ReadSoundStatus();
  events = CounterEvents();
  EXPECT_EQ(events.back().value, 26);
  PokeSound(0x4015, 0x00);  // stop: the byte in hand plays out, the level stays
  Spend(54 * 24);
  ReadSoundStatus();
  EXPECT_EQ(ReadSoundStatus() & 0x10, 0);
  const std::uint8_t held = CounterEvents().back().value;
  const std::size_t count = CounterEvents().size();
  Spend(54 * 64);
  ReadSoundStatus();
  EXPECT_EQ(CounterEvents().size(), count);
  EXPECT_GE(held, 26);
}

// A sample of zero bytes is played like any other: the counter falls by 2
// a bit to 0 and the status bit is set while it lasts.
TEST_F(SoundRegisterTest, AllZeroSamplePlaysDown) {
  PlaceSample(0, std::vector<std::uint8_t>(17, 0x00));
  PokeSound(0x4011, 40);
  PokeSound(0x4010, 0x0F);
  PokeSound(0x4013, 1);
  PokeSound(0x4015, 0x10);
  EXPECT_EQ(ReadSoundStatus() & 0x10, 0x10);
  Spend(20000);
  ReadSoundStatus();
  const std::vector<SoundEvent> events = CounterEvents();
  ASSERT_EQ(events.size(), 21u);  // 40, then 38 down to 0
  EXPECT_EQ(events.back().value, 0);
  EXPECT_EQ(ReadSoundStatus() & 0x10, 0);
}

// Cycles between two steps of the counter by rate index, as the console's
// table has them.
TEST_F(SoundRegisterTest, DeltaRatesFollowTheConsoleTable) {
  const std::uint32_t periods[16] = {428, 380, 340, 320, 286, 254, 226, 214, 190, 160, 142, 128, 106, 84, 72, 54};
  PlaceSample(0, std::vector<std::uint8_t>(17, 0x55));  // every bit changes the level
  for (std::uint8_t rate = 0; rate < 16; ++rate) {
    Configure(44100, kEngineSlow, kEffectSharp);
    PokeSound(0x4011, 64);
    PokeSound(0x4010, rate);
    PokeSound(0x4013, 1);
    PokeSound(0x4015, 0x10);
    Spend(periods[rate] * 40);
    ReadSoundStatus();
    const std::vector<SoundEvent> events = CounterEvents();
    ASSERT_GE(events.size(), 10u) << int(rate);
    EXPECT_EQ(events[9].cycle - events[8].cycle, periods[rate]) << int(rate);
  }
}

struct Vrc6Case {
  std::uint8_t control;  // $9003
  bool running;
};

// $9003 halts the chip unless it holds 0, 2 or 4; 2 and 4 shift the
// periods right by 4 and 8 bits.
TEST_F(SoundRegisterTest, Vrc6FrequencyScaleAndHalt) {
  auto frequencies = [](std::uint8_t control, std::uint8_t low, std::uint8_t high) {
    WriteVrc6Register(3, control);
    WriteVrc6Register(1, low);
    WriteVrc6Register(2, static_cast<std::uint8_t>(0x80 | high));
    WriteVrc6Register(8, low);
    WriteVrc6Register(9, static_cast<std::uint8_t>(0x80 | high));
    DeliverWrites();
    return std::make_pair(VoiceAt(6).pendingFrequency, VoiceAt(8).pendingFrequency);
  };
  WriteVrc6Register(0, 0x3F);  // pulse 1: duty 3, volume 15
  WriteVrc6Register(7, 0x20);  // sawtooth rate 32
  EXPECT_EQ(frequencies(2, 0x45, 0x03), frequencies(0, 0x34, 0x00));  // 0x345 >> 4
  EXPECT_EQ(frequencies(4, 0x45, 0x03), frequencies(0, 0x03, 0x00));  // 0x345 >> 8
  const Vrc6Case cases[] = {{0, true}, {2, true}, {4, true}, {1, false}, {3, false}, {0x0A, false}};
  for (const Vrc6Case& c : cases) {
    WriteVrc6Register(3, c.control);
    DeliverWrites();
    for (int voice : {6, 8}) EXPECT_EQ(VoiceAt(voice).keyOn, c.running) << int(c.control) << " voice " << voice;
  }
  EXPECT_EQ(VoiceAt(6).pendingVolume, 15 * 500);
  EXPECT_EQ(VoiceAt(8).pendingVolume, 32 * 71);
}

TEST_F(SoundRegisterTest, Vrc6PulseControlBit7KeysOff) {
  auto write = [](int index, std::uint8_t value) {
    WriteVrc6Register(index, value);
    DeliverWrites();
  };
  write(2, 0x81);
  write(0, 0x0F);
  EXPECT_TRUE(VoiceAt(6).keyOn);
  write(0, 0x8F);
  EXPECT_FALSE(VoiceAt(6).keyOn);
  write(6, 0x81);  // pulse 2's control is still 0: on
  EXPECT_TRUE(VoiceAt(7).keyOn);
  write(6, 0x01);
  EXPECT_FALSE(VoiceAt(7).keyOn);
}

TEST_F(SoundRegisterTest, NamcoWaveAreaAndChannelRegisters) {
  SetNamcoChannelMode(4);
  PokeNamco(0x00, {0x3A, 0xF0});  // samples 0, 1: 7 - 0xA, 7 - 0x3
  PokeNamco(0x7F, {0x30});        // four channels in use ($78 down to $60)
  DeliverWrites();
  const NamcoVoices& n = Sound.namcoVoices;
  EXPECT_EQ(n.wave[0], -3);
  EXPECT_EQ(n.wave[1], 4);
  EXPECT_EQ(n.wave[2], 7);
  EXPECT_EQ(n.wave[3], -8);
  EXPECT_EQ(n.wave[256 + 3], -8);  // the copy a late start reads on into

  // Channel 0 of the large layout at $60-$67: voice 6.
  PokeNamco(0x60, {0x34, 0, 0x12, 0, 0xE1, 0, 0x10, 0x0F});
  DeliverWrites();
  const Voice& v = VoiceAt(6);
  EXPECT_EQ(v.pendingWaveLength, (64u - (0xE1 >> 2)) * 4);
  EXPECT_EQ(v.pendingWave, n.wave.data() + 0x10);
  EXPECT_EQ(v.pendingVolume, 15 * 34);
  EXPECT_TRUE(v.keyOn);
  const Frequency withFour = v.pendingFrequency;
  PokeNamco(0x7F, {0x70});  // eight in use: each is updated half as often
  DeliverWrites();
  EXPECT_EQ(VoiceAt(6).pendingFrequency, withFour / 2);
  PokeNamco(0x7F, {0x20});  // three: $60 is not among them
  DeliverWrites();
  EXPECT_FALSE(VoiceAt(6).keyOn);
  PokeNamco(0x7F, {0x30});
  PokeNamco(0x67, {0x00});  // volume 0
  DeliverWrites();
  EXPECT_FALSE(VoiceAt(6).keyOn);
}

TEST_F(SoundRegisterTest, NamcoSmallLayoutAndModeZero) {
  SetNamcoChannelMode(1);
  WriteNamcoRegister(0, 0x47);  // $47: channel 0 of the small layout, volume
  WriteNamcoRegister(1, 0x05);
  WriteNamcoRegister(0, 0x7F);  // channel 7: voice 13
  WriteNamcoRegister(1, 0x03);
  DeliverWrites();
  EXPECT_EQ(VoiceAt(6).pendingVolume, 5 * 34);
  EXPECT_EQ(VoiceAt(13).pendingVolume, 3 * 34);
  SetNamcoChannelMode(0);  // RAM only
  WriteNamcoRegister(0, 0x00);
  WriteNamcoRegister(1, 0x77);
  DeliverWrites();
  EXPECT_EQ(Sound.namcoVoices.wave[0], 0);
  WriteNamcoRegister(0, 0x00);
  EXPECT_EQ(ReadNamcoData(), 0x77);
}

TEST_F(SoundRegisterTest, NamcoReadsAdvanceWithAutoIncrementWritesDoNot) {
  PokeNamco(0x7E, {0x11, 0x22});
  PokeNamco(0x00, {0x33});
  WriteNamcoRegister(0, 0x80);  // auto-increment: a write stays put
  WriteNamcoRegister(1, 0x44);
  WriteNamcoRegister(1, 0x33);
  EXPECT_EQ(ReadNamcoData(), 0x33);
  WriteNamcoRegister(0, 0xFE);  // $7E with auto-increment
  EXPECT_EQ(ReadNamcoData(), 0x11);
  EXPECT_EQ(ReadNamcoData(), 0x22);
  EXPECT_EQ(ReadNamcoData(), 0x33);  // wrapped to $00
  WriteNamcoRegister(0, 0x7E);       // without: stays
  EXPECT_EQ(ReadNamcoData(), 0x11);
  EXPECT_EQ(ReadNamcoData(), 0x11);
}

TEST_F(SoundRegisterTest, ResetClearsEverything) {
  Write(0x4015, 0x0F);
  Write(0x4000, 0xBF);
  Write(0x4003, 0x08);
  Write(0x4011, 0x40);
  WriteVrc6Register(2, 0x81);
  DeliverWrites();
  ResetSound();
  for (int voice = 0; voice < kVoiceCount; ++voice) {
    EXPECT_FALSE(VoiceAt(voice).keyOn);
    EXPECT_TRUE(VoiceAt(voice).loop);
    EXPECT_EQ(VoiceAt(voice).pendingWaveLength, 0u);
  }
  EXPECT_EQ(Sound.registers[0], 0);
  EXPECT_EQ(Sound.pulse[0].length, 0u);
  EXPECT_EQ(Sound.noise.shiftRegister, 1u);
  EXPECT_EQ(Sound.counterLevel, 0);
  EXPECT_EQ(Sound.cpu.delta.counter, 0);
  EXPECT_EQ(ReadSoundStatus() & 0x1F, 0);
  EXPECT_TRUE(Sound.events.empty());
}

}  // namespace
