/*
 * Tests the checks on a conical label's size and the mapping that bends a flat grid into the
 * label's shape. The validation tests run validate on pairs of diameters and compare the returned
 * status, or the thrown message and code, with expected values. The modifier tests build a small
 * grid of 4 columns by 2 rows through makeModifier and check vertex positions, directions and row
 * widths. Their expected numbers follow from the developed cone, where s is the difference of the
 * radii divided by the label height.
 */
#include "plugin/tools/conical-label/MeshGeometry.h"

#include "plugin/core/Exception.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>

using namespace ConicalLabel;

namespace {

constexpr double pi = std::numbers::pi;
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

const char *const positive = "The diameters must be positive numbers. 'PARM' (0x5041524d)";

// One row of the table. When error is set, validate has to throw, and flat, overlaps and
// circumference are not read.
struct ValidationCase
{
    const char *name;
    double top;
    double bottom;
    int alignment;
    double w;
    double h;
    bool flat;
    bool overlaps;
    double circumference;
    const char *error; // the start of the message when the label cannot be made
};

// The alignment picks the diameter that gives the circumference: 100 and 80 give 90 * pi for
// Middle and 80 * pi for Bottom. Equal diameters of 100 give 314.16, so a width of 314 fits and
// 315 overlaps. For 100 and 60 at height 20, s is (50 - 30) / 20 = 1, so the limit pi * 100 / s is
// 314.16 and a width of 400 intersects itself. A zero width is accepted for a flat label but
// refused for a curved one.
const ValidationCase validationCases[] = {
    {"equal diameters", 100, 100, Top, 314, 50, true, false, pi * 100, nullptr},
    {"equal diameters, wider than the circumference", 100, 100, Top, 315, 50, true, true, pi * 100,
     nullptr},
    {"0.015 apart", 100, 100.015, Top, 100, 50, true, false, pi * 100, nullptr},
    {"middle", 100, 80, Middle, 20, 50, false, false, 90 * pi, nullptr},
    {"bottom", 100, 80, Bottom, 20, 50, false, false, 80 * pi, nullptr},
    {"radius difference above the height", 200, 100, Top, 50, 40, false, false, 0,
     "The difference between two cone radiuses is bigger than the label height. You can't make "
     "such label. 'PARM' (0x5041524d)"},
    {"angle above a full turn", 100, 60, Top, 400, 20, false, false, 0,
     "The resulting label intersects itself, it cannot be printed. 'PARM' (0x5041524d)"},
    {"no number", nan, 100, Top, 50, 40, false, false, 0, positive},
    {"infinite", 100, inf, Top, 50, 40, false, false, 0, positive},
    {"both negative", -100, -80, Top, 100, 50, false, false, 0, positive},
    {"negative top", -100, 100, Middle, 100, 50, false, false, 0, positive},
    {"negative bottom", 100, -0.5, Bottom, 100, 50, false, false, 0, positive},
    {"zero top", 0, 100, Top, 100, 50, false, false, 0, positive},
    {"zero bottom", 100, 0, Top, 100, 50, false, false, 0, positive},
    {"both zero", 0, 0, Top, 100, 50, false, false, 0, positive},
    {"negative zero", -0.0, 100, Top, 100, 50, false, false, 0, positive},
    {"negative infinite", -inf, 100, Top, 100, 50, false, false, 0, positive},
    {"smallest positive", std::numeric_limits<double>::denorm_min(),
     std::numeric_limits<double>::denorm_min(), Top, 0, 50, true, false,
     pi *std::numeric_limits<double>::denorm_min(), nullptr},
    {"curved without width", 100, 80, Top, 0, 50, false, false, 0, "A curved label needs a width."},
};

TEST(ConicalLabelValidation, Table)
{
    for (const ValidationCase &c : validationCases) {
        SCOPED_TRACE(c.name);
        if (c.error) {
            try {
                validate(c.top, c.bottom, c.alignment, c.w, c.h);
                ADD_FAILURE() << "no error";
            } catch (const Exception &e) {
                // rfind with position 0 can match at the start alone, so this is a prefix test and
                // the real message may go on after the expected text.
                EXPECT_EQ(std::string(e.what()).rfind(c.error, 0), 0u) << e.what();
                EXPECT_EQ(e.code(), sdk::kBadParameterError);
            }
            // A throwing row has no status to compare.
            continue;
        }
        const LabelStatus status = validate(c.top, c.bottom, c.alignment, c.w, c.h);
        EXPECT_EQ(status.flat, c.flat);
        EXPECT_EQ(status.overlaps, c.overlaps);
        EXPECT_NEAR(status.circumference, c.circumference, 1e-9);
    }
}

TEST(ConicalLabelValidation, OverlapsWhenTheDevelopedArcIsLongerThanTheCircumference)
{
    // s = 0.5: the top edge's arc is the width; it overlaps past pi x 100 and intersects itself
    // past pi x 100 / s.
    EXPECT_FALSE(validate(100, 60, Top, 300, 40).overlaps);
    // Here s is (50 - 30) / 40 = 0.5, so the limits are 314.16 for overlapping and 628.32 for
    // intersecting. 400 lies between them: validate must return normally with overlaps set, while
    // 300 stays under both.
    EXPECT_TRUE(validate(100, 60, Top, 400, 40).overlaps);
}

// The first member stays null, so the modifier calls in these tests have to work from the two
// rectangles alone.
MeshGeometry geometry(Rect label, Rect envelope)
{
    return {nullptr, label, envelope};
}

TEST(ConicalLabelModifier, FlatPlacesTheVerticesEvenlyOnTheEnvelope)
{
    // Rect takes left, top, right, bottom with y growing upwards, so this box is 100 wide and 60
    // high. Vertex (2, 1) of the 4 by 2 grid is then at 10 + 100 * 2 / 4 = 60 and 0 + 60 * 1 / 2 =
    // 30, and row 0 is the bottom edge.
    const Rect box{10, 60, 110, 0};
    const auto modifier = makeModifier(4, 2, geometry(box, box), 100, 100.005, Top);
    const VertexPlacement first = modifier->vertex(0, 0);
    EXPECT_DOUBLE_EQ(first.position.x, 10);
    EXPECT_DOUBLE_EQ(first.position.y, 0);
    const VertexPlacement middle = modifier->vertex(2, 1);
    EXPECT_DOUBLE_EQ(middle.position.x, 60);
    EXPECT_DOUBLE_EQ(middle.position.y, 30);
    EXPECT_DOUBLE_EQ(middle.u.x, 1);
    EXPECT_DOUBLE_EQ(middle.u.y, 0);
    EXPECT_DOUBLE_EQ(middle.v.x, 0);
    EXPECT_DOUBLE_EQ(middle.v.y, 1);
    EXPECT_DOUBLE_EQ(modifier->rowWidth(0.5f), 100);
}

TEST(ConicalLabelModifier, CurvesRoundACentreBelowAWiderTopAndAboveAWiderBottom)
{
    const Rect box{0, 50, 100, 0};
    struct Case
    {
        double top;
        double bottom;
        bool centreBelow;
        double tolerance; // single-precision interpolation over the developed radius
    };
    // The closer the diameters, the larger the developed radius. For 100.015 and 100 at height 50,
    // s is 0.0075 / 50 = 0.00015 and the radius about 333,000, where neighbouring floats are some
    // 0.03 apart; hence the looser 0.05. validate reports a 0.015 difference as flat in the table
    // above, yet makeModifier is expected to return a curve for it.
    for (const Case c : {Case{120, 100, true, 1e-3}, Case{100, 120, false, 1e-3},
                         Case{100.015, 100, true, 0.05}}) {
        SCOPED_TRACE(c.top);
        const auto modifier = makeModifier(4, 2, geometry(box, box), c.top, c.bottom, Top);
        const auto *curve = dynamic_cast<const CurveModifier *>(modifier.get());
        // The assertion ends the test on a null pointer, which the lines below would dereference.
        ASSERT_NE(curve, nullptr);
        // The wider edge is the one farther from the centre, so a wider top puts the centre under
        // the box.
        if (c.centreBelow)
            EXPECT_LT(curve->centerY(), box.bottom);
        else
            EXPECT_GT(curve->centerY(), box.top);
        for (int j = 0; j <= 2; ++j) {
            // Column 0 on the left, columns in order.
            for (int i = 0; i < 4; ++i)
                EXPECT_LT(modifier->vertex(i, j).position.x, modifier->vertex(i + 1, j).position.x);
            // The centre line runs from the envelope's bottom to its top.
            EXPECT_NEAR(modifier->vertex(2, j).position.x, curve->centerX(), 1e-4);
        }
        EXPECT_NEAR(modifier->vertex(2, 0).position.y, box.bottom, c.tolerance);
        EXPECT_NEAR(modifier->vertex(2, 2).position.y, box.top, c.tolerance);
        // A corner is checked because the directions are tilted there; on the centre line they
        // would be parallel to the axes. u must have unit length and be perpendicular to v.
        const VertexPlacement corner = modifier->vertex(0, 2);
        EXPECT_NEAR(std::hypot(corner.u.x, corner.u.y), 1, 1e-12);
        EXPECT_NEAR(corner.u.x * corner.v.x + corner.u.y * corner.v.y, 0, 1e-12);
    }
}

TEST(ConicalLabelModifier, RowWidthsFollowTheDevelopedRadii)
{
    // Top alignment: the top row keeps the envelope's width, the bottom one shrinks with its
    // radius.
    const Rect box{0, 20, 100, 0};
    const auto modifier = makeModifier(4, 2, geometry(box, box), 100, 60, Top);
    // The argument runs from 0 at the bottom to 1 at the top. Widths scale with the radii, so the
    // bottom row is 100 * 30 / 50 = 60.
    EXPECT_NEAR(modifier->rowWidth(1.0f), 100, 1e-4);
    EXPECT_NEAR(modifier->rowWidth(0.0f), 60, 1e-4);
}

} // namespace
