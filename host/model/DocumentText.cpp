// The document file's text: laid out in proportion to the document, checked against the reader's
// bounds as it is made, and written in pieces, so that saving holds no second copy of the
// document in memory.

#include "host/model/DocumentText.h"

#include <array>
#include <cassert>
#include <charconv>
#include <cmath>
#include <type_traits>
#include <variant>

#include "host/model/DocumentFile.h"
#include "host/model/DocumentFormat.h"
#include "host/model/JsonTree.h"

namespace host::model::detail {

using nlohmann::json;

namespace {

// The length of the UTF-8 character at the start of `s`, or 0 when it is not one (as the reader
// takes them: no overlong forms, no surrogates, nothing past U+10FFFF).
std::size_t characterLength(std::string_view s)
{
    // The cast matters where char is signed: a byte such as 0xC3 would compare as negative and
    // fail the range tests below.
    const auto byte = [&s](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    // The size is tested before the byte is read, so a character cut off at the end of the text
    // gives false instead of a read past it. The default bounds are those of an ordinary
    // continuation byte.
    const auto continues = [&](std::size_t i, unsigned char low = 0x80, unsigned char high = 0xBF) {
        return i < s.size() && byte(i) >= low && byte(i) <= high;
    };
    // `s` must not be empty, since its first byte is read without a test; quoted() calls this only
    // while characters remain.
    const unsigned char first = byte(0);
    if (first < 0x80)
        return 1;
    // 0xC0 and 0xC1 could only start overlong forms of ASCII, so they fall through to the final 0,
    // as does a continuation byte with no lead byte before it.
    if (first >= 0xC2 && first <= 0xDF)
        return continues(1) ? 2 : 0;
    if (first >= 0xE0 && first <= 0xEF) {
        // After 0xE0 a second byte below 0xA0 would be an overlong form, and after 0xED one above
        // 0x9F would be a surrogate: ED A0 80 stands for U+D800 and gives 0.
        const bool second = first == 0xE0   ? continues(1, 0xA0)
                            : first == 0xED ? continues(1, 0x80, 0x9F)
                                            : continues(1);
        return second && continues(2) ? 3 : 0;
    }
    if (first >= 0xF0 && first <= 0xF4) {
        // The narrowed second byte keeps the result within U+10000 (F0 90 80 80) and U+10FFFF (F4
        // 8F BF BF).
        const bool second = first == 0xF0   ? continues(1, 0x90)
                            : first == 0xF4 ? continues(1, 0x80, 0x8F)
                                            : continues(1);
        return second && continues(2) && continues(3) ? 4 : 0;
    }
    return 0;
}

// Whether `text` is a number as JSON writes one: -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?
bool isNumberText(std::string_view text)
{
    // Both lambdas move this one position: digits() skips a run of digits and returns its length,
    // next() takes one character if it is among those given.
    std::size_t at = 0;
    const auto digits = [&]() {
        const std::size_t start = at;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9')
            ++at;
        return at - start;
    };
    const auto next = [&](std::string_view among) {
        if (at < text.size() && among.find(text[at]) != std::string_view::npos) {
            ++at;
            return true;
        }
        return false;
    };
    // The result is not looked at because the minus sign is optional.
    next("-");
    const std::size_t whole = at;
    const std::size_t wholeDigits = digits();
    // A lone "-" has no digits and is refused; "0" passes with its single digit, while "07" has
    // two and starts with a zero.
    if (wholeDigits == 0 || (wholeDigits > 1 && text[whole] == '0'))
        return false;
    // next() has already stepped over the point when digits() runs, so "1." finds no digits and is
    // refused, and a text without a point skips the test.
    if (next(".") && digits() == 0)
        return false;
    if (next("eE")) {
        next("+-");
        if (digits() == 0)
            return false;
    }
    // Anything left over makes the text no number: "1.5x" stops at 3 of 4 characters.
    return at == text.size();
}

// Whether `value` holds no list or object nested more than `levels` deep inside it.
bool shallow(const json &value, int levels)
{
    // An empty list or object counts as shallow even with no levels left, since it adds no nested
    // content to the line.
    if (!value.is_structured() || value.empty())
        return true;
    // With `levels` 2, [[1, 2], [3, 4]] passes, while [[[1]]] reaches its innermost list at 0 and
    // fails. The limit also keeps the recursion from walking a deep tree.
    if (levels == 0)
        return false;
    for (const json &member : value)
        if (!shallow(member, levels - 1))
            return false;
    return true;
}

} // namespace

DocumentText::DocumentText(Flush flush)
    : flush_(std::move(flush))
{
    // The buffer can pass kFlushBytes by the last piece before it is handed over; the extra 64
    // bytes take the usual short piece without growing it.
    if (flush_)
        held_.reserve(kFlushBytes + 64);
    // begin() refuses to open more than this many, so the stack does not reallocate while writing.
    open_.reserve(DocumentFile::kMaxValueNesting);
}

// All text goes through here, so bytes_ counts the whole file, including what `flush` has already
// taken. The bound is tested before the piece is kept, but earlier pieces may be written by then:
// whoever catches the exception has to discard them.
void DocumentText::put(std::string_view piece)
{
    if (bytes_ + piece.size() > static_cast<std::size_t>(DocumentFile::kMaxFileBytes))
        throw UnwritableDocument("its file would be larger than " +
                                 std::to_string(DocumentFile::kMaxFileBytes >> 20) + " MiB");
    bytes_ += piece.size();
    held_.append(piece);
    if (flush_ && held_.size() >= kFlushBytes) {
        flush_(held_);
        held_.clear();
    }
}

void DocumentText::newLine(std::size_t depth)
{
    // The tabs are made once and a view of them is written, so a line allocates no string for its
    // indent. A depth of 12 still gets 8 tabs.
    static const std::string kTabs(kMaxIndent, '\t');
    put('\n');
    put(std::string_view(kTabs).substr(0, std::min(depth, kMaxIndent)));
}

// Each value, be it a scalar, list or object, passes here once before its first character; names
// do not count as values. It writes the separator and line start that a list member needs.
void DocumentText::beforeValue()
{
    if (++values_ > DocumentFile::kMaxValues)
        throw UnwritableDocument("its file would hold more than " +
                                 std::to_string(DocumentFile::kMaxValues) + " values");
    // The outermost value needs no separator, and after key() the comma, line and name are already
    // written. Clearing keyed_ makes the next member of the object bring its own name.
    if (open_.empty() || keyed_) {
        keyed_ = false;
        return;
    }
    assert(!open_.back().object && "a member of an object needs its name first");
    Open &list = open_.back();
    if (list.members++ > 0)
        put(list.oneLine ? ", " : ",");
    // The list itself is still on the stack, so members of an outermost list are indented by one
    // tab.
    if (!list.oneLine)
        newLine(open_.size());
}

// Does for an object's member what beforeValue() does for a list's, then sets keyed_ so that the
// value follows on the same line. It returns the writer so that the value can be chained or passed
// on, as in color(out.key("fill"), s.fill).
DocumentText &DocumentText::key(std::string_view name)
{
    assert(!open_.empty() && open_.back().object && !keyed_);
    Open &object = open_.back();
#ifndef NDEBUG
    // The strict comparison also catches a name given twice. The first member is exempt, or an
    // empty first name would fail against the empty lastKey. Builds with NDEBUG do not check the
    // order, so callers have to keep it.
    assert((object.members == 0 || object.lastKey < name) && "members in the order of their names");
    object.lastKey = name;
#endif
    if (object.members++ > 0)
        put(object.oneLine ? ", " : ",");
    if (!object.oneLine)
        newLine(open_.size());
    quoted(name);
    put(": ");
    keyed_ = true;
    return *this;
}

void DocumentText::begin(bool object, bool oneLine)
{
    // This has to come before the push: the separator belongs to the enclosing list, which must
    // still be on top of the stack.
    beforeValue();
    if (open_.size() == static_cast<std::size_t>(DocumentFile::kMaxValueNesting))
        throw UnwritableDocument("its file would nest values more than " +
                                 std::to_string(DocumentFile::kMaxValueNesting) + " deep");
    // Whatever stands inside a one-line list or object is on one line too, even if not asked for;
    // otherwise a line break would fall in the middle of that line.
    const bool inOneLine = !open_.empty() && open_.back().oneLine;
    Open opened;
    opened.object = object;
    opened.oneLine = oneLine || inOneLine;
    open_.push_back(std::move(opened));
    put(object ? '{' : '[');
}

void DocumentText::beginObject(bool oneLine)
{
    begin(true, oneLine);
}

void DocumentText::beginList(bool oneLine)
{
    begin(false, oneLine);
}

void DocumentText::end()
{
    assert(!open_.empty() && !keyed_);
    // A copy, because pop_back() destroys the entry, and the pop has to come first so that the
    // closing bracket is indented like the line that opened it.
    const Open closing = open_.back();
    open_.pop_back();
    // An empty list or object closes at once, as [] or {}, without a line break.
    if (closing.members > 0 && !closing.oneLine)
        newLine(open_.size());
    put(closing.object ? '}' : ']');
}

std::string_view numberText(double value, NumberDigits &digits)
{
    // Without a format, to_chars gives the shortest text that reads back as the same double. That
    // takes at most 24 characters, as in -2.2250738585072014e-308, so the 32 of NumberDigits hold
    // it and the ".0" too, and `error` needs no test.
    const auto [end, error] = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    auto size = static_cast<std::size_t>(end - digits.data());
    // 3 becomes "3.0" and -0.0 becomes "-0.0"; "0.5" and "1e+30" already show that they are not
    // integers. An infinity would also get the ending here, which is why number() refuses it
    // first.
    if (std::string_view(digits.data(), size).find_first_of(".e") == std::string_view::npos) {
        digits[size++] = '.';
        digits[size++] = '0';
    }
    return {digits.data(), size};
}

void DocumentText::number(double value)
{
    // JSON has no form for infinity or NaN. The test precedes beforeValue(), so a refused number
    // leaves no separator behind.
    if (!std::isfinite(value))
        throw UnwritableDocument("it holds a number that is not finite");
    beforeValue();
    NumberDigits digits;
    put(numberText(value, digits));
}

// A number kept as it was read is written as it was read.
void DocumentText::writtenNumber(const json &written)
{
    const std::string_view text = writtenNumberText(written);
    // The text goes into the file unquoted and unescaped, so anything but a JSON number would
    // break the syntax around it.
    if (!isNumberText(text))
        throw UnwritableDocument("it holds data that a document file cannot hold");
    // A text can have the right form and still be too large for a double, such as 1e999, so the
    // value it reads as is tested as well.
    if (const json read = readNumber(written);
        read.is_number_float() && !std::isfinite(read.get<double>()))
        throw UnwritableDocument("it holds a number that is not finite");
    beforeValue();
    put(text);
}

void DocumentText::integer(std::int64_t value)
{
    beforeValue();
    // The longest value, -9223372036854775808, has 20 characters, so to_chars cannot run out of
    // room.
    std::array<char, 24> digits{};
    const auto [end, error] = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    put(std::string_view(digits.data(), static_cast<std::size_t>(end - digits.data())));
}

void DocumentText::boolean(bool value)
{
    beforeValue();
    put(value ? "true" : "false");
}

void DocumentText::text(std::string_view value)
{
    beforeValue();
    quoted(value);
}

// Characters that need no escape are written in whole runs. For a"b, the quote at 1 first writes
// the run "a", then its escape, and moves `plain` to 2; the put after the loop writes "b". Names
// from key() take this path too.
void DocumentText::quoted(std::string_view value)
{
    static constexpr char kHex[] = "0123456789abcdef";
    put('"');
    std::size_t plain = 0; // where the characters not yet written start
    for (std::size_t at = 0; at < value.size();) {
        const auto c = static_cast<unsigned char>(value[at]);
        if (c >= 0x20 && c != '"' && c != '\\') {
            const std::size_t length = characterLength(value.substr(at));
            if (length == 0)
                throw UnwritableDocument("it holds a text that is not UTF-8");
            // Stepping over the whole character keeps its continuation bytes from being taken for
            // the start of another.
            at += length;
            continue;
        }
        put(value.substr(plain, at - plain));
        switch (c) {
        case '"':
            put("\\\"");
            break;
        case '\\':
            put("\\\\");
            break;
        case '\b':
            put("\\b");
            break;
        case '\f':
            put("\\f");
            break;
        case '\n':
            put("\\n");
            break;
        case '\r':
            put("\\r");
            break;
        case '\t':
            put("\\t");
            break;
        default: {
            const char escape[] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 0xF]};
            put(std::string_view(escape, sizeof escape));
        }
        }
        plain = ++at;
    }
    put(value.substr(plain));
    put('"');
}

