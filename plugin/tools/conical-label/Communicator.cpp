/*
 * Ties the dialog's requests to one ConicalLabelImpl. The constructor registers a handler for each
 * of three request kinds: info reads the label's size, params rebuilds the mesh through
 * applyParams and reports the resulting status, and the last turns the dialog's answer into
 * accepted or not, with the impl's RunEnd given to the base class. The impl is borrowed and has to
 * outlive this object.
 */
#include "plugin/tools/conical-label/Communicator.h"

#include "plugin/tools/conical-label/ConicalLabelImpl.h"

#include "plugin/core/UnitInfo.h"

#include <protocol/ToolModes.h>

#include <exception>
#include <stdexcept>

namespace ConicalLabel {

Communicator::Communicator(ConicalLabelImpl *impl)
    : RequestDispatcher(protocol::modes::conicalLabel, {.end = &impl->runEnd()})
    , impl(impl)
{
    serve(Case::kConicalLabelInfo, [this](const Request &) { return info(); });
    serveApplying<protocol::ConicalLabelResponseParams>(
        Case::kConicalLabelParams,
        [this](const Request &request, protocol::ConicalLabelResponseParams &response) {
            params(request.conicallabelparams(), response);
        },
        {.emptyText = "Unknown error",
         .alsoOnError = [](protocol::ConicalLabelResponseParams &response) {
             // Neutral values, since a failed parameter set leaves no status to report.
             response.set_flat(true);
             response.set_overlaps(false);
             response.set_circumference(0);
         }});
    serveDone<protocol::ConicalLabelResponseDone>(
        Case::kConicalLabelDone, [](const Request &request) {
            // A message without the accept field counts as not accepted.
            const protocol::ConicalLabelRequestDone &done = request.conicallabeldone();
            return done.has_accept() && done.accept();
        });
}

protocol::ConicalLabelResponseInfo Communicator::info()
{
    protocol::ConicalLabelResponseInfo response;
    response.set_labelwidth(impl->labelWidth());
    response.set_labelheight(impl->labelHeight());
    const auto [unitName, pointsPerUnit] = utils::documentUnit();
    response.set_unitname(unitName);
    // The inverse turns points into the document's unit: at 72 points per inch, a width of 144
    // gives 144 / 72 = 2.
    response.set_unitmultiplier(1.0 / pointsPerUnit);
    return response;
}

void Communicator::params(const protocol::ConicalLabelRequestParams &params,
                          protocol::ConicalLabelResponseParams &response)
{
    // Checked before applyParams, so an incomplete request leaves the mesh as it was.
    if (!params.has_diametertop() || !params.has_diameterbottom() || !params.has_alignment())
        throw std::invalid_argument("Invalid request, one or more required parameters are missed");
    const LabelStatus status =
        impl->applyParams(params.diametertop(), params.diameterbottom(), params.alignment());
    response.set_flat(status.flat);
    response.set_overlaps(status.overlaps);
    response.set_circumference(status.circumference);
    response.set_error("");
}

} // namespace ConicalLabel
