#pragma once

#include "plugin/core/BaseCommunicator.h"
#include "plugin/core/PackResponse.h"

#include <protocol/messages.pb.h>

#include <exception>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

// What a tool run adds to BaseCommunicator: parses each envelope once and dispatches its request to
// the function the tool serves that request case with.
//
// An envelope that does not parse whole (cut short, or not an envelope at all) is never acted
// on: it counts as an envelope without a request, whatever part of it could be read. Whether a
// request that lacks required fields is used follows the tool's rule (ParseRule). An envelope
// without a request throws "Received Bottle has no request."; a request case the tool does not
// serve throws "Unknown message received from the client application.". Both end the run
// (BaseCommunicator).
class RequestDispatcher : public BaseCommunicator
{
public:
    using Request = protocol::Bottle_Request;
    using Case = protocol::Bottle_Request::DataCase;

    enum class ParseRule {
        // A request read whole is used with the defaults of the required fields it lacks. A
        // tool whose requests need their fields checks them in its own function.
        MissingFieldsTakeDefaults,
        // Only a request that gives every required field counts: one that lacks any counts as
        // an envelope without a request (for requests whose defaults would do harm).
        Complete,
    };

    explicit RequestDispatcher(const std::string &mode,
                               ParseRule rule = ParseRule::MissingFieldsTakeDefaults);
    ~RequestDispatcher() override;

    std::string handleRequest(const std::string &request) final;

protected:
    // Serves `requestCase` with `step`, a function of the request that returns the response
    // message; the response is packed into the envelope's response case of the same type.
    template<typename Step>
    void serve(Case requestCase, Step step)
    {
        handlers.emplace_back(requestCase, [step = std::move(step)](const Request &request) {
            return packResponse(step(request));
        });
    }

    // Where the tools differ in answering a step's failure.
    template<typename Response>
    struct ErrorAnswer
    {
        // The error for a std::exception whose text is empty; null leaves it empty.
        const char *emptyText = nullptr;
        // What else the response says on a failure (after the error is set).
        std::function<void(Response &)> alsoOnError = {};
    };

    // The response of a step whose failures the user can correct: a std::exception thrown by
    // `step` becomes the response's `error`, anything else ends the run. `step` takes nothing or
    // the response to fill.
    template<typename Response, typename Step>
    static Response answerWithError(Step &&step, const ErrorAnswer<Response> &answer = {})
    {
        Response response;
        try {
            if constexpr (std::is_invocable_v<Step, Response &>)
                std::forward<Step>(step)(response);
            else
                std::forward<Step>(step)();
        } catch (const std::exception &e) {
            const char *text = e.what();
            if (text != nullptr && *text != '\0')
                response.set_error(text);
            else if (answer.emptyText != nullptr)
                response.set_error(answer.emptyText);
            else
                response.set_error(text != nullptr ? text : "");
            if (answer.alsoOnError)
                answer.alsoOnError(response);
        }
        return response;
    }

private:
    ParseRule rule;
    std::vector<std::pair<Case, std::function<std::string(const Request &)>>> handlers;
};
