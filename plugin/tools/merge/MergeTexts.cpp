/*
 * Pairs MergeTextsImpl, which does the merging, with Communicator, which feeds it the dialog's
 * requests.
 */
#include "plugin/tools/merge/MergeTexts.h"

#include "plugin/tools/merge/Communicator.h"
#include "plugin/tools/merge/MergeTextsImpl.h"

#include "plugin/core/ToolRun.h"

namespace MergeTexts {

void mergeTexts()
{
    runDialogTool<MergeTextsImpl, Communicator>();
}

} // namespace MergeTexts
