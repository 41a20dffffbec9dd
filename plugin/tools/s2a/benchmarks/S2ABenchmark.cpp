// Grouping and one apply of Selection To Artboards in the stand-in host (the tool's code linked
// into this program) for 100, 1,000 and 5,000 selected elements in random layouts with some
// overlap, with the plug-in's logging as it runs in the host (every line
// written to the log file and flushed), with the log lines formatted but written nowhere, and with
// logging off, so the growth and the logging's share can be read side by side.
#include "plugin/tools/s2a/GroupOverlapping.h"
#include "plugin/tools/s2a/S2AImpl.h"

#include "DocumentLiterals.h"
#include "LinkedHost.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/spdlog.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// A document of `count` selected paths.
nlohmann::json layout(int count, std::mt19937 &random)
{
    // A page that holds every element about 40 times over, so a few of them overlap.
    const double side = std::sqrt(count * 40.0) * 20;
    std::uniform_real_distribution<double> where(0, side);
    std::uniform_real_distribution<double> size(5, 40);
    nlohmann::json art = nlohmann::json::array();
    for (int i = 0; i < count; ++i) {
        const double left = where(random);
        const double bottom = where(random);
        nlohmann::json path =
            literals::pathArt("element " + std::to_string(i),
                              {left, bottom + size(random), left + size(random), bottom});
        path["attributes"] = 8; // fully selected
        art.push_back(path);
    }
    return literals::documentOf(art);
}

struct Figures
{
    double grouping = 0;
    double apply = 0;
    std::size_t groups = 0;
};

Figures measure(const nlohmann::json &document)
{
    LinkedHost host;
    host.open(document);
    Figures f;
    host.asHostMessage([&] {
        S2A::S2AImpl impl;
        const auto start = Clock::now();
        impl.prepare();
        const auto prepared = Clock::now();
        impl.setParams(true, true, true, 0, 0, 0, 0);
        const auto applied = Clock::now();
        f.grouping = std::chrono::duration<double>(prepared - start).count();
        f.apply = std::chrono::duration<double>(applied - prepared).count();
        f.groups = impl.grouped().size();
        impl.setCommit();
    });
    return f;
}

} // namespace

int main()
{
    const auto logFile = std::filesystem::temp_directory_path() / "quillset-s2a-benchmark.txt";
    std::printf("%8s %-26s %12s %10s %8s %14s\n", "elements", "logging", "grouping s", "apply s",
                "groups", "log size MB");
    for (int count : {100, 1000, 5000}) {
        std::mt19937 random(static_cast<unsigned>(count));
        const auto art = layout(count, random);
        for (int mode = 0; mode < 3; ++mode) {
            std::shared_ptr<spdlog::logger> logger;
            const char *title = "";
            if (mode == 0) {
                std::filesystem::remove(logFile);
                logger = std::make_shared<spdlog::logger>(
                    "bench",
                    std::make_shared<spdlog::sinks::basic_file_sink_mt>(logFile.string(), true));
                logger->flush_on(spdlog::level::debug);
                title = "file, flushed every line";
            } else if (mode == 1) {
                logger = std::make_shared<spdlog::logger>("bench");
                title = "formatted, no sink";
            } else {
                logger = std::make_shared<spdlog::logger>("bench");
                logger->set_level(spdlog::level::off);
                title = "off";
            }
            if (mode != 2)
                logger->set_level(spdlog::level::info);
            spdlog::set_default_logger(logger);
            const Figures f = measure(art);
            spdlog::set_default_logger(std::make_shared<spdlog::logger>("idle"));
            logger.reset();
            double megabytes = 0;
            if (mode == 0) {
                megabytes = static_cast<double>(std::filesystem::file_size(logFile)) / 1e6;
                std::filesystem::remove(logFile);
            }
            std::printf("%8d %-26s %12.3f %10.4f %8zu %14.1f\n", count, title, f.grouping, f.apply,
                        f.groups, megabytes);
            std::fflush(stdout);
        }
    }
    return 0;
}
