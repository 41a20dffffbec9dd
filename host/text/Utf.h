#pragma once

#include <string>
#include <string_view>

namespace quillset::host::text {

// Conversions between the host's UTF-16 text and UTF-8.
// Malformed input is never an error: an invalid UTF-8 sequence or an unpaired surrogate becomes
// U+FFFD, so whatever a document or a caller hands over can always be shown.
std::u16string utf8ToUtf16(std::string_view utf8);
std::string utf16ToUtf8(std::u16string_view utf16);

// True when the UTF-16 text holds no unpaired surrogate (it then survives a trip through UTF-8).
bool isWellFormedUtf16(std::u16string_view utf16);

} // namespace quillset::host::text
