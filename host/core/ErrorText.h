// Host codes as text and back: four-character codes as 'CODE', others as numbers.
#pragma once

#include "sdk/Errors.h"

#include <optional>
#include <string>

namespace host {

// "0", "'NESS'", "-5"
std::string codeText(sdk::ErrorCode code);
// A four-character tag ("NESS", "!MEM"), the name DBAI for 0x49414244, a decimal or a 0x
// hexadecimal number; nullopt for anything else.
std::optional<sdk::ErrorCode> parseCode(const std::string &text);

} // namespace host
