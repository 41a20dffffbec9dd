// Merging frames laid out in a grid in the stand-in host (the tool's code linked into this
// program): prepare (collect, check, order) plus one rebuild, for growing frame counts. Prints
// the time per run and the time divided by n log2 n plus the text length, which should stay
// roughly flat as n grows.

#include "plugin/tools/merge/MergeTextsImpl.h"

#include "host/core/Host.h"
#include "host/core/Modules.h"
#include "host/suites/DocumentModule.h"
#include "sdk/Plugin.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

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
        const double right = left + 80, bottom = top - 20;
        art.push_back({{"type", 12},
                       {"name", "Cell " + std::to_string(id)},
                       {"attributes", 8}, // fully selected
                       {"closed", true},
                       {"segments", json::array({{{"p", {left, top}}},
                                                 {{"p", {right, top}}},
                                                 {{"p", {right, bottom}}},
                                                 {{"p", {left, bottom}}}})},
                       {"payload",
                        {{"kind", "text-frame"},
                         {"data",
                          {{"kind", "area"},
                           {"area", {left, top, right, bottom}},
                           {"story", {{"text", "Cell " + std::to_string(id)}}}}}}}});
    }
    return {
        {"format", "quillset-document"},
        {"version", 1},
        {"colorModel", 2},
        {"rulerUnits", 3},
        {"activeArtboard", 0},
        {"artboards", json::array({{{"name", "Page"}, {"position", {0, 792, 612, 0}}}})},
        {"currentLayer", 0},
        {"layers",
         json::array({{{"title", "Texts"}, {"visible", true}, {"locked", false}, {"art", art}}})}};
}

Figures mergeGrid(int count, std::mt19937 &random)
{
    std::ostringstream printed;
    host::HostOptions options;
    options.facts = host::RuntimeFacts::fixed(options.major);
    options.out = &printed;
    host::Host host(options);
    host::installModules(host);
    if (host.addPlugin("quillset", &PluginMain) != sdk::kNoError) {
        std::fprintf(stderr, "the plug-in code did not start: %s\n", printed.str().c_str());
        std::exit(1);
    }
    const fs::path file = fs::temp_directory_path() / "quillset-merge-benchmark.ai";
    std::ofstream(file) << gridDocument(count, random).dump();
    std::ostringstream out;
    host.commands().run(host, "open \"" + file.string() + "\"", out);
    fs::remove(file);

    // As inside the menu command's host message.
    const host::MessageInfo message{sdk::kMenuCaller, sdk::kGoSelector, nullptr, 1};
    host::DocumentModule::installed()->messageStarting(message);
    Figures figures;
    {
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
    }
    host::DocumentModule::installed()->messageFinished(message, sdk::kNoError);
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
