#pragma once

#include "host/model/Art.h"

#include <string>

namespace host {
class Commands;
}

namespace host::text {

// "fonts": the host's fonts, one line per face; "text": the current document's text frames with
// their lines and glyph runs.
void addTextCommands(::host::Commands &commands);

// What the text commands print for one text frame art (its text, lines and glyph runs), or
// std::invalid_argument for art that is not a text frame.
std::string describeTextArt(const model::Art &art);

} // namespace host::text
