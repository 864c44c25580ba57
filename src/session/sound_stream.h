#pragma once
// The sound stream thread: keeps the device buffer (four frames) filled
// ahead of its play position with frames from the sound unit. One runs
// while a game plays and one while an NSF tune plays; the NSF one also
// calls the tune's play routine before each frame. Sound timing is thus
// set by the device's clock, not by the emulation thread.
#include <cstdint>

#include "session/game_session.h"

constexpr std::uint32_t kStreamBlockBytes = 5000;  // a frame is at most 1470 bytes

// Renders one frame into block (SoundSamplesPerFrame() samples).
using FrameSource = void (*)(std::int16_t* block);
// False while the thread must render nothing (the NSF player stopped).
using StreamGate = bool (*)();

// Whole frames to render now: none while the buffer holds three frames or
// more ahead of the play position, else as many as fit before it.
std::uint32_t FramesToRender(std::uint64_t writtenBytes, std::uint64_t playedBytes, std::uint32_t samplesPerFrame);

// Renders `count` frames (at most four) into the blocks, then copies them
// into the device buffer at the write position, a frame at a time.
void RenderFrames(std::uint32_t count);

// Starts the thread (write position 0) after the sound unit was reset and
// the device opened. Stopping signals its event, waits for it to end and
// frees the sound unit's work buffers. Stopping a stopped stream is harmless.
void StartStreamThread(FrameSource source, StreamGate gate);
void StopStreamThread();
bool StreamThreadRunning();
// Bytes copied into the device buffer since the thread started.
std::uint64_t StreamWrittenBytes();

// The game's stream: RenderSoundFrame, no gate; SoundThreadRunning follows it.
void StartSoundThread(GameSession& session);
void StopSoundThread(GameSession& session);
