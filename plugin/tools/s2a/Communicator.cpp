#include "plugin/tools/s2a/Communicator.h"

#include "plugin/tools/s2a/S2AImpl.h"

#include "plugin/core/PackResponse.h"

#include <protocol/messages.pb.h>

#include <cmath>
#include <stdexcept>

namespace S2A {
namespace {

// A padding that is no finite number would leave the artboards without a position.
bool finitePaddings(const protocol::SelectionToArtboardsRequestParams &params)
{
    return std::isfinite(params.paddingleft()) && std::isfinite(params.paddingtop()) &&
           std::isfinite(params.paddingright()) && std::isfinite(params.paddingbottom());
}

} // namespace

Communicator::Communicator(S2AImpl *impl)
    : BaseCommunicator("selection-to-artboards")
    , impl(impl)
{}

Communicator::~Communicator() = default;

std::string Communicator::handleRequest(const std::string &request)
{
    protocol::Bottle bottle;
    bottle.ParsePartialFromString(request);
    if (!bottle.has_request())
        throw std::runtime_error("Received Bottle has no request.");

    const protocol::Bottle_Request &letter = bottle.request();
    switch (letter.data_case()) {
    case protocol::Bottle_Request::kSel2ArtboardsParams: {
        const protocol::SelectionToArtboardsRequestParams &params = letter.sel2artboardsparams();
        protocol::SelectionToArtboardsResponseParams response;
        if (!finitePaddings(params)) {
            response.set_error("Paddings must be finite numbers.");
            return packResponse(response);
        }
        try {
            impl->setParams(params.groupoverlappingelements(), params.nameafterelement(),
                            params.removeoldartboards(), params.paddingleft(), params.paddingtop(),
                            params.paddingright(), params.paddingbottom());
        } catch (const std::exception &e) {
            response.set_error(e.what());
        }
        return packResponse(response);
    }
    case protocol::Bottle_Request::kSel2ArtboardsDone:
        if (letter.sel2artboardsdone().commit())
            impl->setCommit();
        return packResponse(protocol::SelectionToArtboardsResponseDone());
    default:
        throw std::runtime_error("Unknown message received from the client application.");
    }
}

} // namespace S2A
