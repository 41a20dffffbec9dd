// The application's connection to the plug-in's tool run.
#pragma once

#include "LocalSocketClient.h"

#include <iwpipe/client.h>

namespace iwpipe {

class ServerConnection final : public IServerConnection
{
public:
    explicit ServerConnection(const std::string &pipeName);

    void Connect();
    // Send then Receive; before a successful Connect nothing is sent and the reply is empty.
    std::string Request(const std::string &message) override;

private:
    LocalSocketClientImpl client_;
};

} // namespace iwpipe
