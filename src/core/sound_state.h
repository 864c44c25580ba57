#pragma once
// The sound unit's shared state. It has two sides:
//
// - The register side: what the CPU can observe (the $4015 status bits,
//   note lengths, the delta channel's sample fetching and its 7-bit
//   counter, the Namco RAM), advanced with the CPU's own cycles whether or
//   not any sound is produced. Only the thread that runs the CPU touches it.
// - The voice side: the 14-voice table, the channel state beside it and the
//   mixer, which turn the register writes into samples on the stream
//   thread. It is guarded by Sound.lock.
//
// Register writes cross from one side to the other as events stamped with
// the CPU cycle they happened at; the renderer applies each one at its
// place in the output.
#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <mutex>
#include <vector>

#include "core/console_memory.h"
#include "core/sound_filter.h"
#include "core/sound_mix.h"
#include "core/sound_synth.h"
#include "core/sound_tables.h"
#include "core/sound_unit.h"

constexpr int kVoiceCount = 14;

enum VoiceNumber : int {
  kVoicePulse1 = 0,
  kVoicePulse2 = 1,
  kVoiceTriangle = 2,
  kVoiceNoise = 3,
  kVoiceDmc = 4,        // the delta channel's counter (samples and $4011)
  kVoiceStream = 5,     // reserved: $4011 shares the delta channel's counter
  kVoiceExpansion = 6,  // VRC6 6-8, Namco 163 6-13
};

struct Voice {
  Frequency pendingFrequency = 0;  // waveform steps per second, 1/65536 units
  bool frequencyChanged = false;
  std::int32_t pendingVolume = 0;
  bool volumeChanged = false;
  const std::int8_t* pendingWave = nullptr;
  std::uint32_t pendingWaveLength = 0;  // non-zero: a new wave waits

  Frequency frequency = 0;
  std::int32_t volume = 0;
  const std::int8_t* wave = nullptr;
  std::uint32_t waveLength = 0;

  bool keyOn = false;
  bool playing = false;
  bool loop = true;
  std::uint32_t position = 0;  // step index into the wave
  std::uint32_t phase = 0;     // fraction of the current step, in 1/2^32
  std::uint32_t status = 0;    // non-zero while a one-shot wave still sounds

  // Mixer bookkeeping.
  bool gate = true;           // envelope/length/sweep/linear gating of voices 0-3
  std::int32_t emitted = 0;   // output level last handed to the synthesizer
  std::uint32_t edges = 0;    // level changes in one pass of the wave
  MixGroup group = kMixLinear;
  std::int32_t weight = 1;    // level units to the group's units
};

struct PulseChannel {
  std::uint32_t volumeField = 0;
  std::uint32_t envelope = 0;         // current envelope level 0-15
  std::uint32_t envelopeCounter = 0;  // quarter-frame ticks until the next decay
  std::uint32_t period = 0;           // 11 bits
  Frequency frequency = 0;
  std::uint32_t sweepShift = 0;
  std::uint32_t sweepPeriod = 0;  // samples
  bool sweepNegate = false;
  bool enabled = false;
  std::uint32_t length = 0;  // samples at 44100 per second
  bool envelopeStart = false;
  std::uint32_t sweepElapsed = 0;  // samples since the last sweep step
};

struct TriangleChannel {
  std::uint32_t reload = 0;
  std::uint32_t linearLength = 0;     // samples
  std::uint32_t linearRemaining = 0;  // samples
  std::uint32_t period = 0;
  Frequency frequency = 0;
  bool enabled = false;
  std::uint32_t length = 0;
};

struct NoiseChannel {
  std::uint32_t volumeField = 0;
  std::uint32_t envelope = 0;
  std::uint32_t envelopeCounter = 0;
  std::uint32_t periodIndex = 0;
  Frequency frequency = 0;
  bool enabled = false;
  std::uint32_t length = 0;
  bool shortMode = false;
  bool envelopeStart = false;
  std::uint32_t shiftRegister = 1;  // the 15-bit generator
};

struct Vrc6Chip {
  std::array<std::uint8_t, 10> registers{};
};

constexpr std::uint32_t kNamcoWaveSamples = 256;

// The Namco 163's RAM as the CPU reads and writes it (and as battery saves
// keep it): register side.
struct NamcoChip {
  std::array<std::uint8_t, 128> ram{};
  std::uint8_t address = 0;
  bool autoIncrement = false;
};

// The Namco 163 as the voices see it: voice side.
struct NamcoVoices {
  std::array<std::uint8_t, 128> ram{};
  std::uint32_t channelMode = 0;
  // The unpacked 4-bit samples, stored twice in a row so a wave that
  // starts near the end reads on into the copy instead of past the area.
  std::array<std::int8_t, 2 * kNamcoWaveSamples> wave{};
};

