// A scripted stand-in for the Quillset application, for the plug-in's tests.
//
// Installed as Quillset.app/Contents/MacOS/Quillset beside a plug-in under test, it reads
// "script.txt" from its own folder, one command a line:
//   request <Bottle in text format>   send the envelope and record the reply
//   partial <Bottle in text format>   the same for an envelope that lacks required fields
//   raw <text>                        send the text as it is and record the reply
//   cut <bytes> <Bottle in text format>
//                                     send only the first <bytes> bytes of the envelope (fewer
//                                     than it has), as a message of its own, and record the reply
//   sleep <milliseconds>              wait
//   flood <Bottle in text format>     send the envelope again and again without reading a reply,
//                                     until the plug-in's side closes the connection
//   read-slowly <ms> <Bottle in text format>
//                                     send the envelope and read its (framed) reply 4 KiB at a
//                                     time, waiting <ms> milliseconds before each read; then close
//   oversized                         send the start of a frame that announces 2^62 bytes and wait
//                                     until the plug-in's side closes the connection
//   end close | disconnect | exit-before-connect | crash | kill | exit-3
//                                     how the run ends; a script without "end" ends with close;
//                                     exit-before-connect prints a line to standard error and
//                                     exits with status 3; disconnect exits with status 0, crash
//                                     aborts, kill raises SIGKILL, exit-3 exits with status 3, all
//                                     three without the goodbye
// A script with flood, read-slowly or oversized has no other requests: they use a connection of
// their own, since the client reads each reply whole before the next request.
// It writes what happened to "record.txt" beside it: "args" with its arguments, then one line per
// reply ("reply <Bottle in text format>", "empty", or "bytes <escaped text>") and "ended <how>";
// a flood or an oversized frame records how it ended ("<verb> closed by the plug-in", or
// "<verb> gave up" when the connection stayed open for 30 seconds) and "ended <verb>"; a slow
// read records "slow reply <bytes> bytes <what it parses as>" and "ended close".
// Lines starting with '#' and empty lines are skipped.

#include <protocol/messages.pb.h>

#include <google/protobuf/stubs/strutil.h>
#include <google/protobuf/text_format.h>
#include <iwpipe/client.h>
#include <test_support.h>

#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Command
{
    std::string verb;
    std::string argument;
};

std::vector<Command> readScript(const fs::path &file)
{
    std::vector<Command> commands;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        const auto blank = line.find(' ');
        commands.push_back({line.substr(0, blank),
                            blank == std::string::npos ? std::string() : line.substr(blank + 1)});
    }
    return commands;
}

std::string describeReply(const std::string &reply)
{
    if (reply.empty())
        return "empty";
    protocol::Bottle bottle;
    if (bottle.ParsePartialFromString(reply) &&
        bottle.letter_case() != protocol::Bottle::LETTER_NOT_SET) {
        std::string text;
        google::protobuf::TextFormat::Printer printer;
        printer.SetSingleLineMode(true);
        printer.PrintToString(bottle, &text);
        while (!text.empty() && text.back() == ' ')
            text.pop_back();
        return "reply " + text;
    }
    return "bytes " + google::protobuf::CEscape(reply);
}

class Recorder
{
public:
    explicit Recorder(const fs::path &file)
        : out(file, std::ios::trunc)
    {}
    void line(const std::string &text)
    {
        out << text << '\n';
        out.flush();
    }

private:
    std::ofstream out;
};

// The real application takes a while to start, long enough for the plug-in's socket to appear;
// this one starts at once, so it gives the socket a few seconds to appear.
std::unique_ptr<iwpipe::IServerConnection> connect(const std::string &pipeName)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (;;) {
        try {
            return std::unique_ptr<iwpipe::IServerConnection>(iwpipe::ConnectToServer(pipeName));
        } catch (const std::runtime_error &) {
            if (std::chrono::steady_clock::now() > deadline)
                throw;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
}

// A plain connection of the scripted application's own, with a guard on both directions so that
// a plug-in's side that never closes cannot hold the application for ever.
int connectRaw(const std::string &pipeName, const char *verb)
{
    const int socket = iwpipe::test::ConnectRaw("/tmp/" + pipeName);
    if (socket < 0)
        throw std::runtime_error(std::string(verb) + ": cannot connect");
    const timeval guard{30, 0};
    ::setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &guard, sizeof(guard));
    ::setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &guard, sizeof(guard));
    return socket;
}

// Sends the envelope over and over without reading, as an application that has stopped reading
// its replies does.
std::string flood(const std::string &pipeName, const std::string &envelope)
{
    const int socket = connectRaw(pipeName, "flood");
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    std::string how = "flood gave up";
    while (std::chrono::steady_clock::now() < giveUp) {
        if (::send(socket, envelope.data(), envelope.size(), MSG_NOSIGNAL) >= 0 || errno == EINTR)
            continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK)
            how = "flood closed by the plug-in";
        break;
    }
    ::close(socket);
    return how;
}

