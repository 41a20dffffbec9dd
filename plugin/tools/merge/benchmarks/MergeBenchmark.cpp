// Merging frames laid out in a grid on the fake host: prepare (collect, check, order) plus one
// rebuild, for growing frame counts. Prints the time per run and the time divided by
// n log2 n plus the text length, which should stay roughly flat as n grows.

#include "FakeHost.h"

#include "plugin/tools/merge/MergeTextsImpl.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace {

struct Figures
{
    double prepareMs = 0;
    double rebuildMs = 0;
    std::size_t textLength = 0;
};

Figures mergeGrid(int count, std::mt19937 &random)
{
    FakeHost host;
    const int columns = static_cast<int>(std::sqrt(count));
    std::uniform_real_distribution<double> jitter(-2, 2);
    std::vector<int> ids(count);
    std::iota(ids.begin(), ids.end(), 0);
    std::shuffle(ids.begin(), ids.end(), random);
    for (int id : ids) {
        const double left = (id % columns) * 100 + jitter(random);
        const double top = -(id / columns) * 40.0 + jitter(random);
        host.addText("Cell " + std::to_string(id), {left, top, left + 80, top - 20});
    }
    host.beginCommand();

    Figures figures;
    MergeTexts::MergeTextsImpl impl;
    const auto start = std::chrono::steady_clock::now();
    impl.prepare();
    const auto prepared = std::chrono::steady_clock::now();
    impl.setParams(" ", "\n", false);
    const auto rebuilt = std::chrono::steady_clock::now();
    figures.prepareMs = std::chrono::duration<double, std::milli>(prepared - start).count();
    figures.rebuildMs = std::chrono::duration<double, std::milli>(rebuilt - prepared).count();
    figures.textLength = host.textOf(host.createdTextFrame()).size();
    return figures;
}

} // namespace

int main()
{
    std::mt19937 random(2026);
    std::printf("%8s %12s %12s %10s %22s\n", "frames", "prepare ms", "rebuild ms", "text",
                "ns per (n log n + len)");
    for (int count : {250, 500, 1000, 2000, 4000, 8000}) {
        Figures best = mergeGrid(count, random);
        for (int round = 0; round < 4; ++round) {
            const Figures f = mergeGrid(count, random);
            if (f.prepareMs + f.rebuildMs < best.prepareMs + best.rebuildMs)
                best = f;
        }
        const double scale = count * std::log2(count) + static_cast<double>(best.textLength);
        std::printf("%8d %12.3f %12.3f %10zu %22.2f\n", count, best.prepareMs, best.rebuildMs,
                    best.textLength, (best.prepareMs + best.rebuildMs) * 1e6 / scale);
    }
    return 0;
}
