// Merge Texts in the stand-in host: the plug-in build loaded, the scripted application typing into
// the dialog, documents of 250, 1,000, 2,000 and 4,000 text frames in a
// grid, all selected. A keystroke
// is one parameter request that rebuilds the merged frame; its cost is the difference between a
// run of eleven keystrokes and a run of one (both cancelled), divided by ten, and so is the growth
// of the peak resident memory, beside the merged text's size (UTF-16 bytes). The ten keystrokes
// between the two runs outweigh what a run costs around them (the dialog, the cancel), which
// swings with the machine's load; each size runs five rounds.
// Goals: a keystroke over 2,000 frames in at most 25 ms, and one over 4,000 in at most 2.2x
// that (linear in the frames); memory per keystroke at most 4x the merged text's size.
//
//     plugin_merge_benchmark
#include "HostedBuild.h"

#include <benchkit/Memory.h>
#include <benchkit/Table.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

using nlohmann::json;

namespace {

struct Grid
{
    json document;
    double textBytes = 0; // the merged text, UTF-16
};

Grid grid(int count)
{
    const int columns = static_cast<int>(std::sqrt(count));
    json art = json::array();
    double characters = 0;
    for (int i = 0; i < count; ++i) {
        const double left = (i % columns) * 100.0;
        const double top = 10000 - (i / columns) * 40.0;
        const std::string text = "Cell " + std::to_string(i);
        characters += static_cast<double>(text.size()) + 1; // and its delimiter
        art.push_back({{"type", 12},
                       {"name", "cell " + std::to_string(i)},
                       {"closed", true},
                       {"attributes", 9}, // selected, fully
                       {"segments", json::array({{{"p", {left, top}}},
                                                 {{"p", {left + 80, top}}},
                                                 {{"p", {left + 80, top - 20}}},
                                                 {{"p", {left, top - 20}}}})},
                       {"payload",
                        {{"kind", "text-frame"},
                         {"data",
                          {{"kind", "area"},
                           {"area", {left, top, left + 80, top - 20}},
                           {"story", {{"text", text}}}}}}}});
    }
    Grid g;
    g.document = {
        {"format", "quillset-document"},
        {"version", 1},
        {"colorModel", 2},
        {"rulerUnits", 3},
        {"activeArtboard", 0},
        {"artboards", json::array({{{"name", "Page"}, {"position", {0, 10000, 10000, 0}}}})},
        {"currentLayer", 0},
        {"layers",
         json::array({{{"title", "Texts"}, {"visible", true}, {"locked", false}, {"art", art}}})}};
    g.textBytes = characters * 2;
    return g;
}

std::string keystroke(const std::string &horizontal)
{
    return "request request { mergeSetParams { hdelimiter: \"" + horizontal +
           "\" vdelimiter: \"\\n\" resetStyles: false } }";
}

const std::string cancel = "request request { mergeDone { commit: false } }";

struct Run
{
    double seconds = 0;
    double peakKb = 0;
};

Run invoke(HostedBuild &hosted, const std::vector<std::string> &script)
{
    benchkit::resetPeak();
    Run run;
    run.seconds = benchkit::seconds([&] {
        const auto record = hosted.invoke("Merge Texts...", script);
        if (record.empty() || record.back() != "ended close")
            throw std::runtime_error("the run did not end as the script says");
    });
    run.peakKb = static_cast<double>(benchkit::statusBytes("VmHWM")) / 1024;
    return run;
}

} // namespace

constexpr int kExtraKeystrokes = 10;

int main()
{
    HostedBuild hosted;
    double lastKeystroke = 0;
    std::vector<double> keystrokesAt2000;
    for (const int count : {250, 1000, 2000, 4000}) {
        // A keystroke grows with n; past 2 s the next size would take minutes and gigabytes.
        if (lastKeystroke > 2) {
            std::printf("@row\tMerge Texts keystroke, %d frames in the host\tskipped: %.1f s a "
                        "keystroke at the size before\t-\t-\tNOT met\n",
                        count, lastKeystroke);
            continue;
        }
        const Grid g = grid(count);
        hosted.open(g.document);
        std::vector<double> keystrokes, growth, textKb;
        const int rounds = 5;
        for (int round = 0; round < rounds; ++round) {
            const Run one = invoke(hosted, {keystroke(" "), cancel});
            std::vector<std::string> typing;
            for (int k = 0; k <= kExtraKeystrokes; ++k)
                typing.push_back(keystroke(k == 0 ? " " : k % 2 ? ", " : " | "));
            typing.push_back(cancel);
            const Run many = invoke(hosted, typing);
            keystrokes.push_back((many.seconds - one.seconds) / kExtraKeystrokes);
            growth.push_back(std::max(0.0, (many.peakKb - one.peakKb) / kExtraKeystrokes));
            textKb.push_back(g.textBytes / 1024);
        }
        lastKeystroke = benchkit::median(keystrokes);
        if (count == 2000)
            keystrokesAt2000 = keystrokes;
        if (count == 4000 && !keystrokesAt2000.empty()) {
            // Each round beside the same round at half the frames.
            std::vector<benchkit::Pair> pairs;
            for (std::size_t i = 0; i < keystrokes.size(); ++i)
                pairs.push_back({keystrokes[i], keystrokesAt2000[i]});
            benchkit::printRow("Merge Texts keystroke, 4000 frames in the host (baseline: 2000 "
                               "frames)",
                               pairs, benchkit::Unit::Seconds, benchkit::ratioAtMost(2.2, pairs));
        } else {
            const auto times = benchkit::alone(keystrokes);
            benchkit::printRow(
                "Merge Texts keystroke, " + std::to_string(count) + " frames in the host", times,
                benchkit::Unit::Seconds,
                count == 2000 ? benchkit::projectAtMost(0.025, benchkit::Unit::Seconds, times)
                              : benchkit::noGoal());
        }
        std::vector<benchkit::Pair> memory;
        for (std::size_t i = 0; i < growth.size(); ++i)
            memory.push_back({growth[i], textKb[i]});
        benchkit::printRow("Merge Texts peak memory per keystroke, " + std::to_string(count) +
                               " frames (merged text)",
                           memory, benchkit::Unit::Kilobytes, benchkit::ratioAtMost(4, memory));
        hosted.run("close");
    }
    return 0;
}
