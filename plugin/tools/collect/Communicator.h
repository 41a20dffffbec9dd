#pragma once

#include "plugin/core/RequestDispatcher.h"

namespace Collect {

class CollectImpl;

// The Collect Resources run: the data request lists the open documents with their linked files
// and fonts, the process request names the documents to collect. A failure of either ends the
// run as an error.
class Communicator : public RequestDispatcher
{
public:
    // `impl` is owned by the menu entry and outlives the run.
    explicit Communicator(CollectImpl *impl);

private:
    protocol::CollectResponseGetData data() const;
    void process(const protocol::CollectRequestProcess &request);

    CollectImpl *impl;
};

} // namespace Collect
