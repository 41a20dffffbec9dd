#include "plugin/tools/select/Communicator.h"

#include "plugin/tools/select/Source.h"

#include "plugin/core/PackResponse.h"

#include <protocol/ToolModes.h>
#include <protocol/messages.pb.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace Select {

Communicator::Communicator(ISource *source)
    : BaseCommunicator(protocol::modes::select)
    , source(source)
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
    case protocol::Bottle_Request::kSelectGetNames: {
        protocol::SelectResponseGetNames response;
        for (const Element &element : source->elements()) {
            protocol::SelectResponseGetNames_Element *out = response.add_elements();
            out->set_level(element.level);
            out->set_name(element.name);
            out->set_selected(element.selected);
            out->set_folder(element.folder);
            out->set_expanded(element.expanded);
        }
        return packResponse(response);
    }
    case protocol::Bottle_Request::kSelectSetSelection: {
        // Sign-extended, so that a negative index is out of range too.
        std::vector<std::uint64_t> positions;
        for (std::int32_t index : letter.selectsetselection().indices())
            positions.push_back(static_cast<std::uint64_t>(static_cast<std::int64_t>(index)));
        protocol::SelectResponseSetSelection response;
        try {
            source->setSelection(positions);
        } catch (const std::exception &e) {
            response.set_error(e.what());
        }
        return packResponse(response);
    }
    default:
        throw std::runtime_error("Unknown message received from the client application.");
    }
}

} // namespace Select
