#pragma once

// Art made through the suites by the plug-in code linked into a test, as a command of the user's
// would make it: call these inside a host message (PluginHostTest::asHostMessage,
// LinkedHost::asHostMessage).

#include "plugin/core/SdkIncludes.h"

#include <string>

namespace spotart {

// A new spot colour `name` and a small path painted with it; the host's code for the colour.
inline sdk::ErrorCode addSpotArt(const std::string &name)
{
    sdk::CustomColorDefinition definition;
    definition.components[1] = 1;
    definition.flags = sdk::kCustomSpotColor;
    sdk::CustomColorHandle color = nullptr;
    const sdk::ErrorCode error = sdk::suites().customColor->newCustomColor(
        definition, ai::UnicodeString::FromUTF8(name), &color);
    if (error != sdk::kNoError)
        return error;
    sdk::ArtHandle path = nullptr;
    sdk::suites().shapeConstruction->newRectangleFromEdges(600, 500, 590, 510, false, &path);
    sdk::PathStyle style;
    style.fillPaint = true;
    style.fill.kind = sdk::kCustomColor;
    style.fill.custom = color;
    sdk::suites().pathStyle->setPathStyle(path, style);
    return sdk::kNoError;
}

} // namespace spotart
