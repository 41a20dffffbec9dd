#pragma once

// The host's documents as Collect Resources reads them: failures through checkError.

#include "plugin/core/SdkIncludes.h"

#include <string>

namespace Collect {

// `text` in ASCII lower case.
std::string lowered(std::string text);
// The art's name as UTF-8; empty when it has none.
std::string artName(sdk::ArtHandle art);
// Makes `document` current; `description` names the step in the error.
void activate(sdk::DocumentHandle document, const char *description);
sdk::DocumentHandle currentDocument();

} // namespace Collect
