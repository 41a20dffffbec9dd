/*
 * Splits a code into its four bytes, highest first, and shows them as a quoted tag if they are
 * printable.
 */
#include "plugin/core/ErrorText.h"

#include <fmt/format.h>

std::string errorText(int32_t code)
{
    const auto bits = static_cast<uint32_t>(code);
    const char tag[4] = {static_cast<char>(bits >> 24), static_cast<char>(bits >> 16),
                         static_cast<char>(bits >> 8), static_cast<char>(bits)};
    for (char c : tag) {
        // Bytes from 0x80 up fail one of the tests whether char is signed or not.
        if (c < 0x20 || c > 0x7e)
            return fmt::format("{:#08x}", code);
    }
    return fmt::format("'{}' ({:#08x})", std::string_view(tag, 4), code);
}
