/*
 * Routes the merge dialog's requests to MergeTextsImpl: new parameters trigger a rebuild, while
 * done only reports whether to commit.
 */
#include "plugin/tools/merge/Communicator.h"

#include "plugin/tools/merge/MergeTextsImpl.h"

#include <protocol/ToolModes.h>

namespace MergeTexts {

// The base class is initialised before the impl field, so its arguments use the constructor's
// parameter; the field is not set yet.
Communicator::Communicator(MergeTextsImpl *impl)
    : RequestDispatcher(protocol::modes::merge,
                        {.end = &impl->runEnd(), .startAfresh = [impl] { impl->startAfresh(); }})
    , impl(impl)
{
    serveApplying<protocol::MergeResponseSetParams>(
        Case::kMergeSetParams, [this](const Request &request, protocol::MergeResponseSetParams &) {
            const protocol::MergeRequestSetParams &params = request.mergesetparams();
            this->impl->setParams(params.hdelimiter(), params.vdelimiter(), params.resetstyles());
        });
    serveDone<protocol::MergeResponseDone>(
        Case::kMergeDone, [](const Request &request) { return request.mergedone().commit(); });
}

} // namespace MergeTexts
