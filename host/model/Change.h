#pragma once

// The primitive changes. Every change to a document is one of these five, made through Document:
//   Insert      an art object into a container, a layer into the layer list, an artboard into
//               the artboard list, a custom colour or a symbol into its list, at an index;
//   Remove      the same, from an index (the record keeps the removed object alive);
//   SetProperty one property of an art object, a layer or the document, old and new value;
//   SetPayload  an art object's payload or a document payload, old and new (both immutable);
//   Reorder     an art object within its container, from one index to another.
// apply() makes the change, revert() takes it back exactly; the undo journal keeps them in order
// and replays them.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <variant>

#include "host/model/Art.h"
#include "host/model/ArtPayload.h"
#include "host/model/Artboard.h"
#include "host/model/CustomColor.h"
#include "host/model/Dictionary.h"
#include "host/model/Layer.h"
#include "host/model/Resource.h"
#include "host/model/Symbol.h"

namespace host::model {

class Document;

enum class Property {
    // art
    ArtAttributes,
    ArtName,
    ArtDictionary,
    ArtSegments,
    ArtClosed,
    ArtStyle,
    ArtClippingPath,
    ArtClipsChildren,
    ArtPlacedFile,
    ArtSymbol,
    // layer
    LayerTitle,
    LayerVisible,
    LayerLocked,
    LayerSelected,
    // custom colour
    CustomColorName,
    // symbol
    SymbolName,
    // gradient, pattern or swatch
    ResourceName,
    // document
    Modified,
    ColorModel,
    RulerUnits,
    CurrentLayer,
    ActiveArtboard,
    ArtboardAt, // the artboard at `index`
};

using PropertyValue = std::variant<bool, std::int64_t, std::string, Dictionary, Segments, PathStyle,
                                   Artboard, LayerPtr, SymbolPlacement>;

class Change
{
public:
    enum class Kind { Insert, Remove, SetProperty, SetPayload, Reorder };
    enum class List { ArtChildren, Layers, Artboards, CustomColors, Symbols };

    static Change insertArt(Document &doc, Art &container, std::size_t index, ArtPtr art);
    static Change removeArt(Document &doc, Art &art);
    static Change reorderArt(Document &doc, Art &art, std::size_t to);
    static Change insertLayer(Document &doc, std::size_t index, LayerPtr layer);
    static Change removeLayer(Document &doc, std::size_t index);
    static Change insertArtboard(Document &doc, std::size_t index, Artboard artboard);
    static Change removeArtboard(Document &doc, std::size_t index);
    static Change insertCustomColor(Document &doc, std::size_t index, CustomColorPtr color);
    static Change removeCustomColor(Document &doc, std::size_t index);
    static Change setCustomColor(Document &doc, CustomColor &color, Property property,
                                 PropertyValue value);
    static Change insertSymbol(Document &doc, std::size_t index, SymbolPtr symbol);
    static Change setSymbol(Document &doc, Symbol &symbol, Property property, PropertyValue value);
    static Change setResource(Document &doc, Resource &resource, Property property,
                              PropertyValue value);
    static Change setArt(Document &doc, Art &art, Property property, PropertyValue value);
    static Change setLayer(Document &doc, Layer &layer, Property property, PropertyValue value);
    static Change setDocument(Document &doc, Property property, PropertyValue value,
                              std::size_t index = 0);
    // art null: the document payload named `key`.
    static Change setPayload(Document &doc, Art *art, std::string key, PayloadPtr payload);

    void apply();
    void revert();

    Kind kind() const { return kind_; }
    Document *document() const { return doc_; }
    // Whether the change alters what the document holds (and so marks it modified), as opposed
    // to the selection, the current layer or the active artboard.
    bool altersContent() const;
    // Whether old and new are the same, so recording it would change nothing.
    bool isNoOp() const;
    // Whether `next`, made right after this change, sets the same payload again. This change
    // can then stand for both (absorb): reverting it still restores exactly what was there
    // before the first, and applying it what the second set.
    bool setsSamePayloadAs(const Change &next) const;
    void absorb(const Change &next);

private:
    Change(Kind kind, Document &doc);

    void insert();
    void remove();
    void assign(const PropertyValue &value);
    void assignPayload(const PayloadPtr &payload);
    void move(std::size_t from, std::size_t to);
    PropertyValue current() const;

    Kind kind_;
    Document *doc_;
    List list_ = List::ArtChildren;
    Property property_ = Property::Modified;
    std::size_t index_ = 0;
    std::size_t to_ = 0;
    Art *container_ = nullptr;
    ArtPtr art_;
    LayerPtr layer_;
    CustomColorPtr color_;
    SymbolPtr symbol_;
    ResourcePtr resource_;
    Artboard artboard_;
    PropertyValue old_;
    PropertyValue new_;
    std::string key_;
    PayloadPtr oldPayload_;
    PayloadPtr newPayload_;
    std::uint64_t revisionBefore_ = 0; // the document's revision when it was last applied
};

} // namespace host::model
