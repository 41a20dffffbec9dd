#include "TestPipeServer.h"

#include "FakeConnection.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/reflection.h>

#include <chrono>
#include <cstring>
#include <random>

#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

std::string randomName()
{
    std::random_device device;
    std::mt19937 generator(device());
    std::uniform_int_distribution<int> letter('a', 'z');
    std::string name = "quillset_test_";
    for (int i = 0; i < 10; ++i)
        name += char(letter(generator));
    return name;
}

// One message by the transport's rule: chunks until a short one with nothing more waiting.
bool readMessage(int socket, std::string &message)
{
    message.clear();
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(socket, buffer, sizeof buffer);
        if (got <= 0)
            return !message.empty();
        message.append(buffer, size_t(got));
        if (got == ssize_t(sizeof buffer))
            continue;
        int pending = 0;
        if (::ioctl(socket, FIONREAD, &pending) != 0 || pending <= 0)
            return true;
    }
}

} // namespace

TestPipeServer::TestPipeServer(Answer answer)
    : m_answer(std::move(answer))
    , m_name(randomName())
    , m_path("/tmp/" + m_name)
{
    ::unlink(m_path.c_str());
    m_listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, m_path.c_str(), sizeof address.sun_path - 1);
    if (::bind(m_listener, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 ||
        ::listen(m_listener, 1) != 0) {
        ::close(m_listener);
        m_listener = -1;
    }
    m_thread = std::thread([this] { serve(); });
}

TestPipeServer::~TestPipeServer()
{
    if (m_listener >= 0)
        ::shutdown(m_listener, SHUT_RDWR);
    m_thread.join();
    if (m_listener >= 0)
        ::close(m_listener);
    ::unlink(m_path.c_str());
}

void TestPipeServer::serve()
{
    if (m_listener < 0) {
        std::lock_guard lock(m_mutex);
        m_done = true;
        return;
    }
    pollfd waiting{m_listener, POLLIN, 0};
    // The program may never connect (a refused start): give up after a while.
    if (::poll(&waiting, 1, 30000) <= 0 || !(waiting.revents & POLLIN)) {
        std::lock_guard lock(m_mutex);
        m_done = true;
        return;
    }
    const int connection = ::accept(m_listener, nullptr, nullptr);
    std::string message;
    while (connection >= 0 && readMessage(connection, message)) {
        {
            std::lock_guard lock(m_mutex);
            m_messages.push_back(message);
        }
        if (message == "#!child:close")
            break;
        const auto reply = m_answer(message);
        if (!reply)
            break;
        const std::string text = reply->empty() ? std::string("#!send:nothing") : *reply;
        if (::send(connection, text.data(), text.size(), MSG_NOSIGNAL) < 0)
            break;
    }
    if (connection >= 0)
        ::close(connection);
    std::lock_guard lock(m_mutex);
    m_done = true;
}

std::vector<std::string> TestPipeServer::messages(int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        {
            std::lock_guard lock(m_mutex);
            if (m_done || std::chrono::steady_clock::now() > deadline)
                return m_messages;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

std::optional<std::string> TestPipeServer::echoStep(const std::string &request)
{
    protocol::Bottle bottle;
    bottle.ParsePartialFromString(request);
    protocol::Bottle_Response response;
    if (const auto *field = protocol::Bottle_Response::descriptor()->FindFieldByNumber(
            bottle.request().data_case()))
        response.GetReflection()->MutableMessage(&response, field);
    return responseText(response);
}
