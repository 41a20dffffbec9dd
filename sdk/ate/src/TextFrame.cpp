/*
 * Leads from a text frame to its lines, from a line to its glyph runs, and from a run to its
 * features and text range. Accessors that return a wrapper let the suite fill a raw reference that
 * starts as null, then build a wrapper that takes it over. A failed call leaves as an exception
 * before any wrapper is built. Both iterators expect the same loop: AtEnd, then Current, then
 * Next.
 */
#include "ate/TextFrame.h"

namespace ATE {

ICharFeatures IGlyphRun::GetCharFeatures() const
{
    sdk::ate::CharFeaturesRef features = nullptr;
    invoke(&sdk::ate::GlyphRunSuite::getCharFeatures, &features);
    return ICharFeatures(features);
}

ITextRange IGlyphRun::GetTextRange() const
{
    sdk::ate::TextRangeRef range = nullptr;
    invoke(&sdk::ate::GlyphRunSuite::getTextRange, &range);
    return ITextRange(range);
}

bool IGlyphRunsIterator::AtEnd() const
{
    // Starts as true so that a loop ends, not runs on, if the flag is left unwritten.
    bool atEnd = true;
    invoke(&sdk::ate::GlyphRunsIteratorSuite::atEnd, &atEnd);
    return atEnd;
}

void IGlyphRunsIterator::Next()
{
    invoke(&sdk::ate::GlyphRunsIteratorSuite::next);
}

IGlyphRun IGlyphRunsIterator::Current() const
{
    sdk::ate::GlyphRunRef run = nullptr;
    // Does not move the iterator; only Next asks the host to advance.
    invoke(&sdk::ate::GlyphRunsIteratorSuite::current, &run);
    return IGlyphRun(run);
}

ITextRange ITextLine::GetTextRange() const
{
    sdk::ate::TextRangeRef range = nullptr;
    invoke(&sdk::ate::TextLineSuite::getTextRange, &range);
    return ITextRange(range);
}

IGlyphRunsIterator ITextLine::GetGlyphRunsIterator() const
{
    sdk::ate::GlyphRunsIteratorRef runs = nullptr;
    invoke(&sdk::ate::TextLineSuite::getGlyphRunsIterator, &runs);
    return IGlyphRunsIterator(runs);
}

bool ITextLinesIterator::AtEnd() const
{
    bool atEnd = true;
    invoke(&sdk::ate::TextLinesIteratorSuite::atEnd, &atEnd);
    return atEnd;
}

void ITextLinesIterator::Next()
{
    invoke(&sdk::ate::TextLinesIteratorSuite::next);
}

ITextLine ITextLinesIterator::Current() const
{
    sdk::ate::TextLineRef line = nullptr;
    invoke(&sdk::ate::TextLinesIteratorSuite::current, &line);
    return ITextLine(line);
}

ITextRange ITextFrame::GetTextRange(bool includeOverflow) const
{
    sdk::ate::TextRangeRef range = nullptr;
    // Inputs precede the out-parameter, and invoke puts the frame's own reference in front of
    // both.
    invoke(&sdk::ate::TextFrameSuite::getTextRange, includeOverflow, &range);
    return ITextRange(range);
}

ITextLinesIterator ITextFrame::GetTextLinesIterator() const
{
    sdk::ate::TextLinesIteratorRef lines = nullptr;
    invoke(&sdk::ate::TextFrameSuite::getTextLinesIterator, &lines);
    return ITextLinesIterator(lines);
}

} // namespace ATE
