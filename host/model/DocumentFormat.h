#pragma once

// What the document file's reader and writer share beside DocumentFile.h.

#include <string>

#include "host/model/Resource.h"

namespace host::model::detail {

// The document file's list of the resources of one kind.
inline std::string resourceListKey(ResourceKind kind)
{
    switch (kind) {
    case ResourceKind::Gradient:
        return "gradients";
    case ResourceKind::Pattern:
        return "patterns";
    case ResourceKind::Swatch:
        return "swatches";
    }
    return "resources";
}

} // namespace host::model::detail
