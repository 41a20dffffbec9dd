// Host text: a string of UTF-16 code units.
//
// The platform encoding of this build is UTF-8, so text built from narrow platform text and
// text built with FromUTF8 are the same; bytes that are not valid UTF-8 become U+FFFD.
// Converting back to UTF-8 fails with ai::Error(kBadStringError) on an unpaired surrogate.
#pragma once

#include <compare>
#include <cstddef>
#include <string>
#include <string_view>

namespace ai {

enum Encoding : int {
    kPlatformEncoding = 0,
    kUtf8Encoding = 1,
};

class UnicodeString
{
public:
    using size_type = std::size_t;
    using UTF16Char = char16_t;
    static constexpr size_type npos = std::u16string::npos;

    UnicodeString() = default;
    explicit UnicodeString(const char *text, Encoding encoding = kPlatformEncoding);
    explicit UnicodeString(const std::string &text, Encoding encoding = kPlatformEncoding);
    explicit UnicodeString(std::u16string text)
        : units_(std::move(text))
    {}
    // count code units, or up to the terminating zero when count is npos
    UnicodeString(const UTF16Char *units, size_type count);

    static UnicodeString FromUTF8(std::string_view utf8);

    // Narrow text in an encoding (throws ai::Error when it cannot be converted).
    std::string getInStdString(Encoding encoding) const;
    std::string toUtf8() const;
    // The UTF-16 code units; c_str() is zero-terminated.
    const std::u16string &as_ASUnicode() const { return units_; }

    size_type length() const { return units_.size(); }
    size_type size() const { return units_.size(); }
    bool empty() const { return units_.empty(); }
    UTF16Char operator[](size_type index) const { return units_[index]; }
    UTF16Char at(size_type index) const { return units_.at(index); }

    // Code-unit order, letter case significant: <0, 0, >0.
    int compare(const UnicodeString &other) const;
    // The same ignoring letter case.
    int caseCompare(const UnicodeString &other) const;
    bool operator==(const UnicodeString &other) const = default;
    std::strong_ordering operator<=>(const UnicodeString &other) const;

    size_type find(const UnicodeString &what, size_type from = 0) const;
    size_type find(UTF16Char what, size_type from = 0) const;
    size_type rfind(const UnicodeString &what, size_type from = npos) const;
    size_type find_first_of(const UnicodeString &set, size_type from = 0) const;
    size_type find_first_not_of(const UnicodeString &set, size_type from = 0) const;
    size_type find_last_not_of(const UnicodeString &set, size_type from = npos) const;
    bool startsWith(const UnicodeString &prefix) const;
    bool endsWith(const UnicodeString &suffix) const;

    UnicodeString substr(size_type from, size_type count = npos) const;
    UnicodeString &append(const UnicodeString &text);
    UnicodeString &append(size_type count, UTF16Char unit);
    UnicodeString &operator+=(const UnicodeString &text) { return append(text); }
    UnicodeString &operator+=(UTF16Char unit) { return append(1, unit); }
    UnicodeString &insert(size_type at, const UnicodeString &text);
    UnicodeString &erase(size_type from = 0, size_type count = npos);
    UnicodeString &replace(size_type from, size_type count, const UnicodeString &text);
    void clear() { units_.clear(); }

    // Copies with letters mapped to lower or upper case (Latin, Greek and Cyrillic letters).
    UnicodeString toLower() const;
    UnicodeString toUpper() const;

private:
    std::u16string units_;
};

UnicodeString operator+(UnicodeString left, const UnicodeString &right);

} // namespace ai
