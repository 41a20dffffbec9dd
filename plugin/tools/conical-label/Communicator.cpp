#include "plugin/tools/conical-label/Communicator.h"

#include "plugin/tools/conical-label/ConicalLabelImpl.h"

#include "plugin/core/UnitInfo.h"

#include <protocol/ToolModes.h>

#include <exception>

namespace ConicalLabel {

Communicator::Communicator(ConicalLabelImpl *impl)
    : RequestDispatcher(protocol::modes::conicalLabel)
    , impl(impl)
{
    serve(Case::kConicalLabelInfo, [this](const Request &) { return info(); });
    serve(Case::kConicalLabelParams,
          [this](const Request &request) { return params(request.conicallabelparams()); });
    serve(Case::kConicalLabelDone,
          [this](const Request &request) { return done(request.conicallabeldone()); });
}

protocol::ConicalLabelResponseInfo Communicator::info()
{
    protocol::ConicalLabelResponseInfo response;
    response.set_labelwidth(impl->labelWidth());
    response.set_labelheight(impl->labelHeight());
    const auto [unitName, pointsPerUnit] = utils::documentUnit();
    response.set_unitname(unitName);
    response.set_unitmultiplier(1.0 / pointsPerUnit);
    return response;
}

protocol::ConicalLabelResponseParams
Communicator::params(const protocol::ConicalLabelRequestParams &params)
{
    protocol::ConicalLabelResponseParams response;
    if (!params.has_diametertop() || !params.has_diameterbottom() || !params.has_alignment()) {
        response.set_error("Invalid request, one or more required parameters are missed");
        return response;
    }
    return answerWithError<protocol::ConicalLabelResponseParams>(
        [&](protocol::ConicalLabelResponseParams &response) {
            const LabelStatus status = impl->applyParams(
                params.diametertop(), params.diameterbottom(), params.alignment());
            response.set_flat(status.flat);
            response.set_overlaps(status.overlaps);
            response.set_circumference(status.circumference);
            response.set_error("");
        },
        {.emptyText = "Unknown error",
         .alsoOnError = [](protocol::ConicalLabelResponseParams &response) {
             response.set_flat(true);
             response.set_overlaps(false);
             response.set_circumference(0);
         }});
}

protocol::ConicalLabelResponseDone Communicator::done(const protocol::ConicalLabelRequestDone &done)
{
    if (done.has_accept() && done.accept())
        impl->accept();
    return {};
}

} // namespace ConicalLabel
