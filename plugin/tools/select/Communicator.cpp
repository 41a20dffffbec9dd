/*
 * Answers the two requests of the select dialog from an ISource. The constructor ties each request
 * case to a method: one copies the source's elements into a reply, the other hands the chosen
 * positions back to the source.
 */
#include "plugin/tools/select/Communicator.h"

#include "plugin/tools/select/Source.h"

#include <protocol/ToolModes.h>

#include <cstdint>
#include <vector>

namespace Select {

Communicator::Communicator(ISource *source)
    : RequestDispatcher(protocol::modes::select)
    , source(source)
{
    serve(Case::kSelectGetNames, [this](const Request &) { return names(); });
    serveKept<protocol::SelectResponseSetSelection>(
        Case::kSelectSetSelection,
        [this](const Request &request, protocol::SelectResponseSetSelection &) {
            setSelection(request.selectsetselection());
        });
}

protocol::SelectResponseGetNames Communicator::names() const
{
    protocol::SelectResponseGetNames response;
    // The order must stay that of elements(), because the indices in a selection request are
    // positions in this list.
    for (const Element &element : source->elements()) {
        protocol::SelectResponseGetNames_Element *out = response.add_elements();
        out->set_level(element.level);
        out->set_name(element.name);
        out->set_selected(element.selected);
        out->set_folder(element.folder);
        out->set_expanded(element.expanded);
    }
    return response;
}

void Communicator::setSelection(const protocol::SelectRequestSetSelection &request)
{
    // Sign-extended, so that a negative index is out of range too.
    std::vector<std::uint64_t> positions;
    // For example, -1 becomes 18446744073709551615, larger than any list, and the source refuses
    // it.
    for (std::int32_t index : request.indices())
        positions.push_back(static_cast<std::uint64_t>(static_cast<std::int64_t>(index)));
    source->setSelection(positions);
}

} // namespace Select
