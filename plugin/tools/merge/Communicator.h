#pragma once

#include "plugin/core/RequestDispatcher.h"

namespace MergeTexts {

class MergeTextsImpl;

// The Merge Texts dialog's requests: parameters (rebuild the merged frame) and done.
class Communicator : public RequestDispatcher
{
public:
    // `impl` is not owned and outlives the communicator.
    explicit Communicator(MergeTextsImpl *impl);

private:
    MergeTextsImpl *impl;
};

} // namespace MergeTexts
