#pragma once

// The text engine's conversions between the host's UTF-16 text and UTF-8: the SDK's (malformed
// input becomes U+FFFD, see sdk/Utf.h).

#include "sdk/Utf.h"

#include <string>
#include <string_view>

namespace host::text {

std::u16string utf8ToUtf16(std::string_view utf8);
std::string utf16ToUtf8(std::u16string_view utf16);
bool isWellFormedUtf16(std::u16string_view utf16);

} // namespace host::text
