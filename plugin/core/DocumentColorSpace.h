#pragma once

#include "plugin/core/SdkIncludes.h"

#include <set>

namespace utils {

// The colour space that the document's visible art needs, leaving out `excluded` and
// everything inside it. Throws Exception when the host cannot tell.
ai::ColorSpace documentColorSpace(const std::set<sdk::ArtHandle> &excluded);

} // namespace utils
