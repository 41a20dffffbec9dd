#pragma once

#include "plugin/core/RequestDispatcher.h"

namespace S2A {

class S2AImpl;

// The Selection To Artboards run: each parameter request is applied to the document at once;
// the Done request only records whether the result is to be kept.
class Communicator : public RequestDispatcher
{
public:
    // `impl` is owned by the menu entry and outlives the run.
    explicit Communicator(S2AImpl *impl);

private:
    protocol::SelectionToArtboardsResponseParams
    setParams(const protocol::SelectionToArtboardsRequestParams &params);
    protocol::SelectionToArtboardsResponseDone
    done(const protocol::SelectionToArtboardsRequestDone &done);

    S2AImpl *impl;
};

} // namespace S2A
