#include "LocalSocketClient.h"

#include "message_wire.h"
#include "socket_address.h"

#include <cerrno>
#include <cstdio>
#include <stdexcept>

#include <sys/socket.h>
#include <unistd.h>

namespace iwpipe {

LocalSocketClientImpl::LocalSocketClientImpl(const std::string &pipeName)
    : path_(ClientSocketPath(pipeName))
{}

LocalSocketClientImpl::~LocalSocketClientImpl()
{
    if (socket_ >= 0) {
        ::close(socket_);
    }
}

void LocalSocketClientImpl::Connect()
{
    socket_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket_ < 0) {
        throw std::runtime_error("connect_server:Can't create socket");
    }
    std::printf("Trying to connect...\n");
    SocketAddress address;
    if (!MakeSocketAddress(path_, address) ||
        ::connect(socket_, reinterpret_cast<const sockaddr *>(&address.address), address.length) !=
            0) {
        throw std::runtime_error("connect_server:Can't connect to socket");
    }
    connected_ = true;
}

void LocalSocketClientImpl::Send(const std::string &message)
{
    if (!connected_) {
        return;
    }
    if (!wire::Send(socket_, message)) {
        throw std::runtime_error("send_MessageToServer:Can't send message to server");
    }
}

std::string LocalSocketClientImpl::Receive()
{
    std::string reply;
    if (!connected_) {
        return reply;
    }
    // A closed connection or another read failure ends the reply early; the caller's checks of
    // the reply report it.
    if (wire::Receive(socket_, reply) == wire::Received::Failed) {
        if (errno == ECONNRESET) {
            throw std::runtime_error("receive_MessageFromServer:Broken pipe");
        }
        if (errno == EMSGSIZE) {
            // The rest of the refused reply would be read as the next one: the connection is
            // over, and the next request fails to send.
            ::shutdown(socket_, SHUT_RDWR);
            reply.clear();
        }
    }
    std::printf("\nCLIENT READ: %d\n", static_cast<int>(reply.size()));
    return reply;
}

} // namespace iwpipe
