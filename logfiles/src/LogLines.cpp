/*
 * Rewrites log messages so that each stays on one line, then leaves the layout to a spdlog pattern
 * formatter. escapeMessages puts an EscapingFormatter in front of that formatter. For each message
 * it first runs the scan in needsEscaping, and only when that finds something does escapedLogText
 * build a changed copy. The two walk the text by the same rules and must be changed together: what
 * the scan misses is logged as it came.
 */
#include "logfiles/LogLines.h"

#include "logfiles/Utf8.h"

#include <spdlog/logger.h>
#include <spdlog/pattern_formatter.h>

#include <cstdint>
#include <cstring>

namespace logfiles {

namespace {

using utf8::wellFormedAt;

// Whether the well-formed sequence of `size` bytes at text[at] is a character to escape: a C1
// control (U+0080 to U+009F) or a line or paragraph separator (U+2028, U+2029).
bool escapedCharacter(std::string_view text, std::size_t at, std::size_t size)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    // Well-formedness, checked by the callers, already puts the second byte at 0x80 or above, so
    // only the upper end is tested: U+0085 is C2 85 and matches, U+00A0 is C2 A0 and does not.
    if (size == 2)
        return byte(0) == 0xC2 && byte(1) <= 0x9F;
    return size == 3 && byte(0) == 0xE2 && byte(1) == 0x80 && (byte(2) == 0xA8 || byte(2) == 0xA9);
}

// Whether the eight bytes at `bytes` are all printable ASCII other than a backslash. A word
// holding anything else may be answered false as well: its bytes are then looked at one by one.
bool plainAscii(const char *bytes)
{
    constexpr std::uint64_t ones = 0x0101010101010101;
    constexpr std::uint64_t high = 0x8080808080808080;
    std::uint64_t word;
    // Copied because the text may start at any alignment; byte order does not matter, as only the
    // presence of a match counts.
    std::memcpy(&word, bytes, sizeof word);
    // The XOR below turns the sought byte into zero, which this finds. A borrow can also mark the
    // byte above a match, but never without a match.
    const auto hasZeroByte = [&](std::uint64_t value) { return (value - ones) & ~value & high; };
    const std::uint64_t control = (word - 0x20 * ones) & ~word & high; // a byte below 0x20
    return ((word & high) | control | hasZeroByte(word ^ (0x7F * ones)) |
            hasZeroByte(word ^ ('\\' * ones))) == 0;
}

void appendHex(std::string &out, unsigned char byte)
{
    static const char digits[] = "0123456789abcdef";
    out += "\\x";
    out += digits[byte >> 4];
    out += digits[byte & 0x0F];
}

} // namespace

bool needsEscaping(std::string_view text)
{
    for (std::size_t at = 0; at < text.size();) {
        // Most of a log is plain printable ASCII: it is passed over eight bytes at a time.
        while (at + sizeof(std::uint64_t) <= text.size() && plainAscii(text.data() + at))
            at += sizeof(std::uint64_t);
        // The fast loop may have used up the text, and text[at] would then read past its end.
        if (at == text.size())
            break;
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte < 0x80) {
            if (byte < 0x20 || byte == 0x7F || byte == '\\')
                return true;
            ++at;
            continue;
        }
        const std::size_t size = wellFormedAt(text, at);
        if (size == 0 || escapedCharacter(text, at, size))
            return true;
        at += size;
    }
    return false;
}

std::string escapedLogText(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte < 0x80) {
            switch (byte) {
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (byte < 0x20 || byte == 0x7F)
                    appendHex(out, byte);
                else
                    out += static_cast<char>(byte);
            }
            ++at;
            continue;
        }
        const std::size_t size = wellFormedAt(text, at);
        // Only one byte is consumed, so the next is judged afresh: E2 followed by "A" gives
        // "\xe2A", keeping the letter.
        if (size == 0) {
            appendHex(out, byte);
            ++at;
        } else if (escapedCharacter(text, at, size)) {
            for (std::size_t i = 0; i < size; ++i)
                appendHex(out, static_cast<unsigned char>(text[at + i]));
            at += size;
        } else {
            out.append(text.substr(at, size));
            at += size;
        }
    }
    return out;
}

EscapingFormatter::EscapingFormatter(std::unique_ptr<spdlog::formatter> inner)
    : inner_(std::move(inner))
{}

void EscapingFormatter::format(const spdlog::details::log_msg &message, spdlog::memory_buf_t &line)
{
    const std::string_view payload(message.payload.data(), message.payload.size());
    if (!needsEscaping(payload)) {
        inner_->format(message, line);
        return;
    }
    // The payload is only a view, so this string must live until inner_ has formatted the line.
    const std::string escaped = escapedLogText(payload);
    spdlog::details::log_msg escapedMessage = message;
    escapedMessage.payload = spdlog::string_view_t(escaped.data(), escaped.size());
    inner_->format(escapedMessage, line);
    // The range holds offsets into the finished line, so it fits the original message although its
    // payload has another length.
    message.color_range_start = escapedMessage.color_range_start;
    message.color_range_end = escapedMessage.color_range_end;
}

std::unique_ptr<spdlog::formatter> EscapingFormatter::clone() const
{
    return std::make_unique<EscapingFormatter>(inner_->clone());
}

void escapeMessages(spdlog::logger &logger, const std::string &pattern)
{
    auto inner = pattern.empty() ? std::make_unique<spdlog::pattern_formatter>()
                                 : std::make_unique<spdlog::pattern_formatter>(pattern);
    // This replaces the formatter of the sinks the logger has now; setting a pattern afterwards
    // would drop the escaping.
    logger.set_formatter(std::make_unique<EscapingFormatter>(std::move(inner)));
}

} // namespace logfiles
