#include "host/model/Document.h"

#include <algorithm>
#include <cmath>

#include "host/model/DocumentFile.h"
#include "host/model/LiveObjects.h"

namespace host::model {

namespace {

detail::LiveObjects &liveDocuments()
{
    static detail::LiveObjects objects;
    return objects;
}

int nextUntitledNumber()
{
    static int counter = 0;
    return ++counter;
}

constexpr std::uint32_t kOwnBits = attr::Locked | attr::Hidden | attr::Expanded;

} // namespace

Document::Document(std::shared_ptr<UndoJournal> journal)
    : journal_(std::move(journal))
    , untitledNumber_(nextUntitledNumber())
{
    liveDocuments().add(this);
    LayerPtr first = makeLayer("Layer 1");
    adoptLayer(first, 0);
    currentLayer_ = first;
    Artboard board;
    board.name = "Artboard 1";
    artboards_.push_back(board);
    activeArtboard_ = 0;
    adoptCustomColor(std::make_shared<CustomColor>(
        "[Registration]",
        CustomColorDefinition{CustomColorDefinition::Kind::Cmyk, {1, 1, 1, 1}, false, true}));
}

Document::~Document()
{
    journal_->forget(this);
    liveDocuments().remove(this);
}

bool Document::isLive(const void *handle)
{
    return liveDocuments().contains(handle);
}

// ---------------------------------------------------------------- facts

std::string Document::fileName() const
{
    if (filePath_.empty())
        return "Untitled-" + std::to_string(untitledNumber_);
    auto slash = filePath_.find_last_of('/');
    return slash == std::string::npos ? filePath_ : filePath_.substr(slash + 1);
}

void Document::setCloud(bool cloud, std::string location)
{
    cloud_ = cloud;
    cloudLocation_ = std::move(location);
}

void Document::setModified(bool modified)
{
    commit(Change::setDocument(*this, Property::Modified, modified));
}

void Document::setColorModel(ColorModel model)
{
    commit(Change::setDocument(*this, Property::ColorModel, std::int64_t(model)));
}

void Document::setRulerUnits(int units)
{
    if (units < 0 || units > 11)
        throw ModelError(Fault::BadParameter, "ruler units must be 0 to 11");
    commit(Change::setDocument(*this, Property::RulerUnits, std::int64_t(units)));
}

void Document::resumeTextReflow()
{
    if (reflowSuspensions_ > 0)
        --reflowSuspensions_;
}

// ---------------------------------------------------------------- changes

void Document::commit(Change change)
{
    if (change.isNoOp())
        return;
    std::vector<Change> made;
    if (change.altersContent() && !modified_) {
        made.push_back(Change::setDocument(*this, Property::Modified, true));
        made.back().apply();
    }
    change.apply();
    made.push_back(std::move(change));
    if (journal_->isOpen()) {
        for (Change &c : made)
            journal_->record(std::move(c));
    } else {
        // Outside any context (the host's own set-up) changes count as silent ones.
        mergeIntoLastStep(std::move(made));
    }
}

Art &Document::checkedArt(const Art &art) const
{
    if (art.document() != this)
        throw ModelError(Fault::BadParameter, "the art is not in this document");
    return const_cast<Art &>(art);
}

Layer &Document::checkedLayer(const Layer &layer) const
{
    if (layer.document() != this)
        throw ModelError(Fault::BadParameter, "the layer is not in this document");
    return const_cast<Layer &>(layer);
}

void Document::pushStep(UndoStep step)
{
    undoSteps_.push_back(std::move(step));
    redoSteps_.clear();
}

void Document::mergeIntoLastStep(std::vector<Change> changes)
{
    redoSteps_.clear();
    if (undoSteps_.empty())
        return;
    auto &last = undoSteps_.back().changes;
    for (Change &c : changes)
        last.push_back(std::move(c));
}

void Document::undo()
{
    if (undoSteps_.empty())
        throw ModelError(Fault::NotAllowed, "there is nothing to undo");
    if (journal_->hasChangesFor(this))
        throw ModelError(Fault::NotAllowed, "the document is being changed by a command");
    UndoStep step = std::move(undoSteps_.back());
    undoSteps_.pop_back();
    for (auto it = step.changes.rbegin(); it != step.changes.rend(); ++it)
        it->revert();
    redoSteps_.push_back(std::move(step));
}

void Document::redo()
{
    if (redoSteps_.empty())
        throw ModelError(Fault::NotAllowed, "there is nothing to redo");
    if (journal_->hasChangesFor(this))
        throw ModelError(Fault::NotAllowed, "the document is being changed by a command");
    UndoStep step = std::move(redoSteps_.back());
    redoSteps_.pop_back();
    for (Change &c : step.changes)
        c.apply();
    undoSteps_.push_back(std::move(step));
}

// ---------------------------------------------------------------- layers

LayerPtr Document::makeLayer(std::string title)
{
    auto layer = std::make_shared<Layer>();
    layer->title_ = std::move(title);
    layer->group_ = std::make_shared<Art>(ArtType::Group);
    layer->group_->layer_ = layer.get();
    return layer;
}

void Document::adoptLayer(LayerPtr layer, std::size_t index)
{
    layer->document_ = this;
    layer->group_->attachTo(this);
    layers_.insert(layers_.begin() + static_cast<std::ptrdiff_t>(index), std::move(layer));
}

Layer *Document::layerAt(std::size_t index) const
{
    if (index >= layers_.size())
        throw ModelError(Fault::BadParameter,
                         "layer index " + std::to_string(index) + " is out of range");
    return layers_[index].get();
}

std::size_t Document::indexOf(const Layer &layer) const
{
    for (std::size_t i = 0; i < layers_.size(); ++i)
        if (layers_[i].get() == &layer)
            return i;
    throw ModelError(Fault::BadParameter, "the layer is not in this document");
}

void Document::setCurrentLayer(Layer &layer)
{
    commit(Change::setDocument(*this, Property::CurrentLayer, layers_[indexOf(layer)]));
}

Layer &Document::insertLayer(Placement placement, Layer *reference)
{
    std::size_t index = 0;
    switch (placement) {
    case Placement::AboveAll:
        index = 0;
        break;
    case Placement::BelowAll:
        index = layers_.size();
        break;
    case Placement::Above:
    case Placement::Below:
        if (!reference)
            throw ModelError(Fault::BadParameter, "a reference layer is needed");
        index = indexOf(*reference) + (placement == Placement::Below ? 1 : 0);
        break;
    default:
        throw ModelError(Fault::BadParameter, "layers cannot be placed inside layers");
    }
    std::size_t n = layers_.size() + 1;
    auto taken = [this](const std::string &title) {
        return std::any_of(layers_.begin(), layers_.end(),
                           [&](const LayerPtr &l) { return l->title() == title; });
    };
    while (taken("Layer " + std::to_string(n)))
        ++n;
    LayerPtr layer = makeLayer("Layer " + std::to_string(n));
    commit(Change::insertLayer(*this, index, layer));
    commit(Change::setDocument(*this, Property::CurrentLayer, layer));
    return *layer;
}

void Document::deleteLayer(Layer &layer)
{
    std::size_t index = indexOf(layer);
    if (layers_.size() == 1)
        throw ModelError(Fault::NotAllowed, "the last layer of a document cannot be deleted");
    if (currentLayer_.get() == &layer)
        commit(Change::setDocument(*this, Property::CurrentLayer, layers_[index == 0 ? 1 : 0]));
    commit(Change::removeLayer(*this, index));
}

void Document::setLayerTitle(Layer &layer, std::string title)
{
    commit(Change::setLayer(*this, checkedLayer(layer), Property::LayerTitle, std::move(title)));
}

void Document::setLayerVisible(Layer &layer, bool visible)
{
    commit(Change::setLayer(*this, checkedLayer(layer), Property::LayerVisible, visible));
}

void Document::setLayerLocked(Layer &layer, bool locked)
{
    commit(Change::setLayer(*this, checkedLayer(layer), Property::LayerLocked, locked));
}

void Document::setLayerSelected(Layer &layer, bool selected)
{
    commit(Change::setLayer(*this, checkedLayer(layer), Property::LayerSelected, selected));
}

// ---------------------------------------------------------------- art

std::pair<Art *, std::size_t> Document::resolve(Placement placement, Art *reference) const
{
    if (placement == Placement::AboveAll || placement == Placement::BelowAll) {
        Layer *layer = currentLayer_.get();
        if (!layer || layer->locked() || !layer->visible())
            throw ModelError(Fault::NoEditableLayer, "no layer can take the new art");
        return {layer->group(),
                placement == Placement::AboveAll ? 0 : layer->group()->children().size()};
    }
    if (!reference)
        throw ModelError(Fault::BadParameter, "this placement needs a reference art");
    Art &ref = checkedArt(*reference);
    switch (placement) {
    case Placement::Above:
    case Placement::Below:
        if (!ref.parent())
            throw ModelError(Fault::BadParameter,
                             "art cannot be placed beside a layer or a symbol's definition");
        return {ref.parent(), ref.indexInParent() + (placement == Placement::Below ? 1 : 0)};
    case Placement::InsideOnTop:
    case Placement::InsideOnBottom:
        if (!ref.canHoldChildren())
            throw ModelError(Fault::BadParameter, "the reference art cannot hold other art");
        if (isRepeatType(ref.type()))
            throw ModelError(Fault::BadParameter, "repeat art holds its one object art only");
        return {&ref, placement == Placement::InsideOnTop ? 0 : ref.children().size()};
    default:
        break;
    }
    throw ModelError(Fault::BadParameter, "unknown placement");
}

Art &Document::place(ArtPtr art, Placement placement, Art *reference)
{
    auto [container, index] = resolve(placement, reference);
    checkPlacement(*container, *art);
    Art &placed = *art;
    commit(Change::insertArt(*this, *container, index, std::move(art)));
    return placed;
}

Art &Document::newArt(ArtType type, Placement placement, Art *reference)
{
    return place(std::make_shared<Art>(type), placement, reference);
}

void Document::dispose(Art &art)
{
    checkedArt(art);
    if (art.layer())
        throw ModelError(Fault::BadParameter, "a layer's group cannot be disposed");
    if (!art.parent())
        throw ModelError(Fault::BadParameter, "a symbol's definition cannot be disposed");
    commit(Change::removeArt(*this, art));
}

ArtPtr Document::deepCopy(const Art &art) const
{
    auto copy = std::make_shared<Art>(art.type_);
    copy->attributes_ = art.attributes_ & kOwnBits;
    copy->name_ = art.layer_ ? art.layer_->title() : art.name_;
    copy->dictionary_ = art.dictionary_;
    copy->segments_ = art.segments_;
    copy->closed_ = art.closed_;
    copy->style_ = art.style_;
    copy->clippingPath_ = art.clippingPath_;
    copy->clipsChildren_ = art.clipsChildren_;
    copy->placedFile_ = art.placedFile_;
    copy->symbol_ = art.symbol_;
    if (art.payload_)
        copy->payload_ = PayloadPtr(art.payload_->clone());
    for (const ArtPtr &child : art.children_) {
        ArtPtr c = deepCopy(*child);
        c->parent_ = copy.get();
        copy->children_.push_back(std::move(c));
    }
    return copy;
}

Art &Document::duplicate(const Art &art, Placement placement, Art *reference)
{
    return place(deepCopy(art), placement, reference);
}

void Document::move(Art &art, Placement placement, Art *reference)
{
    checkedArt(art);
    if (art.layer())
        throw ModelError(Fault::BadParameter, "a layer's group cannot be moved");
    if (!art.parent())
        throw ModelError(Fault::BadParameter, "a symbol's definition cannot be moved");
    if (reference && reference->isInside(&art))
        throw ModelError(Fault::BadParameter, "art cannot be moved into itself");
    auto [container, index] = resolve(placement, reference);
    checkPlacement(*container, art);
    if (container == art.parent()) {
        std::size_t from = art.indexInParent();
        commit(Change::reorderArt(*this, art, index > from ? index - 1 : index));
        return;
    }
    ArtPtr keep = art.parent()->children()[art.indexInParent()];
    commit(Change::removeArt(*this, art));
    commit(Change::insertArt(*this, *container, index, std::move(keep)));
}

std::uint32_t Document::attributes(const Art &art) const
{
    std::uint32_t value = art.attributes_ & kOwnBits;
    if (const Layer *layer = art.layer()) {
        if (layer->locked())
            value |= attr::Locked;
        if (!layer->visible())
            value |= attr::Hidden;
    }
    if (isFullySelected(art))
        value |= attr::FullySelected | attr::Selected;
    else if (isSelected(art))
        value |= attr::Selected;
    return value;
}

void Document::setAttributes(Art &art, std::uint32_t mask, std::uint32_t value)
{
    checkedArt(art);
    if (mask & attr::SelectionBits) {
        const bool selected = (value & mask & attr::SelectionBits) != 0;
        // The selected bit alone marks a container that something inside is selected: setting
        // it leaves the contents as they are, clearing it deselects them.
        const bool markOnly = (mask & attr::SelectionBits) == attr::Selected && art.hasChildren();
        if (!(markOnly && selected))
            select(art, selected);
    }
    std::uint32_t own = mask & kOwnBits;
    if (!own)
        return;
    if (Layer *layer = art.layer()) {
        if (own & attr::Locked)
            setLayerLocked(*layer, (value & attr::Locked) != 0);
        if (own & attr::Hidden)
            setLayerVisible(*layer, (value & attr::Hidden) == 0);
        own &= attr::Expanded;
        if (!own)
            return;
    }
    std::uint32_t stored = (art.attributes_ & ~own) | (value & own);
    commit(Change::setArt(*this, art, Property::ArtAttributes, std::int64_t(stored)));
}

Rect Document::definitionBounds(const Symbol &symbol) const
{
    if (definitionBoundsAt_ != changeCount_) {
        definitionBounds_.clear();
        definitionBoundsAt_ = changeCount_;
    }
    if (auto known = definitionBounds_.find(&symbol); known != definitionBounds_.end())
        return known->second;
    // The symbols it shows first, so that measuring one definition never measures another.
    for (const Symbol *shown : symbolsShownBy(*symbol.definition()))
        if (!definitionBounds_.count(shown))
            definitionBounds_[shown] = bounds(*shown->definition());
    return definitionBounds_[&symbol] = bounds(*symbol.definition());
}

std::string Document::name(const Art &art, bool *isDefault) const
{
    bool fallback = false;
    std::string result;
    if (art.layer()) {
        result = art.layer()->title();
    } else if (!art.name_.empty()) {
        result = art.name_;
    } else {
        fallback = true;
        if (art.payload_)
            result = art.payload_->defaultName();
        if (result.empty() && art.symbol_.symbol)
            result = art.symbol_.symbol->name();
        if (result.empty())
            result = std::string(defaultArtName(art.type_));
    }
    if (isDefault)
        *isDefault = fallback;
    return result;
}

void Document::setName(Art &art, std::string name)
{
    checkedArt(art);
    if (Layer *layer = art.layer()) {
        setLayerTitle(*layer, std::move(name));
        return;
    }
    commit(Change::setArt(*this, art, Property::ArtName, std::move(name)));
}

Rect Document::bounds(const Art &art, int /*options*/) const
{
    if (art.payload_)
        if (auto box = art.payload_->bounds())
            return *box;
    if (const Symbol *symbol = art.symbol_.symbol.get()) {
        Rect box = definitionBounds(*symbol);
        if (box.isNone())
            return box;
        const Point d = art.symbol_.offset;
        return {box.left + d.x, box.top + d.y, box.right + d.x, box.bottom + d.y};
    }
    if (art.hasChildren()) {
        if (art.clipsChildren_)
            for (const ArtPtr &child : art.children_)
                if (child->clippingPath_)
                    return bounds(*child);
        Rect box = Rect::none();
        for (const ArtPtr &child : art.children_)
            box = box.united(bounds(*child));
        return box;
    }
    return boundsOf(art.segments_);
}

void Document::setSegments(Art &art, Segments segments)
{
    commit(Change::setArt(*this, checkedArt(art), Property::ArtSegments, std::move(segments)));
}

void Document::setClosed(Art &art, bool closed)
{
    commit(Change::setArt(*this, checkedArt(art), Property::ArtClosed, closed));
}

void Document::setStyle(Art &art, PathStyle style)
{
    checkColors(style);
    commit(Change::setArt(*this, checkedArt(art), Property::ArtStyle, std::move(style)));
}

void Document::setClippingPath(Art &art, bool clipping)
{
    commit(Change::setArt(*this, checkedArt(art), Property::ArtClippingPath, clipping));
}

void Document::setClipsChildren(Art &group, bool clips)
{
    if (!checkedArt(group).canHoldChildren())
        throw ModelError(Fault::BadParameter, "only groups can clip");
    commit(Change::setArt(*this, group, Property::ArtClipsChildren, clips));
}

void Document::setPlacedFile(Art &art, std::string path)
{
    commit(Change::setArt(*this, checkedArt(art), Property::ArtPlacedFile, std::move(path)));
}

Art &Document::newRectangle(Rect box, Placement placement, Art *reference)
{
    Art &path = newArt(ArtType::Path, placement, reference);
    Segments corners;
    for (Point p : {Point{box.left, box.top}, Point{box.right, box.top},
                    Point{box.right, box.bottom}, Point{box.left, box.bottom}})
        corners.push_back(Segment{p, p, p, true});
    setSegments(path, std::move(corners));
    setClosed(path, true);
    return path;
}

Art &Document::newRoundedRectangle(Rect box, double radiusX, double radiusY, Placement placement,
                                   Art *reference)
{
    double left = std::min(box.left, box.right), right = std::max(box.left, box.right);
    double bottom = std::min(box.top, box.bottom), top = std::max(box.top, box.bottom);
    double rx = std::clamp(std::abs(radiusX), 0.0, (right - left) / 2);
    double ry = std::clamp(std::abs(radiusY), 0.0, (top - bottom) / 2);
    if (rx == 0 || ry == 0)
        return newRectangle({left, top, right, bottom}, placement, reference);
    // Each quarter circle as one cubic curve; k is the usual control distance for that.
    const double k = 0.5522847498;
    Art &path = newArt(ArtType::Path, placement, reference);
    Segments s;
    auto smooth = [&](Point p, Point in, Point out) { s.push_back(Segment{p, in, out, false}); };
    smooth({left + rx, top}, {left + rx - k * rx, top}, {left + rx, top});
    smooth({right - rx, top}, {right - rx, top}, {right - rx + k * rx, top});
    smooth({right, top - ry}, {right, top - ry + k * ry}, {right, top - ry});
    smooth({right, bottom + ry}, {right, bottom + ry}, {right, bottom + ry - k * ry});
    smooth({right - rx, bottom}, {right - rx + k * rx, bottom}, {right - rx, bottom});
    smooth({left + rx, bottom}, {left + rx, bottom}, {left + rx - k * rx, bottom});
    smooth({left, bottom + ry}, {left, bottom + ry - k * ry}, {left, bottom + ry});
    smooth({left, top - ry}, {left, top - ry}, {left, top - ry + k * ry});
    setSegments(path, std::move(s));
    setClosed(path, true);
    return path;
}

Art &Document::newLine(Point from, Point to, Placement placement, Art *reference)
{
    Art &path = newArt(ArtType::Path, placement, reference);
    setSegments(path, Segments{Segment{from, from, from, true}, Segment{to, to, to, true}});
    return path;
}

void Document::translate(Art &art, double dx, double dy)
{
    checkedArt(art);
    if (!std::isfinite(dx) || !std::isfinite(dy))
        throw ModelError(Fault::BadParameter, "art can only be moved by finite distances");
    moveBy(art, dx, dy);
}

void Document::moveBy(Art &art, double dx, double dy)
{
    if (!art.segments_.empty()) {
        Segments moved = art.segments_;
        for (Segment &s : moved)
            for (Point *p : {&s.anchor, &s.in, &s.out})
                *p = {p->x + dx, p->y + dy};
        setSegments(art, std::move(moved));
    }
    if (art.payload_)
        if (std::unique_ptr<ArtPayload> moved = art.payload_->translated(dx, dy))
            setPayload(art, PayloadPtr(std::move(moved)));
    if (art.symbol_.symbol) {
        SymbolPlacement moved = art.symbol_;
        moved.offset = {moved.offset.x + dx, moved.offset.y + dy};
        commit(Change::setArt(*this, art, Property::ArtSymbol, std::move(moved)));
    }
    for (const ArtPtr &child : art.children_)
        moveBy(*child, dx, dy);
}

void Document::setDictionaryEntry(Art &art, const std::string &key, DictionaryValue value)
{
    Dictionary dict = checkedArt(art).dictionary();
    dict[key] = std::move(value);
    commit(Change::setArt(*this, art, Property::ArtDictionary, std::move(dict)));
}

void Document::eraseDictionaryEntry(Art &art, const std::string &key)
{
    Dictionary dict = checkedArt(art).dictionary();
    if (dict.erase(key) == 0)
        return;
    commit(Change::setArt(*this, art, Property::ArtDictionary, std::move(dict)));
}

void Document::setPayload(Art &art, PayloadPtr payload)
{
    commit(Change::setPayload(*this, &checkedArt(art), {}, std::move(payload)));
}

PayloadPtr Document::documentPayload(const std::string &key) const
{
    auto it = payloads_.find(key);
    return it == payloads_.end() ? nullptr : it->second;
}

void Document::setDocumentPayload(const std::string &key, PayloadPtr payload)
{
    commit(Change::setPayload(*this, nullptr, key, std::move(payload)));
}

// ---------------------------------------------------------------- custom colours

void Document::adoptCustomColor(CustomColorPtr color)
{
    color->document_ = this;
    customColors_.push_back(std::move(color));
}

void Document::checkColors(const PathStyle &style) const
{
    for (const Color *c : {&style.fill, &style.stroke})
        if (c->kind == ColorKind::Custom && (!c->custom || c->custom->document() != this))
            throw ModelError(Fault::BadParameter, "the custom colour is not in this document");
}

std::size_t Document::indexOf(const CustomColor &color) const
{
    for (std::size_t i = 0; i < customColors_.size(); ++i)
        if (customColors_[i].get() == &color)
            return i;
    throw ModelError(Fault::BadParameter, "the custom colour is not in this document");
}

CustomColorPtr Document::findCustomColor(const std::string &name) const
{
    for (const CustomColorPtr &color : customColors_)
        if (color->name() == name)
            return color;
    return nullptr;
}

CustomColorPtr Document::registrationColor() const
{
    for (const CustomColorPtr &color : customColors_)
        if (color->definition().registration)
            return color;
    throw ModelError(Fault::NotAllowed, "the document has no registration colour");
}

CustomColorPtr Document::newCustomColor(std::string name, CustomColorDefinition definition)
{
    if (name.empty() || findCustomColor(name))
        throw ModelError(Fault::BadParameter, "a custom colour needs a new name");
    auto color = std::make_shared<CustomColor>(std::move(name), definition);
    commit(Change::insertCustomColor(*this, customColors_.size(), color));
    return color;
}

void Document::setCustomColorName(CustomColor &color, std::string name)
{
    CustomColorPtr same = findCustomColor(name);
    if (name.empty() || (same && same.get() != &color))
        throw ModelError(Fault::BadParameter, "a custom colour needs a new name");
    if (same)
        return;
    changeCustomColorUses(color, {color.name(), name, color.definition()});
    commit(Change::setCustomColor(*this, color, Property::CustomColorName, std::move(name)));
}

Color processEquivalent(const CustomColorDefinition &d, double tint)
{
    const double strength = 1 - tint;
    Color out;
    if (d.kind == CustomColorDefinition::Kind::Cmyk) {
        out.kind = ColorKind::Cmyk;
        for (std::size_t i = 0; i < 4; ++i)
            out.components[i] = d.components[i] * strength;
    } else {
        out.kind = ColorKind::Rgb;
        for (std::size_t i = 0; i < 3; ++i)
            out.components[i] = d.components[i] + (1 - d.components[i]) * tint;
    }
    return out;
}

void Document::changeCustomColorUses(CustomColor &color, const CustomColorChange &change)
{
    // Path styles hold the colour itself and follow a rename by themselves; payloads hold it by
    // name. Symbol definitions paint with the document's colours too. The index names the art
    // that may use the colour; each one's use is checked here.
    std::vector<Art *> users = colorUses_.users(color, color.name(), !change.renamedTo);
    std::erase_if(users, [this](const Art *art) { return art->document() != this; });
    for (Art *art : users) {
        if (!change.renamedTo) {
            PathStyle style = art->style();
            bool changed = false;
            for (Color *c : {&style.fill, &style.stroke})
                if (c->custom.get() == &color) {
                    *c = processEquivalent(color.definition(), c->tint);
                    changed = true;
                }
            if (changed)
                setStyle(*art, std::move(style));
        }
        if (art->payload())
            if (std::unique_ptr<ArtPayload> after = art->payload()->afterCustomColorChange(change))
                setPayload(*art, PayloadPtr(std::move(after)));
    }
}

void Document::disposeCustomColor(CustomColor &color)
{
    std::size_t index = indexOf(color);
    if (color.definition().registration)
        throw ModelError(Fault::NotAllowed, "the registration colour cannot be disposed");
    changeCustomColorUses(color, {color.name(), std::nullopt, color.definition()});
    commit(Change::removeCustomColor(*this, index));
}

// ---------------------------------------------------------------- gradients, patterns, swatches

std::size_t Document::indexOf(const Resource &resource) const
{
    const std::vector<ResourcePtr> &list = resources(resource.kind());
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == &resource)
            return i;
    throw ModelError(Fault::BadParameter, "the " + std::string(resourceWord(resource.kind())) +
                                              " is not in this document");
}

