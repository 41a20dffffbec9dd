#include "plugin/tools/s2a/Communicator.h"

#include "plugin/tools/s2a/S2AImpl.h"

#include <protocol/ToolModes.h>

#include <cmath>
#include <stdexcept>

namespace S2A {

Communicator::Communicator(S2AImpl *impl)
    : RequestDispatcher(protocol::modes::selectionToArtboards)
    , impl(impl)
{
    serve(Case::kSel2ArtboardsParams,
          [this](const Request &request) { return setParams(request.sel2artboardsparams()); });
    serve(Case::kSel2ArtboardsDone,
          [this](const Request &request) { return done(request.sel2artboardsdone()); });
}

protocol::SelectionToArtboardsResponseParams
Communicator::setParams(const protocol::SelectionToArtboardsRequestParams &params)
{
    return answerWithError<protocol::SelectionToArtboardsResponseParams>([&] {
        // A padding that is no finite number would leave the artboards without a position.
        if (!std::isfinite(params.paddingleft()) || !std::isfinite(params.paddingtop()) ||
            !std::isfinite(params.paddingright()) || !std::isfinite(params.paddingbottom()))
            throw std::invalid_argument("Paddings must be finite numbers.");
        impl->setParams(params.groupoverlappingelements(), params.nameafterelement(),
                        params.removeoldartboards(), params.paddingleft(), params.paddingtop(),
                        params.paddingright(), params.paddingbottom());
    });
}

protocol::SelectionToArtboardsResponseDone
Communicator::done(const protocol::SelectionToArtboardsRequestDone &done)
{
    if (done.commit())
        impl->setCommit();
    return {};
}

} // namespace S2A
