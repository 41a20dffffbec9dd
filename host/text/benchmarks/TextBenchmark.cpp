// The stand-in host's text engine in the full host, in rows of the benchmark table:
// - one character typed into a text frame through the frame's live story (the edit and the new
//   payload it records), at the end and in the middle of stories of 10,000 to 1,000,000 units:
//   an edit costs the edit, not the story (goal: the largest story at most 4x the smallest);
// - the first layout of a one-story document (`text` and `tree` after `open`), at 1 and 10 MB
//   of file: its time and the memory it needs at its peak, per megabyte of file (goals at
//   10 MB: at most 2 s, a peak of at most 20x the file).
// Each layout size runs in a process of its own.
//
//     host_text_benchmark
#include "host/text/module/LiveFrame.h"

#include "host/benchmarks/OneStoryDocument.h"
#include "host/core/Host.h"
#include "host/core/Modules.h"
#include "host/model/Document.h"
#include "host/suites/DocumentHost.h"

#include <benchkit/Memory.h>
#include <benchkit/ScratchFolder.h>
#include <benchkit/Table.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

class BenchHost
{
public:
    BenchHost()
        : scratch("quillset-text-bench")
        , folder(scratch.path())
    {
        host::HostOptions options;
        options.facts = host::RuntimeFacts::fixed(options.major);
        options.out = &printed;
        hostObject = std::make_unique<host::Host>(options);
        host::installModules(*hostObject);
        // The machine's fonts are looked up once, when the first text frame is read.
        open(1 << 10);
    }

    void open(std::size_t bytes)
    {
        const fs::path path = folder / ("story-" + std::to_string(++documents) + ".ai");
        writeOneStoryDocument(path, bytes);
        fileBytes = static_cast<double>(fs::file_size(path));
        std::ostringstream out;
        hostObject->commands().run(*hostObject, "open " + path.string(), out);
        if (out.str().rfind("opened", 0) != 0)
            throw std::runtime_error("the document did not open: " + out.str());
    }

    // What the command printed: a few lines, as the host cuts every value it prints.
    std::string run(const std::string &command)
    {
        std::ostringstream out;
        hostObject->commands().run(*hostObject, command, out);
        return out.str();
    }

    host::model::Art &story()
    {
        host::model::Art *found = nullptr;
        auto &doc = host::DocumentHost::active().current();
        doc.forEachArt([&](const host::model::Art &art) {
            if (art.type() == host::model::ArtType::TextFrame)
                found = const_cast<host::model::Art *>(&art);
        });
        if (!found)
            throw std::runtime_error("no text frame");
        return *found;
    }

    double fileBytes = 0;

private:
    benchkit::ScratchFolder scratch;
    fs::path folder;
    std::ostringstream printed;
    std::unique_ptr<host::Host> hostObject;
    int documents = 0;
};

// The median seconds of one character typed at the end or in the middle, over `count` edits.
double typing(BenchHost &bench, std::size_t bytes, bool middle)
{
    bench.open(bytes);
    auto frame = host::text::LiveFrame::of(bench.story());
    const auto &story = frame->story();
    std::vector<double> times;
    for (int i = 0; i < 200; ++i) {
        const int pos = middle ? story->size() / 2 : story->size();
        times.push_back(
            benchkit::seconds([&] { frame->edit([&] { story->insertText(pos, u"x"); }); }));
    }
    return benchkit::median(times);
}

int layout(std::size_t megabytes)
{
    BenchHost bench;
    bench.open(megabytes << 20);
    const double fileMb = bench.fileBytes / (1 << 20);
    benchkit::resetPeak();
    const std::size_t before = benchkit::statusBytes("VmRSS");
    std::string shown;
    const double seconds = benchkit::seconds([&] {
        shown = bench.run("text story");
        bench.run("tree");
    });
    const double peakMb = static_cast<double>(benchkit::statusBytes("VmHWM") - before) / (1 << 20);
    // The whole story laid out: its length, and a line or the overflow that ends with it.
    const std::string units =
        std::to_string(host::text::LiveFrame::of(bench.story())->story()->size());
    if (shown.find(", " + units + " units, ") == std::string::npos ||
        shown.find(", " + units + ") \"") == std::string::npos) {
        std::string why = "the text command did not show the story: ";
        throw std::runtime_error(why.append(shown, 0, 300));
    }
    const bool goals = megabytes == 10;
    char size[32];
    std::snprintf(size, sizeof size, "%.1f MB file", fileMb);
    char note[64];
    std::snprintf(note, sizeof note, "%.3f s/MB", seconds / fileMb);
    const auto times = benchkit::alone({seconds});
    benchkit::printRow(std::string("Host first layout (text, tree), one story, ") + size, times,
                       benchkit::Unit::Seconds,
                       goals ? benchkit::projectAtMost(2, benchkit::Unit::Seconds, times)
                             : benchkit::noGoal(),
                       note);
    std::snprintf(note, sizeof note, "%.1f x file", peakMb / fileMb);
    const auto peak = benchkit::alone({peakMb * 1024});
    benchkit::printRow(
        std::string("Host first layout, peak memory, one story, ") + size, peak,
        benchkit::Unit::Kilobytes,
        goals ? benchkit::projectAtMost(20 * fileMb * 1024, benchkit::Unit::Kilobytes, peak)
              : benchkit::noGoal(),
        note);
    return 0;
}

int edits()
{
    BenchHost bench;
    for (const bool middle : {false, true}) {
        const char *where = middle ? "in the middle" : "at the end";
        double smallest = 0;
        for (const std::size_t units : {10000, 100000, 1000000}) {
            const double seconds = typing(bench, units, middle);
            if (units == 10000)
                smallest = seconds;
            const bool last = units == 1000000;
            const std::vector<benchkit::Pair> pairs = {{seconds, last ? smallest : 0}};
            char measure[128];
            std::snprintf(measure, sizeof measure,
                          "Host text, one character typed %s of a %zu-unit story%s", where, units,
                          last ? " (baseline: 10000 units)" : "");
            benchkit::printRow(measure, pairs, benchkit::Unit::Seconds,
                               last ? benchkit::ratioAtMost(4, pairs) : benchkit::noGoal());
        }
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    try {
        if (argc == 2)
            return layout(std::strtoull(argv[1], nullptr, 10));
        edits();
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return benchkit::runEachAlone(argv[0], {"1", "10"}) == 0 ? 0 : 1;
}
