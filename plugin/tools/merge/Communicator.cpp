#include "plugin/tools/merge/Communicator.h"

#include "plugin/tools/merge/MergeTextsImpl.h"

#include <protocol/ToolModes.h>

namespace MergeTexts {

Communicator::Communicator(MergeTextsImpl *impl)
    : RequestDispatcher(protocol::modes::merge)
    , impl(impl)
{
    serve(Case::kMergeSetParams,
          [this](const Request &request) { return setParams(request.mergesetparams()); });
    serve(Case::kMergeDone, [this](const Request &request) { return done(request.mergedone()); });
}

protocol::MergeResponseSetParams
Communicator::setParams(const protocol::MergeRequestSetParams &params)
{
    return answerWithError<protocol::MergeResponseSetParams>(
        [&] { impl->setParams(params.hdelimiter(), params.vdelimiter(), params.resetstyles()); });
}

protocol::MergeResponseDone Communicator::done(const protocol::MergeRequestDone &done)
{
    if (done.commit())
        impl->setCommit();
    return {};
}

} // namespace MergeTexts
