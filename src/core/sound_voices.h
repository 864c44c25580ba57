#pragma once
// Operations on the 14-voice table. Register writes set pending values;
// the mixer takes them over when it next services the voice. The caller
// holds Sound.lock.
#include <cstdint>

#include "core/sound_tables.h"

void SetVoiceFrequency(int voice, Frequency stepsPerSecond);  // 1/65536 steps per second
void SetVoiceVolume(int voice, std::int32_t volume);
void SetVoiceWave(int voice, const std::int8_t* table, std::uint32_t length);
void SetVoiceLoop(int voice, bool loop);
void KeyOn(int voice);
void KeyOff(int voice);
void KeyVoice(int voice, bool on);  // KeyOn or KeyOff
void ResetVoicePosition(int voice);
// Clears the position accumulators and the playing flag.
void StopVoice(int voice);

// Takes over the pending frequency, volume and wave.
void ServiceVoice(int voice);
