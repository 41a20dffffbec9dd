// Prints what opening a document with one large story costs in the full host: the time, the
// memory the open needs at its peak and the memory the open document keeps, per megabyte of
// file, at 1, 10 and 50 MB of text. Each size runs in a process of its own, after a small
// document has been opened once.
#include "host/benchmarks/OneStoryDocument.h"
#include "host/core/Host.h"
#include "host/core/Modules.h"

#include <benchkit/Memory.h>
#include <benchkit/ScratchFolder.h>
#include <benchkit/Table.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

int measure(std::size_t megabytes)
{
    const benchkit::ScratchFolder scratch("quillset-open-bench");
    const fs::path &folder = scratch.path();
    const fs::path path = folder / "story.ai";
    writeOneStoryDocument(path, megabytes << 20);
    const double fileMb = static_cast<double>(fs::file_size(path)) / (1 << 20);

    std::ostringstream printed;
    host::HostOptions options;
    options.facts = host::RuntimeFacts::fixed(options.major);
    options.out = &printed;
    host::Host host(options);
    host::installModules(host);

    // The machine's fonts are looked up once, when the first text frame is read: not per file.
    const fs::path small = folder / "small.ai";
    writeOneStoryDocument(small, 1 << 10);
    std::ostringstream out;
    host.commands().run(host, "open " + small.string(), out);
    out.str("");

    benchkit::resetPeak();
    const std::size_t before = benchkit::statusBytes("VmRSS");
    const auto start = std::chrono::steady_clock::now();
    host.commands().run(host, "open " + path.string(), out);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double peak = static_cast<double>(benchkit::statusBytes("VmHWM") - before) / (1 << 20);
    const double kept = static_cast<double>(benchkit::statusBytes("VmRSS") - before) / (1 << 20);
    if (out.str().rfind("opened", 0) != 0) {
        std::fprintf(stderr, "%zu MB: %s", megabytes, out.str().c_str());
        return 1;
    }
    char size[32];
    std::snprintf(size, sizeof size, "%.1f MB file", fileMb);
    char note[64];
    std::snprintf(note, sizeof note, "%.3f s/MB", seconds / fileMb);
    benchkit::printRow(std::string("Host document open, one story, ") + size,
                       benchkit::alone({seconds}), benchkit::Unit::Seconds, benchkit::noGoal(),
                       note);
    std::snprintf(note, sizeof note, "%.1f x file", peak / fileMb);
    benchkit::printRow(std::string("Host document open, peak memory, ") + size,
                       benchkit::alone({peak * 1024}), benchkit::Unit::Kilobytes,
                       benchkit::noGoal(), note);
    std::snprintf(note, sizeof note, "%.1f x file", kept / fileMb);
    benchkit::printRow(std::string("Host document open, memory kept, ") + size,
                       benchkit::alone({kept * 1024}), benchkit::Unit::Kilobytes,
                       benchkit::noGoal(), note);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 2)
        return measure(std::strtoull(argv[1], nullptr, 10));
    return benchkit::runEachAlone(argv[0], {"1", "10", "50"}) == 0 ? 0 : 1;
}
