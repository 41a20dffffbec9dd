#pragma once

#include "plugin/tools/select/Source.h"

#include "plugin/core/SdkIncludes.h"

#include <vector>

namespace Select {

// The current document's layers and the art in them that is not locked, as the host reports it
// when the source is made. Main thread only.
class PathsByNameSource : public ISource
{
public:
    PathsByNameSource();

    const std::vector<Element> &elements() const override;
    // Deselects everything, then selects each element's art with its contents. A bad position
    // anywhere in the list changes nothing.
    void setSelection(const std::vector<std::uint64_t> &positions) override;

private:
    void visit(sdk::ArtHandle art, std::int32_t depth);

    std::vector<Element> list;
    std::vector<sdk::ArtHandle> arts; // parallel to list
};

} // namespace Select
