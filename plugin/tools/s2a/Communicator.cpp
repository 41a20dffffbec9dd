/*
 * Connects the dialog's requests to one S2AImpl: a parameters request is checked and then applied
 * to the document, while a Done request yields only its commit flag.
 */
#include "plugin/tools/s2a/Communicator.h"

#include "plugin/tools/s2a/S2AImpl.h"

#include <protocol/ToolModes.h>

#include <cmath>
#include <stdexcept>

namespace S2A {

// `impl` in the base's initialiser is the parameter, as the member is not set until the base is
// built. The base gets the address of the RunEnd inside it.
Communicator::Communicator(S2AImpl *impl)
    : RequestDispatcher(protocol::modes::selectionToArtboards, {.end = &impl->runEnd()})
    , impl(impl)
{
    serveApplying<protocol::SelectionToArtboardsResponseParams>(
        Case::kSel2ArtboardsParams,
        [this](const Request &request, protocol::SelectionToArtboardsResponseParams &) {
            setParams(request.sel2artboardsparams());
        });
    serveDone<protocol::SelectionToArtboardsResponseDone>(
        Case::kSel2ArtboardsDone,
        [](const Request &request) { return request.sel2artboardsdone().commit(); });
}

void Communicator::setParams(const protocol::SelectionToArtboardsRequestParams &params)
{
    // A padding that is no finite number would leave the artboards without a position.
    if (!std::isfinite(params.paddingleft()) || !std::isfinite(params.paddingtop()) ||
        !std::isfinite(params.paddingright()) || !std::isfinite(params.paddingbottom()))
        throw std::invalid_argument("Paddings must be finite numbers.");
    // Reached only when all four paddings passed, so a refused request leaves the stored
    // parameters and the document as they were. Negative paddings pass and shrink the artboards.
    impl->setParams(params.groupoverlappingelements(), params.nameafterelement(),
                    params.removeoldartboards(), params.paddingleft(), params.paddingtop(),
                    params.paddingright(), params.paddingbottom());
}

} // namespace S2A
