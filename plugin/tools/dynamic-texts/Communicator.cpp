/*
 * Connects the dialog's protocol messages to DynamicTextsImpl. The constructor registers a handler
 * for each kind of request, and the inherited dispatcher calls them. The handlers take values out
 * of the request, let the implementation do the work and copy its result into a response,
 * converting text to and from UTF-8 where the implementation uses UnicodeString.
 */
#include "plugin/tools/dynamic-texts/Communicator.h"

#include "plugin/tools/dynamic-texts/DynamicTextsImpl.h"

#include <protocol/ToolModes.h>

#include <exception>

namespace DynamicTexts {

namespace {

// Used for the full list and for the answer to a set, so the dialog gets a frame in the same form
// both times.
void fill(protocol::DynamicTextsSharedTextElement &message, const TextElement &element)
{
    message.set_name(element.name);
    message.set_content(element.content);
    message.set_selected(element.selected);
    message.set_dynamic(element.dynamic);
    message.set_format(element.format);
}

} // namespace

// The base class is initialised before the member, so runEnd() is reached through the parameter.
// The handlers capture this, so the communicator must stay at its address while they can be
// called.
Communicator::Communicator(DynamicTextsImpl *impl)
    : RequestDispatcher(protocol::modes::dynamicTexts,
                        {.apply = ApplyRule::StepsAddUp, .end = &impl->runEnd()})
    , impl(impl)
{
    serve(Case::kDynamicTextInformation, [this](const Request &) { return information(); });
    serve(Case::kDynamicTextPreview,
          [this](const Request &request) { return preview(request.dynamictextpreview()); });
    // Each set changes one frame: the sets add up.
    serveApplying<protocol::DynamicTextsResponseSetText>(
        Case::kDynamicTextSetText,
        [this](const Request &request, protocol::DynamicTextsResponseSetText &response) {
            const protocol::DynamicTextsRequestSetText &set = request.dynamictextsettext();
            // The plain name would mean the constructor's parameter, which is not captured; this->
            // selects the member.
            fill(*response.mutable_text(),
                 this->impl->setText(set.index(), set.dynamic(), set.format()));
        },
        {.emptyText = "Unknown error"});
    // The returned flag tells the dispatcher whether the dialog asked to commit the run.
    serveDone<protocol::DynamicTextsResponseDone>(
        Case::kDynamicTextDone,
        [](const Request &request) { return request.dynamictextdone().commit(); });
}

protocol::DynamicTextsResponseInformation Communicator::information()
{
    protocol::DynamicTextsResponseInformation response;
    for (const Variable &variable : impl->variableRows()) {
        auto *info = response.add_vars();
        info->set_name(variable.name.toUtf8());
        info->set_group(variable.group.toUtf8());
        info->set_description(variable.description.toUtf8());
    }
    // The texts keep the order of frames().
    for (sdk::ArtHandle frame : impl->frames())
        fill(*response.add_texts(), impl->element(frame));
    return response;
}

protocol::DynamicTextsResponsePreview
Communicator::preview(const protocol::DynamicTextsRequestPreview &preview)
{
    protocol::DynamicTextsResponsePreview response;
    response.set_content(
        impl->expandFormat(ai::UnicodeString::FromUTF8(preview.format())).toUtf8());
    return response;
}

} // namespace DynamicTexts
