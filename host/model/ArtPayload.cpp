/*
 * Supplies the payloads' default behaviour, checks the JSON data they are read from and picks who
 * reads it. PayloadRegistry::load looks up the kind: a registered loader builds the payload, an
 * unknown kind is wrapped in an OpaquePayload. Loaders can read through PayloadData, whose getters
 * fetch a member, check it and throw an error that names it.
 */
#include "host/model/ArtPayload.h"

#include "host/model/JsonTree.h"
#include "host/model/WholeNumber.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace host::model {

ArtPayload::~ArtPayload() = default;

std::unique_ptr<ArtPayload> ArtPayload::translated(double, double) const
{
    return nullptr;
}

void ArtPayload::addCustomColorsUsed(std::vector<std::string> &) const {}

std::unique_ptr<ArtPayload> ArtPayload::afterCustomColorChange(const CustomColorChange &) const
{
    return nullptr;
}

OpaquePayload::OpaquePayload(std::string kind, nlohmann::json data)
    : kind_(std::move(kind))
    , data_(std::move(data))
{}

// Takes the tree apart before data_ is destroyed, as the JSON library's own destructor may need
// memory for nested values.
OpaquePayload::~OpaquePayload()
{
    dismantle(data_);
}

std::unique_ptr<ArtPayload> OpaquePayload::clone() const
{
    return std::make_unique<OpaquePayload>(kind_, data_);
}

// Keeps a reference, so the JSON must outlive this reader.
PayloadData::PayloadData(const nlohmann::json &data)
    : data_(data)
{
    if (!data_.is_object())
        throw std::runtime_error("the data must be an object");
}

// Only absence is an error here: a member that is null is returned, and the type check is left to
// the caller.
const nlohmann::json &PayloadData::member(const char *key) const
{
    auto found = data_.find(key);
    if (found == data_.end())
        throw std::runtime_error(std::string("'") + key + "' is missing");
    return *found;
}

double PayloadData::number(const char *key) const
{
    const nlohmann::json &value = member(key);
    // The type is tested first, since get on a text would throw the library's own error instead of
    // this one.
    if (!value.is_number() || !std::isfinite(value.get<double>()))
        throw std::runtime_error(std::string("'") + key + "' must be a finite number");
    return value.get<double>();
}

std::int64_t PayloadData::wholeNumber(const char *key, std::int64_t min, std::int64_t max) const
{
    // The full name is needed because the member function of the same name hides the free one.
    const std::optional<std::int64_t> value = host::model::wholeNumber(member(key), min, max);
    if (!value)
        throw std::runtime_error(std::string("'") + key + "' " + wholeNumberRange(min, max));
    return *value;
}

bool PayloadData::boolean(const char *key) const
{
    const nlohmann::json &value = member(key);
    if (!value.is_boolean())
        throw std::runtime_error(std::string("'") + key + "' must be true or false");
    return value.get<bool>();
}

// The length must match exactly: with a count of 4, lists of 3 and of 5 are both refused.
std::vector<double> PayloadData::numbers(const char *key, std::size_t count) const
{
    const nlohmann::json &value = member(key);
    const auto finite = [](const nlohmann::json &n) {
        return n.is_number() && std::isfinite(n.get<double>());
    };
    if (!value.is_array() || value.size() != count ||
        !std::all_of(value.begin(), value.end(), finite))
        throw std::runtime_error(std::string("'") + key + "' must be a list of " +
                                 std::to_string(count) + " finite numbers");
    return value.get<std::vector<double>>();
}

// An empty list is accepted.
std::vector<std::string> PayloadData::texts(const char *key) const
{
    const nlohmann::json &value = member(key);
    if (!value.is_array() || !std::all_of(value.begin(), value.end(),
                                          [](const nlohmann::json &t) { return t.is_string(); }))
        throw std::runtime_error(std::string("'") + key + "' must be a list of texts");
    return value.get<std::vector<std::string>>();
}

// Built on first use, so a kind can be registered while other static objects are still being set
// up.
std::map<std::string, PayloadRegistry::Loader> &PayloadRegistry::loaders()
{
    static std::map<std::string, Loader> all;
    return all;
}

// A second loader for the same kind replaces the first.
void PayloadRegistry::add(const std::string &kind, Loader loader)
{
    loaders()[kind] = std::move(loader);
}

// Data of this kind loaded afterwards is kept opaque; payloads already made stay as they are.
void PayloadRegistry::remove(const std::string &kind)
{
    loaders().erase(kind);
}

PayloadPtr PayloadRegistry::load(const std::string &kind, nlohmann::json &&data)
{
    auto it = loaders().find(kind);
    if (it == loaders().end()) {
        // The data moves only into a payload whose memory is had: nothing after that can fail.
        std::string name = kind;
        return std::make_shared<OpaquePayload>(std::move(name), std::move(data));
    }
    // A loader reads numbers as the JSON library reads them.
    readNumbers(data);
    // What the loader throws goes on to the caller. The data stays with the caller here, but with
    // its numbers already converted in place.
    return PayloadPtr(it->second(data));
}

} // namespace host::model
