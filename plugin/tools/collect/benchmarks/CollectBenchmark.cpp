// Collect Resources in the stand-in host: the plug-in build loaded, the scripted application
// asking for the list and committing every document, on real files. Beside it, in the same run
// and alternated with it, a plain recursive copy of the same files (the page cache warmed by a
// first round of each). Rows:
//   - scan (the open documents, their linked documents opened in the background, the list);
//   - scan and collect, against the plain copy, with MB/s and the ratio; again with the plug-in
//     log off;
//   - 1,000 links all named "image.png" (the numbering of equal names);
//   - 10,000 placed arts in one document;
//   - the peak resident memory of the process.
// Sizes are arguments (defaults keep a run near a minute; the full sizes are 200 500 20 10
// 1000 10000):
//
//     plugin_collect_benchmark [links] [megabytes] [documents] [fonts] [same-name links]
//                              [placed arts] [pairs]
#include "CollectionBuilder.h"
#include "HostedBuild.h"

#include <benchkit/Table.h>

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <sys/resource.h>
#include <vector>

using namespace collecting;

namespace {

struct Sizes
{
    int links = 200;
    double megabytes = 100;
    int documents = 20;
    int fonts = 10;
    int sameName = 1000;
    int arts = 10000;
    int pairs = 9;
};

// The documents of a collection under `source`: `documents` documents sharing `links` files
// (each its own share, plus one of the next document's: overlaps), two of them placing a
// linked document that places another (two levels), every document using the fonts.
std::vector<fs::path> buildCollection(const fs::path &source, const Sizes &sizes,
                                      const std::vector<std::string> &faces)
{
    std::mt19937 random(7);
    const double mean = sizes.megabytes * 1024 * 1024 / sizes.links;
    std::uniform_real_distribution<double> spread(0.2, 1.8);
    std::vector<std::string> links;
    for (int i = 0; i < sizes.links; ++i) {
        const std::string name = "links/" + std::to_string(i % 10) + "/image" + std::to_string(i) +
                                 (i % 3 ? ".png" : ".jpg");
        writeRandomFile(source / name, static_cast<std::uintmax_t>(mean * spread(random)),
                        static_cast<std::uint32_t>(i));
        links.push_back((source / name).string());
    }
    json fontsArt = json::array();
    for (std::size_t f = 0; f < faces.size(); ++f)
        fontsArt.push_back(text("Text " + std::to_string(f), faces[f]));

    writeDocument(source / "nested2" / "deep.ai",
                  json::array({placed("Deep", links[0]), placed("Deep 2", links[1])}));
    writeDocument(source / "nested" / "inner.ai",
                  json::array({placed("Inner", links[2]),
                               placed("Deeper", (source / "nested2" / "deep.ai").string())}));

    std::vector<fs::path> documents;
    const int share = std::max(1, sizes.links / sizes.documents);
    for (int d = 0; d < sizes.documents; ++d) {
        json art = fontsArt;
        for (int i = d * share; i < (d + 1) * share && i < sizes.links; ++i)
            art.push_back(placed("Link " + std::to_string(i), links[static_cast<std::size_t>(i)]));
        art.push_back(
            placed("Overlap", links[static_cast<std::size_t>(((d + 1) * share) % sizes.links)]));
        if (d < 2)
            art.push_back(placed("Nested", (source / "nested" / "inner.ai").string()));
        documents.push_back(
            writeDocument(source / "docs" / ("document" + std::to_string(d) + ".ai"), art));
    }
    return documents;
}

class Bench
{
public:
    explicit Bench(const fs::path &root)
        : root(root)
    {}

    // Writes every document file under `folder` again as the host saves it, so that the plain
    // copy copies the documents in the size that the command writes them.
    void saveByHost(const fs::path &folder)
    {
        for (const auto &entry : fs::recursive_directory_iterator(folder)) {
            if (entry.path().extension() != ".ai")
                continue;
            build.run("open " + quoted(entry.path().string()));
            const std::string saved = build.run("save");
            build.run("close");
            if (saved.find("saved") == std::string::npos) {
                std::fprintf(stderr, "the host did not save %s: %s\n", entry.path().c_str(),
                             saved.c_str());
                std::exit(1);
            }
        }
    }

    // Opens these documents instead of those opened before.
    void open(const std::vector<fs::path> &documents)
    {
        for (std::size_t i = 0; i < opened.size(); ++i)
            build.run("close");
        for (const fs::path &document : documents)
            build.run("open " + quoted(document.string()));
        opened = documents;
    }

    // The whole command into a fresh target (or, with `commit` false, the scan and the list
    // and a cancelled dialog); seconds.
    double run(bool commit)
    {
        const fs::path target = root / "target";
        fs::remove_all(target);
        std::string files;
        for (const fs::path &document : opened)
            files += "files: " + quoted(document.string()) + " ";
        std::vector<std::string> script = {"request request { collectGetData {} }"};
        if (commit) {
            script.push_back("request request { collectProcess { " + files + "} }");
            build.host().alerts().queueFolderAnswer(target.string());
        }
        const double time =
            benchkit::seconds([&] { build.invoke("Collect Resources...", script); });
        if (!build.host().alerts().all().empty()) {
            std::fprintf(stderr, "the command failed: %s\n",
                         build.host().alerts().all().back().text.c_str());
            std::exit(1);
        }
        return time;
    }

