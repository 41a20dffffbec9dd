#pragma once

// Splitting and trimming host texts.

#include "plugin/core/SdkIncludes.h"

#include <vector>

namespace utils {

// The pieces between occurrences of `delimiter` (empty pieces kept, except a last one).
std::vector<ai::UnicodeString> split(const ai::UnicodeString &text,
                                     const ai::UnicodeString &delimiter);
// `text` without the characters of `characters` at either end.
ai::UnicodeString trim(const ai::UnicodeString &text, const ai::UnicodeString &characters);

} // namespace utils
