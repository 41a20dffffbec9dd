// Selection To Artboards in the stand-in host: the plug-in build loaded, the scripted application
// sending one parameter set and a cancel, documents of 100, 1,000 and 5,000 selected paths in a
// random layout with some overlap. The project writes the plug-in's log as it does in use (every
// comparison a line, to its file and to standard output, here /dev/null); the baseline is the same
// run with the log switched off. The log's volume goes beside the time, and what of it the disk
// holds: the log file rolls over, so the 5,000-element case pays for every line without keeping
// gigabytes.
// Goal: 1,000 elements with the full log in at most 1.5 s.
//
//     plugin_s2a_benchmark [pairs]
#include "HostedBuild.h"

#include <benchkit/Table.h>

#include <nlohmann/json.hpp>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/spdlog.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

using nlohmann::json;

namespace {

// The bytes the log's lines take in the file: the message and the default pattern's date, level
// and line end, counted without formatting the line a second time.
class VolumeSink final : public spdlog::sinks::base_sink<std::mutex>
{
public:
    double bytes = 0;

protected:
    void sink_it_(const spdlog::details::log_msg &message) override
    {
        constexpr std::size_t dateAndBrackets = sizeof "[2026-01-01 00:00:00.000] [] " - 1;
        bytes += static_cast<double>(message.payload.size() + dateAndBrackets +
                                     spdlog::level::to_string_view(message.level).size() + 1);
    }
    void flush_() override {}
};

json layout(int count)
{
    // A page that holds every element about 40 times over, so a few of them overlap; centred on
    // the origin, so that the largest one lies well inside the host's canvas.
    std::mt19937 random(static_cast<unsigned>(count));
    const double side = std::sqrt(count * 40.0) * 20;
    std::uniform_real_distribution<double> where(-side / 2, side / 2);
    std::uniform_real_distribution<double> size(5, 40);
    json art = json::array();
    for (int i = 0; i < count; ++i) {
        const double left = where(random);
        const double bottom = where(random);
        const double right = left + size(random);
        const double top = bottom + size(random);
        art.push_back({{"type", 2},
                       {"name", "element " + std::to_string(i)},
                       {"closed", true},
                       {"attributes", 9}, // selected, fully
                       {"segments", json::array({{{"p", {left, top}}},
                                                 {{"p", {right, top}}},
                                                 {{"p", {right, bottom}}},
                                                 {{"p", {left, bottom}}}})}});
    }
    return {
        {"format", "quillset-document"},
        {"version", 1},
        {"colorModel", 2},
        {"rulerUnits", 3},
        {"activeArtboard", 0},
        {"artboards", json::array({{{"name", "Page"},
                                    {"position", {-side / 2, side / 2, side / 2, -side / 2}}}})},
        {"currentLayer", 0},
        {"layers",
         json::array({{{"title", "Shapes"}, {"visible", true}, {"locked", false}, {"art", art}}})}};
}

const std::vector<std::string> script = {
    "request request { sel2artboardsParams { nameAfterElement: true removeOldArtboards: true "
    "groupOverlappingElements: true paddingLeft: 0 paddingTop: 0 paddingRight: 0 "
    "paddingBottom: 0 } }",
    "request request { sel2artboardsDone { commit: false } }"};

} // namespace

int main(int argc, char **argv)
{
    const int pairs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    HostedBuild hosted;
    auto volume = std::make_shared<VolumeSink>();
    volume->set_level(spdlog::level::info);
    spdlog::default_logger()->sinks().push_back(volume);
    const std::filesystem::path previousLog =
        hosted.logFile().parent_path() / "plugin-2026-Intel.1.txt";
    for (const int count : {100, 1000, 5000}) {
        hosted.open(layout(count));
        double logBytes = 0;
        auto runWithLog = [&](spdlog::level::level_enum level) {
            // The plug-in's logger is the process's default one (one logging library).
            spdlog::default_logger()->set_level(level);
            volume->bytes = 0;
            const double seconds = benchkit::seconds([&] {
                const auto record = hosted.invoke("Convert Selection to Artboards...", script);
                if (record.empty() || record.back() != "ended close")
                    throw std::runtime_error("the run did not end as the script says");
                for (const std::string &line : record)
                    if (line.find("error:") != std::string::npos)
                        throw std::runtime_error("the run failed: " + line);
            });
            spdlog::default_logger()->flush();
            if (level == spdlog::level::info) {
                logBytes = volume->bytes;
                if (logBytes < count * 40.0)
                    throw std::runtime_error("the log misses the comparisons");
            }
            return seconds;
        };
        const auto figures = benchkit::interleave(
            count >= 5000 ? 1 : pairs, [&] { return runWithLog(spdlog::level::info); },
            [&] { return runWithLog(spdlog::level::off); }, count < 5000);
        spdlog::default_logger()->set_level(spdlog::level::info);
        double onDisk = static_cast<double>(std::filesystem::file_size(hosted.logFile()));
        if (std::filesystem::exists(previousLog))
            onDisk += static_cast<double>(std::filesystem::file_size(previousLog));
        char note[96];
        std::snprintf(note, sizeof note, "log %.1f MB written, %.1f MB on disk", logBytes / 1e6,
                      onDisk / 1e6);
        benchkit::printRow("Selection To Artboards, " + std::to_string(count) +
                               " elements in the host, full log (baseline: log off)",
                           figures, benchkit::Unit::Seconds,
                           count == 1000
                               ? benchkit::projectAtMost(1.5, benchkit::Unit::Seconds, figures)
                               : benchkit::noGoal(),
                           note);
        hosted.run("close");
    }
    return 0;
}
