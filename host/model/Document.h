#pragma once

// One open document: layers with their art trees, artboards, document payloads and the facts
// the host reports about the document. Every change goes through a primitive Change, applied
// and recorded in the undo journal; readers get const access.
//
// Selection rule (tools rely on it):
// - Art without children stores its own fully-selected bit (8). A container is fully selected
//   when it has children and all of them are fully selected (an empty one keeps its own bit);
//   it is selected (bit 1) when anything inside it is.
// - Selecting or deselecting art does the same to everything inside it. Through the attributes,
//   the fully-selected bit (8) does so; the selected bit (1) alone on a container only marks it:
//   setting it leaves the contents as they are (the container then counts as selected exactly
//   when something inside it is), clearing it deselects everything inside.
// - selectedArt() walks the layers in index order and each tree from the top, and lists every
//   fully selected object whose container is not fully selected, and every partly selected
//   container before its contents. Layer groups are never listed. So a fully selected group is
//   listed once, without its contents.
// - Selection changes, the current layer and the active artboard do not mark the document
//   modified; every other change does.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/model/Art.h"
#include "host/model/Artboard.h"
#include "host/model/Change.h"
#include "host/model/CustomColor.h"
#include "host/model/CustomColorUses.h"
#include "host/model/Layer.h"
#include "host/model/ModelError.h"
#include "host/model/Resource.h"
#include "host/model/Symbol.h"
#include "host/model/UndoJournal.h"

namespace host::model {

enum class ColorModel : int { Gray = 0, Rgb = 1, Cmyk = 2 };

struct ColorProfiles
{
    std::string rgb; // profile names; empty = none
    std::string cmyk;
    std::string gray;
    bool operator==(const ColorProfiles &) const = default;
};

class Document
{
public:
    // A document with one layer and one artboard, recording into `journal`.
    explicit Document(std::shared_ptr<UndoJournal> journal = std::make_shared<UndoJournal>());
    ~Document();
    Document(const Document &) = delete;
    Document &operator=(const Document &) = delete;

    static bool isLive(const void *handle);
    UndoJournal &journal() { return *journal_; }

    // --- facts about the document
    const std::string &filePath() const { return filePath_; } // UTF-8; empty = never saved
    void setFilePath(std::string path) { filePath_ = std::move(path); }
    std::string fileName() const; // the last path component, or "Untitled-N"
    bool isCloud() const { return cloud_; }
    const std::string &cloudLocation() const { return cloudLocation_; }
    void setCloud(bool cloud, std::string location);
    bool modified() const { return modified_; }
    void setModified(bool modified);
    // What the document holds, as a number: each change to it (not to the selection, the current
    // layer or the active artboard) gives a new one, and taking the change back gives the old one
    // again. So a document whose revision is as it was holds what it held.
    std::uint64_t revision() const { return revision_; }
    ColorModel colorModel() const { return colorModel_; }
    void setColorModel(ColorModel model);
    int rulerUnits() const { return rulerUnits_; }
    void setRulerUnits(int units); // 0..11
    const ColorProfiles &colorProfiles() const { return profiles_; }
    void setColorProfiles(ColorProfiles profiles) { profiles_ = std::move(profiles); }

    // Requests the host counts so tests can see them.
    void synchronize() { ++syncCount_; }
    void redraw() { ++redrawCount_; }
    void updateLinks() { ++linkUpdateCount_; }
    void suspendTextReflow() { ++reflowSuspensions_; }
    void resumeTextReflow();
    // Text inserted into a frame by a plug-in (a frame's content written anew is one).
    void countTextInsertion() { ++textInsertionCount_; }
    int syncCount() const { return syncCount_; }
    int redrawCount() const { return redrawCount_; }
    int linkUpdateCount() const { return linkUpdateCount_; }
    int textInsertionCount() const { return textInsertionCount_; }
    bool textReflowSuspended() const { return reflowSuspensions_ > 0; }

    // --- layers, index 0 first (the top one)
    const std::vector<LayerPtr> &layers() const { return layers_; }
    Layer *layerAt(std::size_t index) const;
    std::size_t indexOf(const Layer &layer) const;
    Layer *currentLayer() const { return currentLayer_.get(); }
    void setCurrentLayer(Layer &layer);
    // Placement AboveAll / BelowAll (no reference): first / last; Above/Below: next to `reference`.
    // The new layer becomes current and gets the title "Layer N".
    Layer &insertLayer(Placement placement, Layer *reference = nullptr);
    void deleteLayer(Layer &layer); // the last layer cannot be deleted
    void setLayerTitle(Layer &layer, std::string title);
    void setLayerVisible(Layer &layer, bool visible);
    void setLayerLocked(Layer &layer, bool locked);
    void setLayerSelected(Layer &layer, bool selected);