// Writes a JSON tree by recursion. begin() throws once kMaxValueNesting is reached, which also
// bounds how deep the recursion goes. The parameter hides the method's name, hence this->value.
void DocumentText::value(const json &value)
{
    switch (value.type()) {
    case json::value_t::null:
        beforeValue();
        put("null");
        return;
    case json::value_t::boolean:
        boolean(value.get<bool>());
        return;
    case json::value_t::number_integer:
        integer(value.get<std::int64_t>());
        return;
    // Written here and not through integer(), because values above 9223372036854775807 do not fit
    // a signed 64-bit number.
    case json::value_t::number_unsigned: {
        beforeValue();
        std::array<char, 24> digits{};
        const auto [end, error] =
            std::to_chars(digits.data(), digits.data() + digits.size(), value.get<std::uint64_t>());
        put(std::string_view(digits.data(), static_cast<std::size_t>(end - digits.data())));
        return;
    }
    case json::value_t::number_float:
        number(value.get<double>());
        return;
    case json::value_t::string:
        text(value.get_ref<const json::string_t &>());
        return;
    case json::value_t::array:
        // The list goes on one line when it nests at most one level of non-empty lists or objects.
        // The test looks only a fixed number of levels down, so repeating it for each nested list
        // stays cheap.
        beginList(shallow(value, 2));
        for (const json &member : value)
            this->value(member);
        end();
        return;
    case json::value_t::object:
        beginObject(shallow(value, 2));
        // nlohmann's json keeps its objects sorted by name, which is the order key() asks for.
        for (auto it = value.begin(); it != value.end(); ++it) {
            key(it.key());
            this->value(*it);
        }
        end();
        return;
    case json::value_t::binary:
        // A binary value is accepted only as the carrier of a number kept in its written form; any
        // other leaves the switch and is refused below.
        if (!isWrittenNumber(value))
            break;
        writtenNumber(value);
        return;
    case json::value_t::discarded:
        break;
    }
    throw UnwritableDocument("it holds data that a document file cannot hold");
}

