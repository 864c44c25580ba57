#pragma once
// What register writes do to the voices: each write reaches the voice
// side as an event and is applied here when the output reaches the
// write's cycle. The caller holds Sound.lock.
#include <cstdint>

void ApplyRegisterWrite(int index, std::uint8_t value);  // $4000-$4015 (index 0-0x15)
void ApplyVrc6Write(int index, std::uint8_t value);      // index 0-9
void ApplyNamcoData(std::uint8_t address, std::uint8_t value);
void ApplyNamcoMode(std::uint8_t mode);