    // --- art
    // New art of `type`; AboveAll (BelowAll) puts it on top of (under) the current layer, failing
    // with NoEditableLayer when there is none or it is locked or hidden.
    Art &newArt(ArtType type, Placement placement, Art *reference);
    void dispose(Art &art);
    Art &duplicate(const Art &art, Placement placement, Art *reference);
    void move(Art &art, Placement placement, Art *reference);

    // What readers see: stored bits, the selection state (1, 8) and, for a layer group, the
    // layer's lock and visibility.
    std::uint32_t attributes(const Art &art) const;
    void setAttributes(Art &art, std::uint32_t mask, std::uint32_t value);
    // The art's name, or the default name with *isDefault set.
    std::string name(const Art &art, bool *isDefault = nullptr) const;
    void setName(Art &art, std::string name); // empty: back to the default name
    // Bounds of what the art shows; Rect::none() for art without extent (an empty group).
    // `options` is accepted for the host's bounds options; all give the same box here.
    Rect bounds(const Art &art, int options = 0) const;

    void setSegments(Art &art, Segments segments);
    void setClosed(Art &art, bool closed);
    void setStyle(Art &art, PathStyle style);
    void setClippingPath(Art &art, bool clipping);
    void setClipsChildren(Art &group, bool clips);
    void setPlacedFile(Art &art, std::string path);
    // Shapes: a closed four-corner path; a rounded rectangle; a line.
    Art &newRectangle(Rect box, Placement placement, Art *reference);
    Art &newRoundedRectangle(Rect box, double radiusX, double radiusY, Placement placement,
                             Art *reference);
    Art &newLine(Point from, Point to, Placement placement, Art *reference);

    // Moves the art and everything inside it by (dx, dy).
    void translate(Art &art, double dx, double dy);

    void setDictionaryEntry(Art &art, const std::string &key, DictionaryValue value);
    void eraseDictionaryEntry(Art &art, const std::string &key);

    void setPayload(Art &art, PayloadPtr payload);
    // Clones the payload, lets `edit` change the clone and records the change.
    template<class T, class Edit>
    void editPayload(Art &art, Edit &&edit)
    {
        auto current = std::dynamic_pointer_cast<const T>(art.payload());
        if (!current)
            throw ModelError(Fault::BadParameter, "the art has no payload of that kind");
        std::unique_ptr<ArtPayload> copy = current->clone();
        edit(static_cast<T &>(*copy));
        setPayload(art, PayloadPtr(std::move(copy)));
    }
    const std::map<std::string, PayloadPtr> &documentPayloads() const { return payloads_; }
    PayloadPtr documentPayload(const std::string &key) const;
    void setDocumentPayload(const std::string &key, PayloadPtr payload); // null removes it

    // --- selection
    bool isFullySelected(const Art &art) const;
    bool isSelected(const Art &art) const;
    void select(Art &art, bool selected);
    std::vector<Art *> selectedArt() const;
    void deselectAll();
    void deselectLayer(Layer &layer);

    // --- artboards, by index
    const std::vector<Artboard> &artboards() const { return artboards_; }
    const Artboard &artboardAt(std::size_t index) const;
    // Index 0..count; an artboard without a name gets "Artboard N".
    void insertArtboard(Artboard artboard, std::size_t index);
    // Every index must exist, once; at least one artboard must stay.
    void deleteArtboards(std::vector<std::size_t> indices);
    void updateArtboard(std::size_t index, Artboard artboard);
    // -1 when there are no artboards.
    std::int64_t activeArtboard() const { return activeArtboard_; }
    void setActiveArtboard(std::size_t index);

    // --- custom colours, in list order; a registration colour is always among them
    const std::vector<CustomColorPtr> &customColors() const { return customColors_; }
    std::size_t indexOf(const CustomColor &color) const;
    // Null when the document has none of that name.
    CustomColorPtr findCustomColor(const std::string &name) const;
    CustomColorPtr registrationColor() const;
    // The name must be new and not empty.
    CustomColorPtr newCustomColor(std::string name, CustomColorDefinition definition);
    void setCustomColorName(CustomColor &color, std::string name);
    // Art painted with the colour keeps its look in plain process colour. The registration
    // colour cannot be disposed.
    void disposeCustomColor(CustomColor &color);

    // --- symbols, in list order; names are unique
    const std::vector<SymbolPtr> &symbols() const { return symbols_; }
    std::size_t indexOf(const Symbol &symbol) const;
    // Null when the document has none of that name.
    SymbolPtr findSymbol(const std::string &name) const;
    // A new listed symbol whose definition is a copy of `art` (which stays where it is), named
    // `name`, or "New Symbol", "New Symbol 1", ... when that is empty.
    SymbolPtr newSymbol(const Art &art, std::string name = {});
    void setSymbolName(Symbol &symbol, std::string name); // not empty, not another symbol's
    // A new instance of `symbol` whose bounds are centred on `center`.
    Art &placeSymbol(Symbol &symbol, Point center, Placement placement, Art *reference);
    // The symbol whose definition the user is editing, or null. A state of the window, not of
    // the document: no undo, not saved.
    Symbol *editingSymbol() const;
    void setEditingSymbol(Symbol *symbol);

