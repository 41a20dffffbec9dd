// The application's end of the socket: connects once and sends and receives whole messages.
#pragma once

#include <string>

namespace iwpipe {

class LocalSocketClient
{
public:
    virtual void Connect() = 0;
    virtual void Send(const std::string &message) = 0;
    virtual std::string Receive() = 0;

protected:
    ~LocalSocketClient() = default;
};

class LocalSocketClientImpl final : public LocalSocketClient
{
public:
    explicit LocalSocketClientImpl(const std::string &pipeName);
    ~LocalSocketClientImpl();
    LocalSocketClientImpl(const LocalSocketClientImpl &) = delete;
    LocalSocketClientImpl &operator=(const LocalSocketClientImpl &) = delete;

    void Connect() override;
    // Both do nothing before a successful Connect.
    void Send(const std::string &message) override;
    std::string Receive() override;

    bool IsConnected() const { return connected_; }
    const std::string &SocketPath() const { return path_; }

private:
    int socket_ = -1;
    bool connected_ = false;
    std::string path_;
};

} // namespace iwpipe
