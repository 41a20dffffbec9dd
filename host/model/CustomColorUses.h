#pragma once

// Where a document's custom colours are used, so that renaming or removing a colour visits the
// art that uses it rather than every art object: art whose path style holds the colour, and art
// whose payload names it (payloads hold colours by name). The document keeps it as art joins and
// leaves it and as the styles and payloads of its art change.

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace host::model {

class Art;
class CustomColor;

class CustomColorUses
{
public:
    // `art` as it stands now joins or leaves the index (leave with what it joined with).
    void add(Art &art);
    void remove(Art &art);
    // The live art that uses `color` through its path style (when `styles`) or through a
    // payload naming `name`. Callers check each one's use: the list may hold more.
    std::vector<Art *> users(const CustomColor &color, const std::string &name, bool styles) const;

private:
    template<class Visit>
    static void forEachUse(Art &art, Visit &&visit);

    std::unordered_map<const CustomColor *, std::unordered_set<Art *>> byStyle_;
    std::unordered_map<std::string, std::unordered_set<Art *>> byName_;
};

} // namespace host::model
