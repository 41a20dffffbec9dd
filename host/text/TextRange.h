#pragma once

#include "host/text/Story.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace host::text {

// A live range of a story: it follows the story's edits (see Story) and holds the story alive.
class TextRange
{
public:
    TextRange(std::shared_ptr<Story> story, int start, int end);

    const std::shared_ptr<Story> &story() const { return story_; }
    int start() const { return anchor_->start; }
    int end() const { return anchor_->end; }
    int size() const { return end() - start(); }

    std::u16string contents() const;

    // Removes the range's text; the range is then empty at its start.
    void remove();
    // Inserts after the range's end; the range grows to hold the new text.
    void insertAfter(std::u16string_view text);
    void insertAfter(const TextRange &source);

    void clearLocalCharFeatures();
    void clearLocalParaFeatures();
    void setCharFeatures(const CharFeatures &changes);
    void setParaFeatures(const ParaFeatures &changes);

    // The shown features that every character of the range shares (for an empty range: those
    // of its position).
    CharFeatures commonCharFeatures() const;
    ParaFeatures commonParaFeatures() const;
    // The shown features of each stretch of equal features, in order (nothing for an empty
    // range): what the character inspector reports.
    std::vector<CharFeatures> charRuns() const;
    // The shown features of each paragraph that the range touches, in order.
    std::vector<ParaFeatures> paragraphs() const;

private:
    std::shared_ptr<Story> story_;
    std::shared_ptr<RangeAnchor> anchor_;
};

} // namespace host::text
