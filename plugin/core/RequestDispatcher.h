#pragma once

#include "plugin/core/BaseCommunicator.h"
#include "plugin/core/PackResponse.h"

#include <protocol/messages.pb.h>

#include <exception>
#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

class RunEnd;

namespace google::protobuf {
class Message;
}

// What a tool run adds to BaseCommunicator: parses each envelope once and dispatches its request to
// the function the tool serves that request case with, and holds the run to one rule of what it
// keeps.
//
// An envelope that does not parse whole (cut short, or not an envelope at all) is never acted
// on: it counts as an envelope without a request, whatever part of it could be read. Whether a
// request that lacks required fields is used follows the tool's rule (ParseRule). An envelope
// without a request throws "Received Bottle has no request."; a request case the tool does not
// serve throws "Unknown message received from the client application.". Both end the run
// (BaseCommunicator).
//
// What the run keeps:
// - The first done request, whether it keeps or not, ends the run: it fixes the decision of the
//   run's RunEnd, and every request after it changes nothing. Such a request is answered with
//   kRunEndedText as its error, or, when its response has no error, refused by throwing that
//   text (which ends the connection).
// - A step that changes the document and fails may have done part of its change: the document
//   is put back to the last state the run's steps applied whole (ApplyRule). When that cannot
//   be done, or when no step of the run has applied whole yet, the RunEnd learns that the
//   document holds no whole state, and a commit keeps nothing and says so. A step refused
//   before it changed anything throws std::invalid_argument: that is the response's error and
//   nothing is put back.
// - Putting back gives exactly the state the steps gave when they applied: the document is
//   first brought back to where the steps began (ApplyRule), then they are applied afresh.
// - When the document can never hold a whole state again (StepsAddUp: putting back failed),
//   every later applying request is answered with kCannotKeepText as its error and changes
//   nothing. Where each step sets everything (LastSetsAll), a later step that applies whole
//   makes the state whole again.
class RequestDispatcher : public BaseCommunicator
{
public:
    using Request = protocol::Bottle_Request;
    using Case = protocol::Bottle_Request::DataCase;

    static constexpr const char *kRunEndedText =
        "The tool run has already ended: the request changes nothing.";
    static constexpr const char *kCannotKeepText =
        "The changes can no longer be kept because an earlier step failed: the request changes "
        "nothing.";

    enum class ParseRule {
        // A request read whole is used with the defaults of the required fields it lacks. A
        // tool whose requests need their fields checks them in its own function.
        MissingFieldsTakeDefaults,
        // Only a request that gives every required field counts: one that lacks any counts as
        // an envelope without a request (for requests whose defaults would do harm).
        Complete,
    };

    // How the document gets back to the last state applied whole after a failed step.
    enum class ApplyRule {
        // Each applying request sets everything the run changes: the tool's `startAfresh`
        // clears what the steps made, then the last one that applied whole is applied again
        // (none: no whole state but the start, which only the end's rollback brings back).
        LastSetsAll,
        // The applying requests add up, and the run changed nothing before them: the undo
        // context is rolled back and the requests that applied whole are applied again, in
        // order. A failure there leaves the run with no whole state for good.
        StepsAddUp,
    };

    struct Rules
    {
        ParseRule parse = ParseRule::MissingFieldsTakeDefaults;
        ApplyRule apply = ApplyRule::LastSetsAll;
        // The run's end that the final request decides; null for a tool whose final step is
        // its change.
        RunEnd *end = nullptr;
        // LastSetsAll: takes away what the run's steps made (a half-made result included), so
        // that the step applied again builds it as it did the first time; never throws. Empty
        // for a tool whose steps set everything they made in place.
        std::function<void()> startAfresh = {};
    };

    explicit RequestDispatcher(const std::string &mode);
    RequestDispatcher(const std::string &mode, Rules rules);
    ~RequestDispatcher() override;

    std::string handleRequest(const std::string &request) final;

protected:
    // Where the tools differ in answering a step's failure.
    template<typename Response>
    struct ErrorAnswer
    {
        // The error for a std::exception whose text is empty; null leaves it empty.
        const char *emptyText = nullptr;
        // What else the response says on a failure (after the error is set).
        std::function<void(Response &)> alsoOnError = {};
    };

    // Serves `requestCase` with `step`, a function of the request that returns the response
    // message and changes nothing; the response is packed into the envelope's response case of
    // the same type.
    template<typename Step>
    void serve(Case requestCase, Step step)
    {
        add(requestCase, Kind::Query, [this, step = std::move(step)](const Request &request) {
            using Response = std::decay_t<std::invoke_result_t<const Step &, const Request &>>;
            if (Response refusal; refuseAfterEnd(refusal))
                return packResponse(refusal);
            return packResponse(step(request));
        });
    }

