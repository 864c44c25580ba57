#pragma once
// The binding dialog's edits are identified by tags: pad n (1-4) uses
// 10 x n + 0 Up, 1 Down, 2 Left, 3 Right, 4 Start, 5 Select, 6 A, 7 B,
// 8 auto-fire A, 9 auto-fire B; the function page uses 50 Reset,
// 51 Realtime Save, 52 Realtime Load, then 53-66 for function keys 3-16,
// and 67 the Pause key.
#include <cstdint>

#include "input/input_bindings.h"

constexpr int kPadTagsPerPad = 10;
constexpr int kFirstFunctionTag = 50;
constexpr int kLastFunctionTag = 66;
constexpr int kPauseTag = 67;

// One row of a dialog page: the tag (a pad row's offset 0-9 on pad pages),
// the edit's name without "ed" and the pad number, and its label.
struct BindingRow {
  int tag;
  const char* name;
  const char* label;
};

extern const BindingRow kPadRows[kPadTagsPerPad];
// The function page: function keys 0-16 and the Pause key.
extern const BindingRow kFunctionRows[kPauseTag - kFirstFunctionTag + 1];

struct JoystickBindingRef {
  std::int32_t* number = nullptr;
  std::int32_t* code = nullptr;
};

// The binding a tag edits; nullptr (or null members) for a tag that is none.
std::uint8_t* KeyBindingOfTag(InputBindings& bindings, int tag);
JoystickBindingRef JoystickBindingOfTag(InputBindings& bindings, int tag);
