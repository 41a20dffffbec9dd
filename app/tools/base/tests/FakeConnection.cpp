/*
 * Plays the plug-in's side of a connection in memory. Request records each message and then runs
 * the oldest queued action, which returns a reply text or throws; when the queue is empty it
 * builds an empty response from the request itself. The methods that arrange replies and failures
 * all feed that one queue, so they take effect in the order they were queued, one for each
 * request.
 */
#include "FakeConnection.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/reflection.h>

#include <stdexcept>

std::string responseText(const protocol::Bottle_Response &response)
{
    protocol::Bottle bottle;
    *bottle.mutable_response() = response;
    std::string text;
    // Partial, so that a response lacking required fields still gives a text to send.
    bottle.SerializePartialToString(&text);
    return text;
}

std::string FakeConnection::Request(const std::string &message)
{
    m_requests.push_back(message);
    if (!m_replies.empty()) {
        // The action leaves the queue before it runs. One that throws is therefore used up as
        // well, and the following request gets the next entry.
        auto next = std::move(m_replies.front());
        m_replies.pop_front();
        return next();
    }
    // The response case of the same number, empty.
    protocol::Bottle request;
    if (!request.ParsePartialFromString(message))
        throw std::runtime_error("the fake connection got a request that does not parse");
    protocol::Bottle_Response response;
    const auto *field =
        protocol::Bottle_Response::descriptor()->FindFieldByNumber(request.request().data_case());
    // A request without a case has data_case 0, which is no field number; the response then goes
    // out without a case too.
    if (field)
        response.GetReflection()->MutableMessage(&response, field);
    return responseText(response);
}

void FakeConnection::replyWith(const protocol::Bottle_Response &response)
{
    reply(responseText(response));
}

void FakeConnection::fail(const std::string &what)
{
    m_replies.push_back([what]() -> std::string { throw std::runtime_error(what); });
}

const std::vector<BrokenExchange> &brokenExchanges()
{
    // breakNext matches these names and exchange produces the last two causes, so a new row needs
    // its own branch in breakNext, which throws for a name it does not know.
    static const std::vector<BrokenExchange> ways = {
        {"transport", "pipe broken"},
        {"empty reply", "Empty response"},
        {"other case", "Response is incorrect"},
    };
    return ways;
}

void FakeConnection::breakNext(const std::string &name)
{
    if (name == "transport") {
        fail("pipe broken");
    } else if (name == "empty reply") {
        // An empty text does parse, as an envelope with no letter set, so it is the letter check
        // in exchange that rejects it.
        reply(std::string());
    } else if (name == "other case") {
        // Any case but the request's own; no tool sends a bare envelope.
        protocol::Bottle_Response other;
        other.mutable_mergedone();
        replyWith(other);
    } else {
        throw std::invalid_argument("no broken exchange called " + name);
    }
}

std::vector<protocol::Bottle_Request> FakeConnection::parsedRequests() const
{
    std::vector<protocol::Bottle_Request> parsed;
    for (const std::string &text : m_requests) {
        protocol::Bottle bottle;
        if (!bottle.ParsePartialFromString(text))
            throw std::runtime_error("the fake connection got a request that does not parse");
        parsed.push_back(bottle.request());
    }
    return parsed;
}
