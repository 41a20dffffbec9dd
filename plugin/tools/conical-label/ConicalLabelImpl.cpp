/*
 * Makes the envelope and bends its mesh into the label's shape. prepare has to succeed first, as
 * it leaves the envelope, the mesh handle, the label's size and the MeshGeometry that applyParams
 * works from. Each accepted parameter set cuts the grid back to one cell, divides it again and
 * places the vertices with a modifier, so results don't build up from one set to the next. The
 * destructor ends the run through RunEnd, which chooses between keeping and rolling back.
 */
#include "plugin/tools/conical-label/ConicalLabelImpl.h"
#include "plugin/tools/conical-label/LabelArt.h"

#include "plugin/core/Exception.h"

#include <spdlog/spdlog.h>

#include <cmath>
#include <functional>
#include <optional>
#include <stdexcept>

namespace ConicalLabel {

namespace {

const sdk::SuitePointers &suites()
{
    return sdk::suites();
}

// A mesh vertex for the placement: released however the placement ends.
class Vertex
{
public:
    // If the host call fails, the constructor throws and the destructor doesn't run, so no null
    // handle is released.
    Vertex(sdk::ArtHandle mesh, int i, int j)
    {
        checkError("Can't get a mesh vertex", suites().mesh->getMeshVertex(mesh, i, j, &handle),
                   FailureText::AsGiven);
    }
    ~Vertex() { suites().meshVertex->releaseVertex(handle); }
    Vertex(const Vertex &) = delete;
    Vertex &operator=(const Vertex &) = delete;
    sdk::MeshVertexHandle handle = nullptr;
};

// Halves the cell between grid lines a and b, then both halves, down to the given depth, and
// returns the number of lines added. insert gives the new line's index n; the e lines then added
// before it push it to n + e, where the second half starts. For 0, 1 and depth 2, the line put in
// at 0.5 gets index 1, another at 0.5 moves it to 2, and the last goes in at 2.5, so 3 is
// returned.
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

ConicalLabelImpl::ConicalLabelImpl() = default;

ConicalLabelImpl::~ConicalLabelImpl()
{
    end.finish({.beforeKeeping =
                    [this] {
                        // Takes back the setSilent(true) of createEnvelope before the changes are
                        // kept.
                        geometry.reset();
                        suites().undo->setSilent(false);
                    },
                .beforeRollingBack = [this] { releasePartialState(); }});
}

// Can run twice, from createEnvelope's catch and again from the destructor; the handles are set to
// null so that the second run does nothing. Failures are only logged, because an exception leaving
// a noexcept function ends the program.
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

void ConicalLabelImpl::createEnvelope(bool fromSelection)
{
    const sdk::SuitePointers &s = suites();
    try {
        checkError("Can't silent undo/redo buffer", s.undo->setSilent(true), FailureText::AsGiven);
        sdk::EnvelopeOptions options;
        options.flags = 0xFFFF;
        options.fidelity = 100;
        // No art is passed, so the envelope goes round the current selection.
        checkError("Can't create envelope",
                   s.envelope->makeEnvelope(nullptr, 0, nullptr, options, &envelope),
                   FailureText::AsGiven);
        checkError("Can't rename envelope",
                   s.art->setArtName(envelope, ai::UnicodeString("Conical Label")),
                   FailureText::AsGiven);
        checkError("Can't get mesh from envelope", s.envelope->getEnvelopeObject(envelope, &mesh),
                   FailureText::AsGiven);
        std::int16_t type = 0;
        checkError("Can't get mesh type", s.art->getArtType(mesh, &type), FailureText::AsGiven);
        if (type != sdk::kMeshArt)
            throw Exception(0, "Envelope mesh is not a mesh");
        sdk::ArtHandle contents = nullptr;
        checkError("Can't get enveloped art handle",
                   s.envelope->getEnvelopeContents(envelope, &contents), FailureText::AsGiven);
        AIDoubleRect bounds;
        checkError("Can't get the size of enveloped art", s.art->getArtBounds(contents, &bounds),
                   FailureText::AsGiven);
        Rect box = normalized(bounds);
        const Rect label = fromSelection
                               ? contentRect(contents).value_or(Rect{})
                               : activeArtboardRect("Can't get the selected artboard",
                                                    "Can't get the selected artboard dimensions");
        // The box has to cover the label: a box from 0 to 100 across holds a label from 10 to 90
        // and stays, while one from 20 to 80 doesn't and gives way to the label's rectangle.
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
    LabelStatus status;
    try {
        status = validate(topDiameter, bottomDiameter, alignment, width, height);
    } catch (const Exception &e) {
        // Refused before the mesh changes.
        throw std::invalid_argument(e.what());
    }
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
    checkError("Can't get the mesh size", meshes.getMeshSize(mesh, &columns, &rows),
               FailureText::AsGiven);
    // Takes a line out in each direction that has an inner one: 1.0 names the first inner line,
    // while 0.5 lies between lines and leaves a single column or row alone. A grid of 4 by 2 goes
    // to 3 by 1, 2 by 1 and 1 by 1.
    while (columns != 1 || rows != 1) {
        const std::int32_t before = columns * rows;
        checkError("Can't remove the mesh grid lines",
                   meshes.deleteGridLines(mesh, columns >= 2 ? 1.0 : 0.5, rows >= 2 ? 1.0 : 0.5),
                   FailureText::AsGiven);
        checkError("Can't get the mesh size", meshes.getMeshSize(mesh, &columns, &rows),
                   FailureText::AsGiven);
        // A removal that removes nothing would loop for ever.
        if (columns * rows >= before)
            throw Exception(0, "Can't reset the mesh grid");
    }
    const auto insertU = [&](double u) {
        std::int32_t index = 0;
        checkError("Can't add a mesh column", meshes.insertU(mesh, u, &index),
                   FailureText::AsGiven);
        return static_cast<int>(index);
    };
    const auto insertV = [&](double v) {
        std::int32_t index = 0;
        checkError("Can't add a mesh row", meshes.insertV(mesh, v, &index), FailureText::AsGiven);
        return static_cast<int>(index);
    };
    // Three added lines make 4 columns and one makes 2 rows, whatever the grid was before.
    bisect(insertU, 0, 1, 2);
    bisect(insertV, 0, 1, 1);
}

void ConicalLabelImpl::placeVertices(double topDiameter, double bottomDiameter, int alignment)
{
    const sdk::SuitePointers &s = suites();
    std::int32_t I = 0;
    std::int32_t J = 0;
    checkError("Can't get the mesh size", s.mesh->getMeshSize(mesh, &I, &J), FailureText::AsGiven);
    const std::unique_ptr<IModifier> modifier =
        makeModifier(I, J, *geometry, topDiameter, bottomDiameter, alignment);
    // A third of the row's height, the handle length at which a straight Bezier side runs evenly:
    // 300 high with 2 rows gives 300 / 2 / 3 = 50.
    const double vHandle = std::abs(geometry->envelope.top - geometry->envelope.bottom) / J / 3;
    for (int j = 0; j <= J; ++j) {
        // Taken per row because the width can differ between rows. The casts keep the fraction:
        // row 1 of 2 is 0.5, where integer division would give 0.
        const double uHandle =
            modifier->rowWidth(static_cast<float>(j) / static_cast<float>(J)) / I / 3;
        for (int i = 0; i <= I; ++i) {
            VertexPlacement p = modifier->vertex(i, j);
            const sdk::Point u{p.u.x * uHandle, p.u.y * uHandle};
            const sdk::Point v{p.v.x * vHandle, p.v.y * vHandle};
            Vertex vertex(mesh, i, j);
            checkError("Can't move a mesh vertex",
                       s.meshVertex->setVertexPoint(vertex.handle, p.position),
                       FailureText::AsGiven);
            std::int32_t mask = 0;
            checkError("Can't get the tangents of a mesh vertex",
                       s.meshVertex->getTangentMask(vertex.handle, &mask), FailureText::AsGiven);
            // Absolute points, not offsets, in the order of the tangent indexes: back and forward
            // along u, then along v.
            const sdk::Point controls[4] = {{p.position.x - u.x, p.position.y - u.y},
                                            {p.position.x + u.x, p.position.y + u.y},
                                            {p.position.x - v.x, p.position.y - v.y},
                                            {p.position.x + v.x, p.position.y + v.y}};
            // Bit t of the mask tells whether tangent t can be set; a mask of 14 skips t = 0 and
            // sets 1, 2 and 3.
            for (std::int16_t t = 0; t < 4; ++t)
                if (mask & (1 << t))
                    checkError("Can't set a tangent of a mesh vertex",
                               s.meshVertex->setTangent(vertex.handle, t, controls[t]),
                               FailureText::AsGiven);
        }
    }
}

} // namespace ConicalLabel
