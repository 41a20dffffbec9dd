#pragma once

#include "host/text/Geometry.h"
#include "host/text/StoryContent.h"

#include <string>

namespace host::text {

// A frame's text with its lines and glyph runs, for people and golden tests:
//   area text [72 700 192 670], 11 units, 2 lines
//   line 1 [0, 6) "Hello\r" justification 0
//     run [0, 5) "Hello" font DejaVuSans, size 12, hscale 1, vscale 1, tracking 0, shift 0,
//       fill cmyk(0 0 0 1), stroke none                                    (on one line)
// Text is UTF-8, quoted and escaped as the host prints a value (host/core/Printed.h: breaks
// written \r and \n, a long one cut); overflow text is listed after the lines.
std::string describeFrame(const FrameGeometry &geometry, const StoryContent &story);

// One feature set in the same words; unassigned features are left out.
std::string describeFeatures(const CharFeatures &features);

} // namespace host::text
