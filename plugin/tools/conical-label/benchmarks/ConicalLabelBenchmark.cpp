// Conical Label in artboard mode in the stand-in host (the tool's code linked into this program),
// on 1,000 and 10,000 paths in nested groups over four layers, a fifth of them off the artboard:
// the preparation (the overlap walk, the helper rectangle and the envelope), one parameters
// request (median and worst of 50, each with other diameters) and the roll-back of a cancel.
//
//     plugin_conical_label_benchmark [elements ...]

#include "plugin/tools/conical-label/ConicalLabelImpl.h"

#include "DocumentLiterals.h"
#include "LinkedHost.h"

#include <benchkit/Table.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;

constexpr int kLayers = 4;
constexpr int kPerGroup = 5;    // paths in an inner group
constexpr int kInnerGroups = 4; // inner groups in an outer group
constexpr int kRequests = 50;
constexpr double kBoard = 612;

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// `count` paths: outer groups of inner groups of paths, spread over the layers; every fifth path
// lies right of the artboard.
json document(int count)
{
    json layers = json::array();
    int made = 0;
    for (int l = 0; l < kLayers; ++l) {
        json art = json::array();
        const int share = count / kLayers + (l < count % kLayers ? 1 : 0);
        for (int inLayer = 0; inLayer < share;) {
            json inner = json::array();
            for (int g = 0; g < kInnerGroups && inLayer < share; ++g) {
                json paths = json::array();
                for (int p = 0; p < kPerGroup && inLayer < share; ++p, ++inLayer, ++made) {
                    const double x = (made % 5 == 4 ? kBoard + 20 : 0) + (made * 7) % 580;
                    const double y = (made * 13) % 760;
                    paths.push_back(
                        literals::pathArt("Path " + std::to_string(made), {x, y + 20, x + 20, y}));
                }
                inner.push_back(literals::groupArt("Inner", paths));
            }
            art.push_back(literals::groupArt("Outer", inner));
        }
        layers.push_back({{"title", "Layer " + std::to_string(l + 1)},
                          {"visible", true},
                          {"locked", false},
                          {"art", art}});
    }
    json doc = literals::documentOf(json::array());
    doc["layers"] = layers;
    return doc;
}

struct Figures
{
    double prepareMs = 0;
    double medianMs = 0;
    double worstMs = 0;
    double rollBackMs = 0;
};

Figures measure(int count)
{
    LinkedHost host;
    host.open(document(count));
    Figures figures;
    host.asHostMessage([&] {
        auto run = std::make_unique<ConicalLabel::ConicalLabelImpl>();
        auto start = Clock::now();
        if (!run->prepare(false)) {
            std::fprintf(stderr, "the preparation stopped\n");
            std::exit(1);
        }
        figures.prepareMs = msSince(start);
        std::vector<double> times;
        for (int i = 0; i < kRequests; ++i) {
            const double bottom = 150 + i;
            start = Clock::now();
            run->applyParams(bottom * 1.2, bottom, i % 3);
            times.push_back(msSince(start));
        }
        std::sort(times.begin(), times.end());
        figures.medianMs = (times[kRequests / 2 - 1] + times[kRequests / 2]) / 2;
        figures.worstMs = times.back();
        start = Clock::now();
        run.reset(); // not accepted: rolled back
        figures.rollBackMs = msSince(start);
    });
    return figures;
}

} // namespace

int main(int argc, char **argv)
{
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty())
        sizes = {1000, 10000};
    for (const int count : sizes) {
        if (count < 1) {
            std::fprintf(stderr, "sizes are whole numbers above 0\n");
            return 2;
        }
        const Figures f = measure(count);
        const std::string size = std::to_string(count) + " paths in " + std::to_string(kLayers) +
                                 " layers of nested groups";
        benchkit::printRow("Conical Label preparation from the artboard, " + size,
                           benchkit::alone({f.prepareMs / 1e3}), benchkit::Unit::Seconds,
                           benchkit::noGoal());
        char worst[64];
        std::snprintf(worst, sizeof worst, "worst %.3f ms", f.worstMs);
        const auto request = benchkit::alone({f.medianMs / 1e3});
        benchkit::printRow("Conical Label parameters request (median of " +
                               std::to_string(kRequests) + "), " + size,
                           request, benchkit::Unit::Seconds,
                           benchkit::keystrokeWithin(count, request), worst);
        benchkit::printRow("Conical Label roll-back of a cancel, " + size,
                           benchkit::alone({f.rollBackMs / 1e3}), benchkit::Unit::Seconds,
                           benchkit::noGoal());
    }
    return 0;
}
