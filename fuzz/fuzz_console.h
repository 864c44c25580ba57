#pragma once
// What every fuzz target shares: a scratch directory for the files the
// readers open, and a headless console to run what they loaded.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "session/game_session.h"
#include "support/headless_frames.h"

// A directory of this process's own, made once, ending with "/".
const std::string& ScratchDirectory();

// Writes bytes to ScratchDirectory() + name and returns the path.
std::string WriteScratchFile(const std::string& name, const std::uint8_t* data, std::size_t size);

// Runs whole frames (262 lines each, sound rendered); before each frame
// the four pads take bytes from `input` (zeros once it is used up). A
// loop that ends early (stop command) ends the run.
void RunFrames(GameSession& session, int frames, FuzzedDataProvider& input);

// The state the console is in must survive a save and a restore; aborts
// (a finding) when the restore refuses the console's own state.
void CheckStateRoundTrip();
