#pragma once
// The NSF player core: a flat 64 KB CPU memory holding the tune, its init
// routine run once per song and its play routine once per sound frame on
// the stream thread.
//
// Threads: StartSong (and the other calls) come from the window thread;
// the play routine runs on the stream thread. A lock keeps them apart, so
// the init routine never runs while a play routine does.
#include <cstdint>
#include <string>

#include "nsf/nsf_file.h"

// Reads the file and builds the memory and the ROM image, without playing.
// False (with LastLoadError()) when it is not a readable NSF file.
bool LoadNsf(const std::string& path);
// LoadNsf, the starting song and the NSF stream thread.
bool StartNsf(const std::string& path);
// Stops the stream thread and frees the memory and the image.
void StopNsf();

// (Re)starts a song (1-based); nothing happens when it is the current one.
void StartSong(std::uint32_t song);
// Makes the next StartSong restart even the current song ("Play").
void ForgetCurrentSong();
std::uint32_t CurrentSong();

// The playing flag gates the stream thread.
bool NsfPlaying();
void SetNsfPlaying(bool playing);

const NsfHeader& LoadedNsfHeader();

// The CPU write handler for $5000-$5FFF and $8000-$FFFF while a tune plays.
void NsfWrite(std::uint16_t address, std::uint8_t value);

// One sound frame: the play routine (or the next part of a long init
// routine), then the frame's samples into block.
// Silence while the player is stopped.
void PlayNsfFrame(std::int16_t* block);
