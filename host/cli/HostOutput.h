// Where quillset-host prints. As on the real host platform, what the plug-ins and the tool
// dialogs' application print reaches no terminal: the plug-in's log lines (which it also
// echoes to standard output) stay in its log file, and the application writes into its own file
// in the log folder (iwpipe::ApplicationOutputPath). So the host's own lines go to a stream on
// the terminal or pipe that standard output was, and the process's standard output goes to the
// null device. Standard error stays as it is: what it carries (a sanitizer's report, a crash)
// must be seen.
#pragma once

#include <ostream>
#include <streambuf>
#include <string>

namespace host::cli {

class HostOutput
{
public:
    // showOthers keeps the plug-ins' and the application's output on the terminal too.
    explicit HostOutput(bool showOthers);
    ~HostOutput();
    HostOutput(const HostOutput &) = delete;
    HostOutput &operator=(const HostOutput &) = delete;

    std::ostream &out() { return stream_; }

    // Where the plug-in's log and the application's output are, for "help".
    static std::string whereOthersGo(bool showOthers);

private:
    // Writes to a file descriptor, buffered until a flush.
    class Buffer : public std::streambuf
    {
    public:
        explicit Buffer(int descriptor)
            : descriptor_(descriptor)
        {}

    protected:
        int_type overflow(int_type c) override;
        std::streamsize xsputn(const char *data, std::streamsize size) override;
        int sync() override;

    private:
        bool writeOut();

        int descriptor_;
        std::string pending_;
    };

    int descriptor_;
    Buffer buffer_;
    std::ostream stream_;
};

} // namespace host::cli
