#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// A stand-in for the plug-in's side of a tool run: listens on "/tmp/<name>", serves one
// connection and records every message. Each request is answered by `answer`; no answer (or
// "#!child:close") closes the connection, as the plug-in does.
class TestPipeServer
{
public:
    using Answer = std::function<std::optional<std::string>(const std::string &request)>;

    explicit TestPipeServer(Answer answer);
    ~TestPipeServer();

    std::string name() const { return m_name; }
    // Waits (up to the timeout) until the connection has ended, then returns what arrived.
    std::vector<std::string> messages(int timeoutMs = 10000);

    // Answers every request with the empty response of its own step.
    static std::optional<std::string> echoStep(const std::string &request);

private:
    void serve();

    Answer m_answer;
    std::string m_name;
    std::string m_path;
    int m_listener = -1;
    std::mutex m_mutex;
    std::vector<std::string> m_messages;
    bool m_done = false;
    std::thread m_thread;
};
