/*
 * Turns the two diameters of a cone and the size of a label into a flat pattern. validate refuses
 * impossible input and reports on the fit, while makeModifier picks the object that places the
 * mesh vertices, either on a straight grid or on arcs round one centre. Both work from the same
 * relation: a radius divided by the slope (radius difference over label height) is the distance
 * from the cone's tip, measured along its side. The modifiers check nothing themselves, so
 * validate has to accept the values first.
 */
#include "plugin/tools/conical-label/MeshGeometry.h"

#include "plugin/core/Exception.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ConicalLabel {

namespace {

constexpr double pi = std::numbers::pi;

// t x b + (1 - t) x a, in single precision.
float lerp(float a, float b, float t)
{
    return t * b + (1 - t) * a;
}

float fraction(int index, int count)
{
    return static_cast<float>(index) / static_cast<float>(count);
}

} // namespace

LabelStatus validate(double topDiameter, double bottomDiameter, int alignment, double w, double h)
{
    // A cone has two finite diameters above zero; any other value would build a label for no cone.
    if (!(topDiameter > 0) || !(bottomDiameter > 0) || !std::isfinite(topDiameter) ||
        !std::isfinite(bottomDiameter))
        throw Exception(sdk::kBadParameterError, "The diameters must be positive numbers.");
    LabelStatus status;
    const double rT = topDiameter / 2;
    const double rB = bottomDiameter / 2;
    const double delta = std::abs(rT - rB);
    // Nearly equal radii make a cylinder. Returning here keeps the slope s, by which the radii are
    // divided below, away from zero.
    if (delta < 0.01) {
        status.flat = true;
        status.circumference = pi * topDiameter;
        status.overlaps = w > pi * topDiameter;
        return status;
    }
    status.flat = false;
    if (delta > h)
        throw Exception(sdk::kBadParameterError,
                        "The difference between two cone radiuses is bigger than the label "
                        "height. You can't make such label.");
    // For diameters 120 and 100 and a height of 50, delta is 10 and s is 0.2, so the edges lie 300
    // and 250 from the tip, exactly one label height apart.
    const double s = std::clamp(delta / h, -1.0, 1.0);
    const double rTd = rT / s;
    const double rBd = rB / s;
    double R = 0;
    switch (alignment) {
    case Top:
        status.circumference = pi * topDiameter;
        R = std::abs(rTd);
        break;
    case Middle:
        status.circumference = (topDiameter + bottomDiameter) * pi * 0.5;
        R = std::abs(rTd + rBd) * 0.5;
        break;
    case Bottom:
        status.circumference = pi * bottomDiameter;
        R = std::abs(rBd);
        break;
    // An unknown alignment leaves R at 0, so alpha becomes infinite or NaN and one of the two
    // checks below throws.
    default:
        break;
    }
    const double alpha = w / R;
    if (alpha > 2 * pi)
        throw Exception(sdk::kBadParameterError,
                        "The resulting label intersects itself, it cannot be printed.");
    // A curved label of no width has no angle to spread its columns over.
    if (!(w > 0) || !std::isfinite(alpha))
        throw Exception(sdk::kBadParameterError, "A curved label needs a width.");
    // Since rTd is rT / s, both tests amount to alpha > 2 * pi * s. With s at 0.2 and the top edge
    // aligned at radius 300, the label overlaps once it is wider than about 377, the top
    // circumference.
    status.overlaps = (rTd * alpha > pi * topDiameter) || (rBd * alpha > pi * bottomDiameter);
    return status;
}

IModifier::~IModifier() = default;

FlatModifier::FlatModifier(int columns, int rows, const Rect &label, const Rect &envelope)
    : I(columns)
    , J(rows)
    , label(label)
    , envelope(envelope)
{}

VertexPlacement FlatModifier::vertex(int i, int j) const
{
    const float x =
        lerp(static_cast<float>(envelope.left), static_cast<float>(envelope.right), fraction(i, I));
    const float y =
        lerp(static_cast<float>(envelope.bottom), static_cast<float>(envelope.top), fraction(j, J));
    return {{x, y}, {1, 0}, {0, 1}};
}

