#pragma once

#include "plugin/core/RequestDispatcher.h"

namespace Select {

class ISource;

// The Select By Name run: the names request lists the source's elements, the selection request
// makes the given positions the document's selection.
class Communicator : public RequestDispatcher
{
public:
    // `source` is owned by the menu entry and outlives the run.
    explicit Communicator(ISource *source);

private:
    protocol::SelectResponseGetNames names() const;
    // Throws "Protocol error, please contact developer" for a position out of range, before the
    // selection changes.
    void setSelection(const protocol::SelectRequestSetSelection &request);

    ISource *source;
};

} // namespace Select
