/*
 * Measures art, builds the path styles used in a bar and draws the placeholder for an element that
 * cannot be shown. The style functions only fill in a value; nothing changes in the host until
 * such a style is set on art. The placeholder combines them: it creates a group, moves a crossed
 * rectangle into it and lays a text frame with the name over that, all coloured with the
 * document's registration colour.
 */
#include "plugin/tools/colorbar/BarArt.h"

#include "plugin/core/Exception.h"

#include <algorithm>

namespace ColorBar {

namespace {

const sdk::SuitePointers &host()
{
    return sdk::suites();
}

// Stroke of width 1 with the custom colour at `tint`, no fill.
sdk::PathStyle strokedStyle(sdk::CustomColorHandle color, double tint)
{
    sdk::PathStyle style;
    style.fillPaint = false;
    style.fill.kind = sdk::kNoneColor;
    style.strokePaint = true;
    style.stroke = customColor(color, tint);
    style.strokeWidth = 1;
    style.resolution = 800;
    return style;
}

} // namespace

AIDoubleRect boundsOf(sdk::ArtHandle art, const char *text)
{
    AIDoubleRect r;
    // The caller's text becomes the error message, so each use can say which measurement failed.
    checkError(text, host().art->getArtBoundsWithOptions(art, sdk::kNoStrokeBounds, &r),
               FailureText::AsGiven);
    return r;
}

AIDoubleRect normalised(const AIDoubleRect &r)
{
    // The y axis points up, so top takes the larger value: left 50, top 0, right 0, bottom 50
    // becomes 0, 50, 50, 0.
    return {std::min(r.left, r.right), std::max(r.top, r.bottom), std::max(r.left, r.right),
            std::min(r.top, r.bottom)};
}

sdk::CustomColorHandle registrationColor()
{
    sdk::CustomColorHandle color = nullptr;
    checkError("Error getting current registration color",
               host().customColor->getRegistrationColor(&color), FailureText::AsGiven);
    return color;
}

sdk::Color customColor(sdk::CustomColorHandle color, double tint)
{
    sdk::Color c;
    c.kind = sdk::kCustomColor;
    c.custom = color;
    c.tint = tint;
    return c;
}

sdk::PathStyle filledStyle(sdk::CustomColorHandle color, double tint)
{
    sdk::PathStyle style;
    style.fillPaint = true;
    style.fill = customColor(color, tint);
    style.strokePaint = false;
    style.stroke.kind = sdk::kNoneColor;
    style.resolution = 800;
    return style;
}

sdk::PathStyle transparentStyle()
{
    sdk::PathStyle style;
    style.fill.kind = sdk::kNoneColor;
    style.stroke.kind = sdk::kNoneColor;
    style.resolution = 800;
    return style;
}

std::int16_t typeOf(sdk::ArtHandle art)
{
    // The host's result is not checked. The starting value stands when the call fails without
    // setting a type, so a comparison with a particular type is then false.
    std::int16_t type = sdk::kUnknownArt;
    host().art->getArtType(art, &type);
    return type;
}

sdk::ArtHandle placeholder(sdk::ArtHandle target, const AIDoubleRect &area,
                           const ai::UnicodeString &name)
{
    // The group comes first because the shapes below are created without a parent and need a
    // target to be moved into.
    sdk::ArtHandle group = nullptr;
    checkError("Error creating 'invalid art' art group",
               host().art->newArt(sdk::kGroupArt, sdk::kPlaceInsideOnTop, target, &group),
               FailureText::AsGiven);
    checkError("Error setting 'invalid art' art group name", host().art->setArtName(group, name),
               FailureText::AsGiven);
    sdk::ArtHandle rect = nullptr, line1 = nullptr, line2 = nullptr;
    checkError("Error creating 'invalid art' art: rectangle",
               host().shapeConstruction->newRectangleFromEdges(area.top, area.left, area.bottom,
                                                               area.right, false, &rect),
               FailureText::AsGiven);
    checkError(
        "Error creating 'invalid art' art: line 1",
        host().shapeConstruction->newLine({area.left, area.bottom}, {area.right, area.top}, &line1),
        FailureText::AsGiven);
    checkError(
        "Error creating 'invalid art' art: line 1",
        host().shapeConstruction->newLine({area.left, area.top}, {area.right, area.bottom}, &line2),
        FailureText::AsGiven);
    const sdk::CustomColorHandle registration = registrationColor();
    // Each piece lands on top of the one before, which leaves the rectangle at the bottom and
    // line2 uppermost. The text parts below are placed above line2 and so cover the whole cross.
    for (sdk::ArtHandle art : {rect, line1, line2})
        checkError("Unable to place 'no color' art element into the target group",
                   host().art->reorderArt(art, sdk::kPlaceInsideOnTop, group),
                   FailureText::AsGiven);
    host().pathStyle->setPathStyle(rect, strokedStyle(registration, 0));
    host().pathStyle->setPathStyle(line1, strokedStyle(registration, 0.8));
    host().pathStyle->setPathStyle(line2, strokedStyle(registration, 0.8));
    // The text frame gets a copy of the rectangle as its shape, so the original stays in the group
    // as the visible outline. The copy is taken after styling and starts with the same stroke.
    sdk::ArtHandle shape = nullptr;
    checkError("Error creating 'no color' art: rectangle 2",
               host().art->duplicateArt(rect, sdk::kPlaceAbove, line2, &shape),
               FailureText::AsGiven);
    sdk::ArtHandle frame = nullptr;
    checkError("Error creating 'no color' art: text",
               host().textFrame->newAreaText(sdk::kPlaceAbove, line2, sdk::kHorizontalText, shape,
                                             nullptr, false, &frame),
               FailureText::AsGiven);
    sdk::ate::TextFrameRef frameRef = nullptr;
    checkError("Unable to get text frame", host().textFrame->getTextFrameRef(frame, &frameRef),
               FailureText::AsGiven);
    ATE::ITextRange range = ATE::ITextFrame(frameRef).GetTextRange(true);
    // The range is emptied before the insertion, so the name is the frame's whole text.
    range.Remove();
    range.InsertAfter(name.as_ASUnicode().c_str(), static_cast<std::int32_t>(name.size()));
    // Justification is the one feature set in this object, and it is applied as a local override
    // on the name's paragraph.
    ATE::IParaFeatures centred;
    centred.SetJustification(ATE::kJustifyCenter);
    range.SetLocalParaFeatures(centred);
    // The frame is styled last, with a fill and no stroke, unlike the stroked shapes beneath it.
    host().pathStyle->setPathStyle(frame, filledStyle(registration, 0));
    return group;
}

} // namespace ColorBar
