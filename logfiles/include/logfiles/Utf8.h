// Well-formed UTF-8, as the log lines and the stand-in host's printed values both judge it: a
// byte that is not part of a well-formed sequence is written escaped, byte by byte.
#pragma once

#include <cstddef>
#include <string_view>

namespace logfiles::utf8 {

// The bytes a well-formed sequence with this lead byte takes; 0 for a byte that leads none.
inline std::size_t sequenceSize(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

// Whether `byte` may follow `lead` at position `index` (1 to 3) of a sequence: no overlong
// forms, no surrogates, nothing above U+10FFFF.
inline bool continues(unsigned char lead, std::size_t index, unsigned char byte)
{
    if (index == 1) {
        if (lead == 0xE0)
            return byte >= 0xA0 && byte <= 0xBF;
        if (lead == 0xED)
            return byte >= 0x80 && byte <= 0x9F;
        if (lead == 0xF0)
            return byte >= 0x90 && byte <= 0xBF;
        if (lead == 0xF4)
            return byte >= 0x80 && byte <= 0x8F;
    }
    return byte >= 0x80 && byte <= 0xBF;
}

// The size of the well-formed sequence at text[at], 0 when the byte there starts none.
inline std::size_t wellFormedAt(std::string_view text, std::size_t at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t size = sequenceSize(lead);
    if (size == 0 || at + size > text.size())
        return 0;
    for (std::size_t i = 1; i < size; ++i) {
        if (!continues(lead, i, static_cast<unsigned char>(text[at + i])))
            return 0;
    }
    return size;
}

// Whether all of text is well-formed UTF-8.
inline bool isWellFormed(std::string_view text)
{
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t size = wellFormedAt(text, at);
        if (size == 0)
            return false;
        at += size;
    }
    return true;
}

} // namespace logfiles::utf8
