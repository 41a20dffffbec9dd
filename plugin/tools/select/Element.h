#pragma once

#include <cstdint>
#include <string>

namespace Select {

// One listed art object of the document's tree, as the dialog shows it.
struct Element
{
    std::string name;       // UTF-8
    std::int32_t level = 0; // nesting depth; 0 for a layer's own group
    bool selected = false;  // fully selected in the document
    bool folder = false;    // a group, whose contents follow it one level deeper
    bool expanded = false;  // the host's expanded attribute
};

} // namespace Select
