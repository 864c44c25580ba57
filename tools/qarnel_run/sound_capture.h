#pragma once
// Sound of a headless run: a game's sound goes into the --wav file sample
// for sample with the CPU's time; an NSF tune is rendered for --seconds
// without any sound device.
#include <string>

#include "run_options.h"

bool IsNsfFile(const std::string& path);

// Renders the tune (and writes --wav when given); returns the exit code.
int RunNsf(const RunOptions& options);

// With --wav: sets the format, resets the sound unit and creates the file
// (false, after a message, when it cannot). Without: does nothing.
bool StartSoundCapture(const RunOptions& options);
// After each emulated frame: the samples of its CPU time.
void CaptureSoundFrame();
// Completes the file; false (after a message) on a write error.
bool FinishSoundCapture(const RunOptions& options);
