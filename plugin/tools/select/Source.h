#pragma once

#include "plugin/tools/select/Element.h"

#include <cstdint>
#include <vector>

namespace Select {

// A tree of selectable elements, flattened in display order.
class ISource
{
public:
    virtual ~ISource() = default;
    virtual const std::vector<Element> &elements() const = 0;
    // Selects exactly the elements at `positions` (positions in elements()); throws
    // std::runtime_error, changing nothing, on a position outside the list.
    virtual void setSelection(const std::vector<std::uint64_t> &positions) = 0;
};

} // namespace Select