void DocumentText::finish()
{
    put('\n');
    // The line feed may itself have filled the buffer and set off a flush, so there can be nothing
    // left to hand over. Without `flush` the text stays for made().
    if (flush_ && !held_.empty()) {
        flush_(held_);
        held_.clear();
    }
}

namespace {

void point(DocumentText &out, Point p)
{
    out.beginList(true);
    out.number(p.x);
    out.number(p.y);
    out.end();
}

void rect(DocumentText &out, const Rect &r)
{
    out.beginList(true);
    // The edges carry no names in the file, so their order is part of the format.
    for (const double edge : {r.left, r.top, r.right, r.bottom})
        out.number(edge);
    out.end();
}

const char *colorKindName(ColorKind kind)
{
    switch (kind) {
    case ColorKind::Gray:
        return "gray";
    case ColorKind::Cmyk:
        return "cmyk";
    case ColorKind::Custom:
        return "custom";
    case ColorKind::Rgb:
        return "rgb";
    case ColorKind::None:
        return "none";
    }
    return "none";
}

// Writes only the components that the kind uses: one for gray, three for RGB, four for CMYK. A
// custom colour gives its name and tint instead; its definition stands in the document's
// "customColors".
void color(DocumentText &out, const Color &c)
{
    out.beginObject(true);
    std::size_t components = 0;
    switch (c.kind) {
    case ColorKind::Gray:
        components = 1;
        break;
    case ColorKind::Rgb:
        components = 3;
        break;
    case ColorKind::Cmyk:
        components = 4;
        break;
    case ColorKind::Custom:
    case ColorKind::None:
        break;
    }
    if (components > 0) {
        out.key("components").beginList(true);
        for (std::size_t i = 0; i < components; ++i)
            out.number(c.components[i]);
        out.end();
    }
    // A custom colour without a definition is written with an empty name.
    if (c.kind == ColorKind::Custom)
        out.key("custom").text(c.custom ? c.custom->name() : std::string());
    out.key("kind").text(colorKindName(c.kind));
    if (c.kind == ColorKind::Custom)
        out.key("tint").number(c.tint);
    out.end();
}

void style(DocumentText &out, const PathStyle &s)
{
    out.beginObject();
    out.key("evenOdd").boolean(s.evenOdd);
    color(out.key("fill"), s.fill);
    out.key("fillPaint").boolean(s.fillPaint);
    out.key("resolution").number(s.resolution);
    color(out.key("stroke"), s.stroke);
    out.key("strokePaint").boolean(s.strokePaint);
    out.key("strokeWidth").number(s.strokeWidth);
    out.end();
}

// Leaves out what can be told from the rest: a handle that lies on the anchor, and "smooth" for a
// corner. A plain corner point is therefore just its "p".
void segment(DocumentText &out, const Segment &s)
{
    out.beginObject(true);
    if (s.in != s.anchor)
        point(out.key("in"), s.in);
    if (s.out != s.anchor)
        point(out.key("out"), s.out);
    point(out.key("p"), s.anchor);
    if (!s.corner)
        out.key("smooth").boolean(true);
    out.end();
}

// The names go to key() in the order the dictionary yields them, so that has to be sorted order.
// Each value carries its type, because the JSON alone would not tell a "string" from a "unicode"
// entry.
void dictionary(DocumentText &out, const Dictionary &dict)
{
    out.beginObject();
    for (const auto &[name, value] : dict) {
        out.key(name).beginObject(true);
        std::visit(
            [&out](const auto &v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, bool>) {
                    out.key("type").text("bool");
                    out.key("value").boolean(v);
                } else if constexpr (std::is_same_v<T, std::int64_t>) {
                    out.key("type").text("integer");
                    out.key("value").integer(v);
                } else if constexpr (std::is_same_v<T, double>) {
                    out.key("type").text("real");
                    out.key("value").number(v);
                } else if constexpr (std::is_same_v<T, std::string>) {
                    out.key("type").text("string");
                    out.key("value").text(v);
                } else {
                    // Takes every remaining alternative of the variant. A new one without a utf8
                    // member fails to compile here, but one that has it would be labelled
                    // "unicode" unless it gets a branch of its own.
                    out.key("type").text("unicode");
                    out.key("value").text(v.utf8);
                }
            },
            value);
        out.end();
    }
    out.end();
}

