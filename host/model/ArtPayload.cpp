#include "host/model/ArtPayload.h"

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

std::unique_ptr<ArtPayload> OpaquePayload::clone() const
{
    return std::make_unique<OpaquePayload>(kind_, data_);
}

std::map<std::string, PayloadRegistry::Loader> &PayloadRegistry::loaders()
{
    static std::map<std::string, Loader> all;
    return all;
}

void PayloadRegistry::add(const std::string &kind, Loader loader)
{
    loaders()[kind] = std::move(loader);
}

void PayloadRegistry::remove(const std::string &kind)
{
    loaders().erase(kind);
}

PayloadPtr PayloadRegistry::load(const std::string &kind, const nlohmann::json &data)
{
    auto it = loaders().find(kind);
    if (it == loaders().end())
        return std::make_shared<OpaquePayload>(kind, data);
    return PayloadPtr(it->second(data));
}

} // namespace host::model
