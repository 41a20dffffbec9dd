#pragma once

// The geometry of a conical label: what the parameters say about the label (LabelStatus) and
// where each mesh vertex goes (the modifiers). Pure computation; no host calls.
//
// Rectangles are the plug-in's Rect (y grows upward): the label's bottom edge is `bottom`, its
// top edge, the one laid on the top diameter, is `top`.

#include "plugin/core/SdkIncludes.h"
#include "plugin/core/SelectedArt.h"

#include <memory>

namespace ConicalLabel {

struct MeshGeometry
{
    sdk::ArtHandle mesh = nullptr;
    Rect label;    // what the label is measured on
    Rect envelope; // what the mesh covers
};

struct LabelStatus
{
    bool flat = false;
    bool overlaps = false;
    double circumference = 0;
};

// The alignment of the label on the cone: which edge keeps its length.
enum Alignment : int { Top = 0, Middle = 1, Bottom = 2 };

// Checks the diameters for a label of width `w` and height `h`. Throws Exception with 'PARM'
// when the label cannot be made: diameters that are no finite numbers, a radius difference above
// the height, a curved label of no width or one whose angle exceeds a full turn.
LabelStatus validate(double topDiameter, double bottomDiameter, int alignment, double w, double h);

// Position and unit tangents of one mesh vertex.
struct VertexPlacement
{
    sdk::Point position;
    sdk::Point u;
    sdk::Point v;
};

// Places the vertices of a mesh of I columns by J rows of patches.
class IModifier
{
public:
    virtual ~IModifier();
    virtual VertexPlacement vertex(int i, int j) const = 0;
    // The developed length of the row at fraction t from the bottom edge (0) to the top edge (1).
    virtual double rowWidth(float t) const = 0;
};

// Leaves the art undistorted: the vertices evenly over the envelope rectangle.
class FlatModifier final : public IModifier
{
public:
    FlatModifier(int columns, int rows, const Rect &label, const Rect &envelope);
    VertexPlacement vertex(int i, int j) const override;
    double rowWidth(float t) const override;

private:
    int I;
    int J;
    Rect label;
    Rect envelope;
};

// Bends the rows into arcs round a common centre, so that the label printed flat fits the cone.
class CurveModifier final : public IModifier
{
public:
    CurveModifier(int columns, int rows, const Rect &label, const Rect &envelope,
                  double topDiameter, double bottomDiameter, int alignment);
    VertexPlacement vertex(int i, int j) const override;
    double rowWidth(float t) const override;

    double centerX() const { return cx; }
    double centerY() const { return cy; }

private:
    int I;
    int J;
    double cx = 0;
    double cy = 0;
    Rect label;
    Rect envelope;
    double phi = 0;
    double RT = 0;
    double RB = 0;
    double topRowWidth = 0;
    double bottomRowWidth = 0;
    bool inverted = false;
};

// The modifier for the diameters: flat when they differ by less than 0.01, curved otherwise.
std::unique_ptr<IModifier> makeModifier(int columns, int rows, const MeshGeometry &geometry,
                                        double topDiameter, double bottomDiameter, int alignment);

} // namespace ConicalLabel
