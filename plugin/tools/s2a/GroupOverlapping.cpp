#include "plugin/tools/s2a/GroupOverlapping.h"

#include "plugin/core/Exception.h"
#include "plugin/core/LogFormat.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <string>
#include <vector>

namespace S2A {
namespace {

bool contains(const Element &s, const Element &r)
{
    return s.left <= r.left && r.left <= s.right && s.bottom <= r.bottom && r.bottom <= s.top &&
           s.left <= r.right && r.right <= s.right && s.bottom <= r.top && r.top <= s.top;
}

// Inclusive: rectangles that only touch along an edge or at a corner overlap.
bool overlaps(const Element &s, const Element &r)
{
    return s.right >= r.left && r.right >= s.left && s.top >= r.bottom && r.top >= s.bottom;
}

Element unite(const Element &s, const Element &r)
{
    return {s.united(r), s.name};
}

// Largest area first. Among equal areas the larger extent comes first: a union always sorts
// before the member it grew from, even when both have no area (lines on one coordinate), so the
// member is dropped as contained in the next pass instead of being merged again forever.
bool sortsBefore(const Element &a, const Element &b)
{
    const double areaA = a.area();
    const double areaB = b.area();
    if (areaA != areaB)
        return areaA > areaB;
    return a.width() + a.height() > b.width() + b.height();
}

} // namespace

std::vector<Element> groupOverlapping(const std::vector<Element> &elements)
{
    std::vector<Element> working = elements;
    spdlog::info("S2A: about to group {} elements", working.size());
    if (working.empty())
        return working;

    auto passesLeft = 10 * working.size();
    bool done = false;
    while (!done && passesLeft > 0) {
        spdlog::info("==== new iteration ===");
        std::sort(working.begin(), working.end(), sortsBefore);
        spdlog::info("areas after sorting:");
        for (std::size_t i = 0; i < working.size(); ++i)
            spdlog::info(" - {} {}: {}", i, working[i].name, working[i].area());

        // Each element's name and bounds as the comparisons show them, formatted once a pass
        // rather than once a comparison: the lower vertical value first, as these lines have
        // always shown the bounds.
        std::vector<std::string> described;
        if (spdlog::should_log(spdlog::level::info)) {
            described.reserve(working.size());
            for (const Element &e : working)
                described.push_back(
                    fmt::format("{}: {} {} {} {}", e.name, e.left, e.bottom, e.right, e.top));
        }

        std::vector<Element> next;
        next.reserve(working.size());
        done = true;
        spdlog::info("running through the list:");
        for (std::size_t c = 0; c < working.size(); ++c) {
            const Element &r = working[c];
            if (!described.empty())
                spdlog::info("element {} {}", c, described[c]);
            bool matched = false;
            for (std::size_t d = 0; d < c && !matched; ++d) {
                const Element &s = working[d];
                if (!described.empty())
                    spdlog::info(" - is checked against {} {}", d, described[d]);
                if (contains(s, r)) {
                    spdlog::info("element {} is contained inside {}, skipping it", c, d);
                    matched = true;
                } else if (overlaps(s, r)) {
                    spdlog::info("element {} overlaps {}, merging their bounds and adding as a "
                                 "new one",
                                 c, d);
                    next.push_back(unite(s, r));
                    matched = true;
                }
            }
            if (matched) {
                done = false;
            } else {
                spdlog::info("element {} is ok, adding as is", r.name);
                next.push_back(r);
            }
        }
        spdlog::info("iteration done, done = {}, old els = {}, new els = {}", done, working.size(),
                     next.size());
        working = std::move(next);
        --passesLeft;
    }

    if (!done) {
        spdlog::error("Dead loop detected, need to investigate");
        throw Exception(0, "Error processing this project, please contact support");
    }
    return working;
}

} // namespace S2A