void payloadObject(DocumentText &out, const ArtPayload &payload)
{
    out.beginObject();
    // Data that the payload keeps as it was read is written from there; other data is made for
    // the writing and let go of without taking memory.
    if (const auto *opaque = dynamic_cast<const OpaquePayload *>(&payload)) {
        out.key("data").value(opaque->data());
    } else {
        DismantledJson data;
        data.value = payload.save();
        out.key("data").value(data.value);
    }
    out.key("kind").text(payload.kind());
    out.end();
}

// Writes the art and, by recursion, its children. Members with a default or empty value are left
// out, so a missing member means the default. Each generation opens two levels, the object and its
// "children" list: top-level art is the 5th open level of the file, its child the 7th, so
// kMaxValueNesting limits how deep groups may nest.
void artObject(DocumentText &out, const Art &art)
{
    out.beginObject();
    if (art.storedAttributes())
        out.key("attributes").integer(art.storedAttributes());
    if (art.hasChildren()) {
        out.key("children").beginList();
        for (const ArtPtr &child : art.children())
            artObject(out, *child);
        out.end();
    }
    if (art.isClippingPath())
        out.key("clippingPath").boolean(true);
    if (art.clipsChildren())
        out.key("clipsChildren").boolean(true);
    if (art.closed())
        out.key("closed").boolean(true);
    if (!art.dictionary().empty())
        dictionary(out.key("dictionary"), art.dictionary());
    if (!art.ownName().empty())
        out.key("name").text(art.ownName());
    if (art.payload())
        payloadObject(out.key("payload"), *art.payload());
    if (!art.placedFile().empty())
        out.key("placedFile").text(art.placedFile());
    if (!art.segments().empty()) {
        out.key("segments").beginList();
        for (const Segment &s : art.segments())
            segment(out, s);
        out.end();
    }
    // The style is left out only when all of it equals the default; one differing field writes
    // every field.
    if (art.style() != PathStyle{})
        style(out.key("style"), art.style());
    // Only the symbol's name and the offset are written here; writeDocument() puts the definition
    // under "symbols".
    if (const Symbol *symbol = art.symbolPlacement().symbol.get()) {
        out.key("symbol").text(symbol->name());
        point(out.key("symbolOffset"), art.symbolPlacement().offset);
    }
    // The enumerator's number goes into the file, so renumbering the types would change what saved
    // files mean.
    out.key("type").integer(static_cast<int>(art.type()));
    out.end();
}