void Document::adoptResource(ResourcePtr resource)
{
    resource->document_ = this;
    resources_[static_cast<std::size_t>(resource->kind())].push_back(std::move(resource));
}

void Document::setResourceName(Resource &resource, std::string name)
{
    indexOf(resource);
    if (name.empty())
        throw ModelError(Fault::BadParameter,
                         "a " + std::string(resourceWord(resource.kind())) + " needs a name");
    commit(Change::setResource(*this, resource, Property::ResourceName, std::move(name)));
}

// ---------------------------------------------------------------- symbols

namespace {
// How many levels the art's tree has: 1 for art without children.
int levelsOf(const Art &art)
{
    int deepest = 0;
    std::vector<std::pair<const Art *, int>> pending{{&art, 1}};
    while (!pending.empty()) {
        const auto [next, level] = pending.back();
        pending.pop_back();
        deepest = std::max(deepest, level);
        for (const ArtPtr &child : next->children())
            pending.push_back({child.get(), level + 1});
    }
    return deepest;
}

int longest(const std::map<const Symbol *, int> &lengths)
{
    int most = 0;
    for (const auto &[symbol, length] : lengths)
        most = std::max(most, length);
    return most;
}

[[noreturn]] void tooDeep(const char *what)
{
    throw ModelError(Fault::BadParameter, std::string(what) + " more than " +
                                              std::to_string(DocumentFile::kMaxNesting) + " deep");
}
} // namespace

