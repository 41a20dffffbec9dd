// Dynamic texts in the stand-in host (the tool's code linked into this program):
// - the silent update of every dynamic frame, as the automatic refresh runs it, over documents of
//   500 and 5,000 dynamic frames whose formats mix the time, the file name, the fonts and the
//   colours; its baseline is the same update of frames whose formats name no variable (the
//   rewrite alone), each in a host of its own. Beside the time: the time per frame, the
//   rasterisations (the colour list) and the font walks (font inspections per frame) of one update.
// - the expansion of one format of 100,000 characters with 10,000 references; its baseline is
//   a format of the same length without references.
//
//     plugin_dynamic_texts_benchmark
#include "plugin/tools/dynamic-texts/DynamicTexts.h"
#include "plugin/tools/dynamic-texts/DynamicTextsImpl.h"

#include "DocumentLiterals.h"
#include "LinkedHost.h"

#include <benchkit/Table.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

const char *const kMixedFormats[] = {
    "Printed {time} from {filename}",
    "Fonts: {fonts-comma}",
    "Colours: {colors-comma}",
    "{filename}, {time}: {fonts-comma} / {colors-comma}",
};

// `frames` dynamic text frames in rows of 50, with the formats taken in turn, on a CMYK document
// with two spot colours in use.
json documentOf(int frames, bool variables)
{
    json art = json::array();
    for (int i = 0; i < frames; ++i) {
        json text = literals::textArt("Frame " + std::to_string(i), 10 + (i % 50) * 11,
                                      780 - (i / 50) * 7, 10, 6, "placeholder", 6);
        const std::string format =
            variables ? kMixedFormats[i % 4] : "Printed at noon from a file with two fonts";
        text["dictionary"] = {
            {DynamicTexts::kFormatKeyName, {{"type", "unicode"}, {"value", format}}}};
        art.push_back(text);
    }
    for (const char *color : {"Gold", "Silver"}) {
        art.push_back(literals::filled(
            literals::pathArt(std::string("Box ") + color, {0, 10, 10, 0}), color));
    }
    json doc = literals::documentOf(art);
    doc["customColors"] =
        json::array({literals::registrationColor(), literals::spotColor("Gold", {0.1, 0.5, 0.2, 0}),
                     literals::spotColor("Silver", {0.1, 0.5, 0.2, 0})});
    return doc;
}

struct Counts
{
    int rasterisations = 0;
    int fontInspections = 0;
    int fontNames = 0;
};

// One update as the automatic refresh runs it (a silent undo context).
double update(LinkedHost &host)
{
    double seconds = 0;
    host.asHostMessage([&] {
        sdk::suites().undo->setUndoContextKind(1);
        sdk::suites().undo->setSilent(true);
        seconds = benchkit::seconds([] { DynamicTexts::updateAll(); });
    });
    return seconds;
}

Counts countsOf(LinkedHost &host)
{
    host::SuiteRegistry &suites = host.host().suites();
    return {suites.calls("AI Rasterize Suite", "rasterize"),
            suites.calls("ATE CharInspector Suite", "getFonts"),
            suites.calls("AI Font Suite", "getFontName")};
}

struct UpdateFigures
{
    std::vector<double> seconds; // of the measured updates
    Counts counts;               // of the first update
};

// A host with a document of `frames` dynamic frames: one update counted, then `rounds` timed.
UpdateFigures updates(int frames, bool variables, int rounds)
{
    LinkedHost host;
    host.open(documentOf(frames, variables));
    UpdateFigures figures;
    const Counts before = countsOf(host);
    update(host);
    const Counts after = countsOf(host);
    figures.counts = {after.rasterisations - before.rasterisations,
                      after.fontInspections - before.fontInspections,
                      after.fontNames - before.fontNames};
    for (int i = 0; i < rounds; ++i)
        figures.seconds.push_back(update(host));
    return figures;
}

void updateAll(int frames)
{
    // One host at a time per process: the project's and the baseline's updates alternate by
    // host, not by update.
    constexpr int kRounds = 5;
    std::vector<benchkit::Pair> pairs(kRounds);
    UpdateFigures mixed;
    for (int turn = 0; turn < 2; ++turn) {
        const bool project = turn == 0;
        const UpdateFigures figures = updates(frames, project, kRounds);
        for (int i = 0; i < kRounds; ++i)
            (project ? pairs[i].project : pairs[i].baseline) = figures.seconds[i];
        if (project)
            mixed = figures;
    }
    const double perFrame = benchkit::median(benchkit::projects(pairs)) / frames;
    char note[160];
    std::snprintf(note, sizeof note,
                  "%.1f us a frame; one update: %d rasterisation(s), %.2f font walk(s), "
                  "%d font name read(s)",
                  perFrame * 1e6, mixed.counts.rasterisations,
                  double(mixed.counts.fontInspections) / frames, mixed.counts.fontNames);
    benchkit::printRow("Dynamic Texts update of " + std::to_string(frames) +
                           " frames (time, file, fonts, colours) vs no variables",
                       pairs, benchkit::Unit::Seconds, benchkit::noGoal(), note);
}

void expansion()
{
    // 10,000 references of 10 characters each: 100,000 characters in all.
    std::string withReferences;
    const char *const names[] = {"{filename}", "{FILENAME}", "{basename}", "{username}"};
    for (int i = 0; i < 10000; ++i)
        withReferences += names[i % 4];
    std::string plainText(withReferences.size(), 'x');
    for (std::size_t i = 9; i < plainText.size(); i += 10)
        plainText[i] = ' ';
    LinkedHost host;
    host.open(documentOf(1, true));
    std::vector<benchkit::Pair> pairs;
    std::size_t expandedSize = 0;
    host.asHostMessage([&] {
        DynamicTexts::DynamicTextsImpl impl;
        impl.init();
        const ai::UnicodeString project = ai::UnicodeString::FromUTF8(withReferences);
        const ai::UnicodeString baseline = ai::UnicodeString::FromUTF8(plainText);
        pairs = benchkit::interleave(
            5,
            [&] {
                return benchkit::seconds(
                    [&] { expandedSize = impl.expandFormat(project).length(); });
            },
            [&] { return benchkit::seconds([&] { impl.expandFormat(baseline); }); });
    });
    char note[96];
    std::snprintf(note, sizeof note, "%zu characters in, %zu out", withReferences.size(),
                  expandedSize);
    benchkit::printRow("Dynamic Texts expansion of 100,000 characters with 10,000 references "
                       "vs none",
                       pairs, benchkit::Unit::Seconds, benchkit::noGoal(), note);
}

} // namespace

int main()
{
    for (int frames : {500, 5000})
        updateAll(frames);
    expansion();
    return 0;
}
