#pragma once

#include <spdlog/sinks/base_sink.h>

#include <cstddef>
#include <cstdio>
#include <mutex>
#include <string>

// A log file that never grows past a bound: the line that would take it past `maxBytes` first
// moves the file to its previous name (replacing an older one) and starts it afresh, so the two
// files together hold the latest lines, in order. The files lie in a folder given open, and are
// created there (emptied, mode 0600) without following a link in their place
// (logfiles::createLogFile).
class RollingFileSink final : public spdlog::sinks::base_sink<std::mutex>
{
public:
    // folder stays the caller's: the sink keeps a copy of it. The file's stream gathers up to
    // bufferBytes (0: the stream's own buffer) before it writes. Throws spdlog::spdlog_ex when the
    // file cannot be created.
    RollingFileSink(int folder, std::string name, std::size_t maxBytes,
                    std::size_t bufferBytes = 0);
    ~RollingFileSink() override;

    RollingFileSink(const RollingFileSink &) = delete;
    RollingFileSink &operator=(const RollingFileSink &) = delete;

    // "plugin.txt" keeps its earlier lines in "plugin.1.txt".
    static std::string previousName(const std::string &name);

protected:
    void sink_it_(const spdlog::details::log_msg &message) override;
    void flush_() override;

private:
    // Creates the file afresh; false when it cannot.
    bool open();
    void close();
    void rollOver();

    int folder;
    const std::string name;
    const std::size_t maxBytes;
    std::string buffer;
    std::FILE *file = nullptr;
    std::size_t size = 0;
};
