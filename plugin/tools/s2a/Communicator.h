#pragma once

#include "plugin/core/BaseCommunicator.h"

#include <string>

namespace S2A {

class S2AImpl;

// The Selection To Artboards run: each parameter request is applied to the document at once;
// the Done request only records whether the result is to be kept.
class Communicator : public BaseCommunicator
{
public:
    explicit Communicator(S2AImpl *impl);
    ~Communicator() override;

    std::string handleRequest(const std::string &request) override;

private:
    S2AImpl *impl; // owned by the menu entry, outlives the run
};

} // namespace S2A
