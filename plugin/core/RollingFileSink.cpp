#include "plugin/core/RollingFileSink.h"

#include <system_error>
#include <utility>

RollingFileSink::RollingFileSink(std::filesystem::path path, std::size_t maxBytes,
                                 const spdlog::file_event_handlers &handlers)
    : path(std::move(path))
    , maxBytes(maxBytes)
    , file(handlers)
{
    file.open(this->path.string(), true);
}

std::filesystem::path RollingFileSink::previousPath(const std::filesystem::path &path)
{
    std::filesystem::path previous = path;
    previous.replace_filename(path.stem().string() + ".1" + path.extension().string());
    return previous;
}

void RollingFileSink::sink_it_(const spdlog::details::log_msg &message)
{
    spdlog::memory_buf_t line;
    formatter_->format(message, line);
    // A single line longer than the bound still goes into a fresh file whole.
    if (size > 0 && size + line.size() > maxBytes)
        rollOver();
    file.write(line);
    size += line.size();
}

void RollingFileSink::flush_()
{
    file.flush();
}

void RollingFileSink::rollOver()
{
    file.close();
    std::error_code error;
    std::filesystem::rename(path, previousPath(path), error);
    // Without the previous file the lines before are dropped rather than the bound.
    file.open(path.string(), true);
    size = 0;
}
