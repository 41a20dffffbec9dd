/*
 * Stores features as runs with absolute end positions and finds paragraphs by searching the text
 * for breaks. Edits to the runs share one path: they build a window of replacement runs with push,
 * then splice puts it in place, shifts the ends after it and merges equal neighbours. The
 * paragraph functions collect ranges and the features each should have, then apply them in a
 * single pass over the runs. They read text and attributes side by side, so both must already
 * reflect an edit when they are called.
 */
#include "host/text/StoryContent.h"

#include <algorithm>

namespace host::text {

AttributeRuns::AttributeRuns(std::size_t count, const CharAttributes &value)
{
    append(count, value);
}

// At size() or beyond there is no run to read, so pos must be smaller.
const CharAttributes &AttributeRuns::operator[](std::size_t pos) const
{
    return runs_[runAt(pos)].value;
}

std::size_t AttributeRuns::runAt(std::size_t pos) const
{
    // Finds the first run whose end lies beyond pos. With ends 3 and 8, position 2 gives run 0,
    // position 3 gives run 1, and position 8 gives 2, the run count.
    const auto run = std::upper_bound(runs_.begin(), runs_.end(), pos,
                                      [](std::size_t p, const Run &r) { return p < r.end; });
    return static_cast<std::size_t>(run - runs_.begin());
}

void AttributeRuns::push(std::vector<Run> &runs, std::size_t count, const CharAttributes &value,
                         std::size_t start)
{
    // Skipping empty pieces lets callers push cut-off remainders unchecked and keeps the ends
    // strictly increasing.
    if (count == 0) {
        return;
    }
    if (!runs.empty()) {
        // The start argument counts only for the first run; later ones continue from the previous
        // end. From start 4, pushing 2 and then 3 positions of differing values gives ends 6 and
        // 9.
        start = runs.back().end;
    }
    if (!runs.empty() && runs.back().value == value) {
        runs.back().end += count;
    } else {
        runs.push_back({start + count, value});
    }
}

void AttributeRuns::splice(std::size_t first, std::size_t last, std::vector<Run> window,
                           std::ptrdiff_t shift)
{
    const std::size_t count = window.size();
    // With equal counts the runs are overwritten where they are, and the rest of the vector need
    // not move.
    if (count == last - first) {
        std::move(window.begin(), window.end(), runs_.begin() + static_cast<std::ptrdiff_t>(first));
    } else {
        runs_.erase(runs_.begin() + static_cast<std::ptrdiff_t>(first),
                    runs_.begin() + static_cast<std::ptrdiff_t>(last));
        runs_.insert(runs_.begin() + static_cast<std::ptrdiff_t>(first),
                     std::make_move_iterator(window.begin()),
                     std::make_move_iterator(window.end()));
    }
    // Ends are absolute, so a change in length moves each later one. This must precede the joins,
    // which copy a right-hand neighbour's end. The signed arithmetic allows a negative shift.
    if (shift != 0) {
        for (std::size_t r = first + count; r < runs_.size(); ++r) {
            runs_[r].end =
                static_cast<std::size_t>(static_cast<std::ptrdiff_t>(runs_[r].end) + shift);
        }
    }
    // Join equal neighbours at the window's two edges (the later edge first, so the earlier
    // index stays valid).
    const auto join = [this](std::size_t left) {
        if (left + 1 < runs_.size() && runs_[left].value == runs_[left + 1].value) {
            runs_[left].end = runs_[left + 1].end;
            runs_.erase(runs_.begin() + static_cast<std::ptrdiff_t>(left + 1));
        }
    };
    // Compares the window's last run with the one after it. For an empty window this is instead
    // the pair of runs on either side of the removed piece, which is why the second join below
    // needs count > 0.
    if (first + count > 0) {
        join(first + count - 1);
    }
    if (first > 0 && count > 0) {
        join(first - 1);
    }
}

void AttributeRuns::append(std::size_t count, const CharAttributes &value)
{
    push(runs_, count, value);
}

void AttributeRuns::insert(std::size_t pos, std::size_t count, const CharAttributes &value)
{
    insert(pos, AttributeRuns(count, value));
}

void AttributeRuns::insert(std::size_t pos, const AttributeRuns &other)
{
    if (other.runs_.empty()) {
        return;
    }
    // The run holding `pos` is cut in two around the inserted runs.
    const std::size_t run = runAt(pos);
    // For pos equal to size() no run is cut: the window holds just the inserted runs, and splice
    // adds them at the end.
    const std::size_t start = run < runs_.size() ? startOf(run) : size();
    std::vector<Run> window;
    if (run < runs_.size()) {
        // Inserting 3 positions of B at 4 into a run of A over [0, 10) builds a window with ends
        // 4, 7 and 13. If B equals A, push merges them into a single run ending at 13.
        push(window, pos - start, runs_[run].value, start);
    }
    other.forEachRun([&](std::size_t from, std::size_t to, const CharAttributes &value) {
        push(window, to - from, value, start);
    });
    if (run < runs_.size()) {
        push(window, runs_[run].end - pos, runs_[run].value, start);
    }
    splice(run, std::min(run + 1, runs_.size()), std::move(window),
           static_cast<std::ptrdiff_t>(other.size()));
}

void AttributeRuns::erase(std::size_t from, std::size_t to)
{
    if (from >= to) {
        return;
    }
    const std::size_t first = runAt(from);
    // Looks up the last removed position, not to itself, which may lie in the next run or be
    // size().
    const std::size_t last = runAt(to - 1);
    const std::size_t start = startOf(first);
    std::vector<Run> window;
    // Keeps what is left of the two outer runs. Erasing [4, 7) from a single run over [0, 10)
    // pushes 4 and then 3 equal positions, giving one run that ends at 7.
    push(window, from - start, runs_[first].value, start);
    push(window, runs_[last].end - to, runs_[last].value, start);
    splice(first, last + 1, std::move(window), -static_cast<std::ptrdiff_t>(to - from));
}

// In a text of two letters, a break and two letters, positions 0 to 2 give [0, 3) and positions 3
// to 5 give [3, 5).
std::pair<int, int> StoryContent::paragraphAt(int pos) const
{
    const std::size_t before = text.findBefore(kParagraphBreak, static_cast<std::size_t>(pos));
    const int start = before == StoryText::npos ? 0 : static_cast<int>(before) + 1;
    const std::size_t found = text.find(kParagraphBreak, static_cast<std::size_t>(pos));
    // The break belongs to its paragraph.
    const int end = found == StoryText::npos ? size() : static_cast<int>(found) + 1;
    return {start, end};
}

std::vector<int> StoryContent::paragraphStarts(int from, int to) const
{
    std::vector<int> starts{paragraphAt(from).first};
    // A break counts if the paragraph after it starts inside the range, or at the end of the story
    // when the range reaches it. With breaks at 2 and 5 in 6 units, [0, 3) gives {0}, [0, 4) gives
    // {0, 3} and [0, 6) gives {0, 3, 6}.
    const int last = to == size() ? to : std::max(from, to - 1);
    for (std::size_t i = text.find(kParagraphBreak, static_cast<std::size_t>(from));
         i != StoryText::npos && i < static_cast<std::size_t>(last);
         i = text.find(kParagraphBreak, i + 1)) {
        starts.push_back(static_cast<int>(i) + 1);
    }
    return starts;
}

CharFeatures StoryContent::charFeaturesAt(int pos) const
{
    return attributes[pos].chars.over(style.chars);
}

ParaFeatures StoryContent::paraFeaturesAt(int pos) const
{
    return attributes[pos].paragraph.over(style.paragraphs);
}

void StoryContent::normaliseParagraphs()
{
    normaliseParagraphs(0, size());
}

void StoryContent::normaliseParagraphs(int from, int to)
{
    // Each paragraph from the one holding `from` to the one holding `to` takes the features of
    // its first position; the last paragraph reaches the end entry.
    std::vector<std::pair<std::size_t, std::size_t>> ranges;
    std::vector<ParaFeatures> features;
    const int last = size();
    // For the last paragraph next becomes last + 1, which takes in the end entry and also stops
    // the loop.
    for (int start = paragraphAt(from).first; start <= to && start <= last;) {
        const std::size_t found = text.find(kParagraphBreak, static_cast<std::size_t>(start));
        const int next = found == StoryText::npos ? last + 1 : static_cast<int>(found) + 1;
        // Leaves out the first position, as it is the source. With 5 units and a break at 2, the
        // ranges are [1, 3) and [4, 6). A paragraph of one position gives an empty range, which
        // updateRanges passes over, so features stays matched by index.
        ranges.emplace_back(start + 1, next);
        features.push_back(attributes[start].paragraph);
        start = next;
    }
    attributes.updateRanges(ranges,
                            [&](std::size_t k, CharAttributes &a) { a.paragraph = features[k]; });
}

void StoryContent::normaliseEdited(int from, int to)
{
    const int last = size();
    // One past the paragraph holding `pos`: past its break, or past the end entry for the last.
    const auto endOf = [&](int pos) {
        const std::size_t found = text.find(kParagraphBreak, static_cast<std::size_t>(pos));
        return found == StoryText::npos ? last + 1 : static_cast<int>(found) + 1;
    };
    std::vector<std::pair<std::size_t, std::size_t>> ranges;
    std::vector<ParaFeatures> features;
    // The paragraph at `from`: the features of the positions before it, or its own first.
    int next = endOf(from);
    // Where the paragraph began before the edit, the position just before from speaks for it, and
    // from itself must be overwritten too. Otherwise from is the paragraph's first position and
    // keeps its own features.
    if (from > 0 && text[from - 1] != kParagraphBreak) {
        ranges.emplace_back(from, next);
        features.push_back(attributes[from - 1].paragraph);
    } else {
        ranges.emplace_back(from + 1, next);
        features.push_back(attributes[from].paragraph);
    }
    // Handles the paragraphs that start within the edit or right at its end. Inserting a letter, a
    // break and a letter at 2 into 4 letters gives from 2 and to 5: [2, 4) takes the features at
    // 1, then [5, 8) takes those at 4.
    while (next <= to && next <= last) {
        const int start = next;
        next = endOf(start);
        ranges.emplace_back(start + 1, next);
        features.push_back(attributes[start].paragraph);
    }
    attributes.updateRanges(ranges,
                            [&](std::size_t k, CharAttributes &a) { a.paragraph = features[k]; });
}

} // namespace host::text
