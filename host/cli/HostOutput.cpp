#include "host/cli/HostOutput.h"

#include <iwpipe/server.h>
#include <logfiles/LogFolder.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include <fcntl.h>
#include <unistd.h>

namespace host::cli {

namespace {

// A long listing goes out in pieces of this size before the command's end flushes the rest.
constexpr std::size_t kFlushBytes = 1 << 16;

// The host's own stream: standard output as it was. With the others hidden, the process's
// standard output then goes to the null device.
int hostDescriptor(bool showOthers)
{
    const int terminal = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    if (terminal < 0 || showOthers)
        return terminal < 0 ? STDOUT_FILENO : terminal;
    std::fflush(stdout);
    const int nothing = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (nothing >= 0) {
        ::dup2(nothing, STDOUT_FILENO);
        ::close(nothing);
    }
    return terminal;
}

} // namespace

HostOutput::HostOutput(bool showOthers)
    : descriptor_(hostDescriptor(showOthers))
    , buffer_(descriptor_)
    , stream_(&buffer_)
{
    // The application's output then goes where the host's own lines go too.
    if (showOthers)
        ::setenv("QUILLSET_APPLICATION_OUTPUT_SHOWN", "1", 1);
}

HostOutput::~HostOutput()
{
    stream_.flush();
    if (descriptor_ != STDOUT_FILENO)
        ::close(descriptor_);
}

std::string HostOutput::whereOthersGo(bool showOthers)
{
    // The run's log folder, chosen here before any plug-in starts: the plug-in, the launcher and
    // the application they start take the same one (logfiles/LogFolder.h).
    std::string pluginLog = "plugin-<year>-Intel.txt";
    if (const auto folder = logfiles::chooseLogFolder(logfiles::sharedLogFolder())) {
        ::close(folder->fd);
        pluginLog = folder->path + "/" + pluginLog;
    }
    const std::string application = iwpipe::ApplicationOutputPath();
    const std::string applicationFile =
        application.empty() ? std::string("the host's standard output and error") : application;
    if (showOthers)
        return "What the plug-in logs and what the tool dialogs' application prints show here\n"
               "too (--show-output). The plug-in's log file is\n  " +
               pluginLog + "\nand the application's output file (emptied at each dialog)\n  " +
               applicationFile + "\n";
    return "This terminal shows the host's own lines. The plug-in logs into\n  " + pluginLog +
           "\nand the tool dialogs' application prints into (emptied at each dialog)\n  " +
           applicationFile + "\nStart the host with --show-output to see both here too.\n";
}

HostOutput::Buffer::int_type HostOutput::Buffer::overflow(int_type c)
{
    if (traits_type::eq_int_type(c, traits_type::eof()))
        return sync() == 0 ? traits_type::not_eof(c) : traits_type::eof();
    pending_ += traits_type::to_char_type(c);
    if (pending_.size() >= kFlushBytes)
        writeOut();
    return c;
}

std::streamsize HostOutput::Buffer::xsputn(const char *data, std::streamsize size)
{
    pending_.append(data, static_cast<std::size_t>(size));
    if (pending_.size() >= kFlushBytes)
        writeOut();
    return size;
}

int HostOutput::Buffer::sync()
{
    return writeOut() ? 0 : -1;
}

bool HostOutput::Buffer::writeOut()
{
    std::size_t written = 0;
    while (written < pending_.size()) {
        const ssize_t n =
            ::write(descriptor_, pending_.data() + written, pending_.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        written += static_cast<std::size_t>(n);
    }
    const bool complete = written == pending_.size();
    pending_.clear();
    return complete;
}

} // namespace host::cli
