#pragma once

#include "plugin/core/RequestDispatcher.h"

namespace S2A {

class S2AImpl;

// The Selection To Artboards run: each parameter request is applied to the document at once
// (and replaces the whole result); the Done request only decides whether the result is kept.
class Communicator : public RequestDispatcher
{
public:
    // `impl` is owned by the menu entry and outlives the run.
    explicit Communicator(S2AImpl *impl);

private:
    // Throws std::invalid_argument for paddings that are no finite numbers, and what the apply
    // throws.
    void setParams(const protocol::SelectionToArtboardsRequestParams &params);

    S2AImpl *impl;
};

} // namespace S2A
