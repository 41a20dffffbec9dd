#pragma once

#include "host/text/Geometry.h"
#include "host/text/StoryContent.h"

#include <vector>

namespace host::text {

// A maximal stretch of one line whose characters show identical character features.
struct GlyphRun
{
    int start = 0;
    int end = 0;
    CharFeatures features; // fully resolved
    double x = 0;
    double width = 0;
};

struct Line
{
    int start = 0;
    int end = 0; // includes the paragraph or line break that ends the line
    double baseline = 0;
    double left = 0;
    double width = 0;
    double ascent = 0;
    double descent = 0;
    std::vector<GlyphRun> runs; // breaks have no glyphs, so an empty line has no runs
};

struct Composition
{
    std::vector<Line> lines;
    int composedEnd = 0; // text from here on does not fit the frame (area text only)
    Rect bounds;
};

// Lays a story out, deterministically and without shaping:
// - every character advances by half its font size times its horizontal scale, plus its
//   tracking (thousandths of the size); breaks advance by nothing;
// - a line's height is 1.2 times the greatest size times vertical scale on it (ascent 0.8,
//   descent 0.2 of it); an empty line takes the size at its start;
// - each paragraph, and each line feed inside one, starts a new line; point text never wraps,
//   area text breaks a line after its last space that fits, or before the first character that
//   does not fit when there is no such space (a line holds at least one character; spaces may
//   hang past the edge);
// - lines are placed by their paragraph's justification (right and centred kinds right or
//   centred, the others left); area text stops at the first line that reaches below the area,
//   leaving the rest of the story as overflow;
// - point text's bounds enclose its lines (the anchor alone when it has none); area text's
//   bounds are its area. An empty story has no lines.
Composition compose(const StoryContent &story, const FrameGeometry &geometry);

} // namespace host::text
