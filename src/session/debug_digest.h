#pragma once
// A small window into a running game for automated desktop tests: when a
// file is named (the desktop program takes it from $QARNEL_DEBUG_DIGEST),
// the emulation thread rewrites it every few presented frames with the
// number of frames presented, the first 64 bytes of CPU RAM in hex and the
// CRC-32 of the frame buffer. Nothing is written when no file is named.
#include <string>

// Window thread, before any game starts.
void SetDebugDigestFile(std::string path);

// Emulation thread, once per presented frame.
void WriteDebugDigest();
