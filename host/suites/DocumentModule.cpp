#include "host/suites/DocumentModule.h"

#include "host/core/Printed.h"

#include "host/model/Mesh.h"
#include "host/model/RasterImage.h"
#include "host/suites/DocumentSuites.h"
#include "sdk/Messages.h"

namespace host {

namespace {
std::unique_ptr<DocumentModule> &installedModule()
{
    static std::unique_ptr<DocumentModule> module;
    return module;
}

std::int32_t selectionFlag(model::ArtType type)
{
    switch (type) {
    case model::ArtType::Group:
        return sdk::kIfGroupSelected;
    case model::ArtType::Path:
        return sdk::kIfPathSelected;
    case model::ArtType::CompoundPath:
        return sdk::kIfCompoundPathSelected;
    case model::ArtType::Placed:
        return sdk::kIfPlacedSelected;
    case model::ArtType::TextFrame:
        return sdk::kIfTextSelected;
    case model::ArtType::Raster:
        return sdk::kIfRasterSelected;
    case model::ArtType::Mesh:
        return sdk::kIfMeshSelected;
    case model::ArtType::PluginArt:
        return sdk::kIfPluginArtSelected;
    case model::ArtType::SymbolInstance:
        return sdk::kIfSymbolSelected;
    default:
        return sdk::kIfOtherArtSelected;
    }
}
} // namespace

DocumentModule::DocumentModule(Host &host)
    : host_(host)
{
    model::RasterImage::registerKind();
    model::MeshGrid::registerKind();
    model::EnvelopeMarker::registerKind();
    offerDocumentSuites([&host](const auto &table) { host.suites().offer(table); });
    documents_.setNotifier([&host](const std::string &type) { host.notify(type); });
    documents_.setReporter(
        [&host](const std::string &message) { host.print("host: " + printedValue(message)); });
    host.addMessageObserver(this);
    host.setMenuStateSource([this] { return menuState(); });
    addDocumentCommands(host.commands(), *this);
    host.addChangeProbe(undoStepProbe(*this));
    host.addChangeProbe(selectionProbe(*this));
    host.addChangeProbe(writtenProbe(*this));
}

DocumentModule::~DocumentModule() = default;

DocumentModule *DocumentModule::installed()
{
    return installedModule().get();
}

void DocumentModule::messageStarting(const MessageInfo &info)
{
    // One undo context per host message, spanning whatever the plug-in does until it returns
    // (the requests a tool serves during its modal loop included).
    if (info.depth == 1)
        documents_.documents().journal().open();
}

void DocumentModule::messageFinished(const MessageInfo &info, sdk::ErrorCode)
{
    if (info.depth != 1)
        return;
    model::UndoJournal &journal = documents_.documents().journal();
    const bool changed = journal.changeCount() > 0;
    const bool silent = journal.silent();
    journal.close();
    // What a message changes is announced with "AI Document Changed Notifier", except:
    // - changes made while a notification is handled, which would announce themselves again;
    // - changes made in a silent undo context. A plug-in makes its context silent for work that
    //   is not the user's, its automatic refresh above all: announced, that refresh would
    //   switch its own one-second timer on again and rewrite the document every second.
    if (changed && !silent && std::string(info.caller) != sdk::kNotifierCaller)
        host_.documentChanged();
}

MenuState DocumentModule::menuState() const
{
    MenuState state;
    const model::Document *doc = documents_.documents().current();
    if (!doc)
        return state;
    state.state |= sdk::kIfDocumentOpen;
    if (doc->modified())
        state.state |= sdk::kIfDocumentModified;
    if (!doc->filePath().empty())
        state.state |= sdk::kIfDocumentSaved;
    const model::Layer *layer = doc->currentLayer();
    if (layer && layer->editable() && layer->visible())
        state.state |= sdk::kIfLayerEditable;
    for (const model::Art *art : doc->selectedArt())
        state.selection |= selectionFlag(art->type());
    return state;
}

void installSuitesModule(Host &host)
{
    installedModule().reset();
    installedModule() = std::make_unique<DocumentModule>(host);
}

} // namespace host
