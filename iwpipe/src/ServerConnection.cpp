/*
 * Carries the application's requests over one local socket client, waiting for each reply.
 */
#include "ServerConnection.h"

#include <memory>

namespace iwpipe {

ServerConnection::ServerConnection(const std::string &pipeName)
    : client_(pipeName)
{}

void ServerConnection::Connect()
{
    client_.Connect();
}

std::string ServerConnection::Request(const std::string &message)
{
    client_.Send(message);
    return client_.Receive();
}

IServerConnection *ConnectToServer(const std::string &pipeName)
{
    // Should Connect throw, the unique_ptr frees the connection; otherwise the caller owns it.
    auto connection = std::make_unique<ServerConnection>(pipeName);
    connection->Connect();
    return connection.release();
}

} // namespace iwpipe