void Document::adoptSymbol(SymbolPtr symbol)
{
    symbol->document_ = this;
    symbol->definition_->attachTo(this);
    symbols_.push_back(std::move(symbol));
}

std::size_t Document::indexOf(const Symbol &symbol) const
{
    for (std::size_t i = 0; i < symbols_.size(); ++i)
        if (symbols_[i].get() == &symbol)
            return i;
    throw ModelError(Fault::BadParameter, "the symbol is not in this document");
}

SymbolPtr Document::findSymbol(const std::string &name) const
{
    for (const SymbolPtr &symbol : symbols_)
        if (symbol->name() == name)
            return symbol;
    return nullptr;
}

SymbolPtr Document::newSymbol(const Art &art, std::string name)
{
    checkedArt(art);
    if (name.empty()) {
        name = "New Symbol";
        for (int n = 1; findSymbol(name); ++n)
            name = "New Symbol " + std::to_string(n);
    } else if (findSymbol(name)) {
        throw ModelError(Fault::BadParameter, "a symbol needs a new name");
    }
    // The definition is at depth 1 and shows what the art shows.
    if (levelsOf(art) > DocumentFile::kMaxNesting)
        tooDeep("art cannot be nested");
    if (const std::vector<const Symbol *> placed = symbolsPlacedIn(art); !placed.empty()) {
        const std::map<const Symbol *, int> lengths = symbolChainLengths(symbols_);
        int below = 0;
        for (const Symbol *shown : placed)
            below = std::max(below, lengths.at(shown));
        if (1 + below > DocumentFile::kMaxNesting)
            tooDeep("symbols cannot show each other");
    }
    ArtPtr definition = deepCopy(art);
    definition->attributes_ &= ~attr::FullySelected;
    auto symbol = std::make_shared<Symbol>(std::move(name), true, std::move(definition));
    commit(Change::insertSymbol(*this, symbols_.size(), symbol));
    return symbol;
}

