/*
 * Converts between UTF-8 and UTF-16 one code point at a time: a decoding step yields the number
 * and an append helper writes it in the other form. Both directions replace malformed input with
 * U+FFFD and carry on, so they report no errors. Callers that must refuse bad UTF-16 test it with
 * isWellFormedUtf16() first.
 */
#include "sdk/Utf.h"

namespace sdk {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

void appendUtf16(std::u16string &out, char32_t cp)
{
    if (cp < 0x10000) {
        out.push_back(static_cast<char16_t>(cp));
    } else {
        // Splits the 20 bits left after the subtraction: U+1F600 gives 0xF600, whose upper ten
        // bits make 0xD83D and lower ten 0xDE00.
        cp -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    }
}

void appendUtf8(std::string &out, char32_t cp)
{
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        // Three bytes carry 4, 6 and 6 bits: U+20AC becomes E2 82 AC.
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// Decodes one UTF-8 sequence at `i`, advancing `i`; rejects overlong forms, surrogates and
// values above U+10FFFF.
char32_t decodeUtf8(std::string_view s, size_t &i)
{
    // Needs i < s.size(). The lead byte is consumed even when it is invalid, so the caller's loop
    // always advances.
    const auto lead = static_cast<unsigned char>(s[i++]);
    if (lead < 0x80) {
        return lead;
    }
    int extra = 0;
    char32_t cp = 0;
    // Smallest value that needs this length. C0 AF decodes to 0x2F, below 0x80, and is rejected as
    // overlong.
    char32_t min = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        cp = lead & 0x1F;
        min = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        cp = lead & 0x0F;
        min = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        cp = lead & 0x07;
        min = 0x10000;
    } else {
        return kReplacement;
    }
    for (int k = 0; k < extra; ++k) {
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            // i stays on the byte that broke the sequence, so it is decoded by itself next: E2 41
            // gives U+FFFD and then 'A'.
            return kReplacement;
        }
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        return kReplacement;
    }
    return cp;
}

} // namespace

std::u16string utf8ToUtf16(std::string_view utf8)
{
    std::u16string out;
    // Enough in all cases, since no sequence yields more units than it has bytes; four bytes make
    // two.
    out.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        appendUtf16(out, decodeUtf8(utf8, i));
    }
    return out;
}

std::string utf16ToUtf8(std::u16string_view utf16)
{
    std::string out;
    out.reserve(utf16.size());
    for (size_t i = 0; i < utf16.size(); ++i) {
        const char16_t u = utf16[i];
        char32_t cp = u;
        if (isHighSurrogate(u)) {
            if (i + 1 < utf16.size() && isLowSurrogate(utf16[i + 1])) {
                // Reverses the split: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
                cp = 0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(utf16[i + 1]) - 0xDC00);
                ++i;
            } else {
                cp = kReplacement;
            }
        } else if (isLowSurrogate(u)) {
            cp = kReplacement;
        }
        appendUtf8(out, cp);
    }
    return out;
}

bool isWellFormedUtf16(std::u16string_view utf16)
{
    for (size_t i = 0; i < utf16.size(); ++i) {
        if (isHighSurrogate(utf16[i])) {
            if (i + 1 >= utf16.size() || !isLowSurrogate(utf16[i + 1])) {
                return false;
            }
            // Steps over the low half, which would otherwise look unpaired on the next round.
            ++i;
        } else if (isLowSurrogate(utf16[i])) {
            return false;
        }
    }
    return true;
}

} // namespace sdk
