#include "plugin/tools/conical-label/ConicalLabelImpl.h"

#include "plugin/core/Exception.h"

#include "ai/ArtboardList.h"

#include <spdlog/spdlog.h>

#include <cmath>
#include <functional>
#include <optional>

namespace ConicalLabel {

namespace {

const sdk::SuitePointers &suites()
{
    return sdk::suites();
}

// A host call of the tool whose failure ends the run: Exception with the host's code and `text`.
void require(sdk::ErrorCode code, const char *text)
{
    if (code != sdk::kNoError)
        throw Exception(code, text);
}

Rect normalized(const AIDoubleRect &bounds)
{
    return Rect::fromBounds(bounds);
}

template<typename ArtboardRect>
Rect normalizedBoard(const ArtboardRect &r)
{
    return Rect::fromBounds({static_cast<double>(r.left), static_cast<double>(r.top),
                             static_cast<double>(r.right), static_cast<double>(r.bottom)});
}

bool isEmpty(const Rect &r)
{
    return r.width() == 0 && r.height() == 0;
}

bool meets(const Rect &a, const Rect &b)
{
    return !(a.left > b.right || b.left > a.right || a.top < b.bottom || b.top < a.bottom);
}

Rect intersected(const Rect &a, const Rect &b)
{
    if (!meets(a, b))
        return {};
    return {std::max(a.left, b.left), std::min(a.top, b.top), std::min(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

Rect activeArtboardRect(const char *noActive, const char *noDimensions)
{
    ai::ArtboardList list;
    ai::ArtboardID index = -1;
    require(list.GetActive(index), noActive);
    ai::ArtboardProperties properties;
    require(list.GetArtboardProperties(index, properties), noDimensions);
    ai::ArtboardRect position;
    require(properties.GetPosition(position), noDimensions);
    return normalizedBoard(position);
}

// Children of a container, walked with the given failure texts.
void forEachChild(sdk::ArtHandle container, const char *firstText, const char *nextText,
                  const std::function<void(sdk::ArtHandle)> &visit)
{
    const sdk::ArtSuite &art = *suites().art;
    sdk::ArtHandle child = nullptr;
    require(art.getFirstChild(container, &child), firstText);
    while (child) {
        visit(child);
        require(art.getNextSibling(child, &child), nextText);
    }
}

// Selects the element when it overlaps `board` (touching edges meet); a group through its
// children. Locked and hidden elements are left alone.
bool selectOverlapping(sdk::ArtHandle element, const Rect &board)
{
    const sdk::ArtSuite &art = *suites().art;
    std::int32_t attributes = 0;
    require(art.getArtUserAttributes(element, sdk::kArtLocked | sdk::kArtHidden, &attributes),
            "Can't get the artwork attributes");
    if (attributes != 0)
        return false;
    AIDoubleRect bounds;
    require(art.getArtBounds(element, &bounds), "Can't get the artwork dimensions");
    if (!meets(board, normalized(bounds))) {
        require(art.setArtUserAttributes(element, sdk::kArtSelected, 0),
                "Can't reset the artwork selection");
        return false;
    }
    std::int16_t type = 0;
    require(art.getArtType(element, &type), "Can't get the artwork type");
    if (type != sdk::kGroupArt) {
        require(art.setArtUserAttributes(element, sdk::kArtSelected, sdk::kArtSelected),
                "Can't set the artwork selection");
        return true;
    }
    require(art.setArtUserAttributes(element, sdk::kArtSelected, 0),
            "Can't reset the group selection");
    bool any = false;
    forEachChild(element, "Can't get the first artwork element of a group",
                 "Can't get the next artwork element of a group",
                 [&](sdk::ArtHandle child) { any = selectOverlapping(child, board) || any; });
    if (any)
        require(art.setArtUserAttributes(element, sdk::kArtSelected, sdk::kArtSelected),
                "Can't set the artwork selection");
    return true;
}

// What is visible of an element: its bounds, or for a group the union of its children's within
// its clipping paths. Locked and hidden elements contribute nothing.
std::optional<Rect> contentRect(sdk::ArtHandle element)
{
    const sdk::ArtSuite &art = *suites().art;
    std::int32_t attributes = 0;
    require(art.getArtUserAttributes(element, sdk::kArtLocked | sdk::kArtHidden, &attributes),
            "Can't get the attributes of the art element");
    if (attributes != 0)
        return std::nullopt;
    std::int16_t type = 0;
    require(art.getArtType(element, &type), "Can't get the type of enveloped art");
    if (type != sdk::kGroupArt) {
        AIDoubleRect bounds;
        require(art.getArtBounds(element, &bounds), "Can't get the size of enveloped art");
        return normalized(bounds);
    }
    bool clipped = false;
    require(suites().group->getGroupClipped(element, &clipped),
            "Can't get the clipping flag of the group");
    Rect result;
    Rect clip;
    bool hasClip = false;
    forEachChild(element, "Can't get the first element of the group",
                 "Can't get the next art element of the group", [&](sdk::ArtHandle child) {
                     const std::optional<Rect> childContent = contentRect(child);
                     if (!childContent)
                         return;
                     const Rect childRect = *childContent;
                     result = isEmpty(result) ? childRect : result.united(childRect);
                     bool isClip = false;
                     if (clipped && suites().path->getPathIsClip(child, &isClip) == sdk::kNoError &&
                         isClip) {
                         clip = hasClip ? intersected(clip, childRect) : childRect;
                         hasClip = true;
                     }
                 });
    if (hasClip && !isEmpty(clip))
        result = intersected(clip, result);
    return result;
}

bool isInside(const Rect &inner, const Rect &outer)
{
    return inner.left >= outer.left && inner.left <= outer.right && inner.right >= outer.left &&
           inner.right <= outer.right && inner.bottom >= outer.bottom &&
           inner.bottom <= outer.top && inner.top >= outer.bottom && inner.top <= outer.top;
}

// A mesh vertex for the placement: released however the placement ends.
class Vertex
{
public:
    Vertex(sdk::ArtHandle mesh, int i, int j)
    {
        require(suites().mesh->getMeshVertex(mesh, i, j, &handle), "Can't get a mesh vertex");
    }
    ~Vertex() { suites().meshVertex->releaseVertex(handle); }
    Vertex(const Vertex &) = delete;
    Vertex &operator=(const Vertex &) = delete;
    sdk::MeshVertexHandle handle = nullptr;
};

int bisect(const std::function<int(double)> &insert, int a, int b, int depth)
{
    if (depth < 1)
        return 0;
    const int n = insert((a + b) * 0.5);
    const int e = bisect(insert, n - 1, n, depth - 1);
    const int f = bisect(insert, n + e, n + e + 1, depth - 1);
    return e + f + 1;
}

} // namespace

const char *warningText(SelectionWarning warning)
{
    switch (warning) {
    case MonochromeImages:
        return "The artwork you selected contains monochrome images.\n\nUnfortunately, Adobe "
               "Illustrator does not support monochrome images distortion, so they will be left "
               "flat.\n\nConsider converting the images to full-color to fix this.";
    case LinkedImages:
        return "The artwork you selected contains linked images.\n\nUnfortunately, Adobe "
               "Illustrator does not support linked images distortion, so they will be left "
               "flat.\n\nConsider embedding the images to fix this.";
    case NonNativeArt:
        return "The artwork you selected contains non-native art objects.\n\nUnfortunately, "
               "Adobe Illustrator does not support non-native art distortion, so they will be "
               "left flat.\n\nConsider rasterizing the objects to fix this.";
    case NoWarning:
        break;
    }
    return "";
}

SelectionCheck checkSelection()
{
    const sdk::SuitePointers &s = suites();
    sdk::MemoryHandle matches = nullptr;
    std::int32_t count = 0;
    if (s.matchingArt->getSelectedArt(&matches, &count) != sdk::kNoError)
        return {};
    void *data = nullptr;
    int linked = 0;
    int foreign = 0;
    int distortable = 0;
    bool monochrome = false;
    if (matches && s.mdMemory->getMemoryPointer(matches, &data) == sdk::kNoError && data) {
        const auto *arts = static_cast<const sdk::ArtHandle *>(data);
        for (std::int32_t k = 0; k < count; ++k) {
            std::int16_t type = 0;
            if (s.art->getArtType(arts[k], &type) != sdk::kNoError)
                continue;
            if (type == sdk::kGroupArt)
                continue;
            if (type == sdk::kPlacedArt) {
                ++linked;
            } else if (type == sdk::kForeignArt) {
                ++foreign;
            } else if (type == sdk::kRasterArt) {
                sdk::RasterInfo info;
                if (s.raster->getRasterInfo(arts[k], &info) == sdk::kNoError &&
                    info.bitsPerPixel == 1)
                    monochrome = true;
                else
                    ++distortable;
            } else {
                ++distortable;
            }
        }
    }
    if (matches)
        s.mdMemory->disposeMemory(matches);
    SelectionCheck check;
    check.warning = linked       ? LinkedImages
                    : foreign    ? NonNativeArt
                    : monochrome ? MonochromeImages
                                 : NoWarning;
    check.proceed = check.warning == NoWarning || distortable > 0;
    return check;
}

ConicalLabelImpl::ConicalLabelImpl() = default;

ConicalLabelImpl::~ConicalLabelImpl()
{
    runEnd.end(accepted, {.beforeKeeping =
                              [this] {
                                  geometry.reset();
                                  suites().undo->setSilent(false);
                              },
                          .beforeRollingBack = [this] { releasePartialState(); }});
}

void ConicalLabelImpl::releasePartialState() noexcept
{
    geometry.reset();
    if (envelope) {
        if (sdk::ErrorCode code = suites().envelope->releaseEnvelope(envelope))
            spdlog::error("Conical Label: can't release the envelope, error = {}", code);
        envelope = nullptr;
    }
    if (mesh) {
        if (sdk::ErrorCode code = suites().art->disposeArt(mesh))
            spdlog::error("Conical Label: can't dispose of the mesh, error = {}", code);
        mesh = nullptr;
    }
}

bool ConicalLabelImpl::prepare(bool fromSelection)
{
    if (!fromSelection)
        selectArtboardArt();
    const SelectionCheck check = checkSelection();
    if (check.warning != NoWarning)
        suites().user->warningAlert(ai::UnicodeString(warningText(check.warning)));
    if (!check.proceed)
        return false;
    createEnvelope(fromSelection);
    return true;
}

void ConicalLabelImpl::selectArtboardArt()
{
    const sdk::SuitePointers &s = suites();
    const Rect board = activeArtboardRect("Can't get the active artboard",
                                          "Can't get the dimensions of the active artboard");
    std::int32_t layers = 0;
    require(s.layer->countLayers(&layers),
            "Can't get the number of layers of the current document");
    for (std::int32_t index = 0; index < layers; ++index) {
        sdk::LayerHandle layer = nullptr;
        require(s.layer->getNthLayer(index, &layer), "Can't get the layer of the current document");
        bool visible = false;
        bool editable = false;
        require(s.layer->getLayerVisible(layer, &visible), "Can't check if the layer is visible");
        require(s.layer->getLayerEditable(layer, &editable),
                "Can't check if the layer is editable");
        if (!visible || !editable)
            continue;
        require(s.layer->deselectArtOfLayer(layer), "Can't remove artwork selection for layer");
        sdk::ArtHandle group = nullptr;
        require(s.art->getFirstArtOfLayer(layer, &group), "Can't get the layer group");
        require(s.art->setArtUserAttributes(group, sdk::kArtSelected, 0),
                "Can't reset the layer group selection");
        forEachChild(group, "Can't get the first art of layer",
                     "Can't get the next artwork element of the layer",
                     [&](sdk::ArtHandle element) { selectOverlapping(element, board); });
    }

    sdk::ArtSetHandle set = nullptr;
    require(s.artSet->newArtSet(&set), "Can't create art set");
    sdk::ArtHandle first = nullptr;
    try {
        require(s.artSet->fillWithSelectedArt(set), "Can't get selected artwork");
        std::int32_t count = 0;
        require(s.artSet->countArtSet(set, &count), "Can't get the number of selected elements");
        if (count == 0)
            throw Exception(0, "There is no artwork in the current artboard");
        require(s.artSet->getArtSetItem(set, 0, &first), "Can't get layer artwork element");
    } catch (...) {
        s.artSet->disposeArtSet(set);
        throw;
    }
    require(s.artSet->disposeArtSet(set), "Can't delete artwork set");

    sdk::ArtHandle helper = nullptr;
    require(s.art->newArt(sdk::kPathArt, sdk::kPlaceAbove, first, &helper),
            "Can't create artwork boundaries helper object");
    s.art->setArtName(helper, ai::UnicodeString("Artboard Boundaries Helper"));
    const sdk::Point corners[] = {{board.left, board.bottom},
                                  {board.right, board.bottom},
                                  {board.right, board.top},
                                  {board.left, board.top}};
    sdk::PathSegment segments[4];
    for (int k = 0; k < 4; ++k)
        segments[k] = {corners[k], corners[k], corners[k], true};
    require(s.path->setPathSegments(helper, 0, 4, segments),
            "Can't add segments to the artwork boundaries helper object");
    require(s.path->setPathClosed(helper, true),
            "Can't make the artwork boundaries helper object closed");
    sdk::PathStyle style;
    style.fillPaint = false;
    style.fill.kind = sdk::kNoneColor;
    style.strokePaint = false;
    style.stroke.kind = sdk::kNoneColor;
    style.strokeWidth = 0;
    style.resolution = 800;
    require(s.pathStyle->setPathStyle(helper, style),
            "Can't configure the artwork boundaries helper object styles");
    require(s.art->setArtUserAttributes(helper, sdk::kArtSelected, sdk::kArtSelected),
            "Can't add the artwork boundaries helper object to selection");
}

void ConicalLabelImpl::createEnvelope(bool fromSelection)
{
    const sdk::SuitePointers &s = suites();
    try {
        require(s.undo->setSilent(true), "Can't silent undo/redo buffer");
        sdk::EnvelopeOptions options;
        options.flags = 0xFFFF;
        options.fidelity = 100;
        require(s.envelope->makeEnvelope(nullptr, 0, nullptr, options, &envelope),
                "Can't create envelope");
        require(s.art->setArtName(envelope, ai::UnicodeString("Conical Label")),
                "Can't rename envelope");
        require(s.envelope->getEnvelopeObject(envelope, &mesh), "Can't get mesh from envelope");
        std::int16_t type = 0;
        require(s.art->getArtType(mesh, &type), "Can't get mesh type");
        if (type != sdk::kMeshArt)
            throw Exception(0, "Envelope mesh is not a mesh");
        sdk::ArtHandle contents = nullptr;
        require(s.envelope->getEnvelopeContents(envelope, &contents),
                "Can't get enveloped art handle");
        AIDoubleRect bounds;
        require(s.art->getArtBounds(contents, &bounds), "Can't get the size of enveloped art");
        Rect box = normalized(bounds);
        const Rect label = fromSelection
                               ? contentRect(contents).value_or(Rect{})
                               : activeArtboardRect("Can't get the selected artboard",
                                                    "Can't get the selected artboard dimensions");
        if (!isInside(label, box))
            box = label;
        width = label.width();
        height = label.height();
        geometry = std::make_unique<MeshGeometry>(MeshGeometry{mesh, label, box});
    } catch (const Exception &) {
        releasePartialState();
        throw;
    }
}

LabelStatus ConicalLabelImpl::applyParams(double topDiameter, double bottomDiameter, int alignment)
{
    const LabelStatus status = validate(topDiameter, bottomDiameter, alignment, width, height);
    resetMesh();
    placeVertices(topDiameter, bottomDiameter, alignment);
    suites().document->redrawDocument();
    return status;
}

void ConicalLabelImpl::resetMesh()
{
    const sdk::MeshSuite &meshes = *suites().mesh;
    std::int32_t columns = 0;
    std::int32_t rows = 0;
    require(meshes.getMeshSize(mesh, &columns, &rows), "Can't get the mesh size");
    while (columns != 1 || rows != 1) {
        const std::int32_t before = columns * rows;
        require(meshes.deleteGridLines(mesh, columns >= 2 ? 1.0 : 0.5, rows >= 2 ? 1.0 : 0.5),
                "Can't remove the mesh grid lines");
        require(meshes.getMeshSize(mesh, &columns, &rows), "Can't get the mesh size");
        // A removal that removes nothing would loop for ever.
        if (columns * rows >= before)
            throw Exception(0, "Can't reset the mesh grid");
    }
    const auto insertU = [&](double u) {
        std::int32_t index = 0;
        require(meshes.insertU(mesh, u, &index), "Can't add a mesh column");
        return static_cast<int>(index);
    };
    const auto insertV = [&](double v) {
        std::int32_t index = 0;
        require(meshes.insertV(mesh, v, &index), "Can't add a mesh row");
        return static_cast<int>(index);
    };
    bisect(insertU, 0, 1, 2);
    bisect(insertV, 0, 1, 1);
}

void ConicalLabelImpl::placeVertices(double topDiameter, double bottomDiameter, int alignment)
{
    const sdk::SuitePointers &s = suites();
    std::int32_t I = 0;
    std::int32_t J = 0;
    require(s.mesh->getMeshSize(mesh, &I, &J), "Can't get the mesh size");
    const std::unique_ptr<IModifier> modifier =
        makeModifier(I, J, *geometry, topDiameter, bottomDiameter, alignment);
    const double vHandle = std::abs(geometry->envelope.top - geometry->envelope.bottom) / J / 3;
    for (int j = 0; j <= J; ++j) {
        const double uHandle =
            modifier->rowWidth(static_cast<float>(j) / static_cast<float>(J)) / I / 3;
        for (int i = 0; i <= I; ++i) {
            VertexPlacement p = modifier->vertex(i, j);
            const sdk::Point u{p.u.x * uHandle, p.u.y * uHandle};
            const sdk::Point v{p.v.x * vHandle, p.v.y * vHandle};
            Vertex vertex(mesh, i, j);
            require(s.meshVertex->setVertexPoint(vertex.handle, p.position),
                    "Can't move a mesh vertex");
            std::int32_t mask = 0;
            require(s.meshVertex->getTangentMask(vertex.handle, &mask),
                    "Can't get the tangents of a mesh vertex");
            const sdk::Point controls[4] = {{p.position.x - u.x, p.position.y - u.y},
                                            {p.position.x + u.x, p.position.y + u.y},
                                            {p.position.x - v.x, p.position.y - v.y},
                                            {p.position.x + v.x, p.position.y + v.y}};
            for (std::int16_t t = 0; t < 4; ++t)
                if (mask & (1 << t))
                    require(s.meshVertex->setTangent(vertex.handle, t, controls[t]),
                            "Can't set a tangent of a mesh vertex");
        }
    }
}

} // namespace ConicalLabel
