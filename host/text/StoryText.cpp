#include "host/text/StoryText.h"

#include <utility>

namespace host::text {

StoryText::StoryText(std::u16string text)
    : buffer_(std::make_shared<std::u16string>(std::move(text)))
    , size_(buffer_->size())
{}

std::u16string &StoryText::own()
{
    if (!buffer_ || buffer_.use_count() > 1) {
        buffer_ = std::make_shared<std::u16string>(view());
    } else {
        buffer_->resize(size_);
    }
    return *buffer_;
}

void StoryText::append(std::u16string_view text)
{
    if (text.empty()) {
        return;
    }
    // Copies that share the buffer see only their own first units, so the units past this
    // text's end are free for it as long as no copy has put any there.
    if (buffer_ && buffer_->size() == size_) {
        buffer_->append(text);
    } else {
        own().append(text);
    }
    size_ += text.size();
}

void StoryText::insert(std::size_t pos, std::u16string_view text)
{
    if (pos == size_) {
        append(text);
        return;
    }
    own().insert(pos, text);
    size_ += text.size();
}

void StoryText::erase(std::size_t pos, std::size_t count)
{
    if (count == 0) {
        return;
    }
    if (pos == 0 && count == size_) {
        *this = StoryText();
        return;
    }
    own().erase(pos, count);
    size_ = buffer_->size();
}

} // namespace host::text
