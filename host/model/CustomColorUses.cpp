#include "host/model/CustomColorUses.h"

#include "host/model/Art.h"

namespace host::model {

template<class Visit>
void CustomColorUses::forEachUse(Art &art, Visit &&visit)
{
    for (const Color *c : {&art.style().fill, &art.style().stroke})
        if (c->custom)
            visit(c->custom.get(), nullptr);
    if (art.payload()) {
        std::vector<std::string> names;
        art.payload()->addCustomColorsUsed(names);
        for (const std::string &name : names)
            visit(nullptr, &name);
    }
}

void CustomColorUses::add(Art &art)
{
    forEachUse(art, [&](const CustomColor *color, const std::string *name) {
        if (color)
            byStyle_[color].insert(&art);
        else
            byName_[*name].insert(&art);
    });
}

void CustomColorUses::remove(Art &art)
{
    const auto take = [&art](auto &map, const auto &key) {
        auto found = map.find(key);
        if (found == map.end())
            return;
        found->second.erase(&art);
        if (found->second.empty())
            map.erase(found);
    };
    forEachUse(art, [&](const CustomColor *color, const std::string *name) {
        if (color)
            take(byStyle_, color);
        else
            take(byName_, *name);
    });
}

std::vector<Art *> CustomColorUses::users(const CustomColor &color, const std::string &name,
                                          bool styles) const
{
    std::unordered_set<Art *> found;
    if (styles)
        if (auto it = byStyle_.find(&color); it != byStyle_.end())
            found.insert(it->second.begin(), it->second.end());
    if (auto it = byName_.find(name); it != byName_.end())
        found.insert(it->second.begin(), it->second.end());
    std::vector<Art *> live;
    for (Art *art : found)
        if (Art::isLive(art))
            live.push_back(art);
    return live;
}

} // namespace host::model
