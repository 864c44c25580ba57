/*
 * Copies the eight input-binding fields between a ProgramConfig and an InputBindings value, one
 * function for each direction. The two functions name the same fields, so storing what
 * InputBindingsOf returned leaves the config as it was.
 */
#include "config/config_bindings.h"

InputBindings InputBindingsOf(const ProgramConfig& config) {
  // The braced list is positional, so its order must match InputBindings' member order. That order
  // mirrors the assignments in StoreInputBindings below.
  return {config.KeyBoard,         config.KeyBoardFunctions,      config.JoyStick,
          config.JoyStickFunctionCodes, config.JoyStickFunctionNumbers, config.KeyBoardPause,
          config.JoyStickPauseCode,     config.JoyStickPauseNumber};
}

void StoreInputBindings(const InputBindings& bindings, ProgramConfig& config) {
  config.KeyBoard = bindings.keyboard;
  config.KeyBoardFunctions = bindings.functionKeys;
  config.JoyStick = bindings.joystick;
  config.JoyStickFunctionCodes = bindings.functionJoyCodes;
  config.JoyStickFunctionNumbers = bindings.functionJoyNumbers;
  config.KeyBoardPause = bindings.pauseKey;
  config.JoyStickPauseCode = bindings.pauseJoyCode;
  config.JoyStickPauseNumber = bindings.pauseJoyNumber;
}
