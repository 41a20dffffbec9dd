#pragma once

#include <spdlog/details/file_helper.h>
#include <spdlog/sinks/base_sink.h>

#include <cstddef>
#include <filesystem>
#include <mutex>

// A log file that never grows past a bound: the line that would take it past `maxBytes` first
// moves the file to its previous name (replacing an older one) and starts it afresh, so the two
// files together hold the latest lines, in order. The file is emptied when the sink opens it.
class RollingFileSink final : public spdlog::sinks::base_sink<std::mutex>
{
public:
    RollingFileSink(std::filesystem::path path, std::size_t maxBytes,
                    const spdlog::file_event_handlers &handlers = {});

    // "plugin.txt" keeps its earlier lines in "plugin.1.txt".
    static std::filesystem::path previousPath(const std::filesystem::path &path);

protected:
    void sink_it_(const spdlog::details::log_msg &message) override;
    void flush_() override;

private:
    void rollOver();

    const std::filesystem::path path;
    const std::size_t maxBytes;
    spdlog::details::file_helper file;
    std::size_t size = 0;
};
