#include "platform/sdl/sdl_sound_device.h"

#include <SDL.h>

#include <memory>

#include "session/sound_stream_buffer.h"

namespace {

// Callback chunk: about 6 ms at 44100, so the play position moves in
// small steps and the stream thread's three-frame lead is never eaten.
constexpr Uint16 kCallbackSamples = 256;

struct AudioSubsystem {
  bool ok;
  AudioSubsystem() : ok(SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {}
  ~AudioSubsystem() {
    if (ok) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  AudioSubsystem(const AudioSubsystem&) = delete;
  AudioSubsystem& operator=(const AudioSubsystem&) = delete;
};

struct AudioDevice {
  SDL_AudioDeviceID id = 0;
  explicit AudioDevice(SDL_AudioDeviceID opened) : id(opened) {}
  ~AudioDevice() {
    if (id != 0) SDL_CloseAudioDevice(id);  // waits for a running callback
  }
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;
};

struct SdlSound {
  std::unique_ptr<AudioSubsystem> subsystem;
  std::unique_ptr<AudioDevice> device;
};

SdlSound sound;
std::string lastError;

void PlayCallback(void*, Uint8* stream, int bytes) {
  PlaySoundBuffer(reinterpret_cast<std::int16_t*>(stream), static_cast<std::uint32_t>(bytes / 2));
}

}  // namespace

bool OpenSound(std::uint32_t sampleRate, std::uint32_t samplesPerFrame) {
  CloseSound();
  auto subsystem = std::make_unique<AudioSubsystem>();
  if (!subsystem->ok) {
    lastError = std::string("SDL audio: ") + SDL_GetError();
    return false;
  }
  if (!OpenSoundBuffer(sampleRate, samplesPerFrame)) {
    lastError = "bad sound format";
    return false;
  }
  SDL_AudioSpec wanted{};
  wanted.freq = static_cast<int>(sampleRate);
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = kCallbackSamples;
  wanted.callback = PlayCallback;
  SDL_AudioSpec got{};
  const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, 0);
  if (id == 0) {
    lastError = std::string("SDL audio device: ") + SDL_GetError();
    CloseSoundBuffer();
    return false;
  }
  sound.subsystem = std::move(subsystem);
  sound.device = std::make_unique<AudioDevice>(id);
  SDL_PauseAudioDevice(id, 0);
  lastError.clear();
  return true;
}

void CloseSound() {
  sound.device.reset();  // the callback has stopped once this returns
  sound.subsystem.reset();
  CloseSoundBuffer();
}

bool SoundOpen() { return sound.device != nullptr; }

const std::string& SoundDeviceError() { return lastError; }
