/*
 * Turns model objects into the opaque handles that plug-ins hold, and checks those handles when
 * they come back. Art, layers, symbols, colours and resources go out as their own addresses; on
 * return they must be live and belong to a document still in the list. Art sets, dictionary
 * references, artboard lists and artboard properties are allocated here and stay in maps, keyed by
 * address, until they are released. Dictionary keys and profiles are addresses of names stored in
 * sets. The newest instance is the active one, and a failed check throws ai::Error.
 */
#include "host/suites/DocumentHost.h"

#include "ai/Error.h"

namespace host {

namespace {
// Shared by the whole process. Each instance remembers the one it replaced in previous_, so nested
// instances form a chain.
DocumentHost *activeHost = nullptr;

// Looks a handle up among the objects of one kind that the host handed out.
template<class Map>
auto &lookUp(const Map &objects, const void *handle)
{
    // The handle is only compared as a key and never dereferenced, so a stale or foreign pointer
    // is simply not found.
    auto it = objects.find(handle);
    if (!handle || it == objects.end())
        throw ai::Error(sdk::kBadHandleError);
    // A const unique_ptr still points to a changeable object, which is how const methods such as
    // artboardProperties() can return something to edit.
    return *it->second;
}

// Takes ownership and uses the object's own address as its handle. The address must be read before
// the move, which leaves value null.
template<class Map, class Value>
const void *keep(Map &objects, std::unique_ptr<Value> value)
{
    const void *handle = value.get();
    objects.emplace(handle, std::move(value));
    return handle;
}
} // namespace

// previous_ is initialised before the body replaces activeHost; otherwise the instance would
// record itself.
DocumentHost::DocumentHost()
    : previous_(activeHost)
{
    activeHost = this;
}

DocumentHost::~DocumentHost()
{
    // Only the active instance hands the role back. If A and then B are made, destroying B makes A
    // active again.
    if (activeHost == this)
        activeHost = previous_;
}

DocumentHost &DocumentHost::active()
{
    if (!activeHost)
        throw ai::Error(sdk::kCantHappenError);
    return *activeHost;
}

model::Document &DocumentHost::current()
{
    model::Document *doc = documents_.current();
    // Having no open document is an ordinary state here, so it gets its own error code instead of
    // a null result.
    if (!doc)
        throw ai::Error(sdk::kNoDocumentError);
    return *doc;
}

// The const is cast away because the handle types are not const. A null object gives a null
// handle, and callers use that to say "none".
sdk::ArtHandle DocumentHost::handle(const model::Art *art)
{
    return reinterpret_cast<sdk::ArtHandle>(const_cast<model::Art *>(art));
}

sdk::LayerHandle DocumentHost::handle(const model::Layer *layer)
{
    return reinterpret_cast<sdk::LayerHandle>(const_cast<model::Layer *>(layer));
}

sdk::DocumentHandle DocumentHost::handle(const model::Document *doc)
{
    return reinterpret_cast<sdk::DocumentHandle>(const_cast<model::Document *>(doc));
}

sdk::CustomColorHandle DocumentHost::handle(const model::CustomColor *color)
{
    return reinterpret_cast<sdk::CustomColorHandle>(const_cast<model::CustomColor *>(color));
}

sdk::SymbolHandle DocumentHost::handle(const model::Symbol *symbol)
{
    return reinterpret_cast<sdk::SymbolHandle>(const_cast<model::Symbol *>(symbol));
}

model::Symbol &DocumentHost::symbol(sdk::SymbolHandle handle) const
{
    auto *symbol = reinterpret_cast<model::Symbol *>(handle);
    // The order matters: isLive() judges the address before any member is read through it, then
    // the object must have a document, and only then is that document looked up in the list.
    if (!model::Symbol::isLive(symbol) || !symbol->document() ||
        !documents_.find(symbol->document()))
        throw ai::Error(sdk::kBadHandleError);
    return *symbol;
}

model::CustomColorPtr DocumentHost::customColor(sdk::CustomColorHandle handle) const
{
    auto *color = reinterpret_cast<model::CustomColor *>(handle);
    if (!model::CustomColor::isLive(color) || !color->document() ||
        !documents_.find(color->document()))
        throw ai::Error(sdk::kBadHandleError);
    // The raw address is exchanged for the document's own pointer, found by the colour's index.
    // The caller thus shares ownership with the document, where wrapping the address would create
    // a second owner.
    model::Document &doc = *color->document();
    return doc.customColors()[doc.indexOf(*color)];
}

// The conversion to model::Resource happens at the call, before the type is lost. resource() casts
// back to exactly that type, so no other pointer type may be handed out this way.
const void *DocumentHost::handle(const model::Resource *resource)
{
    return resource;
}

model::Resource &DocumentHost::resource(const void *handle, model::ResourceKind kind) const
{
    auto *resource = static_cast<model::Resource *>(const_cast<void *>(handle));
    // The kind is compared as well, so the handle of a gradient is refused where a pattern is
    // wanted.
    if (!model::Resource::isLive(resource) || resource->kind() != kind || !resource->document() ||
        !documents_.find(resource->document()))
        throw ai::Error(sdk::kBadHandleError);
    return *resource;
}

model::Art &DocumentHost::art(sdk::ArtHandle handle) const
{
    auto *art = reinterpret_cast<model::Art *>(handle);
    if (!model::Art::isLive(art) || !art->document() || !documents_.find(art->document()))
        throw ai::Error(sdk::kBadHandleError);
    return *art;
}

model::Layer &DocumentHost::layer(sdk::LayerHandle handle) const
{
    auto *layer = reinterpret_cast<model::Layer *>(handle);
    if (!model::Layer::isLive(layer) || !layer->document() || !documents_.find(layer->document()))
        throw ai::Error(sdk::kBadHandleError);
    return *layer;
}

model::Document &DocumentHost::document(sdk::DocumentHandle handle) const
{
    // No isLive() is needed, since the document list itself knows which documents are open.
    model::Document *doc = documents_.find(handle);
    if (!doc)
        throw ai::Error(sdk::kBadHandleError);
    return *doc;
}

// The set starts empty and holds plain pointers: it does not own the art in it.
sdk::ArtSetHandle DocumentHost::newArtSet()
{
    auto set = std::make_unique<std::vector<model::Art *>>();
    return static_cast<sdk::ArtSetHandle>(const_cast<void *>(keep(artSets_, std::move(set))));
}

std::vector<model::Art *> &DocumentHost::artSet(sdk::ArtSetHandle handle)
{
    return lookUp(artSets_, handle);
}

void DocumentHost::disposeArtSet(sdk::ArtSetHandle handle)
{
    // Called only for its check. erase() alone would ignore an unknown handle, while this makes a
    // second dispose of the same set fail.
    lookUp(artSets_, handle);
    artSets_.erase(handle);
}

// Every call makes a new reference, even for the same art object, and each one needs its own
// releaseDictionary().
sdk::DictionaryRef DocumentHost::dictionaryOf(model::Art &art)
{
    auto hold = std::make_unique<model::Art *>(&art);
    return static_cast<sdk::DictionaryRef>(
        const_cast<void *>(keep(dictionaries_, std::move(hold))));
}

model::Art &DocumentHost::dictionaryArt(sdk::DictionaryRef ref) const
{
    // The reference may outlive the art it names, so the stored pointer goes through the full
    // check in art() each time.
    return art(handle(lookUp(dictionaries_, ref)));
}

void DocumentHost::releaseDictionary(sdk::DictionaryRef ref)
{
    lookUp(dictionaries_, ref);
    dictionaries_.erase(ref);
}

sdk::DictKey DocumentHost::key(const std::string &name)
{
    // Elements of a std::set do not move when others are inserted, so the address stays valid. A
    // name inserted again yields the stored element, and therefore the same key.
    const std::string &stored = *keys_.insert(name).first;
    return reinterpret_cast<sdk::DictKey>(const_cast<std::string *>(&stored));
}

const std::string &DocumentHost::keyName(sdk::DictKey key) const
{
    // Compares addresses one by one, so an unknown key is refused without being read.
    for (const std::string &name : keys_)
        if (reinterpret_cast<const void *>(&name) == key)
            return name;
    throw ai::Error(sdk::kBadHandleError);
}

sdk::ArtboardListRef DocumentHost::artboardList(model::Document &doc)
{
    auto list = std::make_unique<model::Document *>(&doc);
    return static_cast<sdk::ArtboardListRef>(
        const_cast<void *>(keep(artboardLists_, std::move(list))));
}

model::Document &DocumentHost::artboardListDocument(sdk::ArtboardListRef ref) const
{
    // As with dictionaries, the document may have been closed since the list was handed out, so it
    // is checked again.
    model::Document *doc = lookUp(artboardLists_, ref);
    return document(handle(doc));
}

void DocumentHost::releaseArtboardList(sdk::ArtboardListRef ref)
{
    lookUp(artboardLists_, ref);
    artboardLists_.erase(ref);
}

// Holds a value of its own, apart from any document. Edits to it reach a document only when they
// are inserted or updated there.
sdk::ArtboardPropertiesRef DocumentHost::newArtboardProperties(model::Artboard value)
{
    auto properties = std::make_unique<model::Artboard>(std::move(value));
    return static_cast<sdk::ArtboardPropertiesRef>(
        const_cast<void *>(keep(artboardProperties_, std::move(properties))));
}

model::Artboard &DocumentHost::artboardProperties(sdk::ArtboardPropertiesRef ref) const
{
    return lookUp(artboardProperties_, ref);
}

void DocumentHost::disposeArtboardProperties(sdk::ArtboardPropertiesRef ref)
{
    lookUp(artboardProperties_, ref);
    artboardProperties_.erase(ref);
}

sdk::ColorProfileRef DocumentHost::profile(const std::string &name)
{
    // A document without a profile of some kind gets a null reference, and no empty name is
    // stored.
    if (name.empty())
        return nullptr;
    const std::string &stored = *profiles_.insert(name).first;
    return reinterpret_cast<sdk::ColorProfileRef>(const_cast<std::string *>(&stored));
}

const std::string &DocumentHost::profileName(sdk::ColorProfileRef ref) const
{
    for (const std::string &name : profiles_)
        if (reinterpret_cast<const void *>(&name) == ref)
            return name;
    // A null reference ends here too, since no stored name has a null address.
    throw ai::Error(sdk::kBadHandleError);
}

std::size_t DocumentHost::outstanding() const
{
    // Keys and profile names are left out, because they are kept for the host's lifetime and have
    // no release call.
    return artSets_.size() + dictionaries_.size() + artboardLists_.size() +
           artboardProperties_.size();
}

void DocumentHost::setNotifier(std::function<void(const std::string &)> notifier)
{
    notifier_ = std::move(notifier);
}

void DocumentHost::setReporter(std::function<void(const std::string &)> reporter)
{
    reporter_ = std::move(reporter);
}

void DocumentHost::notify(const std::string &type) const
{
    // Until a notifier is set, notifications are dropped without an error.
    if (notifier_)
        notifier_(type);
}

void DocumentHost::report(const std::string &message) const
{
    if (reporter_)
        reporter_(message);
}

} // namespace host
