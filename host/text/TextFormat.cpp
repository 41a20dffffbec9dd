/*
 * Turns a text frame, its geometry and its story, into JSON and back. Writing fills one value in
 * place from frameToJson down through storyToJson. Reading goes through the helpers that check
 * each member, and the checks here report bad input by throwing from fail. A story is stored as
 * its text, a base style, character runs by length and one entry per paragraph; the text has to be
 * read first, because the runs and paragraphs are checked against it.
 */
#include "host/text/TextFormat.h"

#include "host/text/Utf.h"

#include "host/model/JsonTree.h"
#include "host/model/WholeNumber.h"

#include <limits>
#include <optional>
#include <stdexcept>

namespace host::text {

using nlohmann::json;

namespace {

// Never returns, so callers go on after a failed check as if it had passed, without a return of
// their own.
[[noreturn]] void fail(const std::string &what)
{
    throw std::runtime_error("bad text in document: " + what);
}

// Gives a required member as a reference into `object`, which must outlive its use. A value that
// is no object at all is reported as lacking the member.
const json &member(const json &object, const char *name)
{
    if (!object.is_object() || !object.contains(name)) {
        fail(std::string("missing \"") + name + "\"");
    }
    return object.at(name);
}

double number(const json &value, const char *name)
{
    // Whole numbers pass too and are converted, so 12 and 12.0 read the same.
    if (!value.is_number()) {
        fail(std::string("\"") + name + "\" is not a number");
    }
    return value.get<double>();
}

// The member, or null when the object does not have it.
const json *optional(const json &object, const char *name)
{
    if (!object.is_object()) {
        fail(std::string("not an object where \"") + name + "\" was looked for");
    }
    const auto found = object.find(name);
    // A member that is present but holds JSON null gives a pointer to that null, not a null
    // pointer, so it then goes through the caller's type checks.
    return found == object.end() ? nullptr : &*found;
}

// A whole number of the field's type, within its range.
template<class Integer = int>
Integer integer(const json &value, const char *name,
                Integer min = std::numeric_limits<Integer>::min(),
                Integer max = std::numeric_limits<Integer>::max())
{
    // Goes by how the number is stored, so 3.0 is refused although its value is whole.
    if (!value.is_number_integer()) {
        fail(std::string("\"") + name + "\" is not an integer");
    }
    const std::optional<Integer> number = model::wholeNumber(value, min, max);
    if (!number) {
        fail(std::string("\"") + name + "\" " + model::wholeNumberRange(min, max));
    }
    return *number;
}

// Indexed by TextPaint::Kind when writing and searched when reading, so the order has to follow
// the enum. The words are what documents contain: changing one makes documents that use it
// unreadable.
const char *const kPaintKinds[] = {"none", "gray", "rgb", "cmyk", "custom"};

// The JSON of what a text frame holds is built in place, in a value that its caller lets go of
// without taking memory (see JsonTree.h): no part of it is ever a temporary of its own, whose
// freeing on the way out of running out of memory would need memory.

// Makes `out` the paint.
void paintToJson(const TextPaint &paint, json &out)
{
    out = json::object();
    out["kind"] = kPaintKinds[static_cast<int>(paint.kind)];
    if (paint.kind == TextPaint::Kind::Custom) {
        out["customColor"] = paint.customColor;
        out["tint"] = paint.tint;
    } else if (paint.kind != TextPaint::Kind::None) {
        // The reference stays valid while `out` gets more members, as nlohmann::json keeps an
        // object's members in a map.
        json &components = out["components"] = json::array();
        for (const double component : paint.components) {
            components.push_back(component);
        }
    }
}

TextPaint paintFromJson(const json &in)
{
    const auto &kind = member(in, "kind");
    TextPaint paint;
    bool known = false;
    // The bound is the length of kPaintKinds and has to grow with it. A kind that is not a string
    // equals none of the words and is refused below.
    for (int k = 0; k < 5; ++k) {
        if (kind == kPaintKinds[k]) {
            paint.kind = static_cast<TextPaint::Kind>(k);
            known = true;
        }
    }
    if (!known) {
        fail("unknown paint kind " + kind.dump());
    }
    if (paint.kind == TextPaint::Kind::Custom) {
        const auto &name = member(in, "customColor");
        if (!name.is_string() || name.get<std::string>().empty()) {
            fail("\"customColor\" is not a colour name");
        }
        paint.customColor = name.get<std::string>();
        paint.tint = number(member(in, "tint"), "tint");
    } else if (paint.kind != TextPaint::Kind::None) {
        const auto &components = member(in, "components");
        // Four are wanted whatever the kind, for gray as much as for cmyk.
        if (!components.is_array() || components.size() != 4) {
            fail("a paint needs four components");
        }
        for (size_t i = 0; i < 4; ++i) {
            paint.components[i] = number(components[i], "components");
        }
    }
    return paint;
}

// Adds only the features that have a value, so that reading leaves the others unset. Unlike
// paintToJson and paraToJson it does not reset `out`: a character run already holds its length
// there.
void charsToJson(const CharFeatures &f, json &out)
{
    if (f.font) {
        // A font is stored by name alone and looked up again in the catalog when read.
        out["font"] = (*f.font)->postscriptName;
    }
    if (f.fontSize) {
        out["size"] = *f.fontSize;
    }
    if (f.horizontalScale) {
        out["horizontalScale"] = *f.horizontalScale;
    }
    if (f.verticalScale) {
        out["verticalScale"] = *f.verticalScale;
    }
    if (f.tracking) {
        out["tracking"] = *f.tracking;
    }
    if (f.baselineShift) {
        out["baselineShift"] = *f.baselineShift;
    }
    if (f.fillColor) {
        // Indexing creates the member as null, and paintToJson then makes it an object in its
        // place.
        paintToJson(*f.fillColor, out["fill"]);
    }
    if (f.strokeColor) {
        paintToJson(*f.strokeColor, out["stroke"]);
    }
}

// Reads the features it knows and ignores other members, which lets a whole run be passed with its
// "length" still in it. A feature that is absent stays unset, but one that is present with a wrong
// type fails the read.
CharFeatures charsFromJson(const json &in, FontCatalog &fonts)
{
    if (!in.is_object()) {
        fail("character features are not an object");
    }
    CharFeatures f;
    if (in.contains("font")) {
        const auto &name = in.at("font");
        if (!name.is_string() || name.get<std::string>().empty()) {
            fail("\"font\" is not a font name");
        }
        f.font = fonts.findOrMissing(name.get<std::string>());
    }
    if (in.contains("size")) {
        f.fontSize = number(in.at("size"), "size");
    }
    if (in.contains("horizontalScale")) {
        f.horizontalScale = number(in.at("horizontalScale"), "horizontalScale");
    }
    if (in.contains("verticalScale")) {
        f.verticalScale = number(in.at("verticalScale"), "verticalScale");
    }
    if (in.contains("tracking")) {
        // Tracking has to be a whole number, while sizes, scales and the shift may have fractions.
        f.tracking = integer(in.at("tracking"), "tracking");
    }
    if (in.contains("baselineShift")) {
        f.baselineShift = number(in.at("baselineShift"), "baselineShift");
    }
    if (in.contains("fill")) {
        f.fillColor = paintFromJson(in.at("fill"));
    }
    if (in.contains("stroke")) {
        f.strokeColor = paintFromJson(in.at("stroke"));
    }
    return f;
}

// Makes `out` the paragraph features.
void paraToJson(const ParaFeatures &f, json &out)
{
    // Reset even when nothing is set, so a paragraph without features is still written as an empty
    // object and keeps its place in the list.
    out = json::object();
    if (f.justification) {
        // Stored as the enum's number, so reordering Justification would change the meaning of
        // existing documents.
        out["justification"] = static_cast<int>(*f.justification);
    }
}

ParaFeatures paraFromJson(const json &in)
{
    if (!in.is_object()) {
        fail("paragraph features are not an object");
    }
    ParaFeatures f;
    if (in.contains("justification")) {
        // The range is checked before the cast, so a number below 0 or above FullAll never becomes
        // a Justification.
        f.justification = static_cast<Justification>(integer(
            in.at("justification"), "justification", 0, static_cast<int>(Justification::FullAll)));
    }
    return f;
}

// Makes `out` the story.
void storyToJson(const StoryContent &story, json &out)
{
    out = json::object();
    {
        // Lives only in this block: the flat copy of the text is freed before the runs and
        // paragraphs are built.
        const std::u16string text = story.text.toString();
        // A lone surrogate has no UTF-8 form, so a text holding one is written as unit numbers
        // instead: the letter A followed by 0xD800 gives [65, 55296].
        if (isWellFormedUtf16(text)) {
            out["text"] = utf16ToUtf8(text);
        } else {
            json &units = out["units"] = json::array();
            units.get_ref<json::array_t &>().reserve(text.size());
            for (const char16_t unit : text) {
                units.push_back(static_cast<unsigned>(unit));
            }
        }
    }
    json &style = out["style"] = json::object();
    charsToJson(story.style.chars, style["chars"] = json::object());
    paraToJson(story.style.paragraphs, style["paragraphs"]);

    json &runs = out["chars"] = json::array();
    // Runs that differ in their paragraph features only are one character run.
    const CharFeatures *current = nullptr;
    size_t length = 0;
    const auto addRun = [&] {
        // Used up before the next run is added, since growing the array may move its elements.
        json &run = runs.emplace_back(json::object());
        run["length"] = length;
        charsToJson(*current, run);
    };
    story.attributes.forEachRun([&](size_t from, size_t to, const CharAttributes &a) {
        // Two runs of 5 and 3 positions with equal character features are written as one of length
        // 8.
        if (current && *current == a.chars) {
            length += to - from;
            return;
        }
        if (current) {
            addRun();
        }
        current = &a.chars;
        length = to - from;
    });
    // A run is written when the next different one begins, so the last is still pending here.
    // `current` must be set, which takes at least one run; storyFromJson covers one position more
    // than the text has, so even an empty story has one.
    addRun();

    json &paragraphs = out["paragraphs"] = json::array();
    // Each paragraph is represented by the features at its first position. The reader finds the
    // paragraphs from the text again, so their starts are not stored.
    for (int start : story.paragraphStarts(0, story.size())) {
        paraToJson(story.attributes[start].paragraph, paragraphs.emplace_back());
    }
}

} // namespace

StoryContent storyFromJson(const json &in, FontCatalog &fonts)
{
    StoryContent story;
    // When both are present, "units" wins and "text" is not looked at.
    if (in.is_object() && in.contains("units")) {
        const auto &units = in.at("units");
        if (!units.is_array()) {
            fail("\"units\" is not a list");
        }
        std::u16string text;
        for (const auto &unit : units) {
            const std::optional<std::uint16_t> code = model::wholeNumber<std::uint16_t>(unit);
            if (!code) {
                fail("\"units\" holds a value that is no UTF-16 unit");
            }
            text.push_back(static_cast<char16_t>(*code));
        }
        story.text = text;
    } else {
        const auto &text = member(in, "text");
        if (!text.is_string()) {
            fail("\"text\" is not text");
        }
        story.text = utf8ToUtf16(text.get_ref<const std::string &>());
    }
    // The defaults come first, so a document without a style, or without one of its two parts,
    // still gets a complete one.
    story.style = NormalStyle::defaults(fonts.defaultFont());
    if (const json *style = optional(in, "style")) {
        if (const json *chars = optional(*style, "chars")) {
            story.style.chars = charsFromJson(*chars, fonts).over(story.style.chars);
        }
        if (const json *paragraphs = optional(*style, "paragraphs")) {
            story.style.paragraphs = paraFromJson(*paragraphs).over(story.style.paragraphs);
        }
    }

    // One position more than the text has units, so there is a place for attributes at its end,
    // and in an empty text.
    const size_t positions = story.text.size() + 1;
    story.attributes = AttributeRuns(positions);
    if (const json *runs = optional(in, "chars")) {
        // The default runs already cover every position, so they are dropped before the stored
        // ones are appended.
        story.attributes = AttributeRuns();
        if (!runs->is_array()) {
            fail("\"chars\" is not a list");
        }
        size_t filled = 0;
        for (const auto &run : *runs) {
            // The minimum of 1 refuses empty runs.
            const auto length = integer<size_t>(member(run, "length"), "length", 1);
            // Compared with what is left rather than added up, so a huge length cannot overflow
            // the sum. A text of 5 units has 6 positions: runs of 4 and 2 fit, while 4 and 3 fail
            // here because 3 > 2.
            if (length > positions - filled) {
                fail("character runs do not match the text");
            }
            story.attributes.append(length, CharAttributes{charsFromJson(run, fonts), {}});
            filled += length;
        }
        // Runs that stop short are refused too: 4 and 1 leave the last of 6 positions uncovered.
        if (filled != positions) {
            fail("character runs do not match the text");
        }
    }

    if (const json *paragraphs = optional(in, "paragraphs")) {
        const auto starts = story.paragraphStarts(0, story.size());
        // Checked before anything is indexed, so there is exactly one entry for each paragraph
        // found in the text.
        if (!paragraphs->is_array() || paragraphs->size() != starts.size()) {
            fail("paragraph features do not match the paragraphs");
        }
        std::vector<std::pair<size_t, size_t>> firsts;
        for (int start : starts) {
            // Just the first position of each paragraph, the same one storyToJson reads the
            // features from.
            firsts.emplace_back(start, start + 1);
        }
        story.attributes.updateRanges(firsts, [&](size_t p, CharAttributes &a) {
            a.paragraph = paraFromJson((*paragraphs)[p]);
        });
    }
    // Called last, once text, character runs and paragraph features are all in place; until here
    // only first positions have been given paragraph features from the document.
    story.normaliseParagraphs();
    return story;
}

json frameToJson(const FrameGeometry &geometry, const StoryContent &story)
{
    // Holds the value during the whole build, so that running out of memory partway releases it
    // through this type.
    model::DismantledJson frame;
    json &out = frame.value = json::object();
    out["kind"] = geometry.kind == FrameKind::Area ? "area" : "point";
    json &anchor = out["anchor"] = json::array();
    anchor.push_back(geometry.anchor.x);
    anchor.push_back(geometry.anchor.y);
    json &area = out["area"] = json::array();
    for (const double edge :
         {geometry.area.left, geometry.area.top, geometry.area.right, geometry.area.bottom}) {
        area.push_back(edge);
    }
    storyToJson(story, out["story"]);
    // A member of a local is not moved implicitly on return; without the move the whole tree would
    // be copied.
    return std::move(frame.value);
}

json frameToJson(const TextFrame &frame)
{
    return frameToJson(frame.geometry(), frame.story()->content());
}

TextFrame frameFromJson(const json &in, FontCatalog &fonts)
{
    FrameGeometry g;
    const auto &kind = member(in, "kind");
    if (kind == "area") {
        g.kind = FrameKind::Area;
    } else if (kind == "point") {
        g.kind = FrameKind::Point;
    } else {
        fail("unknown frame kind " + kind.dump());
    }
    const json *anchor = optional(in, "anchor");
    const json *area = optional(in, "area");
    if (area) {
        if (!area->is_array() || area->size() != 4) {
            fail("\"area\" is not a rectangle");
        }
        g.area = {number((*area)[0], "area"), number((*area)[1], "area"),
                  number((*area)[2], "area"), number((*area)[3], "area")};
        // A fallback for frames stored without an anchor: an area with left 10 and top 20 gets
        // (10, 20). An anchor that is present replaces it below, so the area has to be read first.
        g.anchor = {g.area.left, g.area.top};
    } else if (g.kind == FrameKind::Area) {
        fail("area text needs an \"area\"");
    }
    if (anchor) {
        if (!anchor->is_array() || anchor->size() != 2) {
            fail("\"anchor\" is not a point");
        }
        // Applies to both kinds of frame. For point text the anchor is required even when an area
        // is given, so the fallback from the area never stands in for it.
        g.anchor = {number((*anchor)[0], "anchor"), number((*anchor)[1], "anchor")};
    } else if (g.kind == FrameKind::Point) {
        fail("point text needs an \"anchor\"");
    }
    return TextFrame(g, std::make_shared<Story>(storyFromJson(member(in, "story"), fonts)));
}

} // namespace host::text
