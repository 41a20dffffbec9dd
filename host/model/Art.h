#pragma once

// One art object of a document tree. Handles are raw pointers to Art: an object lives as long as
// anything holds it (its container, or an undo record after it was disposed), so a handle stays
// valid across dispose and undo. Art is changed only through Document, which records every change.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/model/ArtKinds.h"
#include "host/model/ArtPayload.h"
#include "host/model/Dictionary.h"
#include "host/model/Geometry.h"
#include "host/model/PathStyle.h"

namespace host::model {

class Document;
class Layer;
class Symbol;

using SymbolPtr = std::shared_ptr<Symbol>;

// What a symbol instance shows: its symbol's definition moved by `offset`.
struct SymbolPlacement
{
    SymbolPtr symbol;
    Point offset;
    bool operator==(const SymbolPlacement &) const = default;
};

class Art
{
public:
    explicit Art(ArtType type);
    ~Art();
    Art(const Art &) = delete;
    Art &operator=(const Art &) = delete;

    ArtType type() const { return type_; }
    // The containing art; null for a layer's group, a symbol's definition and art that is not in
    // a document.
    Art *parent() const { return parent_; }
    // The layer whose group this is, else null.
    Layer *layer() const { return layer_; }
    // The document the art is in; null once it was disposed.
    Document *document() const { return document_; }

    // Children in stacking order: the first is the topmost.
    const std::vector<std::shared_ptr<Art>> &children() const { return children_; }
    Art *firstChild() const
    {
        if (children_.empty())
            return nullptr;
        children_.front()->indexHint_ = 0;
        return children_.front().get();
    }
    Art *nextSibling() const;
    std::size_t indexInParent() const;
    bool hasChildren() const { return !children_.empty(); }
    bool canHoldChildren() const { return layer_ || isContainerType(type_); }
    bool isInside(const Art *ancestor) const;

    // Attribute bits as stored: locked, hidden, expanded and, on art without children, fully
    // selected. Document::attributes gives what readers see.
    std::uint32_t storedAttributes() const { return attributes_; }
    // The name given to the art; empty when it has none.
    const std::string &ownName() const { return name_; }
    const Dictionary &dictionary() const { return dictionary_; }
    const Segments &segments() const { return segments_; }
    bool closed() const { return closed_; }
    const PathStyle &style() const { return style_; }
    // This path is the clipping mask of its group.
    bool isClippingPath() const { return clippingPath_; }
    // This group clips its contents to its clipping path.
    bool clipsChildren() const { return clipsChildren_; }
    // The linked file of placed art (UTF-8 full path).
    const std::string &placedFile() const { return placedFile_; }
    const PayloadPtr &payload() const { return payload_; }
    // A symbol instance's symbol and offset (no symbol for other art).
    const SymbolPlacement &symbolPlacement() const { return symbol_; }

    // Whether a pointer from outside names an art object that exists.
    static bool isLive(const void *handle);

private:
    friend class Change;
    friend class Document;
    friend class DocumentFile;

    void attachTo(Document *document);

    ArtType type_;
    std::uint32_t attributes_ = 0;
    std::string name_;
    Dictionary dictionary_;
    Segments segments_;
    bool closed_ = false;
    PathStyle style_;
    bool clippingPath_ = false;
    bool clipsChildren_ = false;
    std::string placedFile_;
    PayloadPtr payload_;
    SymbolPlacement symbol_;

    Art *parent_ = nullptr;
    // Where this art was last found among its siblings: walking a group's children one after
    // the other, or emptying it from the end, then finds each at once.
    mutable std::size_t indexHint_ = 0;
    Layer *layer_ = nullptr;
    Document *document_ = nullptr;
    std::vector<std::shared_ptr<Art>> children_;
};

using ArtPtr = std::shared_ptr<Art>;

} // namespace host::model
