#include "plugin/core/PluginLog.h"

#include "plugin/core/RollingFileSink.h"

#include <logfiles/LogFolder.h>
#include <logfiles/LogLines.h>

#include <fmt/format.h>
#include <spdlog/details/os.h>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/spdlog.h>

#include <array>
#include <atomic>
#include <cstdio>
#include <exception>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>

#include <unistd.h>

namespace {

// What each output gathers before it writes: a tool that logs every comparison writes hundreds
// of megabytes, which in the streams' own few kilobytes would cost a system call every few
// dozen lines.
constexpr std::size_t kLogBufferBytes = 1 << 20;

// The most the log file holds before it rolls over to its previous file: a tool that logs every
// comparison of thousands of elements would otherwise fill the disk.
constexpr std::size_t kLogFileBytes = std::size_t{64} << 20;

// Standard output with the level in colour when it is a colour terminal, like the logging
// library's colour sink, except that a line is not flushed on its own: the sink's buffer carries
// it, and the logger's flushes (warnings, the end of a tool run, shutdown) empty it. Standard
// output itself belongs to the host; its buffering stays as the host set it.
class BufferedColorStdoutSink final : public spdlog::sinks::base_sink<std::mutex>
{
public:
    BufferedColorStdoutSink()
        : colors(spdlog::details::os::in_terminal(stdout) &&
                 spdlog::details::os::is_color_terminal())
    {}

protected:
    void sink_it_(const spdlog::details::log_msg &message) override
    {
        // The library's colours: trace white, debug cyan, info green, warning bold yellow,
        // error bold red, critical bold on red.
        static constexpr std::array<std::string_view, spdlog::level::n_levels> levelColors = {
            "\033[37m",        "\033[36m",        "\033[32m", "\033[33m\033[1m",
            "\033[31m\033[1m", "\033[1m\033[41m", reset};
        message.color_range_start = 0;
        message.color_range_end = 0;
        spdlog::memory_buf_t line;
        formatter_->format(message, line);
        if (colors && message.color_range_end > message.color_range_start) {
            write(line.data(), message.color_range_start);
            const std::string_view color = levelColors[message.level];
            write(color.data(), color.size());
            write(line.data() + message.color_range_start,
                  message.color_range_end - message.color_range_start);
            write(reset.data(), reset.size());
            write(line.data() + message.color_range_end, line.size() - message.color_range_end);
        } else {
            write(line.data(), line.size());
        }
    }
    void flush_() override
    {
        writeOut();
        std::fflush(stdout);
    }

private:
    static constexpr std::string_view reset = "\033[m";

    void write(const char *data, std::size_t size)
    {
        if (pending.size() + size > kLogBufferBytes)
            writeOut();
        pending.append(data, size);
    }
    void writeOut()
    {
        std::fwrite(pending.data(), 1, pending.size(), stdout);
        pending.clear();
    }

    std::string pending;

    const bool colors;
};

constexpr const char *architectureSuffix = "-Intel";
constexpr const char *processorText = " (Intel processor)";

// Set before the attempt, so that a failed set-up is not repeated.
std::atomic<bool> logSetUpAttempted{false};

void createLog(int year)
{
    // The run's log folder, which the application it starts takes too; the file is created
    // there without following a link.
    std::shared_ptr<RollingFileSink> file;
    const auto folder =
        logfiles::chooseLogFolder(logfiles::sharedLogFolder(), true, [&](int chosen) {
            try {
                file = std::make_shared<RollingFileSink>(chosen, pluginLogName(year), kLogFileBytes,
                                                         kLogBufferBytes);
                return true;
            } catch (const spdlog::spdlog_ex &) {
                return false;
            }
        });
    if (!folder)
        throw std::runtime_error("no log folder");
    ::close(folder->fd);
    auto console = std::make_shared<BufferedColorStdoutSink>();
    auto logger = std::make_shared<spdlog::logger>("", spdlog::sinks_init_list{console, file});
    logger->set_level(spdlog::level::info);
    // Messages quote names and texts of documents: none may start a line of its own.
    logfiles::escapeMessages(*logger);
    // Lines are buffered; a warning or an error reaches both outputs at once, with every line
    // before it. Tool runs, menu commands and shutdown flush the rest
    // (flushPluginLog).
    logger->flush_on(spdlog::level::warn);
    spdlog::set_default_logger(logger);
}

} // namespace

std::string pluginLogName(int year)
{
    return fmt::format("plugin-{}{}.txt", year, architectureSuffix);
}

void flushPluginLog()
{
    spdlog::default_logger_raw()->flush();
}

void setUpPluginLogOnce(int year)
{
    if (logSetUpAttempted.exchange(true))
        return;
    try {
        createLog(year);
    } catch (...) {
        // Logging goes on through the library's own default logger, its messages escaped too.
        try {
            logfiles::escapeMessages(*spdlog::default_logger_raw());
        } catch (...) {
        }
    }
    spdlog::info("Quillset Plugin version {}.{}.{}, running on Illustrator {}{}", 2, 3, 5, year,
                 processorText);
}
