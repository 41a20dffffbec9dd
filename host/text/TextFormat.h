#pragma once

#include "host/text/FontCatalog.h"
#include "host/text/TextFrame.h"

#include <nlohmann/json.hpp>

namespace host::text {

// Text frames in the document file, as JSON:
//   {"kind": "point" | "area", "anchor": [x, y], "area": [left, top, right, bottom],
//    "story": {"text": UTF-8 text (or "units": [UTF-16 units] when it is not well formed),
//              "style": {"chars": {...}, "paragraphs": {...}},
//              "chars": [{"length": n, features...}, ...],    runs over every position and the end
//              "paragraphs": [{features...}, ...]}}          one per paragraph
// Character features: "font" (PostScript name), "size", "horizontalScale", "verticalScale",
// "tracking", "baselineShift", "fill", "stroke" (paints: {"kind", "components", "customColor",
// "tint"}); paragraph features: "justification". Unassigned features are left out.
// Reading checks everything and throws std::runtime_error naming what is wrong; fonts the machine
// lacks are read as missing fonts of the catalog. Hand-written documents may leave out the style
// (and any of its features: the host's defaults), "chars" and "paragraphs" (no local features),
// the anchor of area text (its area's top left) and the area of point text.
StoryContent storyFromJson(const nlohmann::json &json, FontCatalog &fonts);

// Built in place: running out of memory halfway lets go of what was built without taking more
// (see host/model/JsonTree.h).
nlohmann::json frameToJson(const FrameGeometry &geometry, const StoryContent &story);
nlohmann::json frameToJson(const TextFrame &frame);
TextFrame frameFromJson(const nlohmann::json &json, FontCatalog &fonts);

} // namespace host::text
