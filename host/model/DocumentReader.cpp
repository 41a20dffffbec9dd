// Reading the document file: the text parsed without recursion, then every part checked and
// named by its place while a new document is built; nothing is half-loaded.

#include "host/model/DocumentFile.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#include "host/model/DocumentFormat.h"
#include "host/model/DocumentText.h"
#include "host/model/JsonTree.h"
#include "host/model/WholeNumber.h"

namespace host::model {

using nlohmann::json;

namespace {

// A problem in the file's content; turned into a ModelError naming the file.
struct FileProblem : WholeTextError
{
    using WholeTextError::WholeTextError;
};

// Ends the reading with a FileProblem, which readingDocument later opens with the document's name.
// An empty `where` stands for the document as a whole, and the message then has no place in front.
// Since this never returns, callers use what they have just checked without an else.
[[noreturn]] void fail(const std::string &where, const std::string &what)
{
    throw FileProblem(where.empty() ? what : where + ": " + what);
}

// Places grow step by step as the reader goes down: at("", "layers") gives "layers", the overload
// for an index makes that "layers[0]", and at("layers[0]", "art") gives "layers[0].art".
std::string at(const std::string &where, const std::string &key)
{
    return where.empty() ? key : where + "." + key;
}

std::string at(const std::string &where, std::size_t index)
{
    return where + "[" + std::to_string(index) + "]";
}

// The reader takes payloads' data out of the file's value (see payloadFrom): where it reads
// one, the value is not const.
template<class Json>
Json *find(Json &object, const char *key)
{
    // The pointer leads into the caller's value and holds as long as that member stays. A member
    // written as null is still found, so it counts as present: the getters below refuse it for its
    // kind instead of taking their fallback.
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

void needObject(const json &j, const std::string &where)
{
    if (!j.is_object())
        fail(where, "must be an object");
}

template<class Json>
Json &needArray(Json &object, const char *key, const std::string &where, bool required)
{
    // The result is a reference, so the list that stands in for a missing one has to outlive the
    // call; all calls with the same kind of `Json` share it.
    static json empty = json::array(); // has no members that anything could change
    Json *j = find(object, key);
    if (!j) {
        if (required)
            fail(where, std::string("'") + key + "' is missing");
        return empty;
    }
    if (!j->is_array())
        fail(at(where, key), "must be a list");
    return *j;
}

bool getBool(const json &object, const char *key, const std::string &where, bool fallback)
{
    // The fallback answers for a missing member and for nothing else. A 0, a "true" in quotes or a
    // null is refused, so a slip in the file doesn't quietly become the default.
    const json *j = find(object, key);
    if (!j)
        return fallback;
    if (!j->is_boolean())
        fail(at(where, key), "must be true or false");
    return j->get<bool>();
}

double toNumber(const json &j, const std::string &where)
{
    // A number kept with its written form is unwrapped by readNumber, and the result goes through
    // this function again, so both forms meet the same checks for kind and finiteness.
    if (isWrittenNumber(j))
        return toNumber(readNumber(j), where);
    if (!j.is_number())
        fail(where, "must be a number");
    double v = j.get<double>();
    if (!std::isfinite(v))
        fail(where, "must be a finite number");
    return v;
}

double getNumber(const json &object, const char *key, const std::string &where, double fallback)
{
    const json *j = find(object, key);
    return j ? toNumber(*j, at(where, key)) : fallback;
}

// Both bounds belong to the range. The kind is checked before the range, so that the message fits:
// for 0 to 11, a text gets "must be a whole number" and 12 gets "must be from 0 to 11". The
// fallback is returned as it is, without being held against the range.
std::int64_t getInteger(const json &object, const char *key, const std::string &where,
                        std::int64_t fallback, std::int64_t min, std::int64_t max)
{
    const json *j = find(object, key);
    if (!j)
        return fallback;
    if (!isWholeNumber(*j))
        fail(at(where, key), "must be a whole number");
    const std::optional<std::int64_t> v = wholeNumber(*j, min, max);
    if (!v)
        fail(at(where, key), "must be from " + std::to_string(min) + " to " + std::to_string(max));
    return *v;
}

// With the default fallback a missing text and an empty one look the same to the caller. The
// readers of payload kinds, symbol names and custom colours rely on this: one test for empty
// refuses both.
std::string getString(const json &object, const char *key, const std::string &where,
                      const std::string &fallback = {})
{
    const json *j = find(object, key);
    if (!j)
        return fallback;
    if (!j->is_string())
        fail(at(where, key), "must be a text");
    return j->get<std::string>();
}

Point pointFrom(const json &j, const std::string &where)
{
    if (!j.is_array() || j.size() != 2)
        fail(where, "must be a point [x, y]");
    // Each coordinate gets a place of its own, so a bad y of a segment's anchor is reported at
    // "p[1]" and not just at the point.
    return {toNumber(j[0], at(where, 0)), toNumber(j[1], at(where, 1))};
}

Rect rectFrom(const json &j, const std::string &where)
{
    if (!j.is_array() || j.size() != 4)
        fail(where, "must be a rectangle [left, top, right, bottom]");
    return {toNumber(j[0], at(where, 0)), toNumber(j[1], at(where, 1)),
            toNumber(j[2], at(where, 2)), toNumber(j[3], at(where, 3))};
}

// The kind decides which other members are read. The three plain kinds set `count`, and
// "components" must then hold exactly that many numbers: "rgb" with [1, 0] is refused for not
// holding 3. "none" and "custom" leave `count` at 0, so "components" isn't looked at for them. A
// colour without a kind is "none".
Color colorFrom(const json &j, const std::string &where, const Document &doc)
{
    needObject(j, where);
    Color c;
    std::string kind = getString(j, "kind", where, "none");
    std::size_t count = 0;
    if (kind == "none") {
        c.kind = ColorKind::None;
    } else if (kind == "gray") {
        c.kind = ColorKind::Gray;
        count = 1;
    } else if (kind == "rgb") {
        c.kind = ColorKind::Rgb;
        count = 3;
    } else if (kind == "cmyk") {
        c.kind = ColorKind::Cmyk;
        count = 4;
    } else if (kind == "custom") {
        c.kind = ColorKind::Custom;
        std::string name = getString(j, "custom", where);
        // The style shares the document's own colour object and doesn't make another. The document
        // must therefore have its custom colours before anything with a style is read, which is
        // why readInto takes them ahead of symbols and layers.
        for (const CustomColorPtr &color : doc.customColors())
            if (color->name() == name)
                c.custom = color;
        if (!c.custom)
            fail(at(where, "custom"), "there is no custom colour '" + name + "'");
        c.tint = getNumber(j, "tint", where, 0);
    } else {
        fail(at(where, "kind"), "unknown colour kind '" + kind + "'");
    }
    if (count) {
        const json &components = needArray(j, "components", where, true);
        if (components.size() != count)
            fail(at(where, "components"), "must hold " + std::to_string(count) + " numbers");
        for (std::size_t i = 0; i < count; ++i)
            c.components[i] = toNumber(components[i], at(at(where, "components"), i));
    }
    return c;
}

PathStyle styleFrom(const json &j, const std::string &where, const Document &doc)
{
    needObject(j, where);
    // The freshly made style supplies the fallbacks, so a member that the file leaves out keeps
    // the value PathStyle starts with. A change of those starting values changes how files without
    // the member are read.
    PathStyle s;
    s.fillPaint = getBool(j, "fillPaint", where, s.fillPaint);
    if (const json *fill = find(j, "fill"))
        s.fill = colorFrom(*fill, at(where, "fill"), doc);
    s.strokePaint = getBool(j, "strokePaint", where, s.strokePaint);
    if (const json *stroke = find(j, "stroke"))
        s.stroke = colorFrom(*stroke, at(where, "stroke"), doc);
    s.strokeWidth = getNumber(j, "strokeWidth", where, s.strokeWidth);
    s.resolution = getNumber(j, "resolution", where, s.resolution);
    s.evenOdd = getBool(j, "evenOdd", where, s.evenOdd);
    return s;
}

Segment segmentFrom(const json &j, const std::string &where)
{
    needObject(j, where);
    const json *p = find(j, "p");
    if (!p)
        fail(where, "'p' is missing");
    Segment s;
    s.anchor = pointFrom(*p, at(where, "p"));
    const json *in = find(j, "in");
    const json *out = find(j, "out");
    // A handle that is left out lies on the anchor: a segment with just "p": [10, 20] gets both
    // handles at (10, 20).
    s.in = in ? pointFrom(*in, at(where, "in")) : s.anchor;
    s.out = out ? pointFrom(*out, at(where, "out")) : s.anchor;
    // The file says "smooth" where the segment stores the opposite, so a segment that says nothing
    // is a corner.
    s.corner = !getBool(j, "smooth", where, false);
    return s;
}

// Called when the value is already known to be a whole number; what can still fail is its size,
// and the message then gives the range of 64 bits.
std::int64_t integerEntry(const json &value, const std::string &where)
{
    const std::optional<std::int64_t> v = wholeNumber<std::int64_t>(value);
    if (!v)
        fail(where, wholeNumberRange<std::int64_t>());
    return *v;
}

// Every entry is an object with "type" and "value", because the value alone can't tell an integer
// from a real, or a string from a unicode text. Type and value must agree: 3 under "real" is
// stored as a double, while "3" in quotes is refused there.
Dictionary dictionaryFrom(const json &j, const std::string &where)
{
    needObject(j, where);
    Dictionary dict;
    for (auto it = j.begin(); it != j.end(); ++it) {
        // The key is put in quotes since it may hold dots or brackets itself: a key a.b shows up
        // as dictionary.'a.b' and can't be taken for two steps of the place.
        std::string place = at(where, "'" + it.key() + "'");
        needObject(*it, place);
        std::string type = getString(*it, "type", place);
        const json *value = find(*it, "value");
        if (!value)
            fail(place, "'value' is missing");
        // A missing "type" has come back as an empty text, which matches no branch, so it ends in
        // the same refusal as an unknown type or a value of the wrong kind.
        if (type == "bool" && value->is_boolean())
            dict[it.key()] = value->get<bool>();
        else if (type == "integer" && isWholeNumber(*value))
            dict[it.key()] = integerEntry(*value, at(place, "value"));
        else if (type == "real" && (value->is_number() || isWrittenNumber(*value)))
            dict[it.key()] = toNumber(*value, at(place, "value"));
        else if (type == "string" && value->is_string())
            dict[it.key()] = value->get<std::string>();
        else if (type == "unicode" && value->is_string())
            dict[it.key()] = UnicodeText{value->get<std::string>()};
        else
            fail(place, "value of type '" + type + "' is not valid");
    }
    return dict;
}

// What an error of the JSON library means for the document, without the library's texts.
std::string inHostWords(const json::exception &e)
{
    if (dynamic_cast<const json::type_error *>(&e))
        return "a value of its data is of the wrong kind";
    if (dynamic_cast<const json::out_of_range *>(&e))
        return "a value that its data needs is missing or out of range";
    return "its data is not valid";
}

// The payload's data moves out of the file's value into the payload: a copy that runs out of
// memory halfway would have to free what it copied, which takes memory.
PayloadPtr payloadFrom(json &j, const std::string &where)
{
    needObject(j, where);
    std::string kind = getString(j, "kind", where);
    if (kind.empty())
        fail(where, "'kind' is missing");
    // Without "data" the loader is handed a null value, and it is up to the loader whether that
    // will do. This one lives to the end of the function, so the reference below holds during the
    // load.
    json none;
    json *found = find(j, "data");
    json &data = found ? *found : none;
    try {
        // Handing the data over may empty it in the file's tree, so a payload can be read from the
        // tree once and nothing after this may count on its data.
        return PayloadRegistry::load(kind, std::move(data));
    } catch (const FileProblem &) {
        // A problem already told with its place goes on unchanged. The handlers stand from the
        // particular to the general: std::exception is the base of bad_alloc and of the JSON
        // library's errors, so it has to come last.
        throw;
    } catch (const std::bad_alloc &) {
        throw; // the document's problem, not the payload's
    } catch (const json::exception &e) {
        // A loader that let the JSON library's own error through: say what it means.
        fail(where, "payload '" + kind + "': " + inHostWords(e));
    } catch (const std::exception &e) {
        // A throw from inside a handler isn't caught by the other handlers of the same try, so the
        // message made here isn't wrapped a second time.
        fail(where, "payload '" + kind + "': " + errorText(e));
    }
}

Artboard artboardFrom(const json &j, const std::string &where)
{
    needObject(j, where);
    Artboard a;
    a.name = getString(j, "name", where);
    // Without "position" the artboard keeps the rectangle it was made with.
    if (const json *position = find(j, "position"))
        a.position = rectFrom(*position, at(where, "position"));
    a.selected = getBool(j, "selected", where, false);
    a.showCenter = getBool(j, "showCenter", where, false);
    a.showCrossHairs = getBool(j, "showCrossHairs", where, false);
    a.showSafeAreas = getBool(j, "showSafeAreas", where, false);
    a.pixelAspectRatio = getNumber(j, "pixelAspectRatio", where, 1);
    return a;
}

// The text of the file where the parser stopped, quoted in a message: control characters come
// as the parser writes them ("<U+000A>"), and a long one (an unclosed text runs to the end of
// the file) is cut at a character's start.
std::string quoted(const std::string &token)
{
    constexpr std::size_t kShown = 40;
    if (token.size() <= kShown)
        return "'" + token + "'";
    // The limit counts bytes, and the loop steps back while the first byte left out is a UTF-8
    // continuation byte. With a two-byte character at bytes 39 and 40, byte 40 is such a one, so
    // `end` becomes 39 and the whole character is left out. token[end] exists because the token is
    // longer than the limit.
    std::size_t end = kShown;
    while (end > 0 && (static_cast<unsigned char>(token[end]) & 0xC0) == 0x80)
        --end;
    std::string shown = "'";
    shown.append(token, 0, end);
    return shown + "...'";
}

// What the parser found wrong, in the host's words. The parser's own sentence names its grammar
// ("object separator", "literal"); it is only looked at to tell the kinds of problem apart.
std::string syntaxProblem(const json::exception &error, const std::string &token)
{
    // The tests below look for parts of a sentence, and the order matters, since one phrase can
    // lie within another. Problems inside a text, number or word are tested before the "parsing
    // ..." phrases, because the parser's sentence can hold both.
    const std::string said = error.what();
    const auto says = [&said](const char *words) { return said.find(words) != std::string::npos; };
    if (dynamic_cast<const json::out_of_range *>(&error))
        return "the number " + quoted(token) + " is too large";
    // Must come before the next test: "unexpected end of input" contains "expected end of input",
    // and a text that is cut short would otherwise be reported as having too much after its end.
    if (says("unexpected end of input"))
        return "the text ends before the document does";
    if (says("expected end of input"))
        return "there is more after the document's end: " + quoted(token);
    if (says("missing closing quote"))
        return "a text has no closing quote";
    if (says("control character"))
        return "a text holds a control character that is not written as an escape";
    if (says("ill-formed UTF-8"))
        return "a text holds bytes that are not UTF-8";
    if (says("surrogate") || says("'\\u'"))
        return "a text holds a \\u escape that is not a character";
    if (says("after backslash"))
        return "a text holds a backslash that starts no escape";
    if (says("invalid number"))
        return quoted(token) + " is not a number";
    if (says("invalid literal"))
        return quoted(token) + " is not a value";
    if (says("BOM"))
        return "the text starts with a broken byte order mark";
    if (says("parsing object key"))
        return quoted(token) + " where a member's name in double quotes should be";
    if (says("parsing object separator"))
        return quoted(token) + " where a ':' should follow a member's name";
    // "parsing object" is also the start of "parsing object key" and "parsing object separator",
    // so this test has to follow those two.
    if (says("parsing object"))
        return quoted(token) + " where a ',' or the object's closing '}' should be";
    if (says("parsing array"))
        return quoted(token) + " where a ',' or the list's closing ']' should be";
    if (says("parsing value"))
        return quoted(token) + " where a value should be";
    return quoted(token) + " is not valid here";
}

// Builds the file's JSON value without recursion and keeps the first problem with its place in
// the text. A value nested deeper than the file may nest is refused by its place in the
// document, so nothing that copies, compares or writes values later recurses deeper than that;
// a file of more values than a document may hold is refused when the first value past them is
// read, before it is built.
class TreeBuilder final : public json::json_sax_t
{
public:
    // Both references are kept, so the root and the text must outlive the builder. The text must
    // be the same one that is given to the parser, because parse_error uses the parser's position
    // as an index into it.
    TreeBuilder(json &root, const std::string &text)
        : root_(root)
        , text_(text)
    {}

    const std::string &problem() const { return problem_; }

    bool null() override { return add(nullptr); }
    bool boolean(bool value) override { return add(value); }
    // A number is kept as written where the writer would write its value otherwise (see
    // JsonTree.h). Of the numbers the library reads as whole ones, that is only "-0"; whole
    // numbers beyond 64 bits it reads as floats.
    bool number_integer(json::number_integer_t value) override
    {
        // A number without a minus sign goes to number_unsigned, so a zero that arrives here was
        // written with one. As a plain integer it would lose that sign.
        return value == 0 ? add(writtenNumber("-0", json(value))) : add(value);
    }
    bool number_unsigned(json::number_unsigned_t value) override { return add(value); }
    bool number_float(json::number_float_t value, const json::string_t &written) override
    {
        // The comparison is between texts, not values: two spellings of the same number count as
        // different, and only the one numberText gives is stored as a plain number.
        detail::NumberDigits digits;
        if (detail::numberText(value, digits) == written)
            return add(value);
        return add(writtenNumber(written, json(value)));
    }
    bool string(json::string_t &value) override { return add(std::move(value)); }
    bool binary(json::binary_t &value) override { return add(std::move(value)); }
    bool start_object(std::size_t) override { return open(json::object()); }
    bool key(json::string_t &value) override
    {
        // The name waits here until its value comes. A list or object inside that value may
        // overwrite it, which does no harm: by then the outer member has its slot.
        key_ = std::move(value);
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(json::array()); }
    bool end_array() override { return close(); }
    // Called once the parser can't go on. It works out where the offending text starts, because
    // that is the line and column a person looks for, while the parser reports where it ends.
    bool parse_error(std::size_t position, const std::string &token,
                     const json::exception &error) override
    {
        const std::string said = error.what();
        const auto says = [&said](const char *words) {
            return said.find(words) != std::string::npos;
        };
        // The text where the parser stopped, which ends at `position`. The parser's own copy of
        // it is exact for a text or a number (it writes each control character in it as
        // "<U+00XX>", one byte of the file); otherwise it may hold what came before, and the
        // text is found here: a structural character, or the word that ends there.
        const std::size_t end = std::min(position, text_.size());
        std::size_t start = end;
        std::string shown;
        if (dynamic_cast<const json::out_of_range *>(&error) || says("invalid string") ||
            says("invalid number") || says("unexpected string literal") ||
            says("unexpected number literal")) {
            // Each "<U+00XX>" is 8 characters standing for one byte of the file, so 7 are taken
            // off for each. A token of a quote, "ab" and one such mark has 11 characters but
            // covers 4 bytes; with `end` at 4 the start is 0. The test for 7 keeps the unsigned
            // count from going below zero.
            std::size_t bytes = token.size();
            for (std::size_t at = token.find("<U+00"); at != std::string::npos && bytes >= 7;
                 at = token.find("<U+00", at + 1))
                bytes -= 7;
            start = end - std::min(bytes, end);
            // When the text ends too early there is nothing to quote: `start` stays at the end,
            // `shown` stays empty, and syntaxProblem has an answer for this case that doesn't use
            // it.
            shown = token;
        } else if (!says("unexpected end of input")) {
            const auto structural = [](char c) { return std::strchr("{}[]:,", c) != nullptr; };
            const auto separates = [&structural](char c) {
                return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '"' || structural(c);
            };
            // The last character read is always part of it.
            start = end == 0 ? 0 : end - 1;
            // In `{"a": tru}` the parser gives up on the '}' at index 9, having expected an e.
            // That is structural, yet the word is what went wrong, so the loop goes back to index
            // 6 and "tru}" is shown, at column 7. In `[1,]` the last bracket itself is the problem
            // and is shown alone.
            if (says("invalid literal") || !structural(text_[start]))
                while (start > 0 && !separates(text_[start - 1]))
                    --start;
            shown = text_.substr(start, end - start);
        }
        const auto lines =
            std::count(text_.begin(), text_.begin() + static_cast<long>(start), '\n');
        // Searching from start - 1 needs a start above 0, hence the separate case.
        const std::size_t lineStart = start == 0 ? std::string::npos : text_.rfind('\n', start - 1);
        const std::size_t column = start - (lineStart == std::string::npos ? 0 : lineStart + 1) + 1;
        problem_ = "at line " + std::to_string(lines + 1) + ", column " + std::to_string(column) +
                   ": " + syntaxProblem(error, shown);
        // False stops the parser; DocumentFile::parse sees it as the result of sax_parse and
        // fetches problem().
        return false;
    }

private:
    template<class Value>
    json *place(Value &&value)
    {
        // Lists and objects count as well as the simple values in them; the names of members
        // don't. Going over the limit throws straight through the parser, so parse_error and
        // problem() have no part in it.
        if (++values_ > DocumentFile::kMaxValues)
            fail("", "it holds more than " + std::to_string(DocumentFile::kMaxValues) + " values");
        if (open_.empty()) {
            root_ = std::forward<Value>(value);
            return &root_;
        }
        // A list or an object already (see "Values made whole" in JsonTree.h).
        json &container = *open_.back();
        if (container.is_array())
            return &container.emplace_back(std::forward<Value>(value));
        // Makes the member with a null value if the name is new. If it was there already, the
        // later value replaces the earlier one, so the last of two equal names counts.
        json &slot = container[key_];
        dismantle(slot); // a member named twice: the first value goes without taking memory
        slot = std::forward<Value>(value);
        return &slot;
    }
    template<class Value>
    bool add(Value &&value)
    {
        place(std::forward<Value>(value));
        return true;
    }
    bool open(json value)
    {
        // The step is worked out before the value is placed, since the size of the list around it
        // is then just the index the value will get. The outermost value has an empty step.
        std::string step;
        if (!open_.empty())
            step =
                open_.back()->is_array() ? "[" + std::to_string(open_.back()->size()) + "]" : key_;
        // Recorded before the depth is checked, so that the place in the message includes the
        // value that is refused. With a limit of 3, three values may be open at once and the
        // opening of a fourth is refused.
        steps_.push_back(std::move(step));
        if (open_.size() == static_cast<std::size_t>(DocumentFile::kMaxValueNesting))
            fail(where(), "values are nested more than " +
                              std::to_string(DocumentFile::kMaxValueNesting) + " deep");
        open_.push_back(place(std::move(value)));
        return true;
    }
    bool close()
    {
        open_.pop_back();
        steps_.pop_back();
        return true;
    }
    // The place of the innermost open value, written as the reader names places.
    std::string where() const
    {
        std::string path;
        // The outermost value adds nothing, an index joins on directly, and a name goes through
        // at() for its dot: the steps "", "layers", "[0]", "art" give "layers[0].art".
        for (const std::string &step : steps_)
            path = step.empty() || step.front() == '[' ? path + step : at(path, step);
        return path;
    }

    json &root_;
    // The values being filled, outermost first. The pointers stay good although lists move their
    // elements when they grow: a list gets a new element only when it is the innermost open value,
    // so none of its elements is open at that time.
    std::vector<json *> open_;
    std::vector<std::string> steps_; // how each open value is reached from the one around it
    json::string_t key_;
    const std::string &text_;
    std::string problem_;
    std::size_t values_ = 0;
};

} // namespace

// Builds one art object with everything below it. The caller sets the parent of what it gets back,
// or attaches it. `j` isn't const because payloads move their data out of it. Callers start with
// depth 1 and each level of children adds one, so the check at the top bounds the recursion.
ArtPtr DocumentFile::artFromJson(const Document &doc, json &j, const std::string &where, int depth)
{
    if (depth > kMaxNesting)
        fail(where, "art is nested more than " + std::to_string(kMaxNesting) + " deep");
    needObject(j, where);
    const json *typeNumber = find(j, "type");
    if (!typeNumber || !isWholeNumber(*typeNumber))
        fail(where, "'type' must be an art type number");
    // Two steps can fail here: the number may not fit an int, or it may fit and name no type. Both
    // leave `type` empty and get the same message, which shows the number.
    const std::optional<int> number = wholeNumber<int>(*typeNumber);
    const auto type = number ? artTypeFromNumber(*number) : std::nullopt;
    if (!type)
        fail(at(where, "type"),
             (isWrittenNumber(*typeNumber) ? std::string(writtenNumberText(*typeNumber))
                                           : typeNumber->dump()) +
                 " is not an art type");
    auto art = std::make_shared<Art>(*type);
    art->name_ = getString(j, "name", where);
    // The mask serves as the upper bound too, but a number below it can still have bits outside
    // it. Were the mask 5, then 3 would pass the range and the & would leave 1.
    art->attributes_ = static_cast<std::uint32_t>(
        getInteger(j, "attributes", where, 0, 0, attr::Stored) & attr::Stored);
    if (const json *dict = find(j, "dictionary"))
        art->dictionary_ = dictionaryFrom(*dict, at(where, "dictionary"));
    const json &segments = needArray(j, "segments", where, false);
    for (std::size_t i = 0; i < segments.size(); ++i)
        art->segments_.push_back(segmentFrom(segments[i], at(at(where, "segments"), i)));
    art->closed_ = getBool(j, "closed", where, false);
    if (const json *style = find(j, "style"))
        art->style_ = styleFrom(*style, at(where, "style"), doc);
    art->clippingPath_ = getBool(j, "clippingPath", where, false);
    art->clipsChildren_ = getBool(j, "clipsChildren", where, false);
    art->placedFile_ = getString(j, "placedFile", where);
    if (json *payload = find(j, "payload"))
        art->payload_ = payloadFrom(*payload, at(where, "payload"));
    if (const json *symbol = find(j, "symbol")) {
        // Tested before the lookup, so other art with a "symbol" is refused even if that symbol
        // exists. An offset is read only together with a symbol.
        if (*type != ArtType::SymbolInstance)
            fail(at(where, "symbol"), "only a symbol instance shows a symbol");
        if (!symbol->is_string())
            fail(at(where, "symbol"), "must be a text");
        // Finds symbols that are still being read as well, because readSymbols has given the
        // document every symbol before the first definition is built.
        art->symbol_.symbol = doc.findSymbol(symbol->get<std::string>());
        if (!art->symbol_.symbol)
            fail(at(where, "symbol"), "there is no symbol '" + symbol->get<std::string>() + "'");
        if (const json *offset = find(j, "symbolOffset"))
            art->symbol_.offset = pointFrom(*offset, at(where, "symbolOffset"));
    }
    json &children = needArray(j, "children", where, false);
    if (!children.empty() && !isContainerType(*type))
        fail(where,
             "art of type " + std::to_string(static_cast<int>(*type)) + " cannot hold other art");
    // A missing list counts as an empty one, so repeat art without "children" is refused here too.
    if (isRepeatType(*type) && children.size() != 1)
        fail(where, "repeat art holds exactly one object art");
    for (std::size_t i = 0; i < children.size(); ++i) {
        ArtPtr child = artFromJson(doc, children[i], at(at(where, "children"), i), depth + 1);
        // The parent is a plain pointer back to the owner, while the list holds the child itself.
        // Both have to be set together, or walking up and walking down the tree would disagree.
        child->parent_ = art.get();
        art->children_.push_back(std::move(child));
    }
    return art;
}

// The order is part of the format's rules: styles name custom colours and instances name symbols,
// so colours come first, then symbols, then layers. Format and version are checked before anything
// else, so that a foreign file is refused for what it is and not for some member it lacks.
void DocumentFile::readInto(Document &doc, json &root)
{
    needObject(root, "");
    if (getString(root, "format", "") != kFormat)
        fail("", "not a Quillset document (\"format\" is not \"" + std::string(kFormat) + "\")");
    // A file without a version is judged as version 0, and the message then says so.
    std::int64_t version = getInteger(root, "version", "", 0, 0, INT32_MAX);
    if (version != kVersion)
        fail("", "format version " + std::to_string(version) +
                     " is not supported (this host "
                     "reads version " +
                     std::to_string(kVersion) + ")");

    // The range is checked before the cast, so no number outside 0 to 2 becomes a ColorModel.
    doc.colorModel_ = static_cast<ColorModel>(getInteger(root, "colorModel", "", 2, 0, 2));
    doc.rulerUnits_ = static_cast<int>(getInteger(root, "rulerUnits", "", 3, 0, 11));
    if (const json *profiles = find(root, "profiles")) {
        needObject(*profiles, "profiles");
        doc.profiles_.rgb = getString(*profiles, "rgb", "profiles");
        doc.profiles_.cmyk = getString(*profiles, "cmyk", "profiles");
        doc.profiles_.gray = getString(*profiles, "gray", "profiles");
    }
    // Being there is what counts: an empty "cloud" object still makes this a cloud document, with
    // an empty location.
    if (const json *cloud = find(root, "cloud")) {
        needObject(*cloud, "cloud");
        doc.setCloud(true, getString(*cloud, "location", "cloud"));
    }

    const json &colors = needArray(root, "customColors", "", false);
    // A missing or empty list leaves the new document with whatever custom colours it came with; a
    // filled one replaces them all. They have to go before the loop, or their names would count as
    // taken.
    if (!colors.empty())
        doc.customColors_.clear();
    for (std::size_t i = 0; i < colors.size(); ++i) {
        std::string where = at("customColors", i);
        const json &c = colors[i];
        needObject(c, where);
        std::string name = getString(c, "name", where);
        // Each colour is adopted at the end of its turn, so the lookup sees the earlier ones, and
        // the second of two equal names is the one reported.
        if (name.empty() || doc.findCustomColor(name))
            fail(where, "a custom colour needs a name of its own");
        CustomColorDefinition d;
        std::string kind = getString(c, "kind", where, "cmyk");
        if (kind != "cmyk" && kind != "rgb")
            fail(at(where, "kind"), "must be \"cmyk\" or \"rgb\"");
        d.kind =
            kind == "cmyk" ? CustomColorDefinition::Kind::Cmyk : CustomColorDefinition::Kind::Rgb;
        const json &components = needArray(c, "components", where, true);
        // A definition has four numbers for "rgb" as well as for "cmyk", unlike a colour in a
        // style, where "rgb" has three.
        if (components.size() != 4)
            fail(at(where, "components"), "must hold 4 numbers");
        for (std::size_t k = 0; k < 4; ++k)
            d.components[k] = toNumber(components[k], at(at(where, "components"), k));
        d.spot = getBool(c, "spot", where, false);
        d.registration = getBool(c, "registration", where, false);
        doc.adoptCustomColor(std::make_shared<CustomColor>(name, d));
    }
    // Asked only when the file brought its own list, because that list has replaced the colours
    // the document had.
    if (!colors.empty() &&
        std::none_of(doc.customColors_.begin(), doc.customColors_.end(),
                     [](const CustomColorPtr &c) { return c->definition().registration; }))
        fail("customColors", "one custom colour must be the registration colour");

    readSymbols(doc, root);

    for (int k = 0; k < kResourceKinds; ++k) {
        const auto kind = static_cast<ResourceKind>(k);
        const std::string key = detail::resourceListKey(kind);
        const json &names = needArray(root, key.c_str(), "", false);
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (!names[i].is_string() || names[i].get<std::string>().empty())
                fail(at(key, i), "must be a name that is not empty");
            doc.adoptResource(std::make_shared<Resource>(kind, names[i].get<std::string>()));
        }
    }

