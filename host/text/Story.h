#pragma once

#include "host/text/StoryContent.h"

#include <memory>
#include <string_view>
#include <vector>

namespace host::text {

// The two ends of a live range. The story moves them as its text changes.
struct RangeAnchor
{
    int start = 0;
    int end = 0;
};

// A frame's story: its content plus the live ranges handed out on it. Every change goes through
// the edit operations below, which keep the live ranges in place:
// - inserting n units at p moves every position after p by n; an end at p moves too, so a range
//   grows as text is inserted after it; a start at p moves only when its range is not empty;
// - removing [a, b) moves the positions inside it to a and those after it back by b - a.
// Positions out of bounds throw std::out_of_range.
class Story
{
public:
    explicit Story(NormalStyle style);
    explicit Story(StoryContent content);

    const StoryContent &content() const { return content_; }
    const StoryText &text() const { return content_.text; }
    int size() const { return content_.size(); }

    // Replaces the whole value (undo, loading); live ranges are clamped into the new text.
    void replaceContent(StoryContent content);
    void setStyle(const NormalStyle &style);

    // Inserts plain text at `pos`; it takes the features of the character before it (of the
    // position itself at the start of the story).
    void insertText(int pos, std::u16string_view text);
    // Inserts [from, to) of `source` at `pos` with its local character and paragraph features;
    // a paragraph it does not end joins the paragraph it is inserted into, whose first position
    // then decides the paragraph's features. Features that the source takes from its own normal
    // style are made local, so the text looks as it did.
    void insertStyled(int pos, const StoryContent &source, int from, int to);
    // Removes [from, to). When that empties the story, the end keeps the removed text's first
    // features, so text typed in its place looks the same.
    void remove(int from, int to);
    // Character features apply to [from, to) and, when `to` is the end, to the end position.
    void setCharFeatures(int from, int to, const CharFeatures &changes);
    void clearLocalCharFeatures(int from, int to);
    // Paragraph features apply to every paragraph that [from, to) touches (the paragraph at
    // `from` for an empty range).
    void setParaFeatures(int from, int to, const ParaFeatures &changes);
    void clearLocalParaFeatures(int from, int to);

    // A live range over [start, end).
    std::shared_ptr<RangeAnchor> track(int start, int end);

private:
    void check(int from, int to) const;
    template<typename F>
    void forEachAnchor(F &&f);
    void insertAttributed(int pos, std::u16string_view text, const AttributeRuns &attrs);
    template<typename F>
    void changeChars(int from, int to, F &&f);
    template<typename F>
    void changeParagraphs(int from, int to, F &&f);

    StoryContent content_;
    std::vector<std::weak_ptr<RangeAnchor>> anchors_;
};

} // namespace host::text
