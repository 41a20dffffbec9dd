#include "plugin/core/PluginLog.h"

#include <fmt/format.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <atomic>
#include <exception>

namespace {

constexpr const char *architectureSuffix = "-Intel";
constexpr const char *processorText = " (Intel processor)";

// Set before the attempt, so that a failed set-up is not repeated.
std::atomic<bool> logSetUpAttempted{false};

void createLog(int year)
{
    const std::filesystem::path path = pluginLogPath(year);
    std::filesystem::create_directories(path.parent_path());
    auto console =
        std::make_shared<spdlog::sinks::stdout_color_sink_mt>(spdlog::color_mode::automatic);
    auto file = std::make_shared<spdlog::sinks::basic_file_sink_mt>(path.string(), true);
    auto logger = std::make_shared<spdlog::logger>("", spdlog::sinks_init_list{console, file});
    logger->set_level(spdlog::level::info);
    logger->flush_on(spdlog::level::debug);
    spdlog::set_default_logger(logger);
}

} // namespace

std::filesystem::path pluginLogPath(int year)
{
    return std::filesystem::temp_directory_path() /
           fmt::format("Quillset/plugin-{}{}.txt", year, architectureSuffix);
}

void setUpPluginLogOnce(int year)
{
    if (logSetUpAttempted.exchange(true))
        return;
    try {
        createLog(year);
    } catch (...) {
        // Logging goes on through the library's own default logger.
    }
    spdlog::info("Quillset Plugin version {}.{}.{}, running on Illustrator {}{}", 2, 3, 5, year,
                 processorText);
}