void Document::setSymbolName(Symbol &symbol, std::string name)
{
    indexOf(symbol);
    SymbolPtr same = findSymbol(name);
    if (name.empty() || (same && same.get() != &symbol))
        throw ModelError(Fault::BadParameter, "a symbol needs a new name");
    commit(Change::setSymbol(*this, symbol, Property::SymbolName, std::move(name)));
}

Art &Document::placeSymbol(Symbol &symbol, Point center, Placement placement, Art *reference)
{
    SymbolPtr held = symbols_.at(indexOf(symbol));
    if (!std::isfinite(center.x) || !std::isfinite(center.y))
        throw ModelError(Fault::BadParameter, "a symbol instance needs a finite centre");
    auto instance = std::make_shared<Art>(ArtType::SymbolInstance);
    Point offset = center;
    Rect box = definitionBounds(symbol);
    if (!box.isNone())
        offset = {center.x - (box.left + box.right) / 2, center.y - (box.top + box.bottom) / 2};
    instance->symbol_ = {std::move(held), offset};
    return place(std::move(instance), placement, reference);
}

Symbol *Document::editingSymbol() const
{
    return editingSymbol_ && editingSymbol_->document() == this ? editingSymbol_.get() : nullptr;
}

void Document::setEditingSymbol(Symbol *symbol)
{
    editingSymbol_ = symbol ? symbols_.at(indexOf(*symbol)) : nullptr;
}

