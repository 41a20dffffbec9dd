#pragma once

// Envelopes and meshes.
//
// A mesh is art of type Mesh whose payload is a MeshGrid: I columns by J rows of patches between
// grid lines, and (I + 1) x (J + 1) vertices, each with its point and the control points of the
// tangents it has (toward the previous and next column and row; a border vertex lacks the ones
// that lead out of the grid). Grid positions are in grid units: u runs from 0 to I, v from 0 to J.
//
// An envelope is plug-in art (type PluginArt) with an EnvelopeMarker payload that holds two
// children: first its mesh (the envelope object), then a group of the art it distorts (its
// contents). The art suites do not walk into plug-in art; the envelope suite reaches both.
// Releasing an envelope leaves the mesh and the contents group in its place as ordinary art.

#include <array>
#include <optional>
#include <vector>

#include "host/model/ArtPayload.h"
#include "host/model/Document.h"

namespace host::model {

enum class Tangent : int { PreviousColumn = 0, NextColumn = 1, PreviousRow = 2, NextRow = 3 };

struct MeshVertex
{
    Point point;
    // The control point of each tangent the vertex has, by Tangent.
    std::array<std::optional<Point>, 4> tangents;
    bool operator==(const MeshVertex &) const = default;
};

class MeshGrid final : public ArtPayload
{
public:
    static constexpr const char *kKind = "mesh";

    // A grid of `columns` x `rows` equal patches over `box`, tangents a third of the way to the
    // neighbouring vertex.
    static MeshGrid over(Rect box, int columns, int rows);

    int columns() const { return columns_; }
    int rows() const { return rows_; }
    // Vertex (i, j), i = 0..columns, j = 0..rows; throws ModelError BadParameter outside.
    const MeshVertex &vertex(int i, int j) const;
    MeshVertex &vertex(int i, int j);
    // Removes the column line at u and the row line at v, each only where that coordinate is a
    // whole number strictly inside the grid. Returns whether anything was removed.
    bool deleteGridLines(double u, double v);
    // Inserts a column (row) line at the fractional position u (v) strictly inside the grid: the
    // patch it falls in is split there and the new line's index is returned. A whole-number or
    // outside position throws ModelError BadParameter.
    int insertColumn(double u);
    int insertRow(double v);
    // The box of every point and control point.
    Rect extent() const;

    std::string kind() const override { return kKind; }
    std::unique_ptr<ArtPayload> clone() const override;
    nlohmann::json save() const override;
    std::optional<Rect> bounds() const override { return extent(); }

    static void registerKind();

private:
    MeshGrid(int columns, int rows, std::vector<MeshVertex> vertices);
    void setBorderTangents();

    int columns_;
    int rows_;
    std::vector<MeshVertex> vertices_; // row by row, j outer
};

// Marks plug-in art as an envelope.
class EnvelopeMarker final : public ArtPayload
{
public:
    static constexpr const char *kKind = "envelope";
    std::string kind() const override { return kKind; }
    std::unique_ptr<ArtPayload> clone() const override;
    nlohmann::json save() const override { return nlohmann::json::object(); }
    std::string defaultName() const override { return "Envelope"; }
    static void registerKind();
};

bool isEnvelope(const Art &art);
// The envelope's mesh and contents; both throw ModelError WrongType for other art.
Art &envelopeMesh(const Art &envelope);
Art &envelopeContents(const Art &envelope);

// Wraps the fully selected art of the document (each object once, outermost first) into a new
// envelope where the topmost of it was: the art moves into the contents group, under a mesh of
// `columns` x `rows` patches over its bounds. The envelope becomes the selection. Throws
// ModelError NoSelection when nothing is fully selected.
Art &makeEnvelope(Document &doc, int columns = 3, int rows = 2);
// Puts the mesh and the contents group where the envelope was and disposes of the envelope.
void releaseEnvelope(Document &doc, Art &envelope);

} // namespace host::model
