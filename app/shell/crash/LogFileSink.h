#pragma once

#include <spdlog/sinks/base_sink.h>

#include <mutex>
#include <string>

// The log file of a run. Each line reaches the file with one write as it is logged, with no
// buffer in between: a crash loses none of the lines before it, and the crash handler copies
// the file beside the dump.
class LogFileSink final : public spdlog::sinks::base_sink<std::mutex>
{
public:
    // Takes over fd, a file opened for writing; path is where it lies.
    LogFileSink(int fd, std::string path);
    ~LogFileSink() override;

    LogFileSink(const LogFileSink &) = delete;
    LogFileSink &operator=(const LogFileSink &) = delete;

    const std::string &path() const { return m_path; }

protected:
    void sink_it_(const spdlog::details::log_msg &message) override;
    void flush_() override {}

private:
    int m_fd;
    std::string m_path;
};