const Symbol *Document::symbolDefinedBy(const Art &root) const
{
    for (const SymbolPtr &symbol : symbols_)
        if (symbol->definition() == &root)
            return symbol.get();
    return nullptr;
}

void Document::checkPlacement(const Art &container, const Art &art) const
{
    int depth = 1; // of `art` once in the container; a definition is at depth 1 itself
    const Art *root = &container;
    for (; root->parent(); root = root->parent())
        ++depth;
    const Symbol *symbol = root->layer() ? nullptr : symbolDefinedBy(*root);
    if (symbol)
        ++depth;
    if (depth - 1 + levelsOf(art) > DocumentFile::kMaxNesting)
        tooDeep("art cannot be nested");
    if (!symbol)
        return;
    const std::vector<const Symbol *> shown = symbolsShownBy(art);
    if (std::find(shown.begin(), shown.end(), symbol) != shown.end())
        throw ModelError(Fault::BadParameter, "a symbol cannot show itself");
    if (!shown.empty() &&
        longest(symbolChainLengths(symbols_, symbol, &art)) > DocumentFile::kMaxNesting)
        tooDeep("symbols cannot show each other");
}

// ---------------------------------------------------------------- selection

bool Document::isFullySelected(const Art &art) const
{
    if (!art.hasChildren())
        return (art.attributes_ & attr::FullySelected) != 0;
    return std::all_of(art.children_.begin(), art.children_.end(),
                       [this](const ArtPtr &child) { return isFullySelected(*child); });
}

