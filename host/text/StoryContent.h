#pragma once

#include "host/text/Features.h"
#include "host/text/StoryText.h"

#include <algorithm>
#include <cstddef>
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

// The local features of a sequence of positions, kept as runs of equal features, so a story
// costs its text plus its feature changes, not features per character. Adjacent runs always
// differ. An edit rebuilds only the runs it touches.
class AttributeRuns
{
public:
    AttributeRuns() = default;
    explicit AttributeRuns(std::size_t count, const CharAttributes &value = {});

    std::size_t size() const { return runs_.empty() ? 0 : runs_.back().end; }
    // The features at `pos` (< size()).
    const CharAttributes &operator[](std::size_t pos) const;
    const CharAttributes &back() const { return runs_.back().value; }

    // Adds `count` positions of `value` at the end.
    void append(std::size_t count, const CharAttributes &value);
    // Inserts `count` positions of `value`, or all of `other`, before `pos` (≤ size()).
    void insert(std::size_t pos, std::size_t count, const CharAttributes &value);
    void insert(std::size_t pos, const AttributeRuns &other);
    // Removes the positions [from, to).
    void erase(std::size_t from, std::size_t to);
    // Calls change(features) for the positions [from, to).
    template<typename F>
    void update(std::size_t from, std::size_t to, F &&change)
    {
        updateRanges({{from, to}}, [&](std::size_t, CharAttributes &a) { change(a); });
    }
    // Calls change(k, features) for the positions of each range k; the ranges are ordered and
    // do not overlap. One pass over the runs, however many ranges.
    template<typename F>
    void updateRanges(const std::vector<std::pair<std::size_t, std::size_t>> &ranges, F &&change);
    // Calls f(start, end, features) for each run, in order.
    template<typename F>
    void forEachRun(F &&f) const
    {
        std::size_t start = 0;
        for (const Run &run : runs_) {
            f(start, run.end, run.value);
            start = run.end;
        }
    }

    bool operator==(const AttributeRuns &) const = default;

private:
    struct Run
    {
        std::size_t end; // one past the run's last position
        CharAttributes value;
        bool operator==(const Run &) const = default;
    };
    // Adds a run at the end of `runs`, joined to the last one when equal; `start` is where the
    // runs begin.
    static void push(std::vector<Run> &runs, std::size_t count, const CharAttributes &value,
                     std::size_t start = 0);
    // The index of the run holding `pos` (runs_.size() for size()).
    std::size_t runAt(std::size_t pos) const;
    std::size_t startOf(std::size_t run) const { return run == 0 ? 0 : runs_[run - 1].end; }
    // Replaces runs_[first, last) by `window` (which starts where runs_[first] did), moves the
    // runs after it by `shift` positions and joins equal neighbours at its edges.
    void splice(std::size_t first, std::size_t last, std::vector<Run> window, std::ptrdiff_t shift);
    std::vector<Run> runs_;
};

template<typename F>
void AttributeRuns::updateRanges(const std::vector<std::pair<std::size_t, std::size_t>> &ranges,
                                 F &&change)
{
    std::size_t low = size();
    std::size_t high = 0;
    for (const auto &[from, to] : ranges) {
        if (from < to) {
            low = std::min(low, from);
            high = std::max(high, to);
        }
    }
    if (low >= high) {
        return;
    }
    // Only the runs that the ranges touch are rebuilt.
    const std::size_t first = runAt(low);
    const std::size_t last = runAt(high - 1) + 1;
    std::vector<Run> window;
    std::size_t start = startOf(first);
    const std::size_t windowStart = start;
    std::size_t k = 0;
    for (std::size_t r = first; r < last; ++r) {
        const Run &run = runs_[r];
        std::size_t pos = start;
        while (pos < run.end) {
            while (k < ranges.size() && ranges[k].second <= pos) {
                ++k;
            }
            if (k == ranges.size() || ranges[k].first >= run.end) {
                push(window, run.end - pos, run.value, windowStart);
                pos = run.end;
            } else if (ranges[k].first > pos) {
                push(window, ranges[k].first - pos, run.value, windowStart);
                pos = ranges[k].first;
            } else {
                const std::size_t end = std::min(ranges[k].second, run.end);
                CharAttributes changed = run.value;
                change(k, changed);
                push(window, end - pos, changed, windowStart);
                pos = end;
            }
        }
        start = run.end;
    }
    splice(first, last, std::move(window), 0);
}

// A story's value: its UTF-16 text, the local features of every character and the frame's normal
// style. `attributes` holds one entry per character plus one for the end of the story: the end
// entry carries the features that text typed into an empty story takes, and the features of an
// empty last paragraph. All positions of one paragraph share that paragraph's features (those of
// its first position).
struct StoryContent
{
    StoryText text;
    AttributeRuns attributes{1};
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
    // The same after text was inserted at or removed from `from`, when everything before `from`
    // was in order: the paragraph at `from` keeps the features its positions before `from`
    // show, and nothing before `from` is looked at, so an edit costs the paragraphs it touches
    // from `from` on, not the whole paragraph.
    void normaliseEdited(int from, int to);
    // True when the attribute count matches the text (what a loaded story must hold).
    bool consistent() const { return attributes.size() == text.size() + 1; }
};

} // namespace host::text
