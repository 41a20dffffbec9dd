/*
 * Lists a colour space's colorants as inks, and picks the process or the spot ones out of such a
 * list.
 */
#include "plugin/core/Inks.h"

#include <algorithm>
#include <iterator>

namespace utils {

std::vector<Ink> getInks(const ai::ColorSpace &colorSpace)
{
    const int components = colorSpace.NumColorComponents();
    const int processComponents = colorSpace.NumProcessComponents();
    std::vector<Ink> inks;
    std::vector<Ink> spots;
    for (int i = 0; i < components; ++i) {
        // Process colorants hold the lowest indexes: with 6 components, 4 of them process, 0 to 3
        // become process inks and 4 and 5 spots.
        if (i < processComponents)
            inks.push_back({colorSpace.NthColorant(i), false});
        else
            spots.push_back({colorSpace.NthColorant(i), true});
    }
    // Stable, so spots whose names compare equal keep their component order.
    std::stable_sort(spots.begin(), spots.end(),
                     [](const Ink &a, const Ink &b) { return a.name.compare(b.name) < 0; });
    inks.insert(inks.end(), spots.begin(), spots.end());
    return inks;
}

std::vector<Ink> filterInks(const std::vector<Ink> &inks, bool spot)
{
    std::vector<Ink> result;
    std::copy_if(inks.begin(), inks.end(), std::back_inserter(result),
                 [spot](const Ink &ink) { return ink.spot == spot; });
    return result;
}

} // namespace utils