bool Document::isSelected(const Art &art) const
{
    if (!art.hasChildren())
        return (art.attributes_ & attr::FullySelected) != 0;
    return std::any_of(art.children_.begin(), art.children_.end(),
                       [this](const ArtPtr &child) { return isSelected(*child); });
}

void Document::setSelectedDeep(Art &art, bool selected)
{
    std::uint32_t stored =
        selected ? art.attributes_ | attr::FullySelected : art.attributes_ & ~attr::FullySelected;
    commit(Change::setArt(*this, art, Property::ArtAttributes, std::int64_t(stored)));
    for (const ArtPtr &child : art.children_)
        setSelectedDeep(*child, selected);
}

void Document::select(Art &art, bool selected)
{
    setSelectedDeep(checkedArt(art), selected);
}

void Document::listSelected(const Art &container, std::vector<Art *> &out) const
{
    for (const ArtPtr &child : container.children_) {
        if (isFullySelected(*child)) {
            out.push_back(child.get());
        } else if (isSelected(*child)) {
            out.push_back(child.get());
            listSelected(*child, out);
        }
    }
}

std::vector<Art *> Document::selectedArt() const
{
    std::vector<Art *> out;
    for (const LayerPtr &layer : layers_)
        listSelected(*layer->group(), out);
    return out;
}

