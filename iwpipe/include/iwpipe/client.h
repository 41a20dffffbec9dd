// Client half of the local-socket transport, used by the application in a tool mode.
//
// ConnectToServer connects once, without retry, to "/tmp/<pipeName>" (the prefix is always
// added) and returns a connected connection that the caller owns (put it into a shared pointer
// at once). Connecting writes "Trying to connect..." to standard output. Failures are
// std::runtime_error: "connect_server:Can't create socket", "connect_server:Can't connect to
// socket" (also when nothing listens there).
//
// Request sends one message and blocks until the whole reply has arrived; it then writes
// "\nCLIENT READ: <bytes>\n" to standard output and returns the reply, which may be empty:
// - "#!child:close" gets no answer: the server closes, and the result is "";
// - when the server ends the run while a request is pending, the result is "", without error;
// - "#!send:nothing" (the server's stand-in for an empty reply) is returned unchanged;
// - a reply over 1 GiB is refused unread: the result is "", and the connection is over.
// A request over 1 GiB is not sent (the send failure below).
// Failures: "send_MessageToServer:Can't send message to server" (also when the server has
// already closed; no SIGPIPE is raised), "receive_MessageFromServer:Broken pipe" (the server
// reset the connection). Not thread-safe: one request at a time, from one thread.
#pragma once

#include <string>

namespace iwpipe {

class IServerConnection
{
public:
    virtual ~IServerConnection() = default;
    virtual std::string Request(const std::string &message) = 0;
};

IServerConnection *ConnectToServer(const std::string &pipeName);

} // namespace iwpipe
