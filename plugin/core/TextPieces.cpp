/*
 * Cuts host texts into pieces at a delimiter and strips given characters from their ends,
 * returning new texts and leaving the arguments unchanged.
 */
#include "plugin/core/TextPieces.h"

namespace utils {

std::vector<ai::UnicodeString> split(const ai::UnicodeString &text,
                                     const ai::UnicodeString &delimiter)
{
    std::vector<ai::UnicodeString> pieces;
    if (text.empty())
        return pieces;
    if (delimiter.empty()) // nothing to split at; searching for it would never move on
        return {text};
    ai::UnicodeString::size_type position = 0;
    for (auto found = text.find(delimiter, position); found != ai::UnicodeString::npos;
         found = text.find(delimiter, position)) {
        // Splitting "a,,b," at "," gives "a", "" and "b"; the position then equals the length 5,
        // so no empty last piece follows.
        pieces.push_back(text.substr(position, found - position));
        position = found + delimiter.length();
    }
    if (position < text.length())
        pieces.push_back(text.substr(position));
    return pieces;
}

ai::UnicodeString trim(const ai::UnicodeString &text, const ai::UnicodeString &characters)
{
    const auto first = text.find_first_not_of(characters);
    if (first == ai::UnicodeString::npos)
        return {};
    const auto last = text.find_last_not_of(characters);
    // For "  ab " and a blank, first is 2 and last is 3, so two characters are taken.
    return text.substr(first, last - first + 1);
}

} // namespace utils