    // --- gradients, patterns and swatches: one ordered list of each kind
    const std::vector<ResourcePtr> &resources(ResourceKind kind) const
    {
        return resources_[static_cast<std::size_t>(kind)];
    }
    std::size_t indexOf(const Resource &resource) const;
    void setResourceName(Resource &resource, std::string name); // not empty

    // --- undo history of this document
    const std::vector<UndoStep> &undoSteps() const { return undoSteps_; }
    const std::vector<UndoStep> &redoSteps() const { return redoSteps_; }
    bool canUndo() const { return !undoSteps_.empty(); }
    bool canRedo() const { return !redoSteps_.empty(); }
    void undo();
    void redo();

    // Walks every art object of the document, layers in order, each tree from the top.
    template<class Visit>
    void forEachArt(Visit &&visit) const
    {
        for (const LayerPtr &layer : layers_)
            walk(*layer->group(), visit);
    }

private:
    friend class Art; // joins and leaves colorUses_
    friend class Change;
    friend class DocumentFile;
    friend class UndoJournal;

    template<class Visit>
    static void walk(const Art &art, Visit &visit)
    {
        visit(art);
        for (const ArtPtr &child : art.children())
            walk(*child, visit);
    }

    void commit(Change change);
    template<class Visit>
    void forEachArtAndDefinition(Visit &&visit) const
    {
        forEachArt(visit);
        for (const SymbolPtr &symbol : symbols_)
            walk(*symbol->definition(), visit);
    }
    const Symbol *symbolDefinedBy(const Art &root) const;
    // An instance's bounds are its definition's, moved: each definition is measured once per
    // state of the document, however many instances show it.
    Rect definitionBounds(const Symbol &symbol) const;
    // Refuses to put `art` into `container` when the document would then hold art nested, or
    // symbols showing one another, deeper than a document file may, or a symbol showing itself.
    void checkPlacement(const Art &container, const Art &art) const;
    void changeCustomColorUses(CustomColor &color, const CustomColorChange &change);
    void moveBy(Art &art, double dx, double dy);
    Art &checkedArt(const Art &art) const;
    Layer &checkedLayer(const Layer &layer) const;
    std::pair<Art *, std::size_t> resolve(Placement placement, Art *reference) const;
    Art &place(ArtPtr art, Placement placement, Art *reference);
    ArtPtr deepCopy(const Art &art) const;
    void setSelectedDeep(Art &art, bool selected);
    void listSelected(const Art &art, std::vector<Art *> &out) const;
    std::string defaultArtboardName(std::size_t skip) const;
    LayerPtr makeLayer(std::string title);
    void adoptCustomColor(CustomColorPtr color); // for the constructor and the file reader
    void checkColors(const PathStyle &style) const;
    void adoptLayer(LayerPtr layer, std::size_t index); // for the file reader
    void adoptSymbol(SymbolPtr symbol);                 // for the file reader
    void adoptResource(ResourcePtr resource);           // for the file reader
    void pushStep(UndoStep step);
    void mergeIntoLastStep(std::vector<Change> changes);

    std::shared_ptr<UndoJournal> journal_;
    std::string filePath_;
    int untitledNumber_ = 0;
    bool cloud_ = false;
    std::string cloudLocation_;
    bool modified_ = false;
    ColorModel colorModel_ = ColorModel::Cmyk;
    int rulerUnits_ = 3;
    ColorProfiles profiles_;
    int syncCount_ = 0;
    int redrawCount_ = 0;
    int linkUpdateCount_ = 0;
    int textInsertionCount_ = 0;
    int reflowSuspensions_ = 0;

    std::vector<LayerPtr> layers_;
    LayerPtr currentLayer_;
    std::vector<Artboard> artboards_;
    std::vector<CustomColorPtr> customColors_;
    std::vector<SymbolPtr> symbols_;
    std::array<std::vector<ResourcePtr>, kResourceKinds> resources_;
    SymbolPtr editingSymbol_;
    std::int64_t activeArtboard_ = -1;
    std::map<std::string, PayloadPtr> payloads_;
    CustomColorUses colorUses_;

    std::vector<UndoStep> undoSteps_;
    std::vector<UndoStep> redoSteps_;

    std::uint64_t changeCount_ = 0; // primitive changes applied or reverted
    std::uint64_t revision_ = 0;
    std::uint64_t lastRevision_ = 0; // the latest revision given out
    mutable std::map<const Symbol *, Rect> definitionBounds_;
    mutable std::uint64_t definitionBoundsAt_ = 0; // the change count they were measured at
};

} // namespace host::model
