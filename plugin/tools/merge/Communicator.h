#pragma once

#include "plugin/core/BaseCommunicator.h"

#include <string>

namespace MergeTexts {

class MergeTextsImpl;

// The Merge Texts dialog's requests: parameters (rebuild the merged frame) and done.
class Communicator : public BaseCommunicator
{
public:
    // `impl` is not owned and outlives the communicator.
    explicit Communicator(MergeTextsImpl *impl);

    std::string handleRequest(const std::string &request) override;

private:
    MergeTextsImpl *impl;
};

} // namespace MergeTexts
