/*
 * Computes line breaks, baselines and glyph runs for a story in a point or area frame. Layout
 * first resolves the character features into a table of runs, then run() cuts the text at breaks,
 * lets lineEnd() choose where each line stops and place() position it or report that the area is
 * full. The frame's bounds are worked out last, from the finished lines. Measuring and placing
 * read features through at(), which remembers its last position.
 */
#include "host/text/Composer.h"

#include "host/text/Utf.h"

#include <algorithm>

namespace host::text {

namespace {

// The first scales the advance; the other three scale a line's size. At size 12 the ascent is 9.6,
// the descent 2.4 and the step from one baseline to the next 14.4.
constexpr double kAdvancePerEm = 0.5;
constexpr double kLeading = 1.2;
constexpr double kAscent = 0.8;
constexpr double kDescent = 0.2;

bool isBreak(char16_t c)
{
    return c == kParagraphBreak || c == kLineBreak;
}

// Needs fully resolved features, since the optionals are read unchecked. Size 12, scale 1 and
// tracking 50 give 12 * (0.5 + 0.05) = 6.6.
double advance(const CharFeatures &f)
{
    return *f.fontSize * (kAdvancePerEm * *f.horizontalScale + *f.tracking / 1000.0);
}

double height(const CharFeatures &f)
{
    return *f.fontSize * *f.verticalScale;
}

enum class Alignment { Left, Right, Center };

// Fully justified kinds are placed by their last-line alignment on every line; no line is
// stretched to fill the width.
Alignment alignmentOf(Justification j)
{
    switch (j) {
    case Justification::Right:
    case Justification::FullLastLineRight:
        return Alignment::Right;
    case Justification::Center:
    case Justification::FullLastLineCenter:
        return Alignment::Center;
    default:
        return Alignment::Left;
    }
}

class Layout
{
public:
    Layout(const StoryContent &story, const FrameGeometry &geometry)
        : story_(story)
        , geometry_(geometry)
    {
        // The shown features once per run of equal local features, not per character.
        story.attributes.forEachRun([&](std::size_t, std::size_t end, const CharAttributes &local) {
            Shown shown;
            shown.end = static_cast<int>(end);
            // Local features win; those left unassigned come from the story's style.
            shown.features = local.chars.over(story.style.chars);
            shown.advance = advance(shown.features);
            shown.height = height(shown.features);
            shown_.push_back(std::move(shown));
        });
    }

    Composition run()
    {
        Composition result;
        const int n = story_.size();
        // An empty story skips the loop and yields no lines.
        bool fits = n > 0;
        for (int segment = 0; fits && segment < n;) {
            int segmentEnd = segment;
            while (segmentEnd < n && !isBreak(story_.text[segmentEnd])) {
                ++segmentEnd;
            }
            for (int start = segment;;) {
                const int end = lineEnd(start, segmentEnd);
                const bool last = end == segmentEnd;
                // The break belongs to the range of the line it ends but not to its glyphs:
                // "ab\rcd" gives the lines [0, 3) and [3, 5), with glyphs [0, 2) and [3, 5).
                const int stop = last && segmentEnd < n ? segmentEnd + 1 : end;
                if (!place(result, start, end, stop)) {
                    // Stops the outer loop too, so nothing after the first line that does not fit
                    // is placed.
                    fits = false;
                    break;
                }
                if (last) {
                    break;
                }
                start = end;
            }
            segment = segmentEnd + 1;
            // A story ending with a break has an empty last line.
            if (fits && segment == n && isBreak(story_.text[n - 1])) {
                fits = place(result, n, n, n);
            }
        }
        // The end of the last placed line, where any overflow starts; 0 when not even the first
        // line fits.
        result.composedEnd = result.lines.empty() ? 0 : result.lines.back().end;
        result.bounds = bounds(result);
        return result;
    }

private:
    // The end of the line that starts at `start` in a segment without breaks ending at `end`.
    int lineEnd(int start, int end) const
    {
        if (geometry_.kind == FrameKind::Point) {
            return end;
        }
        const double room = geometry_.area.width();
        double width = 0;
        int lastSpace = -1;
        int i = start;
        for (; i < end; ++i) {
            const double a = at(i).advance;
            const bool space = story_.text[i] == u' ';
            // The i > start test makes each line take at least one unit, so run() always moves
            // forward even if a character is wider than the area. With room 30 and advances of 6,
            // "Hello big" fills up after "Hello", the space hangs past the edge, and "b" stops the
            // loop at 6.
            if (i > start && !space && width + a > room) {
                break;
            }
            width += a;
            if (space) {
                lastSpace = i + 1;
            }
        }
        // Wraps at a space only when text remains; a segment whose rest fits is returned whole.
        if (i < end && lastSpace > start) {
            return lastSpace;
        }
        // A long word breaks between characters, never between the two halves of one.
        if (i < end && i > start + 1 && sdk::isLowSurrogate(story_.text[i]) &&
            sdk::isHighSurrogate(story_.text[i - 1])) {
            return i - 1;
        }
        return i;
    }

