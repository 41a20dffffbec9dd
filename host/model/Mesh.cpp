/*
 * Keeps a mesh as a grid of vertices, stored row after row, and builds envelopes around selected
 * art with it. Edits that add or drop a line first rebuild the vertex list, then change the column
 * or row count, then recompute the tangents, because indexes depend on the counts and tangents on
 * the neighbours. Saving and loading share one JSON layout, whose shape the loader checks before a
 * grid exists. An envelope is plugin art carrying a marker payload, with the mesh as its first
 * child and the contents as its second.
 */
#include "host/model/Mesh.h"

#include <cmath>
#include <stdexcept>

#include "host/model/JsonTree.h"

namespace host::model {

namespace {

Point lerp(Point a, Point b, double t)
{
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

// Whether `x` is a whole number strictly between 0 and `count`.
bool isInnerLine(double x, int count)
{
    return std::isfinite(x) && x > 0 && x < count && x == std::floor(x);
}

// Makes `j` the point [x, y].
void setPoint(nlohmann::json &j, Point p)
{
    // Becomes an array before anything is added: push_back on a null value could leave an array
    // without storage when memory runs out.
    j = nlohmann::json::array();
    j.push_back(p.x);
    j.push_back(p.y);
}

Point pointFrom(const nlohmann::json &j)
{
    const auto finite = [](const nlohmann::json &n) {
        return n.is_number() && std::isfinite(n.get<double>());
    };
    // The size is tested before the elements, since indexing a const array past its end is
    // undefined.
    if (!j.is_array() || j.size() != 2 || !finite(j[0]) || !finite(j[1]))
        throw std::runtime_error("a mesh point has two finite numbers");
    return {j[0].get<double>(), j[1].get<double>()};
}

} // namespace

MeshGrid::MeshGrid(int columns, int rows, std::vector<MeshVertex> vertices)
    : columns_(columns)
    , rows_(rows)
    , vertices_(std::move(vertices))
{}

MeshGrid MeshGrid::over(Rect box, int columns, int rows)
{
    if (columns < 1 || rows < 1)
        throw ModelError(Fault::BadParameter, "a mesh has at least one patch each way");
    std::vector<MeshVertex> vertices;
    vertices.reserve(static_cast<std::size_t>((columns + 1) * (rows + 1)));
    for (int j = 0; j <= rows; ++j) {
        for (int i = 0; i <= columns; ++i) {
            MeshVertex v;
            // Row 0 lies on the bottom edge and the last row on the top. With left 0, right 90 and
            // 3 columns, i = 1 gives x = 30.
            v.point = {box.left + (box.right - box.left) * i / columns,
                       box.bottom + (box.top - box.bottom) * j / rows};
            vertices.push_back(v);
        }
    }
    MeshGrid grid(columns, rows, std::move(vertices));
    // Needs all points in place, as each tangent is measured from a neighbour's point.
    grid.setBorderTangents();
    return grid;
}

// Gives every vertex the tangents that lead to a neighbour, a third of the way there, and drops
// the ones that lead out of the grid.
void MeshGrid::setBorderTangents()
{
    // Reads only points and overwrites all four tangents of every vertex, inner ones too, so the
    // visiting order is free but tangents loaded from a file do not survive an edit.
    for (int j = 0; j <= rows_; ++j) {
        for (int i = 0; i <= columns_; ++i) {
            MeshVertex &v = vertex(i, j);
            const auto toward = [&](int ni, int nj) -> std::optional<Point> {
                if (ni < 0 || ni > columns_ || nj < 0 || nj > rows_)
                    return std::nullopt;
                return lerp(v.point, vertex(ni, nj).point, 1.0 / 3.0);
            };
            // The slot order is previous column, next column, previous row, next row. A vertex at
            // x = 0 with its next column at x = 30 gets 10 as the x of slot 1.
            v.tangents = {toward(i - 1, j), toward(i + 1, j), toward(i, j - 1), toward(i, j + 1)};
        }
    }
}

const MeshVertex &MeshGrid::vertex(int i, int j) const
{
    if (i < 0 || i > columns_ || j < 0 || j > rows_)
        throw ModelError(Fault::BadParameter, "no such mesh vertex");
    // With 3 columns a row holds 4 vertices, so vertex (2, 1) is at 1 * 4 + 2 = 6.
    return vertices_[static_cast<std::size_t>(j * (columns_ + 1) + i)];
}

MeshVertex &MeshGrid::vertex(int i, int j)
{
    // Shares the bounds check of the const overload; casting const away is sound because this grid
    // is not const here.
    return const_cast<MeshVertex &>(static_cast<const MeshGrid &>(*this).vertex(i, j));
}

// Each argument names a line of its own direction; one that is fractional, on the border or not
// finite is ignored, and the result is false if neither removes anything.
bool MeshGrid::deleteGridLines(double u, double v)
{
    bool removed = false;
    if (isInnerLine(u, columns_)) {
        const int line = static_cast<int>(u);
        std::vector<MeshVertex> kept;
        for (int j = 0; j <= rows_; ++j)
            for (int i = 0; i <= columns_; ++i)
                if (i != line)
                    kept.push_back(vertex(i, j));
        // The count drops only after the copy, because vertex() uses it for both its bounds and
        // its row width.
        vertices_ = std::move(kept);
        --columns_;
        removed = true;
    }
    if (isInnerLine(v, rows_)) {
        const int line = static_cast<int>(v);
        vertices_.erase(vertices_.begin() + line * (columns_ + 1),
                        vertices_.begin() + (line + 1) * (columns_ + 1));
        --rows_;
        removed = true;
    }
    if (removed)
        setBorderTangents();
    return removed;
}

int MeshGrid::insertColumn(double u)
{
    // A whole `u` would fall on an existing line, so it is refused along with the borders and
    // beyond.
    if (!std::isfinite(u) || u <= 0 || u >= columns_ || u == std::floor(u))
        throw ModelError(Fault::BadParameter, "a new column line lies inside a patch");
    const int patch = static_cast<int>(std::floor(u));
    const double t = u - patch;
    std::vector<MeshVertex> next;
    next.reserve(vertices_.size() + static_cast<std::size_t>(rows_ + 1));
    for (int j = 0; j <= rows_; ++j) {
        for (int i = 0; i <= columns_; ++i) {
            next.push_back(vertex(i, j));
            // Since `u` is below the column count, `patch` is too, and vertex i + 1 exists.
            if (i == patch) {
                MeshVertex split;
                split.point = lerp(vertex(i, j).point, vertex(i + 1, j).point, t);
                next.push_back(split);
            }
        }
    }
    vertices_ = std::move(next);
    ++columns_;
    setBorderTangents();
    return patch + 1;
}

int MeshGrid::insertRow(double v)
{
    if (!std::isfinite(v) || v <= 0 || v >= rows_ || v == std::floor(v))
        throw ModelError(Fault::BadParameter, "a new row line lies inside a patch");
    const int patch = static_cast<int>(std::floor(v));
    const double t = v - patch;
    // Collected apart from the grid, so vertices_ stays unchanged while its points are read.
    std::vector<MeshVertex> row;
    for (int i = 0; i <= columns_; ++i) {
        MeshVertex split;
        split.point = lerp(vertex(i, patch).point, vertex(i, patch + 1).point, t);
        row.push_back(split);
    }
    // The new row goes before old row patch + 1. With 2 columns and v = 0.5 that is index 3, right
    // after the bottom row.
    vertices_.insert(vertices_.begin() + (patch + 1) * (columns_ + 1), row.begin(), row.end());
    ++rows_;
    setBorderTangents();
    return patch + 1;
}

// Control points count as well, so the box can reach beyond the vertices; a grid without vertices
// gives the none box.
Rect MeshGrid::extent() const
{
    Rect box = Rect::none();
    for (const MeshVertex &v : vertices_) {
        box = box.isNone() ? Rect::at(v.point) : box.including(v.point);
        for (const std::optional<Point> &t : v.tangents)
            if (t)
                box = box.including(*t);
    }
    return box;
}

std::unique_ptr<ArtPayload> MeshGrid::clone() const
{
    return std::make_unique<MeshGrid>(*this);
}

nlohmann::json MeshGrid::save() const
{
    // Built in place: should memory run out halfway, what was built goes without taking more.
    DismantledJson data;
    data.value = nlohmann::json::object();
    data.value["columns"] = columns_;
    data.value["rows"] = rows_;
    nlohmann::json &vertices = data.value["vertices"] = nlohmann::json::array();
    vertices.get_ref<nlohmann::json::array_t &>().reserve(vertices_.size());
    for (const MeshVertex &v : vertices_) {
        nlohmann::json &vertex = vertices.emplace_back(nlohmann::json::object());
        setPoint(vertex["point"], v.point);
        nlohmann::json &tangents = vertex["tangents"] = nlohmann::json::array();
        for (const std::optional<Point> &t : v.tangents) {
            // Null holds the slot of an absent tangent, so the list always has four entries and
            // the loader can match them by position.
            tangents.push_back(nullptr);
            if (t)
                setPoint(tangents.back(), *t);
        }
    }
    // Moving leaves a null value behind, so the destructor of `data` has nothing to free.
    return std::move(data.value);
}

void MeshGrid::registerKind()
{
    PayloadRegistry::add(kKind, [](const nlohmann::json &data) -> std::unique_ptr<ArtPayload> {
        const PayloadData in(data);
        const auto columns = static_cast<int>(in.wholeNumber("columns", 1, 1000));
        const auto rows = static_cast<int>(in.wholeNumber("rows", 1, 1000));
        const nlohmann::json &list = in.member("vertices");
        // vertex() checks only against the counts, so the list must match them exactly: 2 columns
        // and 1 row need 6 entries.
        if (!list.is_array() || list.size() != static_cast<std::size_t>((columns + 1) * (rows + 1)))
            throw std::runtime_error("a mesh has (columns + 1) x (rows + 1) vertices");
        std::vector<MeshVertex> vertices;
        for (const nlohmann::json &entry : list) {
            const PayloadData vertex(entry);
            MeshVertex v;
            v.point = pointFrom(vertex.member("point"));
            const nlohmann::json &tangents = vertex.member("tangents");
            if (!tangents.is_array() || tangents.size() != 4)
                throw std::runtime_error("a mesh vertex lists four tangents");
            for (std::size_t t = 0; t < 4; ++t)
                if (!tangents[t].is_null())
                    v.tangents[t] = pointFrom(tangents[t]);
            vertices.push_back(v);
        }
        // The tangents go in as read, without setBorderTangents, so a saved shape comes back
        // unchanged.
        return std::unique_ptr<ArtPayload>(new MeshGrid(columns, rows, std::move(vertices)));
    });
}

std::unique_ptr<ArtPayload> EnvelopeMarker::clone() const
{
    return std::make_unique<EnvelopeMarker>(*this);
}

void EnvelopeMarker::registerKind()
{
    PayloadRegistry::add(kKind, [](const nlohmann::json &) -> std::unique_ptr<ArtPayload> {
        return std::make_unique<EnvelopeMarker>();
    });
}

bool isEnvelope(const Art &art)
{
    // The cast of a null payload yields null, so plugin art without a payload is no envelope.
    return art.type() == ArtType::PluginArt &&
           dynamic_cast<const EnvelopeMarker *>(art.payload().get()) != nullptr;
}

Art &envelopeMesh(const Art &envelope)
{
    if (!isEnvelope(envelope) || envelope.children().size() != 2)
        throw ModelError(Fault::BadParameter, "the art is no envelope");
    return *envelope.children()[0];
}

Art &envelopeContents(const Art &envelope)
{
    if (!isEnvelope(envelope) || envelope.children().size() != 2)
        throw ModelError(Fault::BadParameter, "the art is no envelope");
    return *envelope.children()[1];
}

Art &makeEnvelope(Document &doc, int columns, int rows)
{
    // Each fully selected object once: what selectedArt lists, less the containers that are
    // only partly selected and anything inside an object already taken.
    std::vector<Art *> taken;
    for (Art *art : doc.selectedArt()) {
        if (!doc.isFullySelected(*art))
            continue;
        bool inside = false;
        // Compares only with objects taken earlier, so it relies on selectedArt listing a
        // container before what it holds.
        for (const Art *outer : taken)
            inside = inside || art->isInside(outer);
        if (!inside)
            taken.push_back(art);
    }
    if (taken.empty())
        throw ModelError(Fault::NotAllowed, "nothing is selected to make an envelope of");

    Rect box = Rect::none();
    for (const Art *art : taken)
        box = box.united(doc.bounds(*art));
    // Refused before the first newArt, so a selection without extent leaves the document as it
    // was.
    if (box.isNone())
        throw ModelError(Fault::NotAllowed, "the selection has no extent");

    Art &envelope = doc.newArt(ArtType::PluginArt, Placement::Above, taken.front());
    doc.setPayload(envelope, std::make_shared<EnvelopeMarker>());
    Art &contents = doc.newArt(ArtType::Group, Placement::InsideOnTop, &envelope);
    // Each object goes below the one moved before it, which keeps the order of `taken` from top to
    // bottom.
    for (Art *art : taken)
        doc.move(*art, Placement::InsideOnBottom, &contents);
    // Created after the contents and placed on top of them, which makes the mesh child 0, where
    // envelopeMesh looks.
    Art &mesh = doc.newArt(ArtType::Mesh, Placement::InsideOnTop, &envelope);
    doc.setPayload(mesh, std::make_shared<MeshGrid>(MeshGrid::over(box, columns, rows)));
    doc.deselectAll();
    doc.select(envelope, true);
    return envelope;
}

void releaseEnvelope(Document &doc, Art &envelope)
{
    // Both children are looked up before either moves, because the lookups demand exactly two
    // children.
    Art &mesh = envelopeMesh(envelope);
    Art &contents = envelopeContents(envelope);
    doc.move(contents, Placement::Above, &envelope);
    doc.move(mesh, Placement::Above, &contents);
    // By now both children stand outside, mesh above contents, so only the emptied container is
    // disposed of.
    doc.dispose(envelope);
}

} // namespace host::model
