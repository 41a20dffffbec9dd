// AI Envelope, AI Mesh and AI Mesh Vertex suites over the document model's envelopes and meshes.
#include <set>

#include "host/core/SuiteRegistry.h"
#include "host/model/Mesh.h"
#include "host/suites/DocumentHost.h"
#include "host/suites/DocumentSuites.h"

// A mesh vertex handed out by getMeshVertex: the mesh and the vertex's place in it.
struct sdk::MeshVertexObject
{
    // The handle does not own the art and may outlive it, so vertexOf asks Art::isLive before
    // anything reads through this pointer.
    host::model::Art *mesh;
    // A place, not an identity: insertU, insertV and deleteGridLines leave the handles given out
    // as they are, so afterwards the same i and j are looked up in the changed grid.
    int i;
    int j;
};

namespace host {

namespace {

using model::Art;
using model::MeshGrid;

DocumentHost &dh()
{
    // Asked again on every call, because the suite tables are static and their functions hold no
    // host of their own.
    return DocumentHost::active();
}

// Resolves a handle for the envelope functions. Failure leaves as a thrown ai::Error here and
// throughout the suites, so a function returns kNoError only once its work is done.
Art &envelopeArt(sdk::ArtHandle handle)
{
    Art &art = dh().art(handle);
    if (!model::isEnvelope(art))
        throw ai::Error(sdk::kWrongTypeError);
    return art;
}

Art &meshArt(sdk::ArtHandle handle)
{
    Art &art = dh().art(handle);
    // The dynamic_cast yields null both for an art without a payload and for a payload of another
    // class. Passing this check is what makes the unchecked cast in gridOf valid.
    if (art.type() != model::ArtType::Mesh || !dynamic_cast<const MeshGrid *>(art.payload().get()))
        throw ai::Error(sdk::kWrongTypeError);
    return art;
}

// Call it only with art that meshArt has accepted, since the static_cast checks nothing. The
// reference points into the payload held now, so don't keep it across setPayload or editPayload.
const MeshGrid &gridOf(const Art &mesh)
{
    return static_cast<const MeshGrid &>(*mesh.payload());
}

// The vertex handles given out and not yet released.
std::set<sdk::MeshVertexHandle> &liveVertices()
{
    // One set shared by the mesh and the vertex suite: getMeshVertex adds to it, vertexOf looks
    // handles up in it and releaseVertex removes them.
    static std::set<sdk::MeshVertexHandle> handles;
    return handles;
}

sdk::MeshVertexObject &vertexOf(sdk::MeshVertexHandle handle)
{
    // The order matters. The set compares only the pointer's value, so a released or made-up
    // handle is refused before it is dereferenced; the mesh must then be live before its document
    // is asked for. Art that belongs to no document is refused too, as editVertex needs one.
    if (!liveVertices().count(handle) || !Art::isLive(handle->mesh) || !handle->mesh->document())
        throw ai::Error(sdk::kBadParameterError);
    return *handle;
}

// Runs edit on one vertex inside the document's editPayload, on the grid passed to the callback,
// so vertex changes go through the document and not through the const grid that gridOf returns.
template<class Edit>
void editVertex(sdk::MeshVertexHandle handle, Edit &&edit)
{
    sdk::MeshVertexObject &v = vertexOf(handle);
    v.mesh->document()->editPayload<MeshGrid>(*v.mesh,
                                              [&](MeshGrid &grid) { edit(grid.vertex(v.i, v.j)); });
}

model::Tangent tangentOf(std::int16_t number)
{
    // Checked before the cast because callers use the result as an index into a vertex's tangents.
    if (number < sdk::kTangentPreviousColumn || number > sdk::kTangentNextRow)
        throw ai::Error(sdk::kBadParameterError);
    return static_cast<model::Tangent>(number);
}

// ---------------------------------------------------------------- AI Envelope Suite

sdk::EnvelopeSuite makeEnvelopeSuite()
{
    sdk::EnvelopeSuite s;
    s.makeEnvelope = [](const sdk::ArtHandle *arts, std::int32_t count, sdk::ArtHandle objectArt,
                        const sdk::EnvelopeOptions &, sdk::ArtHandle *envelope) {
        // Cleared first, so a refused call leaves the caller with null and not with an old handle.
        out(envelope) = nullptr;
        // Only the form that envelopes the current selection with a new mesh is served.
        if (arts || count != 0 || objectArt)
            throw ai::Error(sdk::kBadParameterError);
        *envelope = DocumentHost::handle(&model::makeEnvelope(dh().current()));
        return sdk::kNoError;
    };
    s.getEnvelopeObject = [](sdk::ArtHandle envelope, sdk::ArtHandle *object) {
        out(object) = DocumentHost::handle(&model::envelopeMesh(envelopeArt(envelope)));
        return sdk::kNoError;
    };
    s.getEnvelopeContents = [](sdk::ArtHandle envelope, sdk::ArtHandle *contents) {
        out(contents) = DocumentHost::handle(&model::envelopeContents(envelopeArt(envelope)));
        return sdk::kNoError;
    };
    s.releaseEnvelope = [](sdk::ArtHandle envelope) {
        Art &art = envelopeArt(envelope);
        // The document comes from the envelope itself, not from dh().current().
        model::releaseEnvelope(*art.document(), art);
        return sdk::kNoError;
    };
    return s;
}

// ---------------------------------------------------------------- AI Mesh Suite

sdk::MeshSuite makeMeshSuite()
{
    sdk::MeshSuite s;
    s.getMeshSize = [](sdk::ArtHandle mesh, std::int32_t *columns, std::int32_t *rows) {
        const MeshGrid &grid = gridOf(meshArt(mesh));
        out(columns) = grid.columns();
        out(rows) = grid.rows();
        return sdk::kNoError;
    };
    s.deleteGridLines = [](sdk::ArtHandle mesh, double u, double v) {
        Art &art = meshArt(mesh);
        // Tries the deletion on a copy of the grid. Only when deleteGridLines returns true does
        // the copy become the new payload; otherwise the document is not touched, and the call
        // still succeeds.
        if (MeshGrid probe = gridOf(art); probe.deleteGridLines(u, v))
            art.document()->setPayload(art, std::make_shared<MeshGrid>(std::move(probe)));
        return sdk::kNoError;
    };
    s.insertU = [](sdk::ArtHandle mesh, double u, std::int32_t *index) {
        Art &art = meshArt(mesh);
        // Bound before the edit starts, so out() has already run when the grid changes. The
        // callback then stores the index insertColumn returns.
        std::int32_t &result = out(index);
        art.document()->editPayload<MeshGrid>(
            art, [&](MeshGrid &grid) { result = grid.insertColumn(u); });
        return sdk::kNoError;
    };
    s.insertV = [](sdk::ArtHandle mesh, double v, std::int32_t *index) {
        Art &art = meshArt(mesh);
        std::int32_t &result = out(index);
        art.document()->editPayload<MeshGrid>(art,
                                              [&](MeshGrid &grid) { result = grid.insertRow(v); });
        return sdk::kNoError;
    };
    s.getMeshVertex = [](sdk::ArtHandle mesh, std::int32_t i, std::int32_t j,
                         sdk::MeshVertexHandle *vertex) {
        out(vertex) = nullptr;
        Art &art = meshArt(mesh);
        gridOf(art).vertex(i, j); // refuses a vertex outside the grid
        // Each call makes a new object, even for a vertex asked for before, and every one needs
        // its own releaseVertex.
        auto *handle = new sdk::MeshVertexObject{&art, i, j};
        // Without this entry vertexOf would refuse the handle and releaseVertex could not free it.
        liveVertices().insert(handle);
        *vertex = handle;
        return sdk::kNoError;
    };
    return s;
}

// ---------------------------------------------------------------- AI Mesh Vertex Suite

sdk::MeshVertexSuite makeMeshVertexSuite()
{
    sdk::MeshVertexSuite s;
    s.getVertexPoint = [](sdk::MeshVertexHandle vertex, sdk::Point *point) {
        const sdk::MeshVertexObject &v = vertexOf(vertex);
        const model::Point p = gridOf(*v.mesh).vertex(v.i, v.j).point;
        out(point) = {p.x, p.y};
        return sdk::kNoError;
    };
    s.setVertexPoint = [](sdk::MeshVertexHandle vertex, sdk::Point point) {
        editVertex(vertex, [&](model::MeshVertex &v) { v.point = {point.x, point.y}; });
        return sdk::kNoError;
    };
    s.getTangentMask = [](sdk::MeshVertexHandle vertex, std::int32_t *mask) {
        const sdk::MeshVertexObject &v = vertexOf(vertex);
        const model::MeshVertex &mv = gridOf(*v.mesh).vertex(v.i, v.j);
        std::int32_t bits = 0;
        // Bit t stands for tangents[t]: a vertex with only tangents 0 and 2 gives 1 | 4 = 5.
        for (int t = 0; t < 4; ++t)
            if (mv.tangents[static_cast<std::size_t>(t)])
                bits |= 1 << t;
        out(mask) = bits;
        return sdk::kNoError;
    };
    s.getTangent = [](sdk::MeshVertexHandle vertex, std::int16_t tangent, sdk::Point *point) {
        const sdk::MeshVertexObject &v = vertexOf(vertex);
        const auto &control =
            gridOf(*v.mesh).vertex(v.i, v.j).tangents[static_cast<std::size_t>(tangentOf(tangent))];
        // A tangent the vertex lacks is an error, not a zero point; getTangentMask tells
        // beforehand which ones exist.
        if (!control)
            throw ai::Error(sdk::kBadParameterError);
        out(point) = {control->x, control->y};
        return sdk::kNoError;
    };
    s.setTangent = [](sdk::MeshVertexHandle vertex, std::int16_t tangent, sdk::Point point) {
        // Converted outside the callback, so a bad number is refused before any edit begins.
        const auto which = static_cast<std::size_t>(tangentOf(tangent));
        editVertex(vertex, [&](model::MeshVertex &v) {
            // Moves an existing tangent only; it does not create a missing one.
            if (!v.tangents[which])
                throw ai::Error(sdk::kBadParameterError);
            v.tangents[which] = model::Point{point.x, point.y};
        });
        return sdk::kNoError;
    };
    s.releaseVertex = [](sdk::MeshVertexHandle vertex) {
        // erase returns 0 for a handle not in the set, so a second release throws before reaching
        // delete. vertexOf is not used here, so a handle whose mesh is gone can still be released.
        if (!liveVertices().erase(vertex))
            throw ai::Error(sdk::kBadParameterError);
        delete vertex;
        return sdk::kNoError;
    };
    return s;
}

} // namespace

const sdk::EnvelopeSuite &envelopeSuite()
{
    // Built on the first call and kept until the program ends, so the reference handed out stays
    // valid.
    static const sdk::EnvelopeSuite table = makeEnvelopeSuite();
    return table;
}

const sdk::MeshSuite &meshSuite()
{
    static const sdk::MeshSuite table = makeMeshSuite();
    return table;
}

const sdk::MeshVertexSuite &meshVertexSuite()
{
    static const sdk::MeshVertexSuite table = makeMeshVertexSuite();
    return table;
}

} // namespace host
