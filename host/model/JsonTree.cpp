#include "host/model/JsonTree.h"

#include <array>
#include <cstddef>

namespace host::model {

namespace {

using nlohmann::json;

bool holdsMembers(const json &value)
{
    return (value.is_array() || value.is_object()) && !value.empty();
}

// Frees the members of `value` that hold none of their own; returns the member that still holds
// some (the last of a list, the first of an object), or null when `value` is now empty.
json *freeEmptyMembers(json &value)
{
    if (value.is_array()) {
        auto &members = value.get_ref<json::array_t &>();
        while (!members.empty() && !holdsMembers(members.back()))
            members.pop_back();
        return members.empty() ? nullptr : &members.back();
    }
    if (value.is_object()) {
        auto &members = value.get_ref<json::object_t &>();
        while (!members.empty() && !holdsMembers(members.begin()->second))
            members.erase(members.begin());
        return members.empty() ? nullptr : &members.begin()->second;
    }
    return nullptr;
}

} // namespace

void dismantle(json &value) noexcept
{
    // The way down is remembered as deep as documents nest; below that it is found again from
    // the top, which takes time but no memory.
    constexpr std::size_t kRemembered = 512;
    std::array<json *, kRemembered> way{};
    std::size_t depth = 0;
    json *current = &value;
    for (;;) {
        if (json *inner = freeEmptyMembers(*current)) {
            if (depth < kRemembered)
                way[depth] = current;
            ++depth;
            current = inner;
            continue;
        }
        if (depth == 0)
            return;
        --depth;
        if (depth < kRemembered) {
            current = way[depth];
        } else {
            current = &value;
            for (std::size_t i = 0; i < depth; ++i)
                current = freeEmptyMembers(*current);
        }
    }
}

} // namespace host::model