    doc.layers_.clear();
    // The current layer belonged to the list just emptied; it is chosen again once all layers have
    // been read.
    doc.currentLayer_.reset();
    json &layers = needArray(root, "layers", "", true);
    if (layers.empty())
        fail("layers", "a document needs at least one layer");
    for (std::size_t i = 0; i < layers.size(); ++i) {
        std::string where = at("layers", i);
        json &l = layers[i];
        needObject(l, where);
        LayerPtr layer = doc.makeLayer(getString(l, "title", where));
        layer->visible_ = getBool(l, "visible", where, true);
        layer->locked_ = getBool(l, "locked", where, false);
        layer->selected_ = getBool(l, "selected", where, false);
        Art &group = *layer->group_;
        // Any number in the range of stored attributes is accepted, but a layer's group keeps just
        // these two; the other bits are dropped without a message.
        group.attributes_ =
            static_cast<std::uint32_t>(getInteger(l, "attributes", where, 0, 0, attr::Stored) &
                                       (attr::Expanded | attr::FullySelected));
        if (const json *dict = find(l, "dictionary"))
            group.dictionary_ = dictionaryFrom(*dict, at(where, "dictionary"));
        json &art = needArray(l, "art", where, false);
        for (std::size_t k = 0; k < art.size(); ++k) {
            // Art directly on a layer is the first level; the layer's own group isn't counted
            // towards the nesting limit.
            ArtPtr child = artFromJson(doc, art[k], at(at(where, "art"), k), 1);
            child->parent_ = &group;
            group.children_.push_back(std::move(child));
        }
        // The current size as index puts the layer at the end, which keeps the order of the file.
        doc.adoptLayer(layer, doc.layers_.size());
    }
    // The check above for at least one layer keeps the upper bound from being -1. With three
    // layers 0 to 2 are allowed, and a file that doesn't say gets the first.
    std::int64_t current = getInteger(root, "currentLayer", "", 0, 0,
                                      static_cast<std::int64_t>(doc.layers_.size()) - 1);
    doc.currentLayer_ = doc.layers_[static_cast<std::size_t>(current)];

