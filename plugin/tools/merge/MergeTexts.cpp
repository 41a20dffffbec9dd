#include "plugin/tools/merge/MergeTexts.h"

#include "plugin/tools/merge/Communicator.h"
#include "plugin/tools/merge/MergeTextsImpl.h"

#include "plugin/core/HostAlert.h"
#include "plugin/core/ToolRun.h"

#include <exception>

namespace MergeTexts {

void mergeTexts()
{
    try {
        // Declared inside the try: a failure finishes (rolls back) the run before the alert.
        MergeTextsImpl impl;
        impl.prepare();
        runToolDialog<Communicator>(&impl);
    } catch (const std::exception &e) {
        showHostErrorAlert(e.what());
    } catch (...) {
        showHostErrorAlert("Unknown error");
    }
}

} // namespace MergeTexts
