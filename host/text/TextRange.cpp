/*
 * Reads and edits a stretch of a story through an anchor that the story tracks. Start and end are
 * read from that anchor on each call, so they are right again after an edit made elsewhere. Edits
 * are passed on to the story, while the feature queries walk its content by position or by
 * paragraph.
 */
#include "host/text/TextRange.h"

#include <stdexcept>

namespace host::text {

TextRange::TextRange(std::shared_ptr<Story> story, int start, int end)
    : story_(std::move(story))
{
    if (!story_) {
        throw std::invalid_argument("a text range needs a story");
    }
    anchor_ = story_->track(start, end);
}

std::u16string TextRange::contents() const
{
    return story_->text().substr(static_cast<size_t>(start()), static_cast<size_t>(size()));
}

void TextRange::remove()
{
    story_->remove(start(), end());
}

void TextRange::insertAfter(std::u16string_view text)
{
    story_->insertText(end(), text);
}

void TextRange::insertAfter(const TextRange &source)
{
    story_->insertStyled(end(), source.story_->content(), source.start(), source.end());
}

void TextRange::clearLocalCharFeatures()
{
    story_->clearLocalCharFeatures(start(), end());
}
void TextRange::clearLocalParaFeatures()
{
    story_->clearLocalParaFeatures(start(), end());
}
void TextRange::setCharFeatures(const CharFeatures &changes)
{
    story_->setCharFeatures(start(), end(), changes);
}
void TextRange::setParaFeatures(const ParaFeatures &changes)
{
    story_->setParaFeatures(start(), end(), changes);
}

CharFeatures TextRange::commonCharFeatures() const
{
    const auto &content = story_->content();
    CharFeatures common = content.charFeaturesAt(start());
    for (int i = start() + 1; i < end(); ++i) {
        common = common.commonWith(content.charFeaturesAt(i));
    }
    return common;
}

ParaFeatures TextRange::commonParaFeatures() const
{
    const auto paras = paragraphs();
    // Needs at least one paragraph, so paragraphStarts has to give one even for an empty range.
    ParaFeatures common = paras.front();
    for (const auto &p : paras) {
        common = common.commonWith(p);
    }
    return common;
}

std::vector<CharFeatures> TextRange::charRuns() const
{
    const auto &content = story_->content();
    std::vector<CharFeatures> runs;
    for (int i = start(); i < end(); ++i) {
        auto features = content.charFeaturesAt(i);
        // A stretch is compared with the one just before it, so features that come back later are
        // listed again: sizes 10, 10, 12, 10 give three entries, 10, 12 and 10.
        if (runs.empty() || runs.back() != features) {
            runs.push_back(std::move(features));
        }
    }
    return runs;
}

std::vector<ParaFeatures> TextRange::paragraphs() const
{
    const auto &content = story_->content();
    std::vector<ParaFeatures> result;
    for (int first : content.paragraphStarts(start(), end())) {
        result.push_back(content.paraFeaturesAt(first));
    }
    return result;
}

} // namespace host::text