    // Serves a request that changes the document: `step` takes the request and the response to
    // fill, and throws on a failure the user can correct; its std::exception becomes the
    // response's `error` (anything else ends the run). See the class comment for what a failure
    // puts back.
    template<typename Response, typename Step>
    void serveApplying(Case requestCase, Step step, ErrorAnswer<Response> answer = {})
    {
        serveChanging<Response>(requestCase, Kind::Applying, std::move(step), std::move(answer));
    }

    // Serves the step of a tool whose final request makes its change, kept as it is made: as
    // serveApplying, but nothing is put back after a failure, so the step must fail before it
    // changes anything; the dialog may send it again, each one kept.
    template<typename Response, typename Step>
    void serveKept(Case requestCase, Step step, ErrorAnswer<Response> answer = {})
    {
        serveChanging<Response>(requestCase, Kind::Kept, std::move(step), std::move(answer));
    }

    // Serves the done request, answered with an empty `Response`: `keeps` tells from the
    // request whether the run's changes are to be kept.
    template<typename Response, typename Keeps>
    void serveDone(Case requestCase, Keeps keeps)
    {
        add(requestCase, Kind::Done, [this, keeps = std::move(keeps)](const Request &request) {
            Response response;
            if (refuseAfterEnd(response))
                return packResponse(response);
            finalRequest(keeps(request));
            return packResponse(response);
        });
    }

private:
    enum class Kind { Query, Applying, Kept, Done };

    // Runs `step`, turning a std::exception into the response's error (a response without one
    // lets it end the run); true when it ran whole.
    template<typename Response, typename Step>
    static bool runStep(const Step &step, const Request &request, Response &response,
                        const ErrorAnswer<Response> &answer, bool &refused)
    {
        refused = false;
        if constexpr (!requires { response.set_error(""); }) {
            step(request, response);
            return true;
        }
        try {
            step(request, response);
            return true;
        } catch (const std::invalid_argument &e) {
            refused = true;
            setError(response, e.what(), answer);
        } catch (const std::exception &e) {
            setError(response, e.what(), answer);
        }
        return false;
    }

    template<typename Response>
    static void setError(Response &response, const char *text, const ErrorAnswer<Response> &answer)
    {
        if constexpr (requires { response.set_error(""); }) {
            if (text != nullptr && *text != '\0')
                response.set_error(text);
            else if (answer.emptyText != nullptr)
                response.set_error(answer.emptyText);
            else
                response.set_error(text != nullptr ? text : "");
        }
        if (answer.alsoOnError)
            answer.alsoOnError(response);
    }

    template<typename Response, typename Step>
    void serveChanging(Case requestCase, Kind kind, Step step, ErrorAnswer<Response> answer)
    {
        auto run = [step = std::move(step), answer = std::move(answer)](const Request &request,
                                                                        Response &response) {
            bool refused = false;
            if (runStep(step, request, response, answer, refused))
                return Outcome::Whole;
            return refused ? Outcome::Refused : Outcome::Failed;
        };
        // Applied again when the document is put back: only whether it ran whole counts.
        auto again = [run](const Request &request) {
            Response response;
            return run(request, response) == Outcome::Whole;
        };
        add(
            requestCase, kind,
            [this, kind, run](const Request &request) {
                Response response;
                if (refuseAfterEnd(response) ||
                    (kind == Kind::Applying && refuseWhenLost(response)))
                    return packResponse(response);
                const Outcome outcome = run(request, response);
                stepDone(kind, request, outcome);
                return packResponse(response);
            },
            std::move(again));
    }

    enum class Outcome { Whole, Refused, Failed };

    void add(Case requestCase, Kind kind, std::function<std::string(const Request &)> handler,
             std::function<bool(const Request &)> again = {});
    // After the run's end: sets the response's error and gives true, or throws when it has none.
    bool refuseAfterEnd(google::protobuf::Message &response) const;
    // When the run can keep nothing any more: as refuseAfterEnd, with kCannotKeepText.
    bool refuseWhenLost(google::protobuf::Message &response) const;
    void finalRequest(bool keep);
    void stepDone(Kind kind, const Request &request, Outcome outcome);
    // Puts the document back to the last state applied whole; false when it cannot.
    bool putBack();
    bool applyAgain(const Request &request);

    struct Handler
    {
        Case requestCase;
        Kind kind;
        std::function<std::string(const Request &)> handle;
        std::function<bool(const Request &)> again;
    };

    Rules rules;
    std::vector<Handler> handlers;
    // The applying requests that ran whole and make the document's whole state.
    std::vector<Request> wholeSteps;
    bool ended = false;
    // StepsAddUp: putting back failed once, so the document never holds a whole state again.
    bool lost = false;
};
