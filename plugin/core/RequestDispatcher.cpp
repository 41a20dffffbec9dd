#include "plugin/core/RequestDispatcher.h"

#include <stdexcept>

RequestDispatcher::RequestDispatcher(const std::string &mode, ParseRule rule)
    : BaseCommunicator(mode)
    , rule(rule)
{}

RequestDispatcher::~RequestDispatcher() = default;

std::string RequestDispatcher::handleRequest(const std::string &request)
{
    // A failed parse leaves in the message whatever it read before it stopped, even bytes past
    // the end of a cut one: nothing of it is used.
    protocol::Bottle bottle;
    const bool whole = rule == ParseRule::Complete ? bottle.ParseFromString(request)
                                                   : bottle.ParsePartialFromString(request);
    if (!whole || !bottle.has_request())
        throw std::runtime_error("Received Bottle has no request.");

    const Request &letter = bottle.request();
    for (const auto &[requestCase, handler] : handlers)
        if (requestCase == letter.data_case())
            return handler(letter);
    throw std::runtime_error("Unknown message received from the client application.");
}
