#pragma once

// A custom colour of a document: a named colour that paths paint with, at a tint. Its handle
// stays valid for its life, like art's.

#include <array>
#include <memory>
#include <string>

namespace host::model {

class Document;

struct CustomColorDefinition
{
    enum class Kind { Cmyk = 0, Rgb = 1 };
    Kind kind = Kind::Cmyk;
    std::array<double, 4> components{}; // c, m, y, k or r, g, b (and an unused fourth)
    bool spot = false;
    bool registration = false; // prints on every separation
    bool operator==(const CustomColorDefinition &) const = default;
};

class CustomColor
{
public:
    CustomColor(std::string name, CustomColorDefinition definition);
    ~CustomColor();
    CustomColor(const CustomColor &) = delete;
    CustomColor &operator=(const CustomColor &) = delete;

    const std::string &name() const { return name_; }
    const CustomColorDefinition &definition() const { return definition_; }
    Document *document() const { return document_; }

    static bool isLive(const void *handle);

private:
    friend class Change;
    friend class Document;
    friend class DocumentFile;

    std::string name_;
    CustomColorDefinition definition_;
    Document *document_ = nullptr;
};

using CustomColorPtr = std::shared_ptr<CustomColor>;

} // namespace host::model
