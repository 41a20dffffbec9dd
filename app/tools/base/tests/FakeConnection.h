#pragma once

#include <iwpipe/client.h>

#include <protocol/messages.pb.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

// A connection to the plug-in that records every request and answers from a queue of replies.
// Without a queued reply it answers with the empty response of the request's own case.
class FakeConnection : public iwpipe::IServerConnection
{
public:
    std::string Request(const std::string &message) override;

    // Queues a reply text, or a failure thrown by the next request.
    void reply(const std::string &text)
    {
        m_replies.push_back([text] { return text; });
    }
    void replyWith(const protocol::Bottle_Response &response);
    void fail(const std::string &what);
    // Queues one of brokenExchanges() by its name.
    void breakNext(const std::string &name);

    const std::vector<std::string> &requests() const { return m_requests; }
    // The requests parsed as envelopes.
    std::vector<protocol::Bottle_Request> parsedRequests() const;

private:
    std::deque<std::function<std::string()>> m_replies;
    std::vector<std::string> m_requests;
};

// The ways an exchange fails before its reply is used, each with the cause it reports: the
// transport throws ("transport"), the reply is no response ("empty reply"), or it answers another
// request case ("other case"). Failure tables take their rows from here.
struct BrokenExchange
{
    const char *name;
    const char *cause;
};
const std::vector<BrokenExchange> &brokenExchanges();

// The serialized envelope of a response.
std::string responseText(const protocol::Bottle_Response &response);
