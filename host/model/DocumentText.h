#pragma once

// The document file's text as the writer makes it (see DocumentFile.h).

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace host::model {
class Document;
}

namespace host::model::detail {

// A document whose file the reader would refuse (past a bound of the file, a number that is not
// finite, a text that is not UTF-8); what() says why in the host's words.
struct UnwritableDocument : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

// The text the file holds for the finite number `value`, made in `digits`: the shortest that
// reads back as the same number; a whole one keeps its ".0", so that it reads back as a number
// with a fraction, as written.
using NumberDigits = std::array<char, 32>;
std::string_view numberText(double value, NumberDigits &digits);

// The document file's text, written as it is made. Members go on lines of their own, indented
// one tab a level up to kMaxIndent; a list or object that nests at most one level more (a point,
// a colour, a segment) goes on one line, so the text stays in proportion to its values. Writing
// past a bound of the reader (its size, its values, their nesting) throws UnwritableDocument at
// once, before the rest is made.
class DocumentText
{
public:
    static constexpr std::size_t kMaxIndent = 8;
    // Takes the text made so far; it is called whenever that passes kFlushBytes and at the end.
    using Flush = std::function<void(const std::string &)>;
    static constexpr std::size_t kFlushBytes = 1 << 16;

    // Without `flush`, the whole text stays in made().
    explicit DocumentText(Flush flush = {});

    void beginObject(bool oneLine = false);
    void beginList(bool oneLine = false);
    void end();
    // The name of the next member of the open object; members come in the order of their names.
    DocumentText &key(std::string_view name);
    void number(double value);
    void integer(std::int64_t value);
    void boolean(bool value);
    void text(std::string_view value);
    void value(const nlohmann::json &value);
    // Ends the text with a line feed and hands the rest to `flush`.
    void finish();

    // The text made, when there is no `flush`.
    const std::string &made() const { return held_; }

private:
    struct Open
    {
        bool object = false;
        bool oneLine = false;
        std::size_t members = 0;
#ifndef NDEBUG
        std::string lastKey;
#endif
    };
    void begin(bool object, bool oneLine);
    void beforeValue();
    void put(std::string_view piece);
    void put(char c)
    {
        put(std::string_view(&c, 1));
    }
    void quoted(std::string_view value);
    void writtenNumber(const nlohmann::json &written);
    void newLine(std::size_t depth);

    Flush flush_;
    std::string held_;
    std::vector<Open> open_;
    std::size_t bytes_ = 0;
    std::size_t values_ = 0;
    bool keyed_ = false;
};

// Writes the whole document file of `doc`.
void writeDocument(const Document &doc, DocumentText &out);

} // namespace host::model::detail
