// A text frame and its composition into lines and glyph runs.
#pragma once

#include "ate/TextRange.h"

namespace ATE {

// A stretch of one line with identical character features.
class IGlyphRun : public detail::Reference<sdk::ate::GlyphRunRef, sdk::ate::GlyphRunSuite,
                                           &sdk::SuitePointers::ateGlyphRun>
{
public:
    using Reference::Reference;
    ICharFeatures GetCharFeatures() const;
    ITextRange GetTextRange() const;
};

// Walks the glyph runs of a line in order:
//   for (auto runs = line.GetGlyphRunsIterator(); !runs.AtEnd(); runs.Next()) runs.Current()...
class IGlyphRunsIterator
    : public detail::Reference<sdk::ate::GlyphRunsIteratorRef, sdk::ate::GlyphRunsIteratorSuite,
                               &sdk::SuitePointers::ateGlyphRunsIterator>
{
public:
    using Reference::Reference;
    bool AtEnd() const;
    void Next();
    IGlyphRun Current() const;
};

class ITextLine : public detail::Reference<sdk::ate::TextLineRef, sdk::ate::TextLineSuite,
                                           &sdk::SuitePointers::ateTextLine>
{
public:
    using Reference::Reference;
    ITextRange GetTextRange() const;
    IGlyphRunsIterator GetGlyphRunsIterator() const;
};

// Walks the composed lines of a frame in order.
class ITextLinesIterator
    : public detail::Reference<sdk::ate::TextLinesIteratorRef, sdk::ate::TextLinesIteratorSuite,
                               &sdk::SuitePointers::ateTextLinesIterator>
{
public:
    using Reference::Reference;
    bool AtEnd() const;
    void Next();
    ITextLine Current() const;
};

// The text-engine side of a text-frame art (from the AI Text Frame Suite, whose reference the
// wrapper takes over).
class ITextFrame : public detail::Reference<sdk::ate::TextFrameRef, sdk::ate::TextFrameSuite,
                                            &sdk::SuitePointers::ateTextFrame>
{
public:
    using Reference::Reference;
    // The frame's text; with includeOverflow also what does not fit the frame.
    ITextRange GetTextRange(bool includeOverflow = true) const;
    ITextLinesIterator GetTextLinesIterator() const;
};

} // namespace ATE
