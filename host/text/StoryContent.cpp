#include "host/text/StoryContent.h"

#include <algorithm>

namespace host::text {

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
    ParaFeatures current;
    for (int i = paragraphAt(from).first; i <= size(); ++i) {
        if (i == 0 || text[i - 1] == kParagraphBreak) {
            if (i > to) {
                break;
            }
            current = attributes[i].paragraph;
        } else {
            attributes[i].paragraph = current;
        }
    }
}

} // namespace host::text