double FlatModifier::rowWidth(float) const
{
    return envelope.right - envelope.left;
}

// Needs differing diameters, a label with width and height, and one of the three alignments,
// because each ends up in a divisor.
CurveModifier::CurveModifier(int columns, int rows, const Rect &label, const Rect &envelope,
                             double topDiameter, double bottomDiameter, int alignment)
    : I(columns)
    , J(rows)
    , label(label)
    , envelope(envelope)
{
    const double rT = topDiameter / 2;
    const double rB = bottomDiameter / 2;
    const double Mw = label.width();
    const double Mh = label.height();
    const double Bw = envelope.width();
    inverted = rT - rB < 0;
    // The sign is kept here, unlike in validate. Diameters 100 and 120 at height 50 give s = -0.2,
    // RT = -250 and RB = -300, so RT - RB is still the label height and the radius still grows
    // from bottom to top.
    const double s = std::clamp((rT - rB) / Mh, -1.0, 1.0);
    RT = rT / s;
    RB = rB / s;
    double Rref = 0;
    switch (alignment) {
    case Top:
        Rref = std::abs(RT);
        break;
    case Middle:
        Rref = std::abs(RT + RB) * 0.5;
        break;
    case Bottom:
        Rref = std::abs(RB);
        break;
    default:
        break;
    }
    // Widths scale with the radius, so the aligned row keeps the envelope's width: at radii 300
    // and 250 with Top aligned, a width of 100 becomes about 83.3 at the bottom.
    topRowWidth = Bw * std::abs(RT) / Rref;
    bottomRowWidth = Bw * std::abs(RB) / Rref;
    phi = Mw / Rref;
    cx = label.left + Mw * 0.5;
    // Puts the middle column's ends on the envelope's bottom and top. The last term offsets the
    // margins that vertex() adds to the radii crosswise, the top one at the bottom row and the
    // reverse, so the two formulas must change together.
    cy = label.bottom + Mh * 0.5 - (RT + RB) * 0.5 -
         ((label.bottom - envelope.bottom) - (envelope.top - label.top));
}

VertexPlacement CurveModifier::vertex(int i, int j) const
{
    const double Mw = label.width();
    const float tj = fraction(j, J);
    const float r = lerp(static_cast<float>(RB - (envelope.top - label.top)),
                         static_cast<float>(RT + (label.bottom - envelope.bottom)), tj);
    // The label itself spans phi, centred on zero; the envelope's side margins add angle at the
    // same rate per unit of width.
    const double theta0 = -0.5 * phi - (label.left - envelope.left) * phi / Mw;
    const double theta1 = 0.5 * phi + (envelope.right - label.right) * phi / Mw;
    double theta = lerp(static_cast<float>(theta0), static_cast<float>(theta1), fraction(i, I));
    // With positive radii the angle must be negated for column 0 to come out on the left; negative
    // radii already do that, and without this distinction the art would be mirrored.
    if (!inverted)
        theta = -theta;
    const double sine = std::sin(theta);
    const double cosine = std::cos(theta);
    return {{cx - r * sine, cy + r * cosine}, {cosine, sine}, {-sine, cosine}};
}

double CurveModifier::rowWidth(float t) const
{
    return lerp(static_cast<float>(bottomRowWidth), static_cast<float>(topRowWidth), t);
}

std::unique_ptr<IModifier> makeModifier(int columns, int rows, const MeshGeometry &geometry,
                                        double topDiameter, double bottomDiameter, int alignment)
{
    // Equal diameters must not reach CurveModifier, where the slope would be zero and the radii
    // infinite.
    if (std::abs(topDiameter - bottomDiameter) < 0.01)
        return std::make_unique<FlatModifier>(columns, rows, geometry.label, geometry.envelope);
    return std::make_unique<CurveModifier>(columns, rows, geometry.label, geometry.envelope,
                                           topDiameter, bottomDiameter, alignment);
}

} // namespace ConicalLabel
