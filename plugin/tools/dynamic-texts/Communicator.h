#pragma once

#include "plugin/core/RequestDispatcher.h"

namespace DynamicTexts {

class DynamicTextsImpl;

// The Dynamic Texts dialog's requests: the frames and variables, a preview of a format, making
// a frame dynamic or static, and the end of the run.
class Communicator : public RequestDispatcher
{
public:
    // `impl` is not owned and outlives the communicator.
    explicit Communicator(DynamicTextsImpl *impl);

private:
    protocol::DynamicTextsResponseInformation information();
    protocol::DynamicTextsResponsePreview
    preview(const protocol::DynamicTextsRequestPreview &preview);

    DynamicTextsImpl *impl;
};

} // namespace DynamicTexts
