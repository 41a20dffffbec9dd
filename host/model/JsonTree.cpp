#include "host/model/JsonTree.h"

#include <array>
#include <cstddef>
#include <cstring>
#include <type_traits>
#include <utility>

namespace host::model {

namespace {

using nlohmann::json;

constexpr json::binary_t::subtype_type kWrittenNumber = 0x6e756d;
// Before the text: how the JSON library read the number, and that number's eight bytes.
enum class Read : std::uint8_t { Integer, Unsigned, Float };
constexpr std::size_t kReadBytes = 1 + 8;

template<class Number>
Number readAs(const json::binary_t &bytes)
{
    static_assert(sizeof(Number) == kReadBytes - 1);
    Number number;
    std::memcpy(&number, bytes.data() + 1, sizeof number);
    return number;
}

// The binary value `bytes` (see "Values made whole" in JsonTree.h): its storage is allocated while
// the value is constructed, and the bytes are moved in, which allocates nothing.
json binaryValue(json::binary_t &&bytes)
{
    static_assert(std::is_nothrow_move_assignable_v<json::binary_t>);
    json value(json::value_t::binary);
    value.get_binary() = std::move(bytes);
    return value;
}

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

json writtenNumber(std::string_view text, const json &read)
{
    json::binary_t::container_type bytes(kReadBytes + text.size());
    const auto keep = [&bytes](Read how, auto number) {
        bytes[0] = static_cast<std::uint8_t>(how);
        std::memcpy(bytes.data() + 1, &number, sizeof number);
    };
    if (read.is_number_unsigned())
        keep(Read::Unsigned, read.get<std::uint64_t>());
    else if (read.is_number_integer())
        keep(Read::Integer, read.get<std::int64_t>());
    else
        keep(Read::Float, read.get<double>());
    std::memcpy(bytes.data() + kReadBytes, text.data(), text.size());
    return binaryValue(json::binary_t(std::move(bytes), kWrittenNumber));
}

bool isWrittenNumber(const json &value)
{
    if (!value.is_binary())
        return false;
    const json::binary_t &bytes = value.get_binary();
    return bytes.has_subtype() && bytes.subtype() == kWrittenNumber && bytes.size() > kReadBytes &&
           bytes[0] <= static_cast<std::uint8_t>(Read::Float);
}

std::string_view writtenNumberText(const json &written)
{
    const json::binary_t &bytes = written.get_binary();
    return {reinterpret_cast<const char *>(bytes.data()) + kReadBytes, bytes.size() - kReadBytes};
}

json readNumber(const json &written)
{
    const json::binary_t &bytes = written.get_binary();
    switch (static_cast<Read>(bytes[0])) {
    case Read::Integer:
        return readAs<std::int64_t>(bytes);
    case Read::Unsigned:
        return readAs<std::uint64_t>(bytes);
    case Read::Float:
        break;
    }
    return readAs<double>(bytes);
}

void readNumbers(json &value) noexcept
{
    if (isWrittenNumber(value))
        value = readNumber(value);
    else if (value.is_structured())
        for (json &member : value)
            readNumbers(member);
}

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
