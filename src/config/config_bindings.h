#pragma once
// The bindings part of the configuration, as the input side holds it.
#include "config/config_settings.h"
#include "input/input_bindings.h"

InputBindings InputBindingsOf(const ProgramConfig& config);
// Writes the bindings back into the configuration, touching nothing else.
void StoreInputBindings(const InputBindings& bindings, ProgramConfig& config);
