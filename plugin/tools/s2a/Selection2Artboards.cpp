/*
 * Starts the dialog run with S2AImpl holding its state and Communicator answering its requests.
 */
#include "plugin/tools/s2a/Selection2Artboards.h"

#include "plugin/tools/s2a/Communicator.h"
#include "plugin/tools/s2a/S2AImpl.h"

#include "plugin/core/ToolRun.h"

namespace S2A {

void selection2artboards()
{
    runDialogTool<S2AImpl, Communicator>();
}

} // namespace S2A
