#include "host/model/Change.h"

#include "host/model/Document.h"

namespace host::model {

Change::Change(Kind kind, Document &doc)
    : kind_(kind)
    , doc_(&doc)
{}

Change Change::insertArt(Document &doc, Art &container, std::size_t index, ArtPtr art)
{
    Change c(Kind::Insert, doc);
    c.list_ = List::ArtChildren;
    c.container_ = &container;
    c.index_ = index;
    c.art_ = std::move(art);
    return c;
}

Change Change::removeArt(Document &doc, Art &art)
{
    Change c(Kind::Remove, doc);
    c.list_ = List::ArtChildren;
    c.container_ = art.parent();
    c.index_ = art.indexInParent();
    c.art_ = c.container_->children_[c.index_];
    return c;
}

Change Change::reorderArt(Document &doc, Art &art, std::size_t to)
{
    Change c(Kind::Reorder, doc);
    c.container_ = art.parent();
    c.index_ = art.indexInParent();
    c.to_ = to;
    return c;
}

Change Change::insertLayer(Document &doc, std::size_t index, LayerPtr layer)
{
    Change c(Kind::Insert, doc);
    c.list_ = List::Layers;
    c.index_ = index;
    c.layer_ = std::move(layer);
    return c;
}

Change Change::removeLayer(Document &doc, std::size_t index)
{
    Change c(Kind::Remove, doc);
    c.list_ = List::Layers;
    c.index_ = index;
    c.layer_ = doc.layers_.at(index);
    return c;
}

Change Change::insertArtboard(Document &doc, std::size_t index, Artboard artboard)
{
    Change c(Kind::Insert, doc);
    c.list_ = List::Artboards;
    c.index_ = index;
    c.artboard_ = std::move(artboard);
    return c;
}

Change Change::removeArtboard(Document &doc, std::size_t index)
{
    Change c(Kind::Remove, doc);
    c.list_ = List::Artboards;
    c.index_ = index;
    c.artboard_ = doc.artboards_.at(index);
    return c;
}

Change Change::insertCustomColor(Document &doc, std::size_t index, CustomColorPtr color)
{
    Change c(Kind::Insert, doc);
    c.list_ = List::CustomColors;
    c.index_ = index;
    c.color_ = std::move(color);
    return c;
}

Change Change::removeCustomColor(Document &doc, std::size_t index)
{
    Change c(Kind::Remove, doc);
    c.list_ = List::CustomColors;
    c.index_ = index;
    c.color_ = doc.customColors_.at(index);
    return c;
}

Change Change::setCustomColor(Document &doc, CustomColor &color, Property property,
                              PropertyValue value)
{
    Change c(Kind::SetProperty, doc);
    c.property_ = property;
    c.color_ = doc.customColors_.at(doc.indexOf(color));
    c.old_ = c.current();
    c.new_ = std::move(value);
    return c;
}

Change Change::insertSymbol(Document &doc, std::size_t index, SymbolPtr symbol)
{
    Change c(Kind::Insert, doc);
    c.list_ = List::Symbols;
    c.index_ = index;
    c.symbol_ = std::move(symbol);
    return c;
}

Change Change::setSymbol(Document &doc, Symbol &symbol, Property property, PropertyValue value)
{
    Change c(Kind::SetProperty, doc);
    c.property_ = property;
    c.symbol_ = doc.symbols_.at(doc.indexOf(symbol));
    c.old_ = c.current();
    c.new_ = std::move(value);
    return c;
}

Change Change::setResource(Document &doc, Resource &resource, Property property,
                           PropertyValue value)
{
    Change c(Kind::SetProperty, doc);
    c.property_ = property;
    c.resource_ = doc.resources(resource.kind()).at(doc.indexOf(resource));
    c.old_ = c.current();
    c.new_ = std::move(value);
    return c;
}

Change Change::setArt(Document &doc, Art &art, Property property, PropertyValue value)
{
    Change c(Kind::SetProperty, doc);
    c.property_ = property;
    c.container_ = &art;
    c.old_ = c.current();
    c.new_ = std::move(value);
    return c;
}

Change Change::setLayer(Document &doc, Layer &layer, Property property, PropertyValue value)
{
    Change c(Kind::SetProperty, doc);
    c.property_ = property;
    c.layer_ = doc.layers_.at(doc.indexOf(layer));
    c.old_ = c.current();
    c.new_ = std::move(value);
    return c;
}

Change Change::setDocument(Document &doc, Property property, PropertyValue value, std::size_t index)
{
    Change c(Kind::SetProperty, doc);
    c.property_ = property;
    c.index_ = index;
    c.old_ = c.current();
    c.new_ = std::move(value);
    return c;
}

Change Change::setPayload(Document &doc, Art *art, std::string key, PayloadPtr payload)
{
    Change c(Kind::SetPayload, doc);
    c.container_ = art;
    c.key_ = std::move(key);
    if (art) {
        c.oldPayload_ = art->payload_;
    } else {
        auto it = doc.payloads_.find(c.key_);
        if (it != doc.payloads_.end())
            c.oldPayload_ = it->second;
    }
    c.newPayload_ = std::move(payload);
    return c;
}

void Change::apply()
{
    ++doc_->changeCount_;
    if (altersContent()) {
        revisionBefore_ = doc_->revision_;
        doc_->revision_ = ++doc_->lastRevision_;
    }
    switch (kind_) {
    case Kind::Insert:
        insert();
        break;
    case Kind::Remove:
        remove();
        break;
    case Kind::SetProperty:
        assign(new_);
        break;
    case Kind::SetPayload:
        assignPayload(newPayload_);
        break;
    case Kind::Reorder:
        move(index_, to_);
        break;
    }
}

void Change::revert()
{
    ++doc_->changeCount_;
    if (altersContent())
        doc_->revision_ = revisionBefore_;
    switch (kind_) {
    case Kind::Insert:
        remove();
        break;
    case Kind::Remove:
        insert();
        break;
    case Kind::SetProperty:
        assign(old_);
        break;
    case Kind::SetPayload:
        assignPayload(oldPayload_);
        break;
    case Kind::Reorder:
        move(to_, index_);
        break;
    }
}

void Change::insert()
{
    switch (list_) {
    case List::ArtChildren: {
        auto &children = container_->children_;
        children.insert(children.begin() + static_cast<std::ptrdiff_t>(index_), art_);
        art_->indexHint_ = index_;
        art_->parent_ = container_;
        art_->attachTo(doc_);
        break;
    }
    case List::Layers:
        doc_->layers_.insert(doc_->layers_.begin() + static_cast<std::ptrdiff_t>(index_), layer_);
        layer_->document_ = doc_;
        layer_->group_->attachTo(doc_);
        break;
    case List::Artboards:
        doc_->artboards_.insert(doc_->artboards_.begin() + static_cast<std::ptrdiff_t>(index_),
                                artboard_);
        break;
    case List::CustomColors:
        doc_->customColors_.insert(
            doc_->customColors_.begin() + static_cast<std::ptrdiff_t>(index_), color_);
        color_->document_ = doc_;
        break;
    case List::Symbols:
        doc_->symbols_.insert(doc_->symbols_.begin() + static_cast<std::ptrdiff_t>(index_),
                              symbol_);
        symbol_->document_ = doc_;
        symbol_->definition_->attachTo(doc_);
        break;
    }
}

void Change::remove()
{
    switch (list_) {
    case List::ArtChildren: {
        auto &children = container_->children_;
        children.erase(children.begin() + static_cast<std::ptrdiff_t>(index_));
        art_->parent_ = nullptr;
        art_->attachTo(nullptr);
        break;
    }
    case List::Layers:
        doc_->layers_.erase(doc_->layers_.begin() + static_cast<std::ptrdiff_t>(index_));
        layer_->document_ = nullptr;
        layer_->group_->attachTo(nullptr);
        break;
    case List::Artboards:
        doc_->artboards_.erase(doc_->artboards_.begin() + static_cast<std::ptrdiff_t>(index_));
        break;
    case List::CustomColors:
        doc_->customColors_.erase(doc_->customColors_.begin() +
                                  static_cast<std::ptrdiff_t>(index_));
        color_->document_ = nullptr;
        break;
    case List::Symbols:
        doc_->symbols_.erase(doc_->symbols_.begin() + static_cast<std::ptrdiff_t>(index_));
        symbol_->document_ = nullptr;
        symbol_->definition_->attachTo(nullptr);
        break;
    }
}

void Change::move(std::size_t from, std::size_t to)
{
    auto &children = container_->children_;
    ArtPtr art = children[from];
    children.erase(children.begin() + static_cast<std::ptrdiff_t>(from));
    children.insert(children.begin() + static_cast<std::ptrdiff_t>(to), std::move(art));
}

PropertyValue Change::current() const
{
    const Art *art = container_;
    const Layer *layer = layer_.get();
    switch (property_) {
    case Property::ArtAttributes:
        return std::int64_t(art->attributes_);
    case Property::ArtName:
        return art->name_;
    case Property::ArtDictionary:
        return art->dictionary_;
    case Property::ArtSegments:
        return art->segments_;
    case Property::ArtClosed:
        return art->closed_;
    case Property::ArtStyle:
        return art->style_;
    case Property::ArtClippingPath:
        return art->clippingPath_;
    case Property::ArtClipsChildren:
        return art->clipsChildren_;
    case Property::ArtPlacedFile:
        return art->placedFile_;
    case Property::ArtSymbol:
        return art->symbol_;
    case Property::LayerTitle:
        return layer->title_;
    case Property::LayerVisible:
        return layer->visible_;
    case Property::LayerLocked:
        return layer->locked_;
    case Property::LayerSelected:
        return layer->selected_;
    case Property::CustomColorName:
        return color_->name_;
    case Property::SymbolName:
        return symbol_->name_;
    case Property::ResourceName:
        return resource_->name_;
    case Property::Modified:
        return doc_->modified_;
    case Property::ColorModel:
        return std::int64_t(doc_->colorModel_);
    case Property::RulerUnits:
        return std::int64_t(doc_->rulerUnits_);
    case Property::CurrentLayer:
        return doc_->currentLayer_;
    case Property::ActiveArtboard:
        return doc_->activeArtboard_;
    case Property::ArtboardAt:
        return doc_->artboards_.at(index_);
    }
    return false;
}

void Change::assign(const PropertyValue &value)
{
    Art *art = container_;
    Layer *layer = layer_.get();
    switch (property_) {
    case Property::ArtAttributes:
        art->attributes_ = static_cast<std::uint32_t>(std::get<std::int64_t>(value));
        break;
    case Property::ArtName:
        art->name_ = std::get<std::string>(value);
        break;
    case Property::ArtDictionary:
        art->dictionary_ = std::get<Dictionary>(value);
        break;
    case Property::ArtSegments:
        art->segments_ = std::get<Segments>(value);
        break;
    case Property::ArtClosed:
        art->closed_ = std::get<bool>(value);
        break;
    case Property::ArtStyle:
        if (art->document_)
            art->document_->colorUses_.remove(*art);
        art->style_ = std::get<PathStyle>(value);
        if (art->document_)
            art->document_->colorUses_.add(*art);
        break;
    case Property::ArtClippingPath:
        art->clippingPath_ = std::get<bool>(value);
        break;
    case Property::ArtClipsChildren:
        art->clipsChildren_ = std::get<bool>(value);
        break;
    case Property::ArtPlacedFile:
        art->placedFile_ = std::get<std::string>(value);
        break;
    case Property::ArtSymbol:
        art->symbol_ = std::get<SymbolPlacement>(value);
        break;
    case Property::LayerTitle:
        layer->title_ = std::get<std::string>(value);
        break;
    case Property::LayerVisible:
        layer->visible_ = std::get<bool>(value);
        break;
    case Property::LayerLocked:
        layer->locked_ = std::get<bool>(value);
        break;
    case Property::LayerSelected:
        layer->selected_ = std::get<bool>(value);
        break;
    case Property::CustomColorName:
        color_->name_ = std::get<std::string>(value);
        break;
    case Property::SymbolName:
        symbol_->name_ = std::get<std::string>(value);
        break;
    case Property::ResourceName:
        resource_->name_ = std::get<std::string>(value);
        break;
    case Property::Modified:
        doc_->modified_ = std::get<bool>(value);
        break;
    case Property::ColorModel:
        doc_->colorModel_ = static_cast<ColorModel>(std::get<std::int64_t>(value));
        break;
    case Property::RulerUnits:
        doc_->rulerUnits_ = static_cast<int>(std::get<std::int64_t>(value));
        break;
    case Property::CurrentLayer:
        doc_->currentLayer_ = std::get<LayerPtr>(value);
        break;
    case Property::ActiveArtboard:
        doc_->activeArtboard_ = std::get<std::int64_t>(value);
        break;
    case Property::ArtboardAt:
        doc_->artboards_.at(index_) = std::get<Artboard>(value);
        break;
    }
}

void Change::assignPayload(const PayloadPtr &payload)
{
    if (container_) {
        if (container_->document_)
            container_->document_->colorUses_.remove(*container_);
        container_->payload_ = payload;
        if (container_->document_)
            container_->document_->colorUses_.add(*container_);
    } else if (payload) {
        doc_->payloads_[key_] = payload;
    } else {
        doc_->payloads_.erase(key_);
    }
}

bool Change::altersContent() const
{
    switch (kind_) {
    case Kind::SetProperty:
        switch (property_) {
        case Property::ArtAttributes: {
            auto changed = std::get<std::int64_t>(old_) ^ std::get<std::int64_t>(new_);
            return (changed & ~std::int64_t(attr::SelectionBits)) != 0;
        }
        case Property::LayerSelected:
        case Property::Modified:
        case Property::CurrentLayer:
        case Property::ActiveArtboard:
            return false;
        default:
            return true;
        }
    default:
        return true;
    }
}

bool Change::setsSamePayloadAs(const Change &next) const
{
    return kind_ == Kind::SetPayload && next.kind_ == Kind::SetPayload && doc_ == next.doc_ &&
           container_ == next.container_ && key_ == next.key_ && newPayload_ == next.oldPayload_;
}

void Change::absorb(const Change &next)
{
    newPayload_ = next.newPayload_;
}

bool Change::isNoOp() const
{
    switch (kind_) {
    case Kind::SetProperty:
        return old_ == new_;
    case Kind::SetPayload:
        return oldPayload_ == newPayload_;
    case Kind::Reorder:
        return index_ == to_;
    default:
        return false;
    }
}

} // namespace host::model
