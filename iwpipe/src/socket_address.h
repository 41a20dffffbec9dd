// Socket paths of the two halves and the address built from them.
#pragma once

#include <string>

#include <sys/socket.h>
#include <sys/un.h>

namespace iwpipe {

// The server uses a name that already begins with "/tmp/" as it is; a bare name gets "/tmp/".
std::string ServerSocketPath(const std::string &pipeName);
// The client always puts "/tmp/" in front.
std::string ClientSocketPath(const std::string &pipeName);

struct SocketAddress
{
    sockaddr_un address{};
    socklen_t length = 0; // covers the path up to and including its terminating zero
};

// False when the path does not fit the address (or holds a zero byte).
bool MakeSocketAddress(const std::string &path, SocketAddress &result);

} // namespace iwpipe
