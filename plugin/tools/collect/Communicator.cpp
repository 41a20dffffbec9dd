/*
 * Answers the two requests of the Collect Resources dialog from one CollectImpl. data() copies the
 * sources it holds into a response, and process() hands it the documents named in the request as
 * its projects. Nothing is collected here.
 */
#include "plugin/tools/collect/Communicator.h"

#include "plugin/tools/collect/CollectImpl.h"

#include <protocol/ToolModes.h>

#include <vector>

namespace Collect {

Communicator::Communicator(CollectImpl *impl)
    : RequestDispatcher(protocol::modes::collect)
    , impl(impl)
{
    serve(Case::kCollectGetData, [this](const Request &) { return data(); });
    // The handler leaves its response as it gets it, since this request only delivers a choice.
    serveKept<protocol::CollectResponseProcess>(
        Case::kCollectProcess, [this](const Request &request, protocol::CollectResponseProcess &) {
            process(request.collectprocess());
        });
}

protocol::CollectResponseGetData Communicator::data() const
{
    protocol::CollectResponseGetData response;
    for (const CollectImpl::Source &source : impl->sources()) {
        protocol::CollectResponseGetData_Source *out = response.add_sources();
        out->set_filename(source.path.utf8());
        for (const ai::FilePath &linked : source.linked)
            out->add_linked(linked.utf8());
        for (const std::string &font : source.fonts)
            out->add_fonts(font);
    }
    return response;
}

void Communicator::process(const protocol::CollectRequestProcess &request)
{
    // The names arrive as UTF-8, the form in which data() sends them.
    std::vector<ai::FilePath> paths;
    for (const std::string &file : request.files())
        paths.push_back(ai::FilePath::FromUTF8(file));
    impl->setProjects(paths);
}

} // namespace Collect
