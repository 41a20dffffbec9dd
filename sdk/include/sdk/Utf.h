// Conversions between UTF-8 and the host's UTF-16 text, shared by ai::UnicodeString and the
// stand-in host.
//
// Malformed input is never an error here: an invalid UTF-8 sequence or an unpaired surrogate
// becomes U+FFFD, so whatever a document or a caller hands over can always be shown. Callers
// that must refuse unpaired surrogates check isWellFormedUtf16 first.
#pragma once

#include <string>
#include <string_view>

namespace sdk {

// The two halves of a character beyond U+FFFF, in that order.
inline bool isHighSurrogate(char16_t u)
{
    return u >= 0xD800 && u <= 0xDBFF;
}
inline bool isLowSurrogate(char16_t u)
{
    return u >= 0xDC00 && u <= 0xDFFF;
}

std::u16string utf8ToUtf16(std::string_view utf8);
std::string utf16ToUtf8(std::u16string_view utf16);

// True when the UTF-16 text holds no unpaired surrogate (it then survives a trip through UTF-8).
bool isWellFormedUtf16(std::u16string_view utf16);

} // namespace sdk
