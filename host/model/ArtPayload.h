#pragma once

// Extension point for data that another host module attaches to an art object (the text
// engine's story of a text frame) or to a document (its text styles).
//
// A payload is immutable once attached: to change it, clone it, change the clone and hand the
// clone to Document::setPayload (or use Document::editPayload), which records old and new payload
// as one primitive change, so undo and redo cover it like any other change.
//
// In the document file a payload is stored as {"kind": kind(), "data": save()}. Loading looks the
// kind up in the PayloadRegistry; a kind nobody registered is kept as an OpaquePayload and written
// back unchanged, its numbers as they were written (see JsonTree.h); a loader gets numbers as the
// JSON library reads them.
//
// Data read from a file is handed to the payload, not copied, and an OpaquePayload lets go of
// its data without taking memory (see JsonTree.h): reading a document that needs more memory than
// there is fails as that document's error, and nothing on the way out of it needs memory.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/model/CustomColor.h"
#include "host/model/Geometry.h"

namespace host::model {

// What happened to a custom colour that a payload holds by name: renamed, or disposed, in which
// case its uses turn into the process colour that looks the same (see processEquivalent).
struct CustomColorChange
{
    std::string name;                     // the name before the change
    std::optional<std::string> renamedTo; // set: renamed; not set: disposed
    CustomColorDefinition definition;
};

class ArtPayload
{
public:
    virtual ~ArtPayload();
    // Names the payload type in the document file, for example "text-frame".
    virtual std::string kind() const = 0;
    virtual std::unique_ptr<ArtPayload> clone() const = 0;
    virtual nlohmann::json save() const = 0;
    // The name the art reports while it has none of its own; empty = the type's default name.
    virtual std::string defaultName() const { return {}; }
    // The art's bounds when the payload decides them (a point text); nullopt = the art's own.
    virtual std::optional<Rect> bounds() const { return std::nullopt; }
    // The payload moved by (dx, dy) with its art; null when it has no place of its own.
    virtual std::unique_ptr<ArtPayload> translated(double dx, double dy) const;
    // Adds the names of the custom colours the payload paints with (once each) to `names`.
    virtual void addCustomColorsUsed(std::vector<std::string> &names) const;
    // The payload after `change`, or null when it does not paint with that colour.
    virtual std::unique_ptr<ArtPayload>
    afterCustomColorChange(const CustomColorChange &change) const;
};

using PayloadPtr = std::shared_ptr<const ArtPayload>;

// A payload whose kind is not registered: kept as read, written back as read.
class OpaquePayload final : public ArtPayload
{
public:
    OpaquePayload(std::string kind, nlohmann::json data);
    ~OpaquePayload() override;
    std::string kind() const override { return kind_; }
    std::unique_ptr<ArtPayload> clone() const override;
    nlohmann::json save() const override { return data_; }
    const nlohmann::json &data() const { return data_; }

private:
    std::string kind_;
    nlohmann::json data_;
};

// A payload's data as a loader reads it: each problem is thrown as std::runtime_error in the
// host's words, naming the member and what it must be.
class PayloadData
{
public:
    explicit PayloadData(const nlohmann::json &data); // the data must be an object
    bool has(const char *key) const { return data_.contains(key); }
    const nlohmann::json &member(const char *key) const;
    double number(const char *key) const; // finite
    std::int64_t wholeNumber(const char *key, std::int64_t min, std::int64_t max) const;
    bool boolean(const char *key) const;
    std::vector<double> numbers(const char *key,
                                std::size_t count) const; // finite, `count` of them
    std::vector<std::string> texts(const char *key) const;

private:
    const nlohmann::json &data_;
};

// Loaders by kind. A loader throws std::exception with a readable text when the data is invalid
// (PayloadData reads it so); the document file reader reports that text with the place in the
// file.
class PayloadRegistry
{
public:
    using Loader = std::function<std::unique_ptr<ArtPayload>(const nlohmann::json &data)>;

    static void add(const std::string &kind, Loader loader);
    static void remove(const std::string &kind);
    // Takes the data: a loader reads it, an unknown kind keeps it.
    static PayloadPtr load(const std::string &kind, nlohmann::json &&data);

private:
    static std::map<std::string, Loader> &loaders();
};

} // namespace host::model
