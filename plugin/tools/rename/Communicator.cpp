/*
 * Answers the rename dialog from an ISource. A names request becomes one response option per
 * title, with that option's names beneath it; a set-names request is unpacked into an option index
 * and a list of names for the source to apply. Option indexes are positions in titles() in both
 * directions.
 */
#include "plugin/tools/rename/Communicator.h"

#include "plugin/tools/rename/Source.h"

#include <protocol/ToolModes.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Rename {

Communicator::Communicator(ISource *source)
    : RequestDispatcher(protocol::modes::rename, {.parse = ParseRule::Complete})
    , source(source)
{
    serve(Case::kRenameGetNames, [this](const Request &) { return names(); });
    serveKept<protocol::RenameResponseSetNames>(
        Case::kRenameSetNames, [this](const Request &request, protocol::RenameResponseSetNames &) {
            setNames(request.renamesetnames());
        });
}

protocol::RenameResponseGetNames Communicator::names() const
{
    protocol::RenameResponseGetNames response;
    const std::vector<std::string> titles = source->titles();
    // An option without names is still added, so an entry's position in the response stays the
    // index that a later rename must send.
    for (std::size_t index = 0; index < titles.size(); ++index) {
        protocol::RenameResponseGetNames_Option *option = response.add_options();
        option->set_title(titles[index]);
        for (std::string &name : source->names(index))
            option->add_names(std::move(name));
    }
    return response;
}

void Communicator::setNames(const protocol::RenameRequestSetNames &request)
{
    // Sign-extended, so that a negative option lies past every list.
    const auto option = static_cast<OptionIndex>(static_cast<std::int64_t>(request.option()));
    const std::vector<std::string> names(request.names().begin(), request.names().end());
    source->setNames(option, names);
}

} // namespace Rename
