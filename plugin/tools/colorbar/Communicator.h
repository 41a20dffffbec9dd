#pragma once

#include "plugin/core/RequestDispatcher.h"

namespace ColorBar {

class ColorBar;

// The dialog's requests on one bar: its information (14), new parameters that rebuild it (15)
// and the end of the run (16).
class Communicator : public RequestDispatcher
{
public:
    explicit Communicator(ColorBar *bar);

    // A parameters request failed during the run: a commit keeps nothing.
    bool failed() const { return hasFailed; }

private:
    protocol::ColorBarResponseInformation information();
    protocol::ColorBarResponseSetParameters
    setParameters(const protocol::ColorBarRequestSetParameters &request);
    protocol::ColorBarResponseDone done(const protocol::ColorBarRequestDone &request);

    ColorBar *bar;
    bool hasFailed = false;
};

} // namespace ColorBar
