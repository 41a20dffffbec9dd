#pragma once

#include "plugin/core/RequestDispatcher.h"

namespace ConicalLabel {

class ConicalLabelImpl;

// The requests of the Conical Label dialog: the label's size and unit, the parameters (each set
// rebuilds the mesh at once) and the end of the run.
class Communicator : public RequestDispatcher
{
public:
    explicit Communicator(ConicalLabelImpl *impl);

private:
    protocol::ConicalLabelResponseInfo info();
    // Rebuilds the mesh; throws std::invalid_argument when a parameter is missing.
    void params(const protocol::ConicalLabelRequestParams &params,
                protocol::ConicalLabelResponseParams &response);

    ConicalLabelImpl *impl;
};

} // namespace ConicalLabel