void layerObject(DocumentText &out, const Layer &layer)
{
    // The layer must have a group. It is not written as an art object of its own: its children,
    // attributes and dictionary become members of the layer.
    const Art &group = *layer.group();
    out.beginObject();
    out.key("art").beginList();
    for (const ArtPtr &child : group.children())
        artObject(out, *child);
    out.end();
    if (group.storedAttributes())
        out.key("attributes").integer(group.storedAttributes());
    if (!group.dictionary().empty())
        dictionary(out.key("dictionary"), group.dictionary());
    out.key("locked").boolean(layer.locked());
    out.key("selected").boolean(layer.selected());
    out.key("title").text(layer.title());
    out.key("visible").boolean(layer.visible());
    out.end();
}

void artboard(DocumentText &out, const Artboard &a)
{
    out.beginObject();
    out.key("name").text(a.name);
    out.key("pixelAspectRatio").number(a.pixelAspectRatio);
    rect(out.key("position"), a.position);
    out.key("selected").boolean(a.selected);
    out.key("showCenter").boolean(a.showCenter);
    out.key("showCrossHairs").boolean(a.showCrossHairs);
    out.key("showSafeAreas").boolean(a.showSafeAreas);
    out.end();
}

void customColor(DocumentText &out, const CustomColor &color)
{
    const CustomColorDefinition &d = color.definition();
    out.beginObject();
    out.key("components").beginList(true);
    // All components of the definition are written whatever its kind, unlike color(), which counts
    // them by kind.
    for (const double component : d.components)
        out.number(component);
    out.end();
    out.key("kind").text(d.kind == CustomColorDefinition::Kind::Cmyk ? "cmyk" : "rgb");
    out.key("name").text(color.name());
    out.key("registration").boolean(d.registration);
    out.key("spot").boolean(d.spot);
    out.end();
}