    doc.artboards_.clear();
    const json &artboards = needArray(root, "artboards", "", true);
    if (artboards.empty())
        fail("artboards", "a document needs at least one artboard");
    for (std::size_t i = 0; i < artboards.size(); ++i)
        doc.artboards_.push_back(artboardFrom(artboards[i], at("artboards", i)));
    doc.activeArtboard_ = getInteger(root, "activeArtboard", "", 0, 0,
                                     static_cast<std::int64_t>(doc.artboards_.size()) - 1);

    if (json *payloads = find(root, "payloads")) {
        needObject(*payloads, "payloads");
        // Reading a payload changes what is inside a member but neither adds nor removes one, so
        // the iterator stays good.
        for (auto it = payloads->begin(); it != payloads->end(); ++it)
            doc.payloads_[it.key()] = payloadFrom(*it, at("payloads", "'" + it.key() + "'"));
    }
}

namespace {
// Refuses a symbol that shows itself through any chain of definitions, and chains of definitions
// longer than `limit`, which drawing and measuring would have to follow.
void checkSymbolChains(const std::vector<SymbolPtr> &symbols, int limit)
{
    // Set by symbolChainLengths if some symbol leads back to itself. It is looked at before the
    // lengths, because a chain that runs in a circle has no length worth comparing.
    const Symbol *showsItself = nullptr;
    const std::map<const Symbol *, int> lengths =
        symbolChainLengths(symbols, nullptr, nullptr, &showsItself);
    if (showsItself)
        fail("symbols", "the symbol '" + showsItself->name() + "' shows itself");
    for (const auto &[symbol, length] : lengths)
        if (length > limit)
            fail("symbols", "symbols show each other more than " + std::to_string(limit) + " deep");
}
} // namespace

void DocumentFile::readSymbols(Document &doc, json &root)
{
    // Names first, so that definitions can show other symbols whatever their order.
    json &symbols = needArray(root, "symbols", "", false);
    // made[i] belongs to symbols[i] throughout: the first loop adds one for each entry or throws.
    std::vector<SymbolPtr> made;
    for (std::size_t i = 0; i < symbols.size(); ++i) {
        std::string where = at("symbols", i);
        needObject(symbols[i], where);
        std::string name = getString(symbols[i], "name", where);
        if (name.empty() || doc.findSymbol(name))
            fail(where, "a symbol needs a name of its own");
        const bool listed = getBool(symbols[i], "listed", where, true);
        // An empty group stands in as the definition until the second loop puts the real one in
        // its place, so an instance can already point to a symbol whose definition comes later in
        // the file.
        made.push_back(
            std::make_shared<Symbol>(name, listed, std::make_shared<Art>(ArtType::Group)));
        doc.adoptSymbol(made.back());
    }
    try {
        for (std::size_t i = 0; i < symbols.size(); ++i) {
            std::string where = at("symbols", i);
            json *definition = find(symbols[i], "definition");
            if (!definition)
                fail(where, "'definition' is missing");
            made[i]->definition_ = artFromJson(doc, *definition, at(where, "definition"), 1);
            made[i]->definition_->attachTo(&doc);
        }
        // Has to wait for the last definition, since a chain may run through any of the symbols.
        // It also comes before any layer is read.
        checkSymbolChains(made, kMaxNesting);
    } catch (...) {
        // Instances hold their symbols and definitions hold instances: symbols of a refused file
        // that show each other would keep each other alive. Let go of what was read.
        for (const SymbolPtr &symbol : made)
            symbol->definition_ = std::make_shared<Art>(ArtType::Group);
        throw;
    }
}

namespace {

// Runs `read`, which reads a document, and makes whatever goes wrong the error of the document
// named `source`. What the reading built is freed before the error is made: running out of memory
// is said as any other problem of the file.
template<class Read>
std::unique_ptr<Document> readingDocument(const std::string &source, Read &&read)
{
    const std::string opening = "Can't open document '" + source + "': ";
    try {
        return read();
    } catch (const FileProblem &e) {
        throw ModelError(Fault::BadFile, opening + e.text());
    } catch (const ModelError &e) {
        // A ModelError that already begins with this document's opening goes on as it is;
        // otherwise the message would say twice that the document can't be opened. Searching
        // backwards from position 0 tests just the start of the text.
        if (e.text().rfind(opening, 0) == 0)
            throw;
        throw ModelError(Fault::BadFile, opening + e.text());
    } catch (const std::bad_alloc &) {
        throw ModelError(Fault::BadFile, opening + "not enough memory to read it");
    } catch (const json::exception &e) {
        throw ModelError(Fault::BadFile, opening + inHostWords(e));
    } catch (const std::exception &e) {
        throw ModelError(Fault::BadFile, opening + errorText(e));
    }
}

// Closes a file when it goes.
struct OpenFile
{
    explicit OpenFile(int descriptor)
        : fd(descriptor)
    {}
    // Each object owns its descriptor, and a copy would close the same number twice, by then
    // perhaps another file's. It expects an open descriptor, so wholeFile tests for failure before
    // making one.
    OpenFile(const OpenFile &) = delete;
    OpenFile &operator=(const OpenFile &) = delete;
    ~OpenFile() { ::close(fd); }
    int fd;
};

// The whole file in one piece, judged on the opened file before a byte is read: a regular file
// (opening a pipe does not wait for a writer), no larger than a document file may be.
std::string wholeFile(const std::string &path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        throw FileProblem(std::strerror(errno));
    const OpenFile file(fd);
    struct stat status
    {};
    if (::fstat(file.fd, &status) != 0)
        throw FileProblem(std::strerror(errno));
    if (!S_ISREG(status.st_mode))
        throw FileProblem("it is not a regular file");
    // Shifting by 20 turns bytes into MiB for the message: 67108864 bytes would be given as 64.
    if (status.st_size > DocumentFile::kMaxFileBytes)
        throw FileProblem("it is larger than " + std::to_string(DocumentFile::kMaxFileBytes >> 20) +
                          " MiB");
    std::string text(static_cast<std::size_t>(status.st_size), '\0');
    std::size_t have = 0;
    while (have < text.size()) {
        // One read may bring less than was asked for, so each goes on where the last one ended. A
        // call broken off by a signal has brought nothing and is simply made again.
        const ssize_t got = ::read(file.fd, text.data() + have, text.size() - have);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            throw FileProblem("read error");
        // The file has become shorter since its size was taken; the resize below then cuts off the
        // zero bytes that were never filled. If it has grown, what lies past the first size isn't
        // read.
        if (got == 0)
            break;
        have += static_cast<std::size_t>(got);
    }
    text.resize(have);
    return text;
}

} // namespace

std::unique_ptr<Document> DocumentFile::parse(const std::string &text,
                                              std::shared_ptr<UndoJournal> journal)
{
    auto doc = std::make_unique<Document>(std::move(journal));
    DismantledJson root;
    TreeBuilder builder(root.value, text);
    // False means that the builder has noted a syntax problem. Its limits on nesting and on the
    // number of values arrive as exceptions instead and pass through here.
    if (!json::sax_parse(text, &builder))
        fail("", "not a valid document file (" + builder.problem() + ")");
    readInto(*doc, root.value);
    return doc;
}

// `source` is used for messages only. Unlike read, this leaves the document's file path unset and
// its relative links as written, since a text has no folder to resolve them against.
std::unique_ptr<Document> DocumentFile::fromText(const std::string &text, const std::string &source,
                                                 std::shared_ptr<UndoJournal> journal)
{
    return readingDocument(source, [&] { return parse(text, std::move(journal)); });
}

void DocumentFile::resolveRelativeLinks(Document &doc, const std::string &path)
{
    // This form throws if the absolute path can't be worked out, and the caller's readingDocument
    // turns that into an error of the document.
    const std::filesystem::path folder = std::filesystem::absolute(path).parent_path();
    doc.forEachArtAndDefinition([&folder](const Art &art) {
        // With the document in /docs/plan, the link "../pics/b.png" becomes /docs/pics/b.png. An
        // empty link, meaning no placed file, stays empty and an absolute one stays as it is. The
        // normalising works on the text alone, so the linked file needn't exist.
        const std::filesystem::path link(art.placedFile_);
        if (!link.empty() && link.is_relative())
            const_cast<Art &>(art).placedFile_ = (folder / link).lexically_normal().string();
    });
}

std::string DocumentFile::fullPath(const std::string &path)
{
    std::error_code error;
    // This form reports failure through `error` and doesn't throw, so a document that was read
    // well isn't lost for want of a full path; the path as given is kept then.
    const std::filesystem::path full = std::filesystem::absolute(path, error);
    return error ? path : full.string();
}

std::unique_ptr<Document> DocumentFile::read(const std::string &path,
                                             std::shared_ptr<UndoJournal> journal)
{
    // Opening the file and resolving the links are inside the lambda as well as the parsing, so a
    // failure in any of them becomes an error that names this path, and the caller gets either a
    // complete document or an exception.
    return readingDocument(path, [&] {
        auto doc = parse(wholeFile(path), std::move(journal));
        doc->filePath_ = fullPath(path);
        resolveRelativeLinks(*doc, path);
        return doc;
    });
}

} // namespace host::model
