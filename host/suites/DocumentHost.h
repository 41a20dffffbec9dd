#pragma once

// What the document suites work on: the open documents and the host objects the suites hand
// out (art sets, dictionary references, dictionary keys, artboard lists and artboard
// properties; host memory is the core's). Suite tables are plain function pointers, so the
// functions reach the state through DocumentHost::active(): the instance made last (one host per
// process).
//
// Every handle that comes in is checked here, in one place: a handle the host did not hand
// out, or whose object is gone, is refused with kBadHandleError.

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "host/model/DocumentList.h"
#include "sdk/Errors.h"
#include "sdk/Handles.h"

namespace host {

class DocumentHost
{
public:
    DocumentHost();
    ~DocumentHost();
    DocumentHost(const DocumentHost &) = delete;
    DocumentHost &operator=(const DocumentHost &) = delete;

    // The instance the suites use; throws ai::Error(kCantHappenError) when there is none.
    static DocumentHost &active();

    model::DocumentList &documents() { return documents_; }
    const model::DocumentList &documents() const { return documents_; }
    // The current document, or ai::Error(kNoDocumentError).
    model::Document &current();

    // Handles handed out and taken back.
    static sdk::ArtHandle handle(const model::Art *art);
    static sdk::LayerHandle handle(const model::Layer *layer);
    static sdk::DocumentHandle handle(const model::Document *doc);
    static sdk::CustomColorHandle handle(const model::CustomColor *color);
    static sdk::SymbolHandle handle(const model::Symbol *symbol);
    model::Art &art(sdk::ArtHandle handle) const;       // live art in an open document
    model::Layer &layer(sdk::LayerHandle handle) const; // a layer of an open document
    model::Document &document(sdk::DocumentHandle handle) const;
    // A custom colour of an open document, shared as path styles hold it.
    model::CustomColorPtr customColor(sdk::CustomColorHandle handle) const;
    // A symbol of an open document.
    model::Symbol &symbol(sdk::SymbolHandle handle) const;
    // A gradient, pattern or swatch of an open document, handed out as the address of the
    // model's resource; kBadHandleError for anything else, a resource of another kind included.
    static const void *handle(const model::Resource *resource);
    model::Resource &resource(const void *handle, model::ResourceKind kind) const;

    // Art sets.
    sdk::ArtSetHandle newArtSet();
    std::vector<model::Art *> &artSet(sdk::ArtSetHandle handle);
    void disposeArtSet(sdk::ArtSetHandle handle);

    // Dictionary references: an art object's dictionary, held until released.
    sdk::DictionaryRef dictionaryOf(model::Art &art);
    model::Art &dictionaryArt(sdk::DictionaryRef ref) const;
    void releaseDictionary(sdk::DictionaryRef ref);
    sdk::DictKey key(const std::string &name);
    const std::string &keyName(sdk::DictKey key) const;

    // Artboard lists (of a document) and artboard properties (values).
    sdk::ArtboardListRef artboardList(model::Document &doc);
    model::Document &artboardListDocument(sdk::ArtboardListRef ref) const;
    void releaseArtboardList(sdk::ArtboardListRef ref);
    sdk::ArtboardPropertiesRef newArtboardProperties(model::Artboard value);
    model::Artboard &artboardProperties(sdk::ArtboardPropertiesRef ref) const;
    void disposeArtboardProperties(sdk::ArtboardPropertiesRef ref);

    // Colour profiles of a document, by the profile's name.
    sdk::ColorProfileRef profile(const std::string &name);
    const std::string &profileName(sdk::ColorProfileRef ref) const;

    // How many host objects are still out (tests check that tools give them back).
    std::size_t outstanding() const;

    // Where the host wants notifications sent and problems reported (the host core sets them).
    void setNotifier(std::function<void(const std::string &type)> notifier);
    void setReporter(std::function<void(const std::string &message)> reporter);
    void notify(const std::string &type) const;
    void report(const std::string &message) const;

private:
    model::DocumentList documents_;
    std::map<const void *, std::unique_ptr<std::vector<model::Art *>>> artSets_;
    std::map<const void *, std::unique_ptr<model::Art *>> dictionaries_;
    std::set<std::string> keys_;
    std::map<const void *, std::unique_ptr<model::Document *>> artboardLists_;
    std::map<const void *, std::unique_ptr<model::Artboard>> artboardProperties_;
    std::set<std::string> profiles_;
    std::function<void(const std::string &)> notifier_;
    std::function<void(const std::string &)> reporter_;
    DocumentHost *previous_;
};

} // namespace host
