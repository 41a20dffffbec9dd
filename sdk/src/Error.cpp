/*
 * Turns a host error code into an exception whose message is formatted once, into a member buffer,
 * so what() only returns a pointer.
 */
#include "ai/Error.h"

#include <cctype>
#include <cstdio>

namespace ai {

Error::Error(sdk::ErrorCode code) noexcept
    : code_(code)
{
    // The code is read as four characters, high byte first: 0x41424344 gives 'ABCD'. A small code
    // such as 5 has zero bytes, which are not printable, and is shown in decimal.
    const auto value = static_cast<std::uint32_t>(code);
    char tag[5] = {char(value >> 24), char(value >> 16), char(value >> 8), char(value), 0};
    bool printable = true;
    for (int i = 0; i < 4; ++i)
        printable = printable && std::isprint(static_cast<unsigned char>(tag[i]));
    if (printable)
        std::snprintf(text_, sizeof text_, "host error '%s'", tag);
    else
        std::snprintf(text_, sizeof text_, "host error %d", int(code));
}

Error::~Error() = default;

const char *Error::what() const noexcept
{
    return text_;
}

} // namespace ai
