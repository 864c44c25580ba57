#pragma once
// A powered-on console with a freshly reset sound unit (44100 per second,
// band-limited engine, unfiltered unless a test says otherwise).
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <mutex>
#include <vector>

#include "core/cpu.h"
#include "core/sound_registers.h"
#include "core/sound_state.h"
#include "core/sound_timeline.h"
#include "core/sound_unit.h"
#include "sound_analysis.h"
#include "support/console_fixture.h"

// A CPU write to $4000-$4015.
inline void PokeSound(std::uint16_t address, std::uint8_t value) { WriteSoundRegister(address - 0x4000, value); }

// Namco 163 RAM bytes written one addressed byte at a time.
inline void PokeNamco(std::uint8_t address, std::initializer_list<std::uint8_t> bytes) {
  for (std::uint8_t b : bytes) {
    WriteNamcoRegister(0, address++);
    WriteNamcoRegister(1, b);
  }
}

class SoundFixture : public ConsoleFixture {
 protected:
  void SetUp() override {
    ConsoleFixture::SetUp();
    Configure(44100, kEngineSlow, kEffectSharp);
  }
  void TearDown() override {
    FreeSound();
    ConsoleFixture::TearDown();
  }

  void Configure(std::uint32_t rate, std::uint32_t engine, std::uint32_t effect) {
    SetSoundFormat(rate, SamplesPerFrameAt(rate));
    SetSoundEngine(engine, effect);
    ResetSound();
  }

  // A write whose effect on the voices a test looks at straight away.
  static void Write(std::uint16_t address, std::uint8_t value) {
    PokeSound(address, value);
    DeliverWrites();
  }
  // Frames in step with the CPU's time: writes made before take effect at
  // their start. (A device's frames trail the CPU by a little over two
  // frames; see the device test.)
  static Samples Render(int frames) { return RenderInStep(static_cast<std::uint32_t>(frames) * SoundSamplesPerFrame()); }

  // Hands the queued writes to the voices at once, as rendering would.
  static void DeliverWrites() {
    std::lock_guard<std::mutex> lock(Sound.lock);
    while (!Sound.events.empty()) ApplySoundEvent(PopSoundEvent());
  }

  // The CPU's time moves on by `cycles` (the sound unit reads it from the
  // CPU's cycle count).
  static void Spend(std::uint32_t cycles) { TotalCycles += cycles; }

  // `count` samples in step with the CPU's time, after the register side
  // has run up to where they end.
  static Samples RenderInStep(std::uint32_t count) {
    Samples out;
    std::vector<std::int16_t> block(kMaxSamplesPerFrame);
    while (out.size() < count) {
      const std::uint32_t part = std::min<std::uint32_t>(count - static_cast<std::uint32_t>(out.size()), kMaxSamplesPerFrame);
      SetSoundCycle(SoundOutputCycle(part));
      RenderSoundSamples(block.data(), part);
      out.insert(out.end(), block.begin(), block.begin() + part);
    }
    return out;
  }

  static const Voice& VoiceAt(int voice) { return Sound.voices[voice]; }
  static std::uint8_t Status() { return CpuMemory[0x4015]; }
};
