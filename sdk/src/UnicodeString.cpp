/*
 * Implements a string class over UTF-16 code units, kept in units_. Positions and lengths count
 * units, so a character outside the Basic Multilingual Plane takes two. Text comes in as UTF-8 or
 * UTF-16 and goes out through a strict encoder that can throw. Searches follow the rules of
 * std::u16string, while the slicing and editing methods first adjust positions beyond the end,
 * where the standard string would throw.
 */
#include "ai/UnicodeString.h"

#include "ai/Error.h"
#include "sdk/Utf.h"

#include <algorithm>

namespace ai {
namespace {

// Host text with an unpaired surrogate has no UTF-8 form: refused with the host's code.
std::string encodeUtf8(const std::u16string &in)
{
    // Checked beforehand because utf16ToUtf8() would quietly put U+FFFD in place of a lone
    // surrogate.
    if (!sdk::isWellFormedUtf16(in))
        throw Error(sdk::kBadStringError);
    return sdk::utf16ToUtf8(in);
}

// Case pairs of the Latin, Greek and Cyrillic letters in the Basic Multilingual Plane.
char16_t lowerUnit(char16_t c)
{
    if (c >= u'A' && c <= u'Z')
        return c + 32;
    if (c < 0x80)
        return c;
    // These blocks keep upper and lower case 32 apart: 0x410 becomes 0x430. 0xD7 is the
    // multiplication sign and 0x3A2 is unassigned, so both are left out.
    if ((c >= 0xC0 && c <= 0xDE && c != 0xD7) || (c >= 0x391 && c <= 0x3AB && c != 0x3A2) ||
        (c >= 0x410 && c <= 0x42F))
        return c + 32;
    if (c >= 0x400 && c <= 0x40F)
        return c + 80;
    // Here the cases alternate, with the capital on the even value: 0x100 becomes 0x101. In the
    // two ranges of the next test the capital is on the odd value, as in 0x139 to 0x13A.
    if (((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177) || (c >= 0x460 && c <= 0x4BF) ||
         (c >= 0x4D0 && c <= 0x52F)) &&
        c % 2 == 0)
        return c + 1;
    if (((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) && c % 2 == 1)
        return c + 1;
    if (c == 0x178)
        return 0xFF;
    return c;
}

// Works with the same blocks in the other direction, for example 0x451 - 80 = 0x401. Units outside
// them, surrogates included, come back unchanged.
char16_t upperUnit(char16_t c)
{
    if (c >= u'a' && c <= u'z')
        return c - 32;
    if (c < 0x80)
        return c;
    // 0xF7 is the division sign. 0x3C2, the final sigma, has no capital 32 places below and stays
    // as it is.
    if ((c >= 0xE0 && c <= 0xFE && c != 0xF7) || (c >= 0x3B1 && c <= 0x3CB && c != 0x3C2) ||
        (c >= 0x430 && c <= 0x44F))
        return c - 32;
    if (c >= 0x450 && c <= 0x45F)
        return c - 80;
    // This capital lies outside the block of its small letter, so the pair needs its own case.
    if (c == 0xFF)
        return 0x178;
    if (((c >= 0x101 && c <= 0x138) || (c >= 0x14B && c <= 0x178) || (c >= 0x461 && c <= 0x4C0) ||
         (c >= 0x4D1 && c <= 0x530)) &&
        c % 2 == 1)
        return c - 1;
    if (((c >= 0x13A && c <= 0x149) || (c >= 0x17A && c <= 0x17F)) && c % 2 == 0)
        return c - 1;
    return c;
}

} // namespace

// Null gives an empty string. Malformed UTF-8 is not refused: the decoder puts U+FFFD in its
// place.
UnicodeString::UnicodeString(const char *text, Encoding)
    : units_(sdk::utf8ToUtf16(text ? std::string_view(text) : std::string_view()))
{}

UnicodeString::UnicodeString(const std::string &text, Encoding)
    : units_(sdk::utf8ToUtf16(text))
{}

UnicodeString::UnicodeString(const UTF16Char *units, size_type count)
{
    if (!units)
        return;
    // npos means that the text ends at a zero unit; any other count is taken literally, zero units
    // included.
    if (count == npos)
        units_.assign(units);
    else
        units_.assign(units, count);
}

// Takes the length from the view, so embedded zero bytes are kept, unlike in the const char *
// constructor.
UnicodeString UnicodeString::FromUTF8(std::string_view utf8)
{
    return UnicodeString(sdk::utf8ToUtf16(utf8));
}

std::string UnicodeString::getInStdString(Encoding) const
{
    return encodeUtf8(units_);
}

std::string UnicodeString::toUtf8() const
{
    return encodeUtf8(units_);
}

// Reduces the result to -1, 0 or 1. The order is by unit value, so a surrogate pair sorts before
// U+E000 although its character has the higher number.
int UnicodeString::compare(const UnicodeString &other) const
{
    const int c = units_.compare(other.units_);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// Folds both sides unit by unit, so "ABC" equals "abc", but letters outside the handled blocks
// must match exactly.
int UnicodeString::caseCompare(const UnicodeString &other) const
{
    return toLower().compare(other.toLower());
}

std::strong_ordering UnicodeString::operator<=>(const UnicodeString &other) const
{
    return compare(other) <=> 0;
}

UnicodeString::size_type UnicodeString::find(const UnicodeString &what, size_type from) const
{
    return units_.find(what.units_, from);
}

UnicodeString::size_type UnicodeString::find(UTF16Char what, size_type from) const
{
    return units_.find(what, from);
}

UnicodeString::size_type UnicodeString::rfind(const UnicodeString &what, size_type from) const
{
    return units_.rfind(what.units_, from);
}

UnicodeString::size_type UnicodeString::find_first_of(const UnicodeString &set,
                                                      size_type from) const
{
    return units_.find_first_of(set.units_, from);
}

UnicodeString::size_type UnicodeString::find_first_not_of(const UnicodeString &set,
                                                          size_type from) const
{
    return units_.find_first_not_of(set.units_, from);
}

UnicodeString::size_type UnicodeString::find_last_not_of(const UnicodeString &set,
                                                         size_type from) const
{
    return units_.find_last_not_of(set.units_, from);
}

bool UnicodeString::startsWith(const UnicodeString &prefix) const
{
    return units_.starts_with(prefix.units_);
}

bool UnicodeString::endsWith(const UnicodeString &suffix) const
{
    return units_.ends_with(suffix.units_);
}

UnicodeString UnicodeString::substr(size_type from, size_type count) const
{
    // A start equal to the length is valid and gives an empty string; only a larger one needs this
    // test.
    if (from > units_.size())
        return UnicodeString();
    return UnicodeString(units_.substr(from, count));
}

UnicodeString &UnicodeString::append(const UnicodeString &text)
{
    units_.append(text.units_);
    return *this;
}

UnicodeString &UnicodeString::append(size_type count, UTF16Char unit)
{
    units_.append(count, unit);
    return *this;
}

UnicodeString &UnicodeString::insert(size_type at, const UnicodeString &text)
{
    // A position past the end appends: at 9 in "abc", min(9, 3) inserts at 3.
    units_.insert(std::min(at, units_.size()), text.units_);
    return *this;
}

UnicodeString &UnicodeString::erase(size_type from, size_type count)
{
    if (from < units_.size())
        units_.erase(from, count);
    return *this;
}

UnicodeString &UnicodeString::replace(size_type from, size_type count, const UnicodeString &text)
{
    // A start past the end replaces nothing and appends the text.
    units_.replace(std::min(from, units_.size()), count, text.units_);
    return *this;
}

UnicodeString UnicodeString::toLower() const
{
    std::u16string out = units_;
    // One unit maps to one unit, so the length never changes.
    std::transform(out.begin(), out.end(), out.begin(), lowerUnit);
    return UnicodeString(std::move(out));
}

UnicodeString UnicodeString::toUpper() const
{
    std::u16string out = units_;
    std::transform(out.begin(), out.end(), out.begin(), upperUnit);
    return UnicodeString(std::move(out));
}

// left is taken by value and serves as the buffer for the result, so the caller's string is not
// altered.
UnicodeString operator+(UnicodeString left, const UnicodeString &right)
{
    left.append(right);
    return left;
}

} // namespace ai
