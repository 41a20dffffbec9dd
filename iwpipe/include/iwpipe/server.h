// Server half of the local-socket transport, used by the plug-in for one tool run.
//
// SpawnProcess launches the companion application bundle with exactly the arguments
// "--pipe=<pipeName>" and "--mode=<mode>", and only after the launch has succeeded creates the
// socket "/tmp/<pipeName>" (a name that already starts with "/tmp/" is used as the path). The
// socket is readable and writable by the owner only; it serves exactly one connection, and only
// from the launched process (a peer of another user or another process is closed and ignored).
// Every request is passed to the callback's OnMessage on the calling thread, one at a time, and
// its reply is sent back ("#!send:nothing" in place of an empty reply).
//
// The application's standard output and error go to a file beside the logs, never to the
// host's terminal (ApplicationOutputPath below).
//
// A message (request or reply) is at most 1 GiB; a larger one fails the run at once.
//
// SpawnProcess never returns normally. It throws:
// - iwpipe::client_exited when the run is over: the application sent "#!child:close", or its
//   connection went (closed, or reset with a reply unread or unsent) and it exited with status 0
//   within 5 seconds (a closed connection also when it still runs then), or it exited with status
//   0 while a process it started still holds the connection (noticed within about a second while
//   the run waits for a request, or when a reply to it cannot be sent);
// - std::runtime_error with the transport's failure text, e.g.
//   "NSWorkspace failed to launch process, error = <system description>" when the launch fails
//   (no socket exists then), "connect:Can't send reply to server" (also when the application,
//   while a reply waits for room, has read none of it for 5 seconds: it has stopped reading),
//   "connect:Can't recv connection" (also for a request over the bound, or a connection reset
//   by an application that still runs 5 seconds later), or, when the application ended before it
//   connected (noticed within about a second) or died after it without "#!child:close" (noticed
//   as above), "<application> exited with status 1 before it connected; its output is in
//   <file>", "<application> was ended by signal 9 (Killed) after it connected; ...";
// - whatever OnMessage throws, unchanged.
// On the way out the sockets are closed, so an application still waiting for a reply sees the
// end of its stream. The socket file is left in /tmp.
#pragma once

#include <exception>
#include <string>

namespace iwpipe {

// Answers the requests of one run. OnMessage may block for as long as the work takes and may
// throw; an exception that leaves it ends the run.
class IServerCallback
{
public:
    virtual ~IServerCallback() = default;
    virtual std::string OnMessage(const std::string &request) = 0;
};

// The normal end of a run. Carries no data; thrown by value, caught by reference.
class client_exited : public std::exception
{
public:
    const char *what() const noexcept override { return "client exited"; }
};

// Runs one tool run; see the contract above. applicationPath is the application bundle
// ("<bundle>/Contents/MacOS/<executable>" is started, the executable named by the bundle's
// Info.plist or, without one, the bundle's name without ".app"). callback is not owned.
[[noreturn]] void SpawnProcess(const std::string &applicationPath, const std::string &pipeName,
                               const std::string &mode, IServerCallback *callback);

// Where a launched application's standard output and error go. As on the real platform, they
// never reach the host's terminal: they go to the file that QUILLSET_APPLICATION_OUTPUT names,
// else to "application-output.txt" in the run's log folder, beside the logs ("Quillset" in the
// temporary folder when it is the user's own, else "Quillset-<user id>" beside it, made when
// missing; the application takes the same folder: logfiles/LogFolder.h); the file is emptied at
// each launch and created without following a link. QUILLSET_APPLICATION_OUTPUT=- leaves them the
// host's own streams (the result is then empty); QUILLSET_APPLICATION_OUTPUT_SHOWN=1 shows them on
// the host's standard output as well as writing them to the file.
std::string ApplicationOutputPath();

} // namespace iwpipe
