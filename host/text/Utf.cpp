/*
 * Forwards to the SDK, so the text engine and the SDK share one set of conversion rules.
 */
#include "host/text/Utf.h"

namespace host::text {

std::u16string utf8ToUtf16(std::string_view utf8)
{
    return sdk::utf8ToUtf16(utf8);
}

std::string utf16ToUtf8(std::u16string_view utf16)
{
    return sdk::utf16ToUtf8(utf16);
}

bool isWellFormedUtf16(std::u16string_view utf16)
{
    return sdk::isWellFormedUtf16(utf16);
}

} // namespace host::text
