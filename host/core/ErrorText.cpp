/*
 * Turns host codes into readable text and reads such text back, trying a number before a
 * four-character tag.
 */
#include "host/core/ErrorText.h"

#include <cctype>
#include <cstdint>
#include <cstdlib>

namespace host {

std::string codeText(sdk::ErrorCode code)
{
    const auto value = static_cast<std::uint32_t>(code);
    std::string tag;
    // The high byte comes first. One unprintable byte makes the whole code a number, so -5
    // (0xFFFFFFFB) comes out as "-5".
    for (int shift = 24; shift >= 0; shift -= 8) {
        const char c = static_cast<char>((value >> shift) & 0xFF);
        if (!std::isprint(static_cast<unsigned char>(c)))
            return std::to_string(code);
        tag += c;
    }
    return "'" + tag + "'";
}

std::optional<sdk::ErrorCode> parseCode(const std::string &text)
{
    if (text == "DBAI")
        return sdk::kNothingToRasterizeError;
    if (text.empty())
        return std::nullopt;
    char *end = nullptr;
    const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    const long long number = std::strtoll(text.c_str(), &end, hex ? 16 : 10);
    // The range reaches up to UINT32_MAX so that unsigned spellings work: 4294967291 and
    // 0xFFFFFFFB both give -5. A bare "1234" is taken as a number here, while "'1234'" goes on to
    // the tag check.
    if (end == text.c_str() + text.size() && number >= INT32_MIN &&
        number <= static_cast<long long>(UINT32_MAX))
        return static_cast<sdk::ErrorCode>(static_cast<std::uint32_t>(number));
    std::string tag = text;
    if (tag.size() == 6 && tag.front() == '\'' && tag.back() == '\'')
        tag = tag.substr(1, 4);
    if (tag.size() != 4)
        return std::nullopt;
    for (char c : tag)
        if (!std::isprint(static_cast<unsigned char>(c)))
            return std::nullopt;
    const char chars[5] = {tag[0], tag[1], tag[2], tag[3], 0};
    return sdk::fourCharCode(chars);
}

} // namespace host