// Sends the envelope and reads its reply slowly but steadily; then says goodbye.
std::string readSlowly(const std::string &pipeName, int pauseMs, const std::string &envelope)
{
    const int socket = connectRaw(pipeName, "read-slowly");
    ::send(socket, envelope.data(), envelope.size(), MSG_NOSIGNAL);
    const std::string reply =
        iwpipe::test::ReadFramedSlowly(socket, 4096, std::chrono::milliseconds(pauseMs));
    ::send(socket, "#!child:close", 13, MSG_NOSIGNAL);
    ::close(socket);
    protocol::Bottle bottle;
    return "slow reply " + std::to_string(reply.size()) + " bytes " +
           (bottle.ParseFromString(reply) ? "parsed" : "unparsed");
}

// Announces a frame far larger than any message and waits for the plug-in's side to close.
std::string sendOversized(const std::string &pipeName)
{
    const int socket = connectRaw(pipeName, "oversized");
    const std::string start = iwpipe::test::FrameHeader(std::uint64_t{1} << 62) + "and so on";
    ::send(socket, start.data(), start.size(), MSG_NOSIGNAL);
    char byte;
    const ssize_t got = ::recv(socket, &byte, 1, 0);
    ::close(socket);
    return got == 0 ? "oversized closed by the plug-in" : "oversized gave up";
}

[[noreturn]] void crash()
{
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    std::abort();
}

} // namespace

int main(int argc, char **argv)
{
    const fs::path folder = fs::read_symlink("/proc/self/exe").parent_path();
    Recorder record(folder / "record.txt");

    std::string args = "args";
    std::string pipeName;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        args += " " + arg;
        if (arg.rfind("--pipe=", 0) == 0)
            pipeName = arg.substr(7);
    }
    record.line(args);

    const std::vector<Command> script = readScript(folder / "script.txt");
    std::string ending = "close";
    for (const Command &command : script) {
        if (command.verb == "end")
            ending = command.argument;
    }
    if (ending == "exit-before-connect") {
        // As the application does without a display.
        std::cerr << "cannot open the display\n";
        record.line("ended exit-before-connect");
        return 3;
    }

    try {
        for (const Command &command : script) {
            if (command.verb == "oversized") {
                record.line(sendOversized(pipeName));
                record.line("ended oversized");
                return 0;
            }
            if (command.verb != "flood" && command.verb != "read-slowly")
                continue;
            std::string text = command.argument;
            int pauseMs = 0;
            if (command.verb == "read-slowly") {
                const auto blank = text.find(' ');
                pauseMs = std::atoi(text.substr(0, blank).c_str());
                text = blank == std::string::npos ? std::string() : text.substr(blank + 1);
            }
            protocol::Bottle bottle;
            if (!google::protobuf::TextFormat::ParseFromString(text, &bottle)) {
                record.line("failed bad-request " + text);
                return 1;
            }
            if (command.verb == "read-slowly") {
                record.line(readSlowly(pipeName, pauseMs, bottle.SerializeAsString()));
                record.line("ended close");
                return 0;
            }
            record.line(flood(pipeName, bottle.SerializeAsString()));
            record.line("ended flood");
            return 0;
        }
        std::unique_ptr<iwpipe::IServerConnection> connection = connect(pipeName);
        for (const Command &command : script) {
            if (command.verb == "request" || command.verb == "partial") {
                protocol::Bottle bottle;
                google::protobuf::TextFormat::Parser parser;
                parser.AllowPartialMessage(command.verb == "partial");
                if (!parser.ParseFromString(command.argument, &bottle)) {
                    record.line("bad-request " + command.argument);
                    continue;
                }
                record.line(describeReply(connection->Request(bottle.SerializePartialAsString())));
            } else if (command.verb == "cut") {
                const auto blank = command.argument.find(' ');
                protocol::Bottle bottle;
                if (blank == std::string::npos ||
                    !google::protobuf::TextFormat::ParseFromString(
                        command.argument.substr(blank + 1), &bottle)) {
                    record.line("bad-request " + command.argument);
                    continue;
                }
                const std::string whole = bottle.SerializeAsString();
                const auto bytes = std::strtoull(command.argument.c_str(), nullptr, 10);
                if (bytes >= whole.size()) {
                    record.line("bad-request not cut: " + command.argument);
                    continue;
                }
                record.line(describeReply(connection->Request(whole.substr(0, bytes))));
            } else if (command.verb == "raw") {
                record.line(describeReply(connection->Request(command.argument)));
            } else if (command.verb == "sleep") {
                std::this_thread::sleep_for(
                    std::chrono::milliseconds(std::atoi(command.argument.c_str())));
            }
        }
        if (ending == "crash") {
            record.line("ended crash");
            crash();
        }
        if (ending == "disconnect" || ending == "exit-3") {
            record.line("ended " + ending);
            _exit(ending == "disconnect" ? 0 : 3); // the system closes the socket; no goodbye
        }
        if (ending == "kill") {
            record.line("ended kill");
            ::raise(SIGKILL);
        }
        connection->Request("#!child:close");
        record.line("ended close");
    } catch (const std::exception &e) {
        record.line(std::string("failed ") + e.what());
        return 1;
    }
    return 0;
}
