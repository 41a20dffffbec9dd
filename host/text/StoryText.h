#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace host::text {

// A story's UTF-16 text as a value that copies in constant time: copies share one buffer and
// each sees its own first size() units. Text added at the end goes into the shared buffer when
// no copy has added beyond this one's end, so a story that grows at its end (typing, merging)
// and is copied after every edit (each edit's payload) costs the edit, not the story. Other
// changes copy the buffer when it is shared. Not for copies used from several threads at once.
class StoryText
{
public:
    StoryText() = default;
    StoryText(std::u16string text); // implicit, like the string it stands for

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const char16_t *data() const { return buffer_ ? buffer_->data() : u""; }
    const char16_t *begin() const { return data(); }
    const char16_t *end() const { return data() + size_; }
    char16_t operator[](std::size_t pos) const { return data()[pos]; }
    std::u16string_view view() const { return {data(), size_}; }
    operator std::u16string_view() const { return view(); }
    operator std::u16string() const { return std::u16string(view()); }
    std::u16string substr(std::size_t pos, std::size_t count = std::u16string::npos) const
    {
        return std::u16string(view().substr(pos, count));
    }

    void append(std::u16string_view text);
    void push_back(char16_t unit) { append(std::u16string_view(&unit, 1)); }
    void insert(std::size_t pos, std::u16string_view text);
    void erase(std::size_t pos, std::size_t count);

    friend bool operator==(const StoryText &a, const StoryText &b)
    {
        return a.size_ == b.size_ && (a.buffer_ == b.buffer_ || a.view() == b.view());
    }

private:
    // The buffer to change in place: this text's own, made so when it is shared.
    std::u16string &own();

    std::shared_ptr<std::u16string> buffer_;
    std::size_t size_ = 0;
};

} // namespace host::text
