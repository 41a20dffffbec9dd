#pragma once

#include "plugin/core/BaseCommunicator.h"

#include <string>

namespace Select {

class ISource;

// The Select By Name run: the names request lists the source's elements, the selection request
// makes the given positions the document's selection.
class Communicator : public BaseCommunicator
{
public:
    explicit Communicator(ISource *source);
    ~Communicator() override;

    std::string handleRequest(const std::string &request) override;

private:
    ISource *source; // owned by the menu entry, outlives the run
};

} // namespace Select