void Document::deselectAll()
{
    for (const LayerPtr &layer : layers_)
        setSelectedDeep(*layer->group(), false);
}

void Document::deselectLayer(Layer &layer)
{
    setSelectedDeep(*checkedLayer(layer).group(), false);
}

// ---------------------------------------------------------------- artboards

bool isArtboardPosition(const Rect &position)
{
    for (const double edge : {position.left, position.top, position.right, position.bottom})
        if (!std::isfinite(edge) || std::fabs(edge) > kCanvasHalfSize)
            return false;
    return position.left < position.right && position.bottom < position.top;
}

namespace {

// An empty, inverted or non-finite position, or one beyond the canvas, is no artboard: refused
// before it reaches the list, so the document never holds one.
void checkArtboardPosition(const Rect &position)
{
    if (!isArtboardPosition(position))
        throw ModelError(Fault::BadParameter,
                         "an artboard needs a width, a height and a place on the canvas");
}

} // namespace

const Artboard &Document::artboardAt(std::size_t index) const
{
    if (index >= artboards_.size())
        throw ModelError(Fault::BadParameter,
                         "artboard index " + std::to_string(index) + " is out of range");
    return artboards_[index];
}

std::string Document::defaultArtboardName(std::size_t skip) const
{
    std::size_t n = artboards_.size() + (skip < artboards_.size() ? 0 : 1);
    auto taken = [&](const std::string &name) {
        for (std::size_t i = 0; i < artboards_.size(); ++i)
            if (i != skip && artboards_[i].name == name)
                return true;
        return false;
    };
    while (taken("Artboard " + std::to_string(n)))
        ++n;
    return "Artboard " + std::to_string(n);
}

