#include "host/text/StoryContent.h"

#include <algorithm>

namespace host::text {

AttributeRuns::AttributeRuns(std::size_t count, const CharAttributes &value)
{
    append(count, value);
}

const CharAttributes &AttributeRuns::operator[](std::size_t pos) const
{
    const auto run = std::upper_bound(runs_.begin(), runs_.end(), pos,
                                      [](std::size_t p, const Run &r) { return p < r.end; });
    return run->value;
}

void AttributeRuns::push(std::vector<Run> &runs, std::size_t count, const CharAttributes &value)
{
    if (count == 0) {
        return;
    }
    const std::size_t start = runs.empty() ? 0 : runs.back().end;
    if (!runs.empty() && runs.back().value == value) {
        runs.back().end += count;
    } else {
        runs.push_back({start + count, value});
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
    std::vector<Run> result;
    result.reserve(runs_.size() + other.runs_.size() + 1);
    std::size_t start = 0;
    bool inserted = false;
    const auto insertOther = [&] {
        other.forEachRun([&](std::size_t from, std::size_t to, const CharAttributes &value) {
            push(result, to - from, value);
        });
        inserted = true;
    };
    for (const Run &run : runs_) {
        if (!inserted && pos < run.end) {
            push(result, pos - start, run.value);
            insertOther();
            push(result, run.end - pos, run.value);
        } else {
            push(result, run.end - start, run.value);
        }
        start = run.end;
    }
    if (!inserted) {
        insertOther();
    }
    runs_ = std::move(result);
}

void AttributeRuns::erase(std::size_t from, std::size_t to)
{
    std::vector<Run> result;
    result.reserve(runs_.size());
    std::size_t start = 0;
    for (const Run &run : runs_) {
        const std::size_t keptBefore = std::min(run.end, from) - std::min(start, from);
        const std::size_t keptAfter = run.end - std::max(start, std::min(run.end, to));
        push(result, keptBefore + keptAfter, run.value);
        start = run.end;
    }
    runs_ = std::move(result);
}

std::pair<int, int> StoryContent::paragraphAt(int pos) const
{
    int start = pos;
    while (start > 0 && text[start - 1] != kParagraphBreak) {
        --start;
    }
    int end = pos;
    while (end < size() && text[end] != kParagraphBreak) {
        ++end;
    }
    if (end < size()) {
        ++end; // the break belongs to its paragraph
    }
    return {start, end};
}

std::vector<int> StoryContent::paragraphStarts(int from, int to) const
{
    std::vector<int> starts{paragraphAt(from).first};
    const int last = to == size() ? to : std::max(from, to - 1);
    for (int i = from; i < last; ++i) {
        if (text[i] == kParagraphBreak) {
            starts.push_back(i + 1);
        }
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
    for (int start = paragraphAt(from).first; start <= to && start <= last;) {
        int next = start;
        while (next < last && text[next] != kParagraphBreak) {
            ++next;
        }
        next = next < last ? next + 1 : last + 1;
        ranges.emplace_back(start + 1, next);
        features.push_back(attributes[start].paragraph);
        start = next;
    }
    attributes.updateRanges(ranges,
                            [&](std::size_t k, CharAttributes &a) { a.paragraph = features[k]; });
}

} // namespace host::text
