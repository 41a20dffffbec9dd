/*
 * Escapes text for output and cuts values that are too long. printedValue() and quotedValue() run
 * one PrintedValueWriter over a string stream, and a caller with a value in pieces can drive the
 * writer directly. There append() splits the bytes into UTF-8 sequences, character() counts and
 * escapes them into a buffer, and finish() completes the value and writes out the rest.
 * writeJson() works separately and never cuts its text.
 */
#include "host/core/Printed.h"

#include <logfiles/Utf8.h>

#include <sstream>
#include <utility>

namespace host {

namespace {

// Escaped text goes out in blocks of about this size.
constexpr std::size_t kBlockBytes = 4096;

using logfiles::utf8::continues;
using logfiles::utf8::sequenceSize;

// The high four bits give the first digit and the low four the second: 0x1B becomes \x1b.
void appendHex(std::string &out, unsigned char byte)
{
    static const char digits[] = "0123456789abcdef";
    out += "\\x";
    out += digits[byte >> 4];
    out += digits[byte & 0x0F];
}

std::string written(std::string_view value, bool quoted)
{
    std::ostringstream out;
    PrintedValueWriter writer(out, quoted);
    writer.append(value);
    // Must come before str(), because the writer holds text back in its buffer until then.
    writer.finish();
    return out.str();
}

} // namespace

std::string printedValue(std::string_view value)
{
    return written(value, false);
}

std::string quotedValue(std::string_view value)
{
    return written(value, true);
}

void writeJson(std::ostream &out, std::string_view json)
{
    static const char digits[] = "0123456789abcdef";
    // Index of the first byte not yet written. Bytes that need no escape are skipped over and go
    // out in one run before the next escape or at the end.
    std::size_t written = 0;
    for (std::size_t i = 0; i < json.size(); ++i) {
        const auto byte = static_cast<unsigned char>(json[i]);
        std::size_t size = 0;
        unsigned code = 0;
        if (byte == 0x7F) {
            size = 1;
            code = byte;
        } else if (byte == 0xC2 && i + 1 < json.size() &&
                   (static_cast<unsigned char>(json[i + 1]) & 0xE0) == 0x80) {
            size = 2; // U+0080 to U+009F
            code = static_cast<unsigned char>(json[i + 1]);
        } else {
            continue;
        }
        out.write(json.data() + written, static_cast<std::streamsize>(i - written));
        const char escape[] = {'\\', 'u', '0', '0', digits[code >> 4], digits[code & 0x0F]};
        out.write(escape, sizeof escape);
        // The loop's own increment adds the last step, so a two-byte sequence advances i by only
        // one here.
        i += size - 1;
        written = i + 1;
    }
    out.write(json.data() + written, static_cast<std::streamsize>(json.size() - written));
}

PrintedValueWriter::PrintedValueWriter(std::ostream &out, bool quoted)
    : out_(out)
    , quoted_(quoted)
{
    if (quoted_)
        escaped_ += '"';
}

PrintedValueWriter::~PrintedValueWriter()
{
    finish();
}

void PrintedValueWriter::append(std::string_view piece)
{
    if (finished_)
        return;
    // Declared outside the block because piece becomes a view of it and is read until the loop
    // ends.
    std::string joined;
    if (!pending_.empty()) {
        joined = std::move(pending_);
        joined.append(piece);
        pending_.clear();
        piece = joined;
    }
    std::size_t i = 0;
    while (i < piece.size()) {
        const auto lead = static_cast<unsigned char>(piece[i]);
        const std::size_t size = sequenceSize(lead);
        std::size_t have = size == 0 ? 0 : 1;
        // Counts how many bytes of the sequence are present and valid, stopping at the first that
        // cannot continue it.
        while (have > 0 && have < size && i + have < piece.size() &&
               continues(lead, have, static_cast<unsigned char>(piece[i + have])))
            ++have;
        // Bytes are held back only when the piece ran out: E2 82 at the end waits for its third
        // byte, whereas E2 followed by A is malformed at once.
        if (size != 0 && have < size && i + have == piece.size()) {
            // A sequence the next piece may complete.
            pending_.assign(piece.substr(i));
            break;
        }
        const bool wellFormed = size != 0 && have == size;
        // A malformed sequence uses up one byte only, so that a good character right after it
        // survives: E2 41 gives \xe2 and then A.
        character(piece.data() + i, wellFormed ? size : 1, wellFormed);
        i += wellFormed ? size : 1;
    }
    if (escaped_.size() >= kBlockBytes) {
        out_ << escaped_;
        escaped_.clear();
    }
}

void PrintedValueWriter::character(const char *bytes, std::size_t size, bool wellFormed)
{
    // Counting continues past the limit, because finish() reports the full length. Character 1000
    // is still written and 1001 is not, which also bounds the buffer however long a piece is.
    if (++characters_ > kPrintedCharacters)
        return;
    const auto first = static_cast<unsigned char>(bytes[0]);
    if (!wellFormed) {
        appendHex(escaped_, first);
        return;
    }
    if (size == 2 && first == 0xC2 && static_cast<unsigned char>(bytes[1]) <= 0x9F) {
        // U+0080 to U+009F, the C1 controls: a terminal may take them as a sequence's start.
        appendHex(escaped_, first);
        appendHex(escaped_, static_cast<unsigned char>(bytes[1]));
        return;
    }
    if (size > 1) {
        escaped_.append(bytes, size);
        return;
    }
    switch (first) {
    case '\\':
        escaped_ += "\\\\";
        break;
    case '\n':
        escaped_ += "\\n";
        break;
    case '\r':
        escaped_ += "\\r";
        break;
    case '\t':
        escaped_ += "\\t";
        break;
    case '"':
        escaped_ += quoted_ ? "\\\"" : "\"";
        break;
    default:
        if (first < 0x20 || first == 0x7F)
            appendHex(escaped_, first);
        else
            escaped_ += static_cast<char>(first);
    }
}

// Held bytes are passed to character() first, so that they are included in the total. The closing
// quote precedes the cut note: 1500 characters give the first 1000, the quote if any, then "...
// (cut from 1500 characters)". Later calls do nothing, so the destructor may follow an explicit
// call.
void PrintedValueWriter::finish()
{
    if (finished_)
        return;
    // A sequence the value ended inside: its bytes are malformed.
    for (char byte : std::exchange(pending_, std::string()))
        character(&byte, 1, false);
    finished_ = true;
    if (quoted_)
        escaped_ += '"';
    if (characters_ > kPrintedCharacters)
        escaped_ += "... (cut from " + std::to_string(characters_) + " characters)";
    out_ << escaped_;
    escaped_.clear();
}

} // namespace host
