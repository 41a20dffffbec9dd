#pragma once

// A named resource of a document that tools list and rename: a gradient, a pattern or a swatch.
// Each kind is an ordered list per document; this host keeps only the names (what a resource
// paints with is not modelled). Its handle stays valid for its life, like art's.

#include <memory>
#include <string>
#include <string_view>

namespace host::model {

class Document;

enum class ResourceKind : int { Gradient = 0, Pattern = 1, Swatch = 2 };
inline constexpr int kResourceKinds = 3;

// "gradient", "pattern", "swatch": the kind's word in commands and messages.
std::string_view resourceWord(ResourceKind kind);

class Resource
{
public:
    Resource(ResourceKind kind, std::string name);
    ~Resource();
    Resource(const Resource &) = delete;
    Resource &operator=(const Resource &) = delete;

    ResourceKind kind() const { return kind_; }
    const std::string &name() const { return name_; }
    Document *document() const { return document_; }

    static bool isLive(const void *handle);

private:
    friend class Change;
    friend class Document;
    friend class DocumentFile;

    ResourceKind kind_;
    std::string name_;
    Document *document_ = nullptr;
};

using ResourcePtr = std::shared_ptr<Resource>;

} // namespace host::model
