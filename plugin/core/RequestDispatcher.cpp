#include "plugin/core/RequestDispatcher.h"

#include "plugin/core/RunEnd.h"
#include "plugin/core/SdkIncludes.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <spdlog/spdlog.h>

#include <stdexcept>

RequestDispatcher::RequestDispatcher(const std::string &mode)
    : RequestDispatcher(mode, Rules{})
{}

RequestDispatcher::RequestDispatcher(const std::string &mode, Rules rules)
    : BaseCommunicator(mode)
    , rules(rules)
{}

RequestDispatcher::~RequestDispatcher() = default;

std::string RequestDispatcher::handleRequest(const std::string &request)
{
    // A failed parse leaves in the message whatever it read before it stopped, even bytes past
    // the end of a cut one: nothing of it is used.
    protocol::Bottle bottle;
    const bool whole = rules.parse == ParseRule::Complete ? bottle.ParseFromString(request)
                                                          : bottle.ParsePartialFromString(request);
    if (!whole || !bottle.has_request())
        throw std::runtime_error("Received Bottle has no request.");

    const Request &letter = bottle.request();
    for (const Handler &handler : handlers)
        if (handler.requestCase == letter.data_case())
            return handler.handle(letter);
    throw std::runtime_error("Unknown message received from the client application.");
}

void RequestDispatcher::add(Case requestCase, Kind kind,
                            std::function<std::string(const Request &)> handler,
                            std::function<bool(const Request &)> again)
{
    handlers.push_back({requestCase, kind, std::move(handler), std::move(again)});
}

namespace {

// Sets the response's error to `text`, or throws it when the response has no error to set.
bool refuse(google::protobuf::Message &response, const char *text)
{
    const google::protobuf::FieldDescriptor *error =
        response.GetDescriptor()->FindFieldByName("error");
    if (error == nullptr || error->type() != google::protobuf::FieldDescriptor::TYPE_STRING ||
        error->is_repeated())
        throw std::runtime_error(text);
    response.GetReflection()->SetString(&response, error, text);
    return true;
}

} // namespace

bool RequestDispatcher::refuseAfterEnd(google::protobuf::Message &response) const
{
    if (!ended)
        return false;
    spdlog::warn("A request after the end of the run is refused");
    return refuse(response, kRunEndedText);
}

bool RequestDispatcher::refuseWhenLost(google::protobuf::Message &response) const
{
    if (!lost)
        return false;
    spdlog::warn("A change after the run lost its last whole state is refused");
    return refuse(response, kCannotKeepText);
}

void RequestDispatcher::finalRequest(bool keep)
{
    ended = true;
    if (rules.end != nullptr)
        rules.end->decide(keep);
}

void RequestDispatcher::stepDone(Kind kind, const Request &request, Outcome outcome)
{
    switch (outcome) {
    case Outcome::Whole:
        if (kind != Kind::Applying)
            return;
        if (rules.apply == ApplyRule::LastSetsAll)
            wholeSteps.assign(1, request);
        else
            wholeSteps.push_back(request);
        if (rules.end != nullptr)
            rules.end->setHoldsWholeState(true);
        return;
    case Outcome::Refused:
        return;
    case Outcome::Failed:
        if (kind == Kind::Applying) {
            const bool whole = putBack();
            if (rules.end != nullptr)
                rules.end->setHoldsWholeState(whole);
        }
        return;
    }
}

bool RequestDispatcher::putBack()
{
    if (rules.apply == ApplyRule::LastSetsAll) {
        // What the failed step made goes first, also when nothing before it succeeded: the next
        // good step then starts from where a first one would.
        if (rules.startAfresh)
            rules.startAfresh();
        if (wholeSteps.empty())
            return false;
        return applyAgain(wholeSteps.back());
    }

    if (lost)
        return false;
    const sdk::SuitePointers &suites = sdk::suites();
    bool whole = suites.undo->undoChanges() == sdk::kNoError;
    for (const Request &step : wholeSteps)
        whole = whole && applyAgain(step);
    lost = !whole;
    // Back at the start, the run holds nothing it could keep.
    return whole && !wholeSteps.empty();
}

bool RequestDispatcher::applyAgain(const Request &request)
{
    for (const Handler &handler : handlers)
        if (handler.requestCase == request.data_case() && handler.again)
            return handler.again(request);
    return false;
}