    // Places the line of characters [start, glyphEnd) whose range ends at `end`; false when it
    // does not fit the area.
    bool place(Composition &result, int start, int glyphEnd, int end)
    {
        Line line;
        line.start = start;
        line.end = end;
        double size = 0;
        for (int i = start; i < glyphEnd; ++i) {
            // The break is left out of the maximum, so a large break does not make a line with
            // text taller.
            size = std::max(size, at(i).height);
        }
        if (glyphEnd == start) {
            size = at(start).height;
        }
        line.ascent = kAscent * size;
        line.descent = kDescent * size;
        if (result.lines.empty()) {
            // In point text the first baseline runs through the anchor; in area text it sits one
            // ascent below the top, so the line touches the area's top edge.
            line.baseline = geometry_.kind == FrameKind::Point ? geometry_.anchor.y
                                                               : geometry_.area.top - line.ascent;
        } else {
            // The step depends on the new line's size, not on that of the line above.
            line.baseline = result.lines.back().baseline - kLeading * size;
        }
        if (geometry_.kind == FrameKind::Area &&
            line.baseline - line.descent < geometry_.area.bottom) {
            // Returns before result is touched. In an area from 700 down to 670 at size 12,
            // baselines fall at 690.4 and 676; a third at 661.6 would reach down to 659.2 and is
            // refused.
            return false;
        }
        const Shown *previous = nullptr;
        for (int i = start; i < glyphEnd; ++i) {
            const Shown &shown = at(i);
            const double a = shown.advance;
            // Comparing addresses first avoids comparing features for each character. Neighbouring
            // table entries that resolve to equal features still share one run.
            if (line.runs.empty() ||
                (&shown != previous && line.runs.back().features != shown.features)) {
                // x is relative to the line's start here; the line's left edge is added once the
                // full width is known.
                line.runs.push_back({i, i, shown.features, line.width, 0});
            }
            previous = &shown;
            line.runs.back().end = i + 1;
            line.runs.back().width += a;
            line.width += a;
        }
        const auto alignment = alignmentOf(*story_.paraFeaturesAt(start).justification);
        const bool point = geometry_.kind == FrameKind::Point;
        const double origin = point ? geometry_.anchor.x : geometry_.area.left;
        // Zero room lets the formulas below serve point text: with the anchor at 100 and a width
        // of 30, a right-aligned line starts at 70 and a centred one at 85.
        const double room = point ? 0 : geometry_.area.width();
        switch (alignment) {
        case Alignment::Left:
            line.left = origin;
            break;
        case Alignment::Right:
            line.left = origin + room - line.width;
            break;
        case Alignment::Center:
            line.left = origin + (room - line.width) / 2;
            break;
        }
        for (auto &run : line.runs) {
            run.x += line.left;
        }
        result.lines.push_back(std::move(line));
        return true;
    }

    Rect bounds(const Composition &result) const
    {
        if (geometry_.kind == FrameKind::Area) {
            return geometry_.area;
        }
        const Point a = geometry_.anchor;
        if (result.lines.empty()) {
            return {a.x, a.y, a.x, a.y};
        }
        // Starts from a corner of the first line rather than from zeros, which would pull the
        // origin into the bounds.
        Rect r{result.lines.front().left,
               result.lines.front().baseline + result.lines.front().ascent,
               result.lines.front().left, result.lines.front().baseline};
        for (const auto &line : result.lines) {
            r.left = std::min(r.left, line.left);
            r.right = std::max(r.right, line.left + line.width);
            r.top = std::max(r.top, line.baseline + line.ascent);
            r.bottom = std::min(r.bottom, line.baseline - line.descent);
        }
        return r;
    }

    // The features that a run of positions shows, up to `end`.
    struct Shown
    {
        int end = 0;
        CharFeatures features;
        double advance = 0;
        double height = 0;
    };

    // What position `pos` shows; the layout walks forward, so the run found last is tried first.
    const Shown &at(int pos) const
    {
        // A run starts where the one before it ends. When pos lies outside the remembered run, the
        // search finds the first run whose end is greater than pos: with ends 3 and 8, position 3
        // belongs to the second.
        const int start = cursor_ == 0 ? 0 : shown_[cursor_ - 1].end;
        if (pos < start || pos >= shown_[cursor_].end) {
            cursor_ = static_cast<std::size_t>(
                std::upper_bound(shown_.begin(), shown_.end(), pos,
                                 [](int p, const Shown &s) { return p < s.end; }) -
                shown_.begin());
        }
        return shown_[cursor_];
    }

    const StoryContent &story_;
    const FrameGeometry &geometry_;
    std::vector<Shown> shown_;
    // Only a lookup hint, mutable so that the const methods can move it.
    mutable std::size_t cursor_ = 0;
};

} // namespace

Composition compose(const StoryContent &story, const FrameGeometry &geometry)
{
    return Layout(story, geometry).run();
}

} // namespace host::text