// Quarter-frame clock of the envelopes (240 per second).
constexpr std::uint32_t kEnvelopeTicksPerSecond = 240;

// A write as the voices receive it.
enum class SoundEventKind : std::uint8_t {
  kRegister,   // index 0-0x15: $4000-$4015
  kVrc6,       // index 0-9
  kNamcoData,  // index: RAM address
  kNamcoMode,  // value: channel mode
  kCounter,    // value: the delta channel's new counter level
};

struct SoundEvent {
  std::uint64_t cycle = 0;
  SoundEventKind kind = SoundEventKind::kRegister;
  std::uint8_t index = 0;
  std::uint8_t value = 0;
};

// The delta channel as the console runs it: a timer of `period` cycles
// clocks the output unit, which plays 8 bits of a byte (+2 or -2 on the
// counter, held at 0 and 127) and then takes the next byte from the
// one-byte buffer, which the memory reader refills at once.
struct DeltaUnit {
  std::uint32_t period = 428;
  bool loop = false;
  std::uint16_t sampleAddress = 0xC000;
  std::uint32_t sampleLength = 1;  // bytes
  std::uint16_t address = 0xC000;
  std::uint32_t bytesRemaining = 0;
  bool bufferFull = false;
  std::uint8_t buffer = 0;
  std::uint8_t shifter = 0;
  std::uint32_t bitsRemaining = 8;  // 1-8
  bool silent = true;
  std::uint8_t counter = 0;     // 0-127
  std::uint64_t nextClock = 0;  // cycle of the output unit's next step
};

struct RegisterSide {
  std::array<std::uint8_t, 0x16> registers{};  // as the CPU wrote $4000-$4015
  std::array<bool, 4> enabled{};                // $4015 bits 0-3
  std::array<std::uint64_t, 4> lengthCycles{};  // note left, per channel
  DeltaUnit delta;
  std::uint64_t advancedTo = 0;  // cycle up to which the above has run

  // CPU time: cycle = clockBase + (TotalCycles - totalAtBase), never less
  // than `now` was last time.
  std::uint64_t clockBase = 0;
  std::uint32_t totalAtBase = 0;
  std::uint64_t lineEnd = 0;  // the console's time at the end of the last line
  std::uint64_t now = 0;

  std::vector<SoundEvent> batch;  // not yet handed to the voice side
};

struct SoundUnit {
  std::mutex lock;

  std::uint32_t sampleRate = 44100;
  std::uint32_t samplesPerFrame = 735;
  std::uint32_t engine = kEngineSlow;
  std::uint32_t effect = kEffectNormal;

  // Voice side (under the lock).
  std::array<std::uint8_t, 22> registers{};  // as the voices have received them
  std::uint8_t voiceStatus = 0;              // the key-on rules' copy of $4015 bits 0-3
  std::array<Voice, kVoiceCount> voices{};
  std::array<PulseChannel, 2> pulse{};
  TriangleChannel triangle;
  NoiseChannel noise;
  std::uint8_t counterLevel = 0;  // the delta channel's counter as heard
  std::array<std::int8_t, 2> noiseBuffer{};
  Vrc6Chip vrc6;
  NamcoVoices namcoVoices;

  // Events from the register side, oldest first, and the output's place in
  // CPU time: renderTick / sampleRate cycles.
  std::deque<SoundEvent> events;
  std::int64_t renderTick = 0;
  bool deviceWindowsStarted = false;  // a free-running window has been placed
  // The register side is complete up to this cycle (written by the CPU's
  // thread, read by the renderer).
  std::atomic<std::uint64_t> producedCycle{0};

  // Mixer. Voices hand their level changes over as mix steps; once a
  // window's voices are rendered, the steps are taken in time order, the
  // console's mix is worked out after each, and its changes go to the
  // step synthesizer.
  bool allocated = false;
  std::uint32_t envelopeClock = 0;  // 240 per sample; a tick every sampleRate
  std::vector<MixStep> mixSteps;
  std::array<std::int64_t, kMixGroups> groupSums{};
  std::int64_t mixLevel = 0;  // the mix as last handed to the synthesizer, in kMixLevelUnits
  StepSynth synth;
  std::vector<float> mixed;  // one frame before filtering
  OutputFilter filter;

  // Register side (the CPU's thread only).
  RegisterSide cpu;
  NamcoChip namco;
};

extern SoundUnit Sound;

// The status byte in CPU memory; only the CPU's thread touches it.
inline std::uint8_t& SoundStatusByte() { return CpuMemory[0x4015]; }
