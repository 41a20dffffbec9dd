#include "plugin/tools/merge/Communicator.h"

#include "plugin/tools/merge/MergeTextsImpl.h"

#include "plugin/core/PackResponse.h"

#include <protocol/messages.pb.h>

#include <exception>
#include <stdexcept>

namespace MergeTexts {

Communicator::Communicator(MergeTextsImpl *impl)
    : BaseCommunicator("merge")
    , impl(impl)
{}

std::string Communicator::handleRequest(const std::string &request)
{
    protocol::Bottle bottle;
    if (!bottle.ParseFromString(request) || !bottle.has_request())
        throw std::runtime_error("Received Bottle has no request.");

    const protocol::Bottle::Request &data = bottle.request();
    switch (data.data_case()) {
    case protocol::Bottle::Request::kMergeSetParams: {
        const protocol::MergeRequestSetParams &params = data.mergesetparams();
        protocol::MergeResponseSetParams response;
        try {
            impl->setParams(params.hdelimiter(), params.vdelimiter(), params.resetstyles());
        } catch (const std::exception &e) {
            response.set_error(e.what());
        }
        return packResponse(response);
    }
    case protocol::Bottle::Request::kMergeDone:
        if (data.mergedone().commit())
            impl->setCommit();
        return packResponse(protocol::MergeResponseDone());
    default:
        throw std::runtime_error("Unknown message received from the client application.");
    }
}

} // namespace MergeTexts