// The names of the document's resources of one kind, where it has any.
void resources(DocumentText &out, const Document &doc, ResourceKind kind)
{
    if (doc.resources(kind).empty())
        return;
    // The key has to sort into the place where writeDocument() calls this: gradients between
    // "format" and "layers", patterns between "layers" and "payloads", swatches between
    // "rulerUnits" and "symbols".
    out.key(resourceListKey(kind)).beginList();
    for (const ResourcePtr &resource : doc.resources(kind))
        out.text(resource->name());
    out.end();
}

} // namespace

// Writes the members in the order of their names, as key() requires, so a new member has to go in
// at its sorted place and not at the end. Optional parts, such as "cloud", the resource lists and
// "symbols", are left out when there is nothing to write.
void writeDocument(const Document &doc, DocumentText &out)
{
    out.beginObject();
    out.key("activeArtboard").integer(doc.activeArtboard());
    out.key("artboards").beginList();
    for (const Artboard &a : doc.artboards())
        artboard(out, a);
    out.end();
    if (doc.isCloud()) {
        out.key("cloud").beginObject();
        out.key("location").text(doc.cloudLocation());
        out.end();
    }
    out.key("colorModel").integer(static_cast<int>(doc.colorModel()));
    // Without a current layer the member is still written, as 0.
    out.key("currentLayer")
        .integer(doc.currentLayer() ? static_cast<std::int64_t>(doc.indexOf(*doc.currentLayer()))
                                    : std::int64_t(0));
    out.key("customColors").beginList();
    for (const CustomColorPtr &c : doc.customColors())
        customColor(out, *c);
    out.end();
    out.key("format").text(DocumentFile::kFormat);
    resources(out, doc, ResourceKind::Gradient);
    out.key("layers").beginList();
    for (const LayerPtr &l : doc.layers())
        layerObject(out, *l);
    out.end();
    resources(out, doc, ResourceKind::Pattern);
    out.key("payloads").beginObject();
    // The payloads are named members of one object, so documentPayloads() has to yield them sorted
    // by name.
    for (const auto &[name, p] : doc.documentPayloads())
        payloadObject(out.key(name), *p);
    out.end();
    out.key("profiles").beginObject();
    out.key("cmyk").text(doc.colorProfiles().cmyk);
    out.key("gray").text(doc.colorProfiles().gray);
    out.key("rgb").text(doc.colorProfiles().rgb);
    out.end();
    out.key("rulerUnits").integer(doc.rulerUnits());
    resources(out, doc, ResourceKind::Swatch);
    if (!doc.symbols().empty()) {
        out.key("symbols").beginList();
        for (const SymbolPtr &symbol : doc.symbols()) {
            out.beginObject();
            artObject(out.key("definition"), *symbol->definition());
            out.key("listed").boolean(symbol->listed());
            out.key("name").text(symbol->name());
            out.end();
        }
        out.end();
    }
    out.key("version").integer(DocumentFile::kVersion);
    out.end();
    // Without this, the last stretch of text, shorter than kFlushBytes, would not reach `flush`.
    out.finish();
}

} // namespace host::model::detail
