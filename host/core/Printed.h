// Values that came from a document or a plug-in (names, texts, kinds, alert texts, messages that
// quote them), as the host prints them. Scripts and tests read the host's output line by line,
// so a value never breaks a line or writes a terminal's control sequence, and never floods it:
//
// - a backslash is written "\\", a line feed "\n", a carriage return "\r", a tab "\t", any other
//   control character (C0, DEL, C1) and every byte that is not part of well-formed UTF-8 as
//   "\xHH" per byte ("\x1b"); in a quoted value a double quote is written "\"";
// - a value longer than kPrintedCharacters characters (code points, a malformed byte counting
//   as one) is cut there and followed by its length: "abc..." (cut from 1048576 characters).
//
// Every command prints such values through these functions; a message that quotes values (an
// error, a report) keeps them raw and goes through printedValue() once, as it is printed. An
// error keeps its text whole for that (model::errorText()): what() ends at a NUL.
#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>

namespace host {

inline constexpr std::size_t kPrintedCharacters = 1000;

// The value escaped and cut, without quotes.
std::string printedValue(std::string_view value);
// The value escaped and cut, in double quotes.
std::string quotedValue(std::string_view value);

// Writes a JSON text (a document file) whole, with DEL and the C1 controls, which JSON lets a
// text hold raw, written as escapes ("\u007f", "\u009b"): the text means the same JSON.
void writeJson(std::ostream &out, std::string_view json);

// Writes one value to a stream piece by piece, so that a long one is never copied whole; a piece
// may end inside a UTF-8 sequence. finish() ends it (the closing quote, the length of a value
// that was cut); the destructor does so too when finish() was not called.
class PrintedValueWriter
{
public:
    PrintedValueWriter(std::ostream &out, bool quoted);
    ~PrintedValueWriter();
    PrintedValueWriter(const PrintedValueWriter &) = delete;
    PrintedValueWriter &operator=(const PrintedValueWriter &) = delete;

    void append(std::string_view piece);
    void finish();

private:
    // One character: a well-formed sequence of `size` bytes, or one malformed byte.
    void character(const char *bytes, std::size_t size, bool wellFormed);

    std::ostream &out_;
    bool quoted_;
    bool finished_ = false;
    std::size_t characters_ = 0;
    std::string pending_; // the start of a sequence that the next piece may complete
    std::string escaped_; // what goes out, written a block at a time
};

} // namespace host
