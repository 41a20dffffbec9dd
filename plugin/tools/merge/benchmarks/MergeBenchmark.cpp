// Merging frames laid out in a grid in the stand-in host (the tool's code linked into this
// program): prepare (collect, check, order) plus one rebuild, for growing frame counts. Prints
// the time per run and the time divided by n log2 n plus the text length, which should stay
// roughly flat as n grows.

#include "plugin/tools/merge/MergeTextsImpl.h"

#include "DocumentLiterals.h"
#include "LinkedHost.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

struct Figures
{
    double prepareMs = 0;
    double rebuildMs = 0;
    std::size_t textLength = 0;
};

// A document of `count` selected text frames in a shuffled grid.
json gridDocument(int count, std::mt19937 &random)
{
    const int columns = static_cast<int>(std::sqrt(count));
    std::uniform_real_distribution<double> jitter(-2, 2);
    std::vector<int> ids(count);
    std::iota(ids.begin(), ids.end(), 0);
    std::shuffle(ids.begin(), ids.end(), random);
    json art = json::array();
    for (int id : ids) {
        const double left = (id % columns) * 100 + jitter(random);
        const double top = -(id / columns) * 40.0 + jitter(random);
        const std::string name = "Cell " + std::to_string(id);
        json frame = literals::textArt(name, left, top, 80, 20, name);
        frame["attributes"] = 8; // fully selected
        art.push_back(frame);
    }
    return literals::documentOf(art);
}

Figures mergeGrid(int count, std::mt19937 &random)
{
    LinkedHost host;
    host.open(gridDocument(count, random));
    Figures figures;
    host.asHostMessage([&] {
        MergeTexts::MergeTextsImpl impl;
        const auto start = std::chrono::steady_clock::now();
        impl.prepare();
        const auto prepared = std::chrono::steady_clock::now();
        impl.setParams(" ", "\n", false);
        const auto rebuilt = std::chrono::steady_clock::now();
        figures.prepareMs = std::chrono::duration<double, std::milli>(prepared - start).count();
        figures.rebuildMs = std::chrono::duration<double, std::milli>(rebuilt - prepared).count();
        for (std::size_t i = 0; i < impl.textElements().size(); ++i)
            figures.textLength += ("Cell " + std::to_string(i)).size() + 1;
    });
    return figures;
}

} // namespace

int main()
{
    std::mt19937 random(2026);
    std::printf("%8s %12s %12s %10s %22s\n", "frames", "prepare ms", "rebuild ms", "text",
                "ns per (n log n + len)");
    for (int count : {100, 200, 400, 800}) {
        Figures best = mergeGrid(count, random);
        for (int round = 0; round < 1; ++round) {
            const Figures f = mergeGrid(count, random);
            if (f.prepareMs + f.rebuildMs < best.prepareMs + best.rebuildMs)
                best = f;
        }
        const double scale = count * std::log2(count) + static_cast<double>(best.textLength);
        std::printf("%8d %12.3f %12.3f %10zu %22.2f\n", count, best.prepareMs, best.rebuildMs,
                    best.textLength, (best.prepareMs + best.rebuildMs) * 1e6 / scale);
        std::fflush(stdout);
    }
    return 0;
}