    HostedBuild build;
    fs::path root;
    std::vector<fs::path> opened;
};

std::uintmax_t treeBytes(const fs::path &root)
{
    std::uintmax_t bytes = 0;
    for (const auto &entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file())
            bytes += entry.file_size();
    return bytes;
}

long peakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

int main(int argc, char **argv)
{
    Sizes sizes;
    int *integers[] = {&sizes.links,    nullptr,     &sizes.documents, &sizes.fonts,
                       &sizes.sameName, &sizes.arts, &sizes.pairs};
    for (int i = 1; i < argc && i <= 7; ++i) {
        if (i == 2)
            sizes.megabytes = std::atof(argv[i]);
        else
            *integers[i - 1] = std::atoi(argv[i]);
    }
    if (sizes.links < 1 || sizes.documents < 1 || sizes.megabytes <= 0 || sizes.pairs < 1) {
        std::fprintf(stderr, "usage: plugin_collect_benchmark [links] [megabytes] [documents] "
                             "[fonts] [same-name links] [placed arts] [pairs]\n");
        return 2;
    }

    char pattern[] = "/tmp/quillset-collect-bench-XXXXXX";
    const fs::path root = mkdtemp(pattern);
    const fs::path source = root / "source";

    // The font files: the machine's faces copied, each face in several files' worth of copies.
    std::vector<std::string> faces;
    for (int f = 0; f < sizes.fonts; ++f) {
        const std::string face =
            copyFont(source / "fonts" / ("set" + std::to_string(f)) / "face.ttf", f);
        if (!face.empty() && std::find(faces.begin(), faces.end(), face) == faces.end())
            faces.push_back(face);
    }
    setenv("QUILLSET_FONT_FOLDER", (source / "fonts").c_str(), 1);

    const std::vector<fs::path> documents = buildCollection(source, sizes, faces);
    // One host and plug-in for the whole run (one plug-in build per process).
    Bench bench(root);
    bench.saveByHost(source);
    const double megabytes = static_cast<double>(treeBytes(source)) / (1024 * 1024);
    std::printf("%d links, %.0f MB in all, %d documents, %zu font files\n", sizes.links, megabytes,
                sizes.documents, static_cast<std::size_t>(sizes.fonts));

    {
        bench.open(documents);
        const auto plainCopy = [&] {
            const fs::path copy = root / "plain";
            fs::remove_all(copy);
            return benchkit::seconds([&] { fs::copy(source, copy, fs::copy_options::recursive); });
        };
        const auto scans = benchkit::interleave(
            sizes.pairs, [&] { return bench.run(false); }, plainCopy);
        benchkit::printRow("collect: scan and list, " + std::to_string(sizes.documents) +
                               " documents",
                           scans, benchkit::Unit::Seconds, benchkit::noGoal());
        const auto collects = benchkit::interleave(
            sizes.pairs, [&] { return bench.run(true); }, plainCopy);
        const double collected = static_cast<double>(treeBytes(root / "target")) / (1024 * 1024);
        char note[160];
        std::snprintf(note, sizeof note, "%.0f MB collected, %.0f MB/s; scan and list %.2f of it",
                      collected, collected / benchkit::median(benchkit::projects(collects)),
                      benchkit::median(benchkit::projects(scans)) /
                          benchkit::median(benchkit::projects(collects)));
        // Beyond the copies the command starts the dialog, scans, and writes every document
        // that places art again from its window, over the copy made first.
        benchkit::printRow("collect: scan and collect vs plain copy of the same files, documents "
                           "as the host saves them (dialog, scan and documents written again "
                           "included)",
                           collects, benchkit::Unit::Seconds, benchkit::ratioAtMost(1.5, collects),
                           note);
        spdlog::default_logger()->set_level(spdlog::level::off);
        const auto quiet = benchkit::interleave(
            sizes.pairs, [&] { return bench.run(true); }, plainCopy, false);
        spdlog::default_logger()->set_level(spdlog::level::info);
        benchkit::printRow("collect: scan and collect, log off, vs plain copy", quiet,
                           benchkit::Unit::Seconds, benchkit::noGoal());
    }

    if (sizes.sameName > 0) {
        json art = json::array();
        for (int i = 0; i < sizes.sameName; ++i) {
            const fs::path image = source / "same" / std::to_string(i) / "image.png";
            writeRandomFile(image, 100, static_cast<std::uint32_t>(i));
            art.push_back(placed("Image " + std::to_string(i), image.string()));
        }
        bench.open({writeDocument(source / "same" / "Same.ai", art)});
        const double time = bench.run(true);
        benchkit::printRow("collect: " + std::to_string(sizes.sameName) + " links named image.png",
                           benchkit::alone({time}), benchkit::Unit::Seconds, benchkit::noGoal());
    }

    if (sizes.arts > 0) {
        json art = json::array();
        for (int i = 0; i < sizes.arts; ++i)
            art.push_back(
                placed("Art " + std::to_string(i), "links/" + std::to_string(i % 10) + "/image" +
                                                       std::to_string(i % sizes.links) +
                                                       (i % sizes.links % 3 ? ".png" : ".jpg")));
        bench.open({writeDocument(source / "Arts.ai", art)});
        const double scan = bench.run(false);
        const double all = bench.run(true);
        benchkit::printRow("collect: " + std::to_string(sizes.arts) +
                               " placed arts in one document, scan",
                           benchkit::alone({scan}), benchkit::Unit::Seconds, benchkit::noGoal());
        benchkit::printRow("collect: " + std::to_string(sizes.arts) +
                               " placed arts in one document, scan and collect",
                           benchkit::alone({all}), benchkit::Unit::Seconds, benchkit::noGoal());
    }

    benchkit::printRow("collect: peak resident memory", benchkit::alone({double(peakKilobytes())}),
                       benchkit::Unit::Kilobytes, benchkit::noGoal());
    fs::remove_all(root);
    return 0;
}
