/*
 * Renders composed text and character features as readable, repeatable text. describeFrame() runs
 * the composer on the story and prints a heading, then each line with its runs, then whatever
 * overflowed. Runs go through describeFeatures(), which can also be called alone on a partly
 * assigned set. Story text is streamed through Quoted, which converts it from UTF-16 in pieces.
 */
#include "host/text/Describe.h"

#include "host/core/Printed.h"

#include "host/text/Composer.h"
#include "host/text/Utf.h"

#include <sstream>
#include <vector>

namespace host::text {

namespace {

// Writes the units [from, to) of `text` quoted as the host prints a value (escaped, a long one
// cut); a piece at a time, so a long story's overflow is never copied whole.
struct Quoted
{
    // Held by reference, so a Quoted must not outlive the story; below it is created and printed
    // within one statement.
    const StoryText &text;
    std::size_t from;
    std::size_t to;

    friend std::ostream &operator<<(std::ostream &out, const Quoted &q)
    {
        ::host::PrintedValueWriter writer(out, true);
        std::u16string pending;
        // A piece may end between the two halves of a surrogate pair: the first waits.
        const auto flush = [&](bool last) {
            // A trailing high surrogate is held back until its other half arrives, as converting
            // the halves apart would lose the character. If 4096 pending units end in one, 4095
            // are written and one stays.
            const bool split = !last && !pending.empty() && sdk::isHighSurrogate(pending.back());
            const std::size_t count = pending.size() - (split ? 1 : 0);
            writer.append(utf16ToUtf8(std::u16string_view(pending).substr(0, count)));
            pending.erase(0, count);
        };
        q.text.forEachPiece(q.from, q.to, [&](std::u16string_view piece) {
            pending.append(piece);
            // Gathers small pieces before converting, while keeping the buffer below 4096 units
            // plus one piece.
            if (pending.size() >= 4096) {
                flush(false);
            }
            return true;
        });
        // Writes the remainder, including a high surrogate that has no partner, and must come
        // before finish().
        flush(true);
        writer.finish();
        return out;
    }
};

// Numbers use the stream's default format, so a component of 1.0 prints as 1 and long fractions
// are cut to six significant digits.
std::string paint(const TextPaint &p)
{
    std::ostringstream out;
    switch (p.kind) {
    case TextPaint::Kind::None:
        return "none";
    case TextPaint::Kind::Gray:
        out << "gray(" << p.components[0] << ")";
        break;
    case TextPaint::Kind::Rgb:
        out << "rgb(" << p.components[0] << " " << p.components[1] << " " << p.components[2] << ")";
        break;
    case TextPaint::Kind::Cmyk:
        out << "cmyk(" << p.components[0] << " " << p.components[1] << " " << p.components[2] << " "
            << p.components[3] << ")";
        break;
    case TextPaint::Kind::Custom:
        out << "custom(" << ::host::quotedValue(p.customColor) << " tint " << p.tint << ")";
        break;
    }
    return out.str();
}

} // namespace

std::string describeFeatures(const CharFeatures &f)
{
    std::vector<std::string> parts;
    // A stream drops trailing zeros, printing 12.0 as "12", where std::to_string would give
    // "12.000000".
    const auto number = [](double value) {
        std::ostringstream out;
        out << value;
        return out.str();
    };
    // Each feature is tested before it is read, so partial sets are fine; the order of these tests
    // fixes the order of the output.
    if (f.font) {
        parts.push_back("font " + ::host::printedValue((*f.font)->postscriptName) +
                        ((*f.font)->missing ? " (missing)" : ""));
    }
    if (f.fontSize) {
        parts.push_back("size " + number(*f.fontSize));
    }
    if (f.horizontalScale) {
        parts.push_back("hscale " + number(*f.horizontalScale));
    }
    if (f.verticalScale) {
        parts.push_back("vscale " + number(*f.verticalScale));
    }
    if (f.tracking) {
        parts.push_back("tracking " + std::to_string(*f.tracking));
    }
    if (f.baselineShift) {
        parts.push_back("shift " + number(*f.baselineShift));
    }
    if (f.fillColor) {
        parts.push_back("fill " + paint(*f.fillColor));
    }
    if (f.strokeColor) {
        parts.push_back("stroke " + paint(*f.strokeColor));
    }
    std::string text;
    for (const auto &part : parts) {
        // The separator goes before every part but the first, so a set with nothing assigned gives
        // an empty string.
        text += (text.empty() ? "" : ", ") + part;
    }
    return text;
}

std::string describeFrame(const FrameGeometry &geometry, const StoryContent &story)
{
    const Composition composition = compose(story, geometry);
    std::ostringstream out;
    if (geometry.kind == FrameKind::Area) {
        const Rect &a = geometry.area;
        out << "area text [" << a.left << " " << a.top << " " << a.right << " " << a.bottom << "]";
    } else {
        out << "point text at [" << geometry.anchor.x << " " << geometry.anchor.y << "]";
    }
    out << ", " << story.size() << " units, " << composition.lines.size() << " lines\n";
    const StoryText &text = story.text;
    int number = 0;
    for (const auto &line : composition.lines) {
        // Line numbers count from 1, while the ranges count units from 0 and exclude their end.
        out << "line " << ++number << " [" << line.start << ", " << line.end << ") "
            << Quoted{text, static_cast<std::size_t>(line.start),
                      static_cast<std::size_t>(line.end)}
            << " justification "
            << static_cast<int>(*story.paraFeaturesAt(line.start).justification) << "\n";
        // A line holding just a break has no runs, so nothing is printed beneath it.
        for (const auto &run : line.runs) {
            out << "  run [" << run.start << ", " << run.end << ") "
                << Quoted{text, static_cast<std::size_t>(run.start),
                          static_cast<std::size_t>(run.end)}
                << " " << describeFeatures(run.features) << "\n";
        }
    }
    // Point text never gets here, because all its lines are placed and composedEnd equals the
    // size. When no line fits an area, the whole story is listed.
    if (composition.composedEnd < story.size()) {
        out << "overflow [" << composition.composedEnd << ", " << story.size() << ") "
            << Quoted{text, static_cast<std::size_t>(composition.composedEnd), text.size()} << "\n";
    }
    return out.str();
}

} // namespace host::text
