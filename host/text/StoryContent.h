#pragma once

#include "host/text/Features.h"

#include <string>
#include <utility>
#include <vector>

namespace host::text {

// The story's special characters. A carriage return ends a paragraph. A line feed inside a
// paragraph ends the line only: the text after it starts a new line of the same paragraph, with
// the same paragraph features.
inline constexpr char16_t kParagraphBreak = 13;
inline constexpr char16_t kLineBreak = 10;

// The local features at one position of a story.
struct CharAttributes
{
    CharFeatures chars;
    ParaFeatures paragraph;

    bool operator==(const CharAttributes &) const = default;
};

// A story's value: its UTF-16 text, the local features of every character and the frame's normal
// style. `attributes` holds one entry per character plus one for the end of the story: the end
// entry carries the features that text typed into an empty story takes, and the features of an
// empty last paragraph. All positions of one paragraph share that paragraph's features (those of
// its first position).
struct StoryContent
{
    std::u16string text;
    std::vector<CharAttributes> attributes{CharAttributes{}};
    NormalStyle style;

    bool operator==(const StoryContent &) const = default;

    int size() const { return static_cast<int>(text.size()); }

    // [start, end) of the paragraph holding `pos` (0 ≤ pos ≤ size); end includes its break.
    std::pair<int, int> paragraphAt(int pos) const;
    // The first positions of the paragraphs that [from, to) touches, in order: the paragraph at
    // `from` for an empty range, and the last paragraph when `to` is the end (a story ending with
    // a paragraph break has an empty last paragraph).
    std::vector<int> paragraphStarts(int from, int to) const;
    // The features that position `pos` shows: its local features over the normal style.
    CharFeatures charFeaturesAt(int pos) const;
    ParaFeatures paraFeaturesAt(int pos) const;
    // Gives every position of a paragraph the features of the paragraph's first position: of
    // every paragraph, or of those from the one holding `from` to the one holding `to`.
    void normaliseParagraphs();
    void normaliseParagraphs(int from, int to);
    // True when the attribute count matches the text (what a loaded story must hold).
    bool consistent() const { return attributes.size() == text.size() + 1; }
};

} // namespace host::text
