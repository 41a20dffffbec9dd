#include "plugin/tools/s2a/Selection2Artboards.h"

#include "plugin/tools/s2a/Communicator.h"
#include "plugin/tools/s2a/S2AImpl.h"

#include "plugin/core/HostAlert.h"
#include "plugin/core/ToolRun.h"

#include <exception>

namespace S2A {

void selection2artboards()
{
    try {
        // The implementation object finishes the run (keeps or rolls back) when it goes, after
        // the communicator and the modal window.
        S2AImpl impl;
        impl.prepare();
        runToolDialog<Communicator>(&impl);
    } catch (const std::exception &e) {
        showHostErrorAlert(e.what());
    }
}

} // namespace S2A
