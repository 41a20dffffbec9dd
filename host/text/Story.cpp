/*
 * Edits a story's text and features together while keeping the live ranges on it in place. An edit
 * first checks its positions, then changes the text and the attribute runs by the same amount,
 * since there must be one attribute entry more than there are characters. Next it evens out
 * paragraph features, which relies on both being up to date, and last it moves the anchors.
 * Feature changes leave positions alone and so skip the anchors.
 */
#include "host/text/Story.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace host::text {

Story::Story(NormalStyle style)
{
    content_.style = std::move(style);
}

Story::Story(StoryContent content)
    : content_(std::move(content))
{
    // Checked before normalising, which uses text positions to index the attributes.
    if (!content_.consistent()) {
        throw std::invalid_argument("story features do not match its text");
    }
    content_.normaliseParagraphs();
}

// Accepts an empty range at the very end: in a story of 5 units [5, 5) passes, while [3, 6)
// throws.
void Story::check(int from, int to) const
{
    if (from < 0 || to < from || to > size()) {
        throw std::out_of_range("text range [" + std::to_string(from) + ", " + std::to_string(to) +
                                ") outside a story of " + std::to_string(size()) + " units");
    }
}

template<typename F>
void Story::forEachAnchor(F &&f)
{
    // Dropping expired entries first means that lock() below yields an object for each one left.
    std::erase_if(anchors_, [](const auto &weak) { return weak.expired(); });
    for (auto &weak : anchors_) {
        f(*weak.lock());
    }
}

void Story::replaceContent(StoryContent content)
{
    // Thrown before anything is assigned, so a refused value leaves the story and its ranges as
    // they were.
    if (!content.consistent()) {
        throw std::invalid_argument("story features do not match its text");
    }
    content_ = std::move(content);
    content_.normaliseParagraphs();
    const int n = size();
    forEachAnchor([n](RangeAnchor &a) {
        a.start = std::clamp(a.start, 0, n);
        // The new start is the lower bound, so the range cannot turn inside out: [4, 9) becomes
        // [4, 6) in a text of 6 units and [2, 2) in one of 2.
        a.end = std::clamp(a.end, a.start, n);
    });
}

void Story::setStyle(const NormalStyle &style)
{
    content_.style = style;
}

// The callers check pos, and attrs must hold exactly one entry per unit of text, or the attributes
// fall out of step.
void Story::insertAttributed(int pos, std::u16string_view text, const AttributeRuns &attrs)
{
    const int n = static_cast<int>(text.size());
    if (n == 0) {
        return;
    }
    content_.text.insert(static_cast<size_t>(pos), text);
    content_.attributes.insert(static_cast<size_t>(pos), attrs);
    content_.normaliseEdited(pos, pos + n);
    forEachAnchor([pos, n](RangeAnchor &a) {
        // Read before start moves, as it decides whether a start at pos stays. Inserting 3 units
        // at 4 turns [4, 6) into [7, 9), [4, 4) into [4, 7) and [2, 4) into [2, 7).
        const bool wasEmpty = a.start == a.end;
        if (a.start > pos || (a.start == pos && !wasEmpty)) {
            a.start += n;
        }
        if (a.end >= pos) {
            a.end += n;
        }
    });
}

void Story::insertText(int pos, std::u16string_view text)
{
    check(pos, pos);
    // At position 0 this reads entry 0, which exists even in an empty story: it is the end entry.
    const CharAttributes typing = content_.attributes[pos > 0 ? pos - 1 : pos];
    insertAttributed(pos, text, AttributeRuns(text.size(), typing));
}

void Story::insertStyled(int pos, const StoryContent &source, int from, int to)
{
    check(pos, pos);
    if (from < 0 || to < from || to > source.size()) {
        throw std::out_of_range("source range outside its story");
    }
    // Copy first: the source may be this story.
    const std::u16string slice =
        source.text.substr(static_cast<size_t>(from), static_cast<size_t>(to - from));
    // Every position of a run shows the same features: they are made local once per run.
    AttributeRuns attrs;
    source.attributes.forEachRun(
        [&](std::size_t start, std::size_t end, const CharAttributes &local) {
            // Clips the run to the requested slice: for [3, 8), a run over [5, 12) adds 3
            // positions.
            const std::size_t first = std::max(start, static_cast<size_t>(from));
            const std::size_t stop = std::min(end, static_cast<size_t>(to));
            if (first < stop) {
                attrs.append(stop - first, {local.chars.over(source.style.chars),
                                            local.paragraph.over(source.style.paragraphs)});
            }
        });
    insertAttributed(pos, slice, attrs);
}

void Story::remove(int from, int to)
{
    check(from, to);
    const int n = to - from;
    if (n == 0) {
        return;
    }
    // A copy, because the erase below rewrites the runs it is read from.
    const CharAttributes first = content_.attributes[from];
    content_.text.erase(static_cast<size_t>(from), static_cast<size_t>(n));
    content_.attributes.erase(static_cast<size_t>(from), static_cast<size_t>(to));
    if (content_.text.empty()) {
        content_.attributes.update(0, 1, [&](CharAttributes &a) { a = first; });
    }
    // Removing a break joins two paragraphs; the joined one takes the features in force before
    // from.
    content_.normaliseEdited(from, from);
    // Removing [3, 7) leaves 2 alone, sends 5 and 7 to 3, and moves 9 to 5.
    const auto move = [from, to, n](int p) { return p <= from ? p : (p <= to ? from : p - n); };
    forEachAnchor([&](RangeAnchor &a) {
        a.start = move(a.start);
        a.end = move(a.end);
    });
}

template<typename F>
void Story::changeChars(int from, int to, F &&f)
{
    check(from, to);
    // The end entry too when the range reaches the end.
    const int end = to == size() ? to + 1 : to;
    content_.attributes.update(static_cast<size_t>(from), static_cast<size_t>(end),
                               [&](CharAttributes &a) { f(a.chars); });
}

// Changes just the first position of each touched paragraph, then lets normalising copy the result
// over the rest. The starts come in ascending order, as updateRanges requires, and one may be the
// end entry when the last paragraph is empty.
template<typename F>
void Story::changeParagraphs(int from, int to, F &&f)
{
    check(from, to);
    std::vector<std::pair<size_t, size_t>> firsts;
    for (int start : content_.paragraphStarts(from, to)) {
        firsts.emplace_back(start, start + 1);
    }
    content_.attributes.updateRanges(firsts, [&](size_t, CharAttributes &a) { f(a.paragraph); });
    content_.normaliseParagraphs(from, to);
}

void Story::setCharFeatures(int from, int to, const CharFeatures &changes)
{
    changeChars(from, to, [&](CharFeatures &c) { c = c.with(changes); });
}

void Story::clearLocalCharFeatures(int from, int to)
{
    changeChars(from, to, [](CharFeatures &c) { c = {}; });
}

void Story::setParaFeatures(int from, int to, const ParaFeatures &changes)
{
    changeParagraphs(from, to, [&](ParaFeatures &p) { p = p.with(changes); });
}

void Story::clearLocalParaFeatures(int from, int to)
{
    changeParagraphs(from, to, [](ParaFeatures &p) { p = {}; });
}

// The story holds the anchor weakly, so the caller must keep the returned pointer for as long as
// the range should follow edits.
std::shared_ptr<RangeAnchor> Story::track(int start, int end)
{
    check(start, end);
    auto anchor = std::make_shared<RangeAnchor>(RangeAnchor{start, end});
    std::erase_if(anchors_, [](const auto &weak) { return weak.expired(); });
    anchors_.push_back(anchor);
    return anchor;
}

} // namespace host::text
