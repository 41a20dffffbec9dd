/*
 * Writes log lines to a file through a buffered stream and counts their bytes, so that it can roll
 * over before a line would pass the bound. The base sink calls sink_it_ and flush_ under its
 * mutex, which also guards the stream and the count.
 */
#include "plugin/core/RollingFileSink.h"

#include <logfiles/LogFolder.h>

#include <spdlog/common.h>

#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

RollingFileSink::RollingFileSink(int folder, std::string name, std::size_t maxBytes,
                                 std::size_t bufferBytes)
    : folder(::fcntl(folder, F_DUPFD_CLOEXEC, 0))
    , name(std::move(name))
    , maxBytes(maxBytes)
    , buffer(bufferBytes, '\0')
{
    if (!open()) {
        // Saved first, since close() may change errno. The destructor does not run when the
        // constructor throws, so the folder copy is closed here.
        const int error = errno;
        if (this->folder >= 0)
            ::close(this->folder);
        spdlog::throw_spdlog_ex("Failed creating the log file " + this->name, error);
    }
}

RollingFileSink::~RollingFileSink()
{
    close();
    ::close(folder);
}

std::string RollingFileSink::previousName(const std::string &name)
{
    // A leading dot starts no extension: ".log" gives ".log.1".
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0)
        return name + ".1";
    return name.substr(0, dot) + ".1" + name.substr(dot);
}

void RollingFileSink::sink_it_(const spdlog::details::log_msg &message)
{
    spdlog::memory_buf_t line;
    formatter_->format(message, line);
    // A single line longer than the bound still goes into a fresh file whole.
    if (size > 0 && size + line.size() > maxBytes)
        rollOver();
    if (file)
        std::fwrite(line.data(), 1, line.size(), file);
    size += line.size();
}

void RollingFileSink::flush_()
{
    if (file)
        std::fflush(file);
}

bool RollingFileSink::open()
{
    const int fd = folder < 0 ? -1 : logfiles::createLogFile(folder, name);
    if (fd < 0)
        return false;
    file = ::fdopen(fd, "w");
    if (!file) {
        ::close(fd);
        return false;
    }
    // setvbuf must come before any other operation on the stream, and the buffer must outlive it.
    if (!buffer.empty())
        std::setvbuf(file, buffer.data(), _IOFBF, buffer.size());
    size = 0;
    return true;
}

void RollingFileSink::close()
{
    if (file)
        std::fclose(file);
    file = nullptr;
}

void RollingFileSink::rollOver()
{
    close();
    // Without the previous file the lines before are dropped rather than the bound.
    ::renameat(folder, name.c_str(), folder, previousName(name).c_str());
    open();
    // open() resets the count only on success; without this, each line after a failure could roll
    // over again.
    size = 0;
}
