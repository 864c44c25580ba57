#pragma once
// The sound device on SDL2 audio: one 16-bit mono stream whose callback
// plays the looping four-frame buffer (session/sound_stream_buffer.h) and
// advances its play position. One device exists at a time.
#include <cstdint>
#include <string>

// Opens the default output at the sound unit's rate and starts looping
// play of a silent buffer. False (with SoundDeviceError()) when SDL audio
// or the device cannot be opened.
bool OpenSound(std::uint32_t sampleRate, std::uint32_t samplesPerFrame);
void CloseSound();
bool SoundOpen();
const std::string& SoundDeviceError();
