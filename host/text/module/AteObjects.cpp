#include "host/text/module/AteObjects.h"

#include <unordered_map>

namespace host::text {

namespace {

// Never destroyed: objects a plug-in still holds at exit hold live frames, whose registry must
// outlive them.
std::unordered_map<const void *, std::unique_ptr<AteObject>> &objects()
{
    static auto *live = new std::unordered_map<const void *, std::unique_ptr<AteObject>>;
    return *live;
}

} // namespace

AteObject::~AteObject() = default;

namespace detail {

AteObject *findAteObject(const void *ref)
{
    auto found = objects().find(ref);
    return found == objects().end() ? nullptr : found->second.get();
}

void registerAteObject(const void *ref, std::unique_ptr<AteObject> object)
{
    objects()[ref] = std::move(object);
}

} // namespace detail

void addOwner(const void *ref)
{
    AteObject *object = detail::findAteObject(ref);
    if (!object) {
        throw ai::Error(sdk::kBadHandleError);
    }
    ++object->owners;
}

void removeOwner(const void *ref)
{
    auto found = objects().find(ref);
    if (found == objects().end()) {
        throw ai::Error(sdk::kBadHandleError);
    }
    if (--found->second->owners == 0) {
        // Move out first: destroying an object may release others.
        std::unique_ptr<AteObject> dead = std::move(found->second);
        objects().erase(found);
    }
}

std::size_t liveAteObjects()
{
    return objects().size();
}

} // namespace host::text
