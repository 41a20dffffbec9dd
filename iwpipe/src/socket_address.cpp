/*
 * Turns a pipe name into a socket path, by a different rule for server and client, and packs a
 * path into a Unix socket address.
 */
#include "socket_address.h"

#include <cstddef>
#include <cstring>

namespace iwpipe {

namespace {
constexpr char kSocketFolder[] = "/tmp/";
}

std::string ServerSocketPath(const std::string &pipeName)
{
    if (pipeName.starts_with(kSocketFolder)) {
        return pipeName;
    }
    return kSocketFolder + pipeName;
}

std::string ClientSocketPath(const std::string &pipeName)
{
    return kSocketFolder + pipeName;
}

bool MakeSocketAddress(const std::string &path, SocketAddress &result)
{
    result = SocketAddress{};
    // The + 1 is room for the terminating zero. A zero byte inside would end the path early and
    // name another socket, so it is refused.
    if (path.size() + 1 > sizeof(result.address.sun_path) || path.find('\0') != std::string::npos) {
        return false;
    }
    result.address.sun_family = AF_UNIX;
    std::memcpy(result.address.sun_path, path.c_str(), path.size() + 1);
    result.length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + path.size() + 1);
    return true;
}

} // namespace iwpipe
