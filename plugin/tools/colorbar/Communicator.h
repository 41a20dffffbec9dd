#pragma once

#include "plugin/core/RequestDispatcher.h"

namespace ColorBar {

class ColorBar;

// The dialog's requests on one bar: its information (14), new parameters that rebuild it (15)
// and the end of the run (16).
class Communicator : public RequestDispatcher
{
public:
    // `end` is the end of the command's run, which the done request decides.
    Communicator(ColorBar *bar, RunEnd *end);

private:
    protocol::ColorBarResponseInformation information();
    // Writes the parameters and rebuilds the bar; throws std::invalid_argument for parameters
    // the dialog cannot send.
    void setParameters(const protocol::ColorBarRequestSetParameters &request);

    ColorBar *bar;
};

} // namespace ColorBar