void Document::insertArtboard(Artboard artboard, std::size_t index)
{
    if (index > artboards_.size())
        throw ModelError(Fault::BadParameter,
                         "artboard index " + std::to_string(index) + " is out of range");
    checkArtboardPosition(artboard.position);
    if (artboard.name.empty())
        artboard.name = defaultArtboardName(artboards_.size());
    commit(Change::insertArtboard(*this, index, std::move(artboard)));
    std::int64_t active = activeArtboard_;
    if (active < 0)
        active = 0;
    else if (static_cast<std::int64_t>(index) <= active)
        ++active;
    commit(Change::setDocument(*this, Property::ActiveArtboard, active));
}

void Document::deleteArtboards(std::vector<std::size_t> indices)
{
    std::sort(indices.begin(), indices.end());
    if (std::adjacent_find(indices.begin(), indices.end()) != indices.end())
        throw ModelError(Fault::BadParameter, "an artboard index is listed twice");
    if (!indices.empty() && indices.back() >= artboards_.size())
        throw ModelError(Fault::BadParameter,
                         "artboard index " + std::to_string(indices.back()) + " is out of range");
    if (indices.size() >= artboards_.size())
        throw ModelError(Fault::NotAllowed, "a document keeps at least one artboard");
    std::int64_t active = activeArtboard_;
    bool activeGone =
        std::binary_search(indices.begin(), indices.end(),
                           static_cast<std::size_t>(std::max<std::int64_t>(active, 0)));
    std::int64_t below = std::count_if(indices.begin(), indices.end(), [&](std::size_t i) {
        return static_cast<std::int64_t>(i) < active;
    });
    for (auto it = indices.rbegin(); it != indices.rend(); ++it)
        commit(Change::removeArtboard(*this, *it));
    commit(Change::setDocument(*this, Property::ActiveArtboard,
                               activeGone ? std::int64_t(0) : active - below));
}

void Document::updateArtboard(std::size_t index, Artboard artboard)
{
    const Artboard &old = artboardAt(index);
    // An edit that leaves the position as it is (a rename) goes through whatever the position,
    // so an artboard that a file gave can still be edited.
    if (!(artboard.position == old.position))
        checkArtboardPosition(artboard.position);
    if (artboard.name.empty())
        artboard.name = old.name;
    commit(Change::setDocument(*this, Property::ArtboardAt, std::move(artboard), index));
}

void Document::setActiveArtboard(std::size_t index)
{
    artboardAt(index);
    commit(Change::setDocument(*this, Property::ActiveArtboard, std::int64_t(index)));
}

} // namespace host::model
