/*
 * Parses an envelope and hands its request to the handler registered for that request case,
 * throwing when there is no request or no handler for it.
 */
#include "plugin/core/RequestHandler.h"

#include <stdexcept>

RequestHandler::RequestHandler(const std::string &mode)
    : BaseCommunicator(mode)
{}

RequestHandler::~RequestHandler() = default;

std::string RequestHandler::handleRequest(const std::string &request)
{
    protocol::Bottle bottle;
    // A request that lacks required fields is accepted too; those fields read as their defaults.
    bottle.ParsePartialFromString(request);
    if (!bottle.has_request())
        throw std::runtime_error("Received Bottle has no request.");

    const Request &letter = bottle.request();
    for (const auto &[requestCase, handler] : handlers)
        if (requestCase == letter.data_case())
            return handler(letter);
    throw std::runtime_error("Unknown message received from the client application.");
}
