/*
 * Formats each log message and writes it to a descriptor the sink owns, under the base class's
 * mutex, so lines of different threads do not mix.
 */
#include "LogFileSink.h"

#include <cerrno>

#include <unistd.h>

LogFileSink::LogFileSink(int fd, std::string path)
    : m_fd(fd)
    , m_path(std::move(path))
{}

LogFileSink::~LogFileSink()
{
    ::close(m_fd);
}

void LogFileSink::sink_it_(const spdlog::details::log_msg &message)
{
    spdlog::memory_buf_t line;
    formatter_->format(message, line);
    const char *data = line.data();
    size_t size = line.size();
    while (size > 0) {
        const ssize_t written = ::write(m_fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return; // a full disk loses the line, never the run
        // A write may take part of the line: after 60 of 100 bytes, the next pass sends 40.
        data += written;
        size -= static_cast<size_t>(written);
    }
}
